// Platform calls that need no network: address text, socket start-up, host name, message boxes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/arp.h"
#include "platform/desktop.h"
#include "platform/sockets.h"

namespace vantrel::platform {
namespace {

using Address = std::vector<std::uint8_t>;

// Set by the build; it is true where the platform calls are Winsock's, and it lets a row be
// skipped where Winsock answers differently.
constexpr bool kWinsock = VANTREL_WINSOCK;

// A null entry gives an empty list, so a failed lookup fails the comparison instead of
// dereferencing null.
std::vector<Address> Addresses(const HostEntry* entry) {
  return entry == nullptr ? std::vector<Address>{} : entry->h_addr_list;
}

struct TextCase {
  std::string name;
  const char* text;
  std::array<std::uint8_t, 4> bytes;
  friend void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }
};

class InetAddr : public testing::TestWithParam<TextCase> {};

TEST_P(InetAddr, KeepsTheWinsockContract) {
  const TextCase& row = GetParam();
  const IPAddr address = inet_addr(row.text);
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &address, bytes.size());
  EXPECT_EQ(bytes, row.bytes);
}

constexpr std::array<std::uint8_t, 4> kNone = {255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(Table, InetAddr,
                         testing::Values(TextCase{"Zero", "0.0.0.0", {0, 0, 0, 0}},
                                         TextCase{"NetworkOrder", "10.77.1.200", {10, 77, 1, 200}},
                                         TextCase{"AllOnes", "255.255.255.255", kNone},
                                         TextCase{"Letters", "10.77.0.x", kNone},
                                         TextCase{"OctetTooBig", "10.77.0.256", kNone},
                                         TextCase{"Empty", "", kNone},
                                         TextCase{"Null", nullptr, kNone}),
                         [](const testing::TestParamInfo<TextCase>& row) {
                           return row.param.name;
                         });

// Winsock refuses host calls before its start-up; on Linux the start-up changes nothing.
class HostLookup : public testing::Test {
 protected:
  // Starts with version word 0x0101; the ASSERT stops the test before any host call if start-up
  // fails.
  void SetUp() override { ASSERT_EQ(WSAStartup(0x0101), 0); }
};

TEST_F(HostLookup, DottedNameResolvesWithoutALookup) {
  const HostEntry* entry = gethostbyname("10.77.2.254");
  ASSERT_NE(entry, nullptr) << WSAGetLastError();
  EXPECT_EQ(Addresses(entry), (std::vector<Address>{{10, 77, 2, 254}}));
}

TEST_F(HostLookup, ResultBelongsToTheCallingThread) {
  const HostEntry* mine = gethostbyname("10.1.2.3");
  ASSERT_NE(mine, nullptr);
  // Another thread's lookup must not overwrite this thread's result, which is read only after the
  // join.
  std::thread([] { ASSERT_NE(gethostbyname("10.4.5.6"), nullptr); }).join();
  EXPECT_EQ(Addresses(mine), (std::vector<Address>{{10, 1, 2, 3}}));
}

struct VersionCase {
  std::string name;
  // The version word has the major version in its low byte and the minor version in its high byte,
  // so 0x0201 is 1.2 and 0x0900 is 0.9.
  std::uint16_t version;
  int expected;
  const char* winsockDiffers = nullptr;  // why Winsock answers otherwise, where it does
  friend void PrintTo(const VersionCase& row, std::ostream* os) { *os << row.name; }
};

class SocketStartup : public testing::TestWithParam<VersionCase> {};

TEST_P(SocketStartup, AcceptsVersionOneOneAndLater) {
  // Rows that give a reason are skipped under Winsock and checked everywhere else.
  if (kWinsock && GetParam().winsockDiffers != nullptr) {
    GTEST_SKIP() << "Winsock: " << GetParam().winsockDiffers;
  }
  EXPECT_EQ(WSAStartup(GetParam().version), GetParam().expected);
}

constexpr int kWsaVerNotSupported = 10092;

INSTANTIATE_TEST_SUITE_P(
    Table, SocketStartup,
    testing::Values(VersionCase{"OneOne", 0x0101, 0}, VersionCase{"TwoTwo", 0x0202, 0},
                    VersionCase{"TwoZero", 0x0002, 0}, VersionCase{"OneTwo", 0x0201, 0},
                    VersionCase{"OneZero", 0x0001, kWsaVerNotSupported,
                                "its DLL serves every version from 1.0 up"},
                    VersionCase{"ZeroNine", 0x0900, kWsaVerNotSupported},
                    VersionCase{"Zero", 0x0000, kWsaVerNotSupported}),
    [](const testing::TestParamInfo<VersionCase>& row) { return row.param.name; });

constexpr int kWsaEfault = 10014;

TEST_F(HostLookup, TooSmallHostNameBufferIsWsaEfaultOnThisThreadOnly) {
  char name[256] = {};
  ASSERT_EQ(gethostname(name, sizeof name), 0) << WSAGetLastError();
  // A one-byte buffer holds only the terminating null, so a name of two or more characters cannot
  // fit.
  ASSERT_GT(std::strlen(name), 1U) << "host name too short to overflow a buffer";
  char tiny[1] = {};
  EXPECT_EQ(gethostname(tiny, sizeof tiny), kSocketError);
  EXPECT_EQ(WSAGetLastError(), kWsaEfault);
  // The error is per thread: a fresh thread that has made no call reads 0, while this thread reads
  // WSAEFAULT.
  int other = -1;
  std::thread([&other] { other = WSAGetLastError(); }).join();
  EXPECT_EQ(other, 0);
}

TEST_F(HostLookup, NullHostNameBufferIsWsaEfault) {
  EXPECT_EQ(gethostname(nullptr, 256), kSocketError);
  EXPECT_EQ(WSAGetLastError(), kWsaEfault);
}

struct BoxCase {
  std::string name;
  std::string title;
  std::string printed;
  friend void PrintTo(const BoxCase& row, std::ostream* os) { *os << row.name; }
};

class DefaultMessageBox : public testing::TestWithParam<BoxCase> {};

TEST_P(DefaultMessageBox, PrintsTitleAndTextOnStderr) {
  // A null handler brings back the default, which prints the title, a colon and the text on
  // stderr; an empty title prints the application's name.
  SetMessageBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  MsgBox("The network subsystem has failed.", kMbIconWarning, GetParam().title);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultMessageBox,
    testing::Values(BoxCase{"AppTitle", "", "Vantrel Scanner: The network subsystem has failed.\n"},
                    BoxCase{"OwnTitle", "Range", "Range: The network subsystem has failed.\n"}),
    [](const testing::TestParamInfo<BoxCase>& row) { return row.param.name; });

TEST(MessageBox, HandlerMayReplaceItselfWhileShowingABox) {
  // A box is shown outside the handler lock, so a handler that touches boxes cannot deadlock.
  std::vector<std::string> shown;
  // The first handler installs a second one while it is showing a box, and the next box goes to
  // the second.
  SetMessageBoxHandler([&shown](const std::string& text, int style, const std::string&) {
    shown.push_back("first " + text + " " + std::to_string(style));
    SetMessageBoxHandler([&shown](const std::string& later, int, const std::string&) {
      shown.push_back("second " + later);
    });
  });
  MsgBox("a", kMbIconError);
  MsgBox("b", kMbIconInformation);
  // Restores the default so later tests do not reach a handler that captures this test's vector.
  SetMessageBoxHandler(nullptr);
  // 16 is the value of kMbIconError as passed in the style.
  EXPECT_EQ(shown, (std::vector<std::string>{"first a 16", "second b"}));
}

}  // namespace
}  // namespace vantrel::platform

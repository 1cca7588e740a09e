// Socket start-up and the local address: message boxes, texts and the settings they leave.
#include "search/socket_startup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/desktop.h"
#include "platform/winsock_errors.h"
#include "scan/search_board.h"
#include "scan/search_records.h"
#include "table_row.h"

namespace vantrel {
namespace {

// One message box as the handler saw it: text and style, with the caption dropped.
struct Box {
  std::string text;
  int style;
  bool operator==(const Box&) const = default;
};

class SocketStartupTest : public ::testing::Test {
 protected:
  // Every socket call goes through the api table, so each test replaces single entries;
  // gethostbyname records the name it was asked for and answers only while hostFound holds.
  void SetUp() override {
    platform::SetMessageBoxHandler([this](const std::string& text, int style, const std::string&) {
      boxes.push_back({text, style});
    });
    api.WSAStartup = [](std::uint16_t) { return 0; };
    api.gethostname = [](char* name, int) {
      // The blanks around the name let the tests check that it is trimmed before the lookup.
      std::strcpy(name, "  lab-pc ");
      return 0;
    };
    api.gethostbyname = [this](const char* name) -> const platform::HostEntry* {
      askedName = name;
      return hostFound ? &host : nullptr;
    };
    api.WSAGetLastError = [this] { return lastError; };
    host.h_length = 4;
    // Two four-byte addresses; the tests expect only the first to be used.
    host.h_addr_list = {{10, 0, 0, 5}, {192, 168, 7, 9}};
  }
  void TearDown() override { platform::SetMessageBoxHandler(nullptr); }

  SocketApi api;
  platform::HostEntry host;
  bool hostFound = true;
  int lastError = 0;
  std::string askedName;
  std::vector<Box> boxes;
  SearchSettings settings;
  // MBox3 of this board receives the local-address log line.
  SearchBoard log;
};

// The first host address becomes LocalIP, and its first three octets plus a dot become
// LocalPrefix, overwriting stale values.
TEST_F(SocketStartupTest, FirstAddressFillsLocalIPAndPrefixAndIsLogged) {
  settings.LocalIP = "stale";
  FindLocalAddress(api, settings, log);
  EXPECT_EQ(askedName, "lab-pc");
  EXPECT_EQ(settings.LocalIP, "10.0.0.5");
  EXPECT_EQ(settings.LocalPrefix, "10.0.0.");
  EXPECT_EQ(log.Snapshot().MBox3, "PC IP Address is 10.0.0.5\r\n");
  EXPECT_TRUE(boxes.empty());
}

// A failed gethostname shows the text for WSAGetLastError's code but does not stop the lookup,
// which goes ahead with an empty name and still fills LocalIP.
TEST_F(SocketStartupTest, FailedHostNameWarnsThenLooksUpTheEmptyName) {
  api.gethostname = [](char*, int) { return platform::kSocketError; };
  lastError = platform::WSANOTINITIALISED;
  FindLocalAddress(api, settings, log);
  EXPECT_EQ(askedName, "");
  EXPECT_EQ(boxes, (std::vector<Box>{{"A successful WSAStartup call must occur before using this "
                                      "function.",
                                      platform::kMbIconWarning}}));
  EXPECT_EQ(settings.LocalIP, "10.0.0.5");
}

// A failed lookup empties both fields even when they held values, shows one warning, and writes
// nothing to MBox3.
TEST_F(SocketStartupTest, FailedLookupWarnsAndLeavesBothEmptyAndLogsNothing) {
  hostFound = false;
  lastError = platform::WSAHOST_NOT_FOUND;
  settings.LocalPrefix = "stale.";
  FindLocalAddress(api, settings, log);
  EXPECT_EQ(settings.LocalIP, "");
  EXPECT_EQ(settings.LocalPrefix, "");
  EXPECT_EQ(log.Snapshot().MBox3, "");
  EXPECT_EQ(boxes,
            (std::vector<Box>{{"Authoritative answer host not found.", platform::kMbIconWarning}}));
}

struct ErrorTextRow : test::Row {
  int code;
  const char* text;
};

class SocketErrorTexts : public SocketStartupTest,
                         public ::testing::WithParamInterface<ErrorTextRow> {};

// Each code maps to a fixed text in a warning box; code 0 has its own text, and an unknown code
// such as 12345 still shows a box with empty text.
TEST_P(SocketErrorTexts, ShowTheWarningBoxWithTheCodesText) {
  ShowSocketError(GetParam().code);
  EXPECT_EQ(boxes, (std::vector<Box>{{GetParam().text, platform::kMbIconWarning}}));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SocketErrorTexts,
    ::testing::Values(
        ErrorTextRow{"NotInitialised", platform::WSANOTINITIALISED,
                     "A successful WSAStartup call must occur before using this function."},
        ErrorTextRow{"NetDown", platform::WSAENETDOWN, "The network subsystem has failed."},
        ErrorTextRow{"HostNotFound", platform::WSAHOST_NOT_FOUND,
                     "Authoritative answer host not found."},
        ErrorTextRow{"TryAgain", platform::WSATRY_AGAIN,
                     "Nonauthoritative host not found, or server failure."},
        ErrorTextRow{"NoRecovery", platform::WSANO_RECOVERY, "A nonrecoverable error occurred."},
        ErrorTextRow{"NoData", platform::WSANO_DATA,
                     "Valid name, no data record of requested type."},
        ErrorTextRow{"Fault", platform::WSAEFAULT,
                     "The name parameter is not a valid part of the user address space."},
        ErrorTextRow{"Zero", 0,
                     "A blocking Windows Socket 1.1 call was canceled through "
                     "WSACancelBlockingCall."},
        ErrorTextRow{"Unknown", 12345, ""}),
    test::RowName());

struct StartupRow : test::Row {
  int result;
  const char* text;
};

class StartupFailures : public SocketStartupTest,
                        public ::testing::WithParamInterface<StartupRow> {};

// SocketStartup asks for version 0x0101 and turns a non-zero result into an error box; an unlisted
// result such as 99 shows empty text.
TEST_P(StartupFailures, ShowTheErrorBox) {
  std::uint16_t asked = 0;
  api.WSAStartup = [&](std::uint16_t version) {
    asked = version;
    return GetParam().result;
  };
  SocketStartup(api);
  EXPECT_EQ(asked, 0x0101);
  EXPECT_EQ(boxes, (std::vector<Box>{{GetParam().text, platform::kMbIconError}}));
}

INSTANTIATE_TEST_SUITE_P(
    Results, StartupFailures,
    ::testing::Values(
        StartupRow{"Inval", platform::WSAEINVAL,
                   "The Windows Sockets version specified by the application is not supported by "
                   "this DLL."},
        StartupRow{"SysNotReady", platform::WSASYSNOTREADY,
                   "The underlying network subsystem is not ready for network communication."},
        StartupRow{"VerNotSupported", platform::WSAVERNOTSUPPORTED,
                   "The version of Windows Sockets API support requested is not provided by this "
                   "particular Windows Sockets implementation."},
        StartupRow{"Other", 99, ""}),
    test::RowName());

// A zero result from WSAStartup shows no box.
TEST_F(SocketStartupTest, SuccessfulStartupShowsNothing) {
  SocketStartup(api);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace vantrel

// The real SendARP against the hosts of the network lab.
#include <arpa/inet.h>
#include <linux/capability.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "lab_hosts.h"
#include "platform/arp.h"

namespace vantrel::lab {
namespace {

using platform::IPAddr;
using platform::ULONG;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

IPAddr Addr(const std::string& text) {
  return platform::inet_addr(text.c_str());
}

struct Lookup {
  ULONG status = 0;
  ULONG length = 0;
  std::string mac;
};

Lookup LookUp(const std::string& ip, std::stop_token stop = {}) {
  std::array<std::uint8_t, 6> buffer{};
  ULONG length = buffer.size();
  Lookup result;
  result.status = platform::SendARP(Addr(ip), 0, buffer.data(), &length, std::move(stop));
  result.length = length;
  result.mac = MacText(std::span(buffer.data(), std::min<std::size_t>(length, buffer.size())));
  return result;
}

// Sees the ARP packets that enter or leave one link of the scanner's namespace, or all of
// them. Only an ETH_P_ALL socket is shown what other sockets send; ARP is picked out here.
class ArpWatch {
 public:
  explicit ArpWatch(const char* link = nullptr)
      : fd_(::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, htons(ETH_P_ALL))) {
    if (fd_ >= 0 && link != nullptr) {
      sockaddr_ll local{};
      local.sll_family = AF_PACKET;
      local.sll_protocol = htons(ETH_P_ALL);
      local.sll_ifindex = static_cast<int>(::if_nametoindex(link));
      if (local.sll_ifindex == 0 ||
          ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
    }
  }
  ArpWatch(const ArpWatch&) = delete;
  ArpWatch& operator=(const ArpWatch&) = delete;
  ~ArpWatch() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  bool ok() const { return fd_ >= 0; }

  struct Packet {
    bool outgoing = false;
    std::vector<std::uint8_t> bytes;
  };

  // Packets that arrive within the window.
  std::vector<Packet> Collect(milliseconds window) const {
    std::vector<Packet> packets;
    const auto end = Clock::now() + window;
    for (auto left = window; left.count() > 0;
         left = std::chrono::duration_cast<milliseconds>(end - Clock::now())) {
      pollfd pfd{fd_, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
        continue;
      }
      std::uint8_t buffer[256];
      sockaddr_ll from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got = ::recvfrom(fd_, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got > 0 && from.sll_protocol == htons(ETH_P_ARP)) {
        packets.push_back({from.sll_pkttype == PACKET_OUTGOING, {buffer, buffer + got}});
      }
    }
    return packets;
  }

 private:
  int fd_;
};

std::size_t OutgoingCount(const std::vector<ArpWatch::Packet>& packets) {
  return static_cast<std::size_t>(std::count_if(
      packets.begin(), packets.end(), [](const ArpWatch::Packet& p) { return p.outgoing; }));
}

// ARP requests for target among the packets, whoever sent them.
std::vector<ArpWatch::Packet> RequestsFor(const std::vector<ArpWatch::Packet>& packets,
                                          IPAddr target) {
  std::vector<ArpWatch::Packet> requests;
  for (const auto& packet : packets) {
    IPAddr asked = 0;
    if (packet.bytes.size() >= 28 && packet.bytes[7] == 1) {
      std::memcpy(&asked, packet.bytes.data() + 24, 4);
      if (asked == target) {
        requests.push_back(packet);
      }
    }
  }
  return requests;
}

// Enough for a request of the lookup, had it sent one, to reach the watch.
constexpr milliseconds kQuietWindow{100};
// "At once": far below one ARP try, generous for a loaded sanitizer build.
constexpr milliseconds kPromptly{100};

class SendArpLab : public LabTest {};

TEST_F(SendArpLab, EveryHostAnswersWithItsMac) {
  ASSERT_EQ(hosts_.size(), 24U);
  for (const LabHost& host : hosts_) {
    SCOPED_TRACE(host.ip);
    const Lookup found = LookUp(host.ip);
    // The zero-prefixed host answers too; the probe, not the lookup, turns it away.
    EXPECT_EQ(found.status, platform::kNoError);
    EXPECT_EQ(found.length, 6U);
    EXPECT_EQ(found.mac, MacText(host.mac));
  }
}

TEST_F(SendArpLab, DeadAddressIsBadNetName) {
  EXPECT_EQ(LookUp(kDeadIp).status, platform::kErrorBadNetName);
}

TEST_F(SendArpLab, RequestGoesOutFromTheLabLinkAndAddress) {
  ArpWatch watch(kLabLink);
  ASSERT_TRUE(watch.ok());
  EXPECT_EQ(LookUp("10.77.0.17").status, platform::kNoError);
  const auto requests = RequestsFor(watch.Collect(milliseconds(10)), Addr("10.77.0.17"));
  ASSERT_EQ(requests.size(), 1U) << "one request is enough for a host that answers";
  const auto& bytes = requests.front().bytes;
  EXPECT_TRUE(requests.front().outgoing);
  EXPECT_EQ(MacText(std::span(bytes).subspan(8, 6)), MacText(kScannerMac));
  const std::vector<std::uint8_t> senderIp(bytes.begin() + 14, bytes.begin() + 18);
  EXPECT_EQ(senderIp, (std::vector<std::uint8_t>{10, 77, 0, 1}));
}

struct RefusedCase {
  std::string name;
  std::string ip;
  ULONG expected;
  friend void PrintTo(const RefusedCase& row, std::ostream* os) { *os << row.name; }
};

class SendArpRefused : public LabTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SendArpRefused, AtOnceAndWithoutTraffic) {
  const RefusedCase& row = GetParam();
  ArpWatch watch;
  ASSERT_TRUE(watch.ok());
  const auto start = Clock::now();
  const Lookup result = LookUp(row.ip);
  const auto took = Clock::now() - start;
  EXPECT_EQ(result.status, row.expected);
  EXPECT_LT(took, kPromptly);
  EXPECT_TRUE(RequestsFor(watch.Collect(kQuietWindow), Addr(row.ip)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendArpRefused,
    testing::Values(RefusedCase{"OffLink", kOffLinkIp, platform::kErrorNetworkUnreachable},
                    RefusedCase{"LinkWithoutArp", kNoArpLinkIp, platform::kErrorNetworkUnreachable},
                    RefusedCase{"LinkThatIsDown", kDownLinkIp, platform::kErrorNetworkUnreachable},
                    RefusedCase{"Loopback", "127.0.0.1", platform::kErrorNetworkUnreachable},
                    RefusedCase{"ZeroAddress", "0.0.0.0", platform::kErrorInvalidParameter},
                    RefusedCase{"UnreadableText", "10.77.0.x", platform::kErrorInvalidParameter},
                    RefusedCase{"LabBroadcast", kLabBroadcastIp, platform::kErrorInvalidParameter}),
    [](const testing::TestParamInfo<RefusedCase>& row) { return row.param.name; });

TEST_F(SendArpLab, OwnAddressesAnswerWithoutTraffic) {
  ArpWatch watch;
  ASSERT_TRUE(watch.ok());
  const Lookup scanner = LookUp(kScannerIp);
  EXPECT_EQ(scanner.status, platform::kNoError);
  EXPECT_EQ(scanner.mac, MacText(kScannerMac));
  // Even on a link without ARP, our own address is known.
  EXPECT_EQ(LookUp(kAuxIp).status, platform::kNoError);
  const auto packets = watch.Collect(kQuietWindow);
  EXPECT_TRUE(RequestsFor(packets, Addr(kScannerIp)).empty());
  EXPECT_TRUE(RequestsFor(packets, Addr(kAuxIp)).empty());
}

struct BufferCase {
  std::string name;
  bool null_buffer;
  bool null_length;
  ULONG length;
  friend void PrintTo(const BufferCase& row, std::ostream* os) { *os << row.name; }
};

class SendArpBuffer : public LabTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(SendArpBuffer, IsRefusedBeforeAnyLookup) {
  const BufferCase& row = GetParam();
  std::array<std::uint8_t, 6> buffer{};
  ULONG length = row.length;
  const ULONG status =
      platform::SendARP(Addr("10.77.0.17"), 0, row.null_buffer ? nullptr : buffer.data(),
                        row.null_length ? nullptr : &length);
  EXPECT_EQ(status, platform::kErrorInvalidParameter);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 6>{}));
}

INSTANTIATE_TEST_SUITE_P(Table, SendArpBuffer,
                         testing::Values(BufferCase{"NullBuffer", true, false, 6},
                                         BufferCase{"NullLength", false, true, 6},
                                         BufferCase{"FiveBytes", false, false, 5},
                                         BufferCase{"ZeroBytes", false, false, 0}),
                         [](const testing::TestParamInfo<BufferCase>& row) {
                           return row.param.name;
                         });

TEST_F(SendArpLab, StopWakesAWaitingLookupAtOnce) {
  std::stop_source stop;
  Lookup result;
  Clock::time_point returned;
  std::jthread lookup([&] {
    result = LookUp(kDeadIp, stop.get_token());
    returned = Clock::now();
  });
  std::this_thread::sleep_for(milliseconds(60));  // well inside the first try's wait
  const auto asked = Clock::now();
  stop.request_stop();
  lookup.join();
  EXPECT_EQ(result.status, platform::kErrorCancelled);
  EXPECT_LT(returned - asked, kPromptly);
}

TEST_F(SendArpLab, StoppedBeforeItStartsSendsNothing) {
  ArpWatch watch;
  ASSERT_TRUE(watch.ok());
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(LookUp("10.77.0.17", stop.get_token()).status, platform::kErrorCancelled);
  EXPECT_TRUE(RequestsFor(watch.Collect(kQuietWindow), Addr("10.77.0.17")).empty());
}

TEST_F(SendArpLab, EightThreadsEachFindEveryHost) {
  constexpr std::size_t kThreads = 8;
  std::vector<std::vector<Lookup>> found(kThreads);
  {
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([this, t, &found] {
        // Each thread starts elsewhere in the list, so requests and replies interleave.
        for (std::size_t i = 0; i < hosts_.size(); ++i) {
          found[t].push_back(LookUp(hosts_[(i + t * 3) % hosts_.size()].ip));
        }
      });
    }
  }
  for (std::size_t t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
      const LabHost& host = hosts_[(i + t * 3) % hosts_.size()];
      SCOPED_TRACE("thread " + std::to_string(t) + ", " + host.ip);
      EXPECT_EQ(found[t][i].status, platform::kNoError);
      EXPECT_EQ(found[t][i].mac, MacText(host.mac));
    }
  }
}

TEST_F(SendArpLab, LostRepliesAreAskedForAgain) {
  if (!CanSetReplyLoss()) {
    GTEST_SKIP() << "nft (package nftables) is missing: cannot drop a host's replies";
  }
  const std::string host = "10.77.0.5";
  ArpWatch watch(kLabLink);
  ASSERT_TRUE(watch.ok());
  ASSERT_TRUE(SetReplyLoss(host, 100)) << "lab.sh lossy failed";
  const Lookup lost = LookUp(host);
  const auto requests = RequestsFor(watch.Collect(milliseconds(10)), Addr(host));
  ASSERT_TRUE(SetReplyLoss(host, 0));
  EXPECT_EQ(lost.status, platform::kErrorBadNetName);
  EXPECT_GT(OutgoingCount(requests), 1U) << "one request, no retry";
  EXPECT_EQ(LookUp(host).status, platform::kNoError);
}

TEST_F(SendArpLab, EveryHostIsFoundThoughItsFirstReplyIsLost) {
  if (!CanSetReplyLoss()) {
    GTEST_SKIP() << "nft (package nftables) is missing: cannot drop a host's replies";
  }
  for (const LabHost& host : hosts_) {
    SCOPED_TRACE(host.ip);
    ArpWatch watch(kLabLink);
    ASSERT_TRUE(watch.ok());
    ASSERT_TRUE(DropEveryOtherReply(host.ip)) << "lab.sh lossy failed";
    const Lookup found = LookUp(host.ip);
    const auto requests = RequestsFor(watch.Collect(milliseconds(10)), Addr(host.ip));
    ASSERT_TRUE(SetReplyLoss(host.ip, 0));
    EXPECT_EQ(found.status, platform::kNoError);
    EXPECT_EQ(found.mac, MacText(host.mac));
    EXPECT_GE(OutgoingCount(requests), 2U) << "the first reply was lost, so a request went again";
  }
}

// The hosts of slow_hosts.tsv, which answer late, are in the lab only for these tests.
class SlowHostLab : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    if (ResponderBinary().empty()) {
      GTEST_SKIP() << "VANTREL_LAB_RESPONDER does not name the slow_responder program";
    }
    ASSERT_TRUE(SetSlowHosts(true)) << "lab.sh slow failed";
    slow_hosts_ = SlowLabHosts();
    ASSERT_FALSE(slow_hosts_.empty());
  }
  void TearDown() override {
    if (!slow_hosts_.empty()) {
      EXPECT_TRUE(SetSlowHosts(false)) << "lab.sh slow off failed";
    }
  }
  std::vector<LabHost> slow_hosts_;
};

// Less than any slow host's delay: an answer this late cannot come from its kernel.
constexpr milliseconds kLateAnswer{90};

TEST_F(SlowHostLab, LateHostIsFoundWithItsMac) {
  for (const LabHost& host : slow_hosts_) {
    SCOPED_TRACE(host.ip);
    const auto start = Clock::now();
    const Lookup found = LookUp(host.ip);
    EXPECT_GE(Clock::now() - start, kLateAnswer) << "the host answered early: is its ARP off?";
    EXPECT_EQ(found.status, platform::kNoError);
    EXPECT_EQ(found.mac, MacText(host.mac));
  }
}

TEST_F(SlowHostLab, LateHostIsFoundThoughItsFirstReplyIsLost) {
  if (!CanSetReplyLoss()) {
    GTEST_SKIP() << "nft (package nftables) is missing: cannot drop a host's replies";
  }
  for (const LabHost& host : slow_hosts_) {
    SCOPED_TRACE(host.ip);
    ASSERT_TRUE(DropEveryOtherReply(host.ip)) << "lab.sh lossy failed";
    const Lookup found = LookUp(host.ip);
    EXPECT_EQ(found.status, platform::kNoError);
    EXPECT_EQ(found.mac, MacText(host.mac));
  }
}

// Drops CAP_NET_RAW from the calling thread only: capabilities are per thread on Linux.
bool DropRawCapabilityOfThisThread() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) {
    return false;
  }
  data[CAP_NET_RAW / 32].effective &= ~(1U << (CAP_NET_RAW % 32));
  return ::syscall(SYS_capset, &header, data) == 0;
}

TEST_F(SendArpLab, WithoutRawCapabilityAccessIsDenied) {
  EXPECT_EQ(platform::ArpLookupAccess(), platform::ArpAccess::kPermitted);
  std::jthread unprivileged([] {
    ASSERT_TRUE(DropRawCapabilityOfThisThread());
    EXPECT_EQ(platform::ArpLookupAccess(), platform::ArpAccess::kNotPermitted);
    EXPECT_EQ(LookUp("10.77.0.17").status, platform::kErrorAccessDenied);
  });
}

}  // namespace
}  // namespace vantrel::lab

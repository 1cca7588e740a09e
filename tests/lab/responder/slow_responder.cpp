// A lab host that answers ARP late, as a device in power saving does: our own replies, delayed.
//
//   slow_responder LINK IP DELAY_MS LIFETIME_S
//
// Listens on LINK (whose kernel must not answer ARP itself: `ip link set LINK arp off`), then
// goes to the background, so that the caller knows it listens once this returns. Answers every
// who-has request for IP with LINK's MAC, DELAY_MS after the request came, until LIFETIME_S
// have passed or SIGTERM ends it; the lifetime bounds a responder that nobody ends.
#include <arpa/inet.h>
#include <fcntl.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>

#include "platform/linux/arp_frame.h"

namespace {

using vantrel::platform::ArpPacket;
using vantrel::platform::ArpVerdict;
using vantrel::platform::MacAddress;
using Clock = std::chrono::steady_clock;

struct Options {
  std::string_view link;
  std::uint32_t ip = 0;  // network byte order
  std::chrono::milliseconds delay{};
  std::chrono::seconds lifetime{};
};

bool ParseCount(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool Parse(int argc, char** argv, Options& options) {
  long delay = 0;
  long lifetime = 0;
  in_addr ip{};
  if (argc != 5 || ::inet_pton(AF_INET, argv[2], &ip) != 1 || !ParseCount(argv[3], delay) ||
      !ParseCount(argv[4], lifetime) || lifetime == 0) {
    return false;
  }
  options = {argv[1], ip.s_addr, std::chrono::milliseconds(delay), std::chrono::seconds(lifetime)};
  return true;
}

int Fail(const char* call) {
  std::fputs("slow_responder: ", stderr);
  std::perror(call);
  return 1;
}

struct Due {
  Clock::time_point at;
  MacAddress asker_mac;
  std::uint32_t asker_ip;
};

// Answers until the end; replies leave in the order their requests came, as the delay is one.
void Serve(int sock, int ifindex, const MacAddress& own_mac, const Options& options,
           Clock::time_point end) {
  std::deque<Due> due;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    while (!due.empty() && due.front().at <= now) {
      const Due& next = due.front();
      const ArpPacket reply =
          vantrel::platform::BuildArpReply(own_mac, options.ip, next.asker_mac, next.asker_ip);
      sockaddr_ll to{};
      to.sll_family = AF_PACKET;
      to.sll_protocol = htons(ETH_P_ARP);
      to.sll_ifindex = ifindex;
      to.sll_halen = vantrel::platform::kMacLength;
      std::copy(next.asker_mac.begin(), next.asker_mac.end(), to.sll_addr);
      ::sendto(sock, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
      due.pop_front();
    }
    const auto until = due.empty() ? end : std::min(end, due.front().at);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    pollfd pfd{sock, POLLIN, 0};
    if (::poll(&pfd, 1, static_cast<int>(std::max<long>(wait.count(), 0))) <= 0) {
      continue;
    }
    std::uint8_t buffer[256];
    sockaddr_ll from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got =
        ::recvfrom(sock, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got <= 0 || from.sll_pkttype == PACKET_OUTGOING) {
      continue;
    }
    const auto request = vantrel::platform::CheckArpRequest(
        std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)), options.ip);
    if (request.verdict == ArpVerdict::kAnswer) {
      due.push_back({Clock::now() + options.delay, request.senderMac, request.senderIp});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs("usage: slow_responder LINK IP DELAY_MS LIFETIME_S\n", stderr);
    return 2;
  }
  const Clock::time_point end = Clock::now() + options.lifetime;
  const int sock = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP));
  if (sock < 0) {
    return Fail("socket");
  }
  ifreq request{};
  if (options.link.size() >= sizeof request.ifr_name) {
    std::fputs("slow_responder: link name too long\n", stderr);
    return 2;
  }
  std::copy(options.link.begin(), options.link.end(), request.ifr_name);
  if (::ioctl(sock, SIOCGIFHWADDR, &request) != 0) {
    return Fail("SIOCGIFHWADDR");
  }
  MacAddress own_mac{};
  std::memcpy(own_mac.data(), request.ifr_hwaddr.sa_data, own_mac.size());
  const int ifindex = static_cast<int>(::if_nametoindex(request.ifr_name));
  sockaddr_ll local{};
  local.sll_family = AF_PACKET;
  local.sll_protocol = htons(ETH_P_ARP);
  local.sll_ifindex = ifindex;
  if (ifindex == 0 || ::bind(sock, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    return Fail("bind");
  }

  const pid_t child = ::fork();
  if (child < 0) {
    return Fail("fork");
  }
  if (child > 0) {
    return 0;  // the socket listens already: the caller may send requests now
  }
  ::setsid();  // out of the caller's process group, which a time limit may signal
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    ::dup2(null, fd);
  }
  Serve(sock, ifindex, own_mac, options, end);
  return 0;
}

// What the lab's raw-socket responders share: the link's ARP socket and the background.
#include "responder_link.h"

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
#include <cstdio>
#include <cstring>

namespace vantrel::lab {
namespace {

void SayFailed(const char* program, const char* call) {
  std::fprintf(stderr, "%s: ", program);
  std::perror(call);
}

}  // namespace

bool ParseCount(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

std::optional<ResponderLink> OpenResponderLink(const char* program, std::string_view name) {
  ResponderLink link;
  link.sock = ::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP));
  if (link.sock < 0) {
    SayFailed(program, "socket");
    return std::nullopt;
  }
  ifreq request{};
  if (name.size() >= sizeof request.ifr_name) {
    std::fprintf(stderr, "%s: link name too long\n", program);
    return std::nullopt;
  }
  std::copy(name.begin(), name.end(), request.ifr_name);
  if (::ioctl(link.sock, SIOCGIFHWADDR, &request) != 0) {
    SayFailed(program, "SIOCGIFHWADDR");
    return std::nullopt;
  }
  std::memcpy(link.mac.data(), request.ifr_hwaddr.sa_data, link.mac.size());
  link.ifindex = static_cast<int>(::if_nametoindex(request.ifr_name));
  sockaddr_ll local{};
  local.sll_family = AF_PACKET;
  local.sll_protocol = htons(ETH_P_ARP);
  local.sll_ifindex = link.ifindex;
  if (link.ifindex == 0 ||
      ::bind(link.sock, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    SayFailed(program, "bind");
    return std::nullopt;
  }
  return link;
}

void SendArp(const ResponderLink& link, const platform::ArpPacket& packet,
             const platform::MacAddress& to) {
  sockaddr_ll address{};
  address.sll_family = AF_PACKET;
  address.sll_protocol = htons(ETH_P_ARP);
  address.sll_ifindex = link.ifindex;
  address.sll_halen = platform::kMacLength;
  std::copy(to.begin(), to.end(), address.sll_addr);
  ::sendto(link.sock, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&address),
           sizeof address);
}

std::span<const std::uint8_t> ReceiveArp(const ResponderLink& link, Clock::time_point until,
                                         std::span<std::uint8_t> buffer) {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
  pollfd pfd{link.sock, POLLIN, 0};
  if (::poll(&pfd, 1, static_cast<int>(std::max<long>(wait.count(), 0))) <= 0) {
    return {};
  }
  sockaddr_ll from{};
  socklen_t fromLength = sizeof from;
  const ssize_t got = ::recvfrom(link.sock, buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&from), &fromLength);
  if (got <= 0 || from.sll_pkttype == PACKET_OUTGOING) {
    return {};
  }
  return buffer.first(static_cast<std::size_t>(got));
}

int ServeInBackground(const char* program, const std::function<void()>& serve) {
  const pid_t child = ::fork();
  if (child < 0) {
    SayFailed(program, "fork");
    return 1;
  }
  if (child > 0) {
    return 0;
  }
  ::setsid();  // out of the caller's process group, which a time limit may signal
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    ::dup2(null, fd);
  }
  serve();
  return 0;
}

}  // namespace vantrel::lab

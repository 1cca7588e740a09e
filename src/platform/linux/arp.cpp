// Linux ARP lookup: our own request on an AF_PACKET socket, interruptible by a stop request.
#include "platform/arp.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/linux/arp_frame.h"
#include "platform/linux/arp_timing.h"

namespace vantrel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Room for an ARP packet plus Ethernet padding (46 bytes) and anything longer.
constexpr std::size_t kReceiveBufferLength = 256;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

using IfAddrsList = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

IfAddrsList ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    list = nullptr;
  }
  return {list, &freeifaddrs};
}

bool IsUsableIpv4(const ifaddrs& entry) {
  return entry.ifa_addr != nullptr && entry.ifa_addr->sa_family == AF_INET &&
         entry.ifa_netmask != nullptr && (entry.ifa_flags & IFF_UP) != 0 &&
         (entry.ifa_flags & IFF_LOOPBACK) == 0;
}

IPAddr Ipv4Of(const sockaddr* address) {
  sockaddr_in in{};
  std::memcpy(&in, address, sizeof in);
  return in.sin_addr.s_addr;
}

// An address label such as "eth0:1" names the link "eth0".
std::string_view LinkName(const char* name) {
  std::string_view view(name);
  return view.substr(0, view.find(':'));
}

struct Link {
  int ifindex = 0;
  IPAddr address = 0;  // our address on the link, network byte order
  MacAddress mac{};
  bool targetIsUs = false;
  bool arpCapable = false;
};

// Fills the link layer part of link from the AF_PACKET entry of the named interface.
bool ReadLinkLayer(const ifaddrs* list, std::string_view name, Link& link) {
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
        LinkName(entry->ifa_name) != name) {
      continue;
    }
    sockaddr_ll ll{};
    std::memcpy(&ll, entry->ifa_addr, sizeof ll);
    if (ll.sll_halen != kMacLength) {
      return false;
    }
    link.ifindex = ll.sll_ifindex;
    std::memcpy(link.mac.data(), ll.sll_addr, kMacLength);
    link.arpCapable = ll.sll_hatype == ARPHRD_ETHER && (entry->ifa_flags & IFF_NOARP) == 0;
    return true;
  }
  return false;
}

// Picks the interface whose subnet holds dest (or dest's own interface); a status on failure.
ULONG FindLink(IPAddr dest, IPAddr source, Link& link) {
  const IfAddrsList list = ReadInterfaces();
  if (!list) {
    return kErrorGenFailure;
  }
  const ifaddrs* own = nullptr;
  const ifaddrs* holder = nullptr;
  const std::uint32_t destHost = ntohl(dest);
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (!IsUsableIpv4(*entry)) {
      continue;
    }
    const IPAddr address = Ipv4Of(entry->ifa_addr);
    if (source != 0 && address != source) {
      continue;
    }
    if (address == dest) {
      own = entry;
      break;
    }
    const std::uint32_t mask = ntohl(Ipv4Of(entry->ifa_netmask));
    if ((destHost & mask) != (ntohl(address) & mask)) {
      continue;
    }
    // /31 and /32 have no broadcast address; every other subnet's all-ones host is one.
    if ((~mask) > 1U && (destHost | mask) == 0xFFFFFFFFU) {
      return kErrorInvalidParameter;
    }
    if (holder == nullptr) {
      holder = entry;
    }
  }
  const ifaddrs* chosen = own != nullptr ? own : holder;
  if (chosen == nullptr) {
    return kErrorNetworkUnreachable;
  }
  link.address = Ipv4Of(chosen->ifa_addr);
  link.targetIsUs = own != nullptr;
  if (!ReadLinkLayer(list.get(), LinkName(chosen->ifa_name), link)) {
    return link.targetIsUs ? kErrorGenFailure : kErrorNetworkUnreachable;
  }
  if (!link.targetIsUs && !link.arpCapable) {
    return kErrorNetworkUnreachable;  // the subnet is on a link that has no ARP
  }
  return kNoError;
}

// Writes to the eventfd that the waiting poll() watches; runs on the thread that asks to stop.
struct Waker {
  int fd;
  void operator()() const noexcept {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
  }
};

enum class Wait { kAnswered, kTimedOut, kCancelled, kFailed };

// Waits until the deadline for a reply from dest on the bound socket.
Wait AwaitReply(int sock, int wake, IPAddr dest, Clock::time_point deadline, MacAddress& mac) {
  for (;;) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
      return Wait::kTimedOut;
    }
    // ppoll, not poll: whole milliseconds would add up to 1 ms to every wait of a lookup.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    pollfd fds[2] = {{sock, POLLIN, 0}, {wake, POLLIN, 0}};
    const nfds_t count = wake >= 0 ? 2 : 1;
    const int ready = ::ppoll(fds, count, &timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Wait::kFailed;
    }
    if (count == 2 && fds[1].revents != 0) {
      return Wait::kCancelled;
    }
    if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) {
      return Wait::kFailed;
    }
    if ((fds[0].revents & POLLIN) == 0) {
      continue;
    }
    // Every ARP packet on the link reaches this socket, also replies to other lookups.
    for (;;) {
      std::uint8_t buffer[kReceiveBufferLength];
      sockaddr_ll from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got = ::recvfrom(sock, buffer, sizeof buffer, MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
          break;
        }
        return Wait::kFailed;
      }
      if (from.sll_pkttype == PACKET_OUTGOING) {
        continue;  // our own requests, and those of the other workers
      }
      const ArpReplyCheck check =
          CheckArpReply(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)), dest);
      if (check.verdict == ArpVerdict::kAnswer) {
        mac = check.senderMac;
        return Wait::kAnswered;
      }
    }
  }
}

// Process-wide, like the operating system's own ARP state: every lookup on a link learns from
// the replies that the others saw there.
LinkReplyTimes& ReplyTimesOfLinks() {
  static LinkReplyTimes times;
  return times;
}

ULONG SocketFailure(int error) {
  return error == EPERM || error == EACCES ? kErrorAccessDenied : kErrorGenFailure;
}

ULONG Resolve(const Link& link, IPAddr dest, MacAddress& mac, const std::stop_token& stop) {
  // Protocol 0 receives nothing until bind() names ARP and the link, so no stray packets queue.
  const Fd sock(::socket(AF_PACKET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!sock.Valid()) {
    return SocketFailure(errno);
  }
  sockaddr_ll local{};
  local.sll_family = AF_PACKET;
  local.sll_protocol = htons(ETH_P_ARP);
  local.sll_ifindex = link.ifindex;
  if (::bind(sock.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    return SocketFailure(errno);
  }

  // The eventfd outlives the callback, which may be running on the stopping thread.
  const Fd wake(stop.stop_possible() ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1);
  std::optional<std::stop_callback<Waker>> onStop;
  if (stop.stop_possible()) {
    if (!wake.Valid()) {
      return kErrorGenFailure;
    }
    onStop.emplace(stop, Waker{wake.Get()});
  }

  sockaddr_ll broadcast = local;
  broadcast.sll_halen = kMacLength;
  std::memset(broadcast.sll_addr, 0xFF, kMacLength);
  const ArpPacket request = BuildArpRequest(link.mac, link.address, dest);

  const Clock::time_point first = Clock::now();
  const Clock::time_point giveUp = first + ReplyTimesOfLinks().GiveUpAfter(link.ifindex);
  for (int sent = 0; Clock::now() < giveUp;) {
    if (stop.stop_requested()) {
      return kErrorCancelled;
    }
    if (sent < kRequestsPerLookup) {
      const ssize_t result =
          ::sendto(sock.Get(), request.data(), request.size(), 0,
                   reinterpret_cast<const sockaddr*>(&broadcast), sizeof broadcast);
      // A full transmit queue loses this request like the wire would; the next one resends.
      if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS) {
        return SocketFailure(errno);
      }
      ++sent;
    }
    // A reply to any request counts: replies carry nothing that tells the requests apart.
    const Clock::time_point until =
        sent < kRequestsPerLookup ? std::min(first + sent * kResendInterval, giveUp) : giveUp;
    switch (AwaitReply(sock.Get(), wake.Get(), dest, until, mac)) {
      case Wait::kAnswered:
        ReplyTimesOfLinks().Record(
            link.ifindex,
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - first));
        return kNoError;
      case Wait::kCancelled:
        return kErrorCancelled;
      case Wait::kFailed:
        return kErrorGenFailure;
      case Wait::kTimedOut:
        break;
    }
  }
  return kErrorBadNetName;
}

}  // namespace

IPAddr inet_addr(const char* cp) {
  if (cp == nullptr) {
    return kInaddrNone;
  }
  return ::inet_addr(cp);
}

// The token comes by value as Windows-shaped calls take their arguments; a copy is cheap.
ULONG SendARP(IPAddr DestIP, IPAddr SrcIP, void* pMacAddr, ULONG* PhyAddrLen,
              std::stop_token stop) {  // NOLINT(performance-unnecessary-value-param)
  if (pMacAddr == nullptr || PhyAddrLen == nullptr || *PhyAddrLen < kMacLength) {
    return kErrorInvalidParameter;
  }
  if (DestIP == 0 || DestIP == kInaddrNone) {
    return kErrorInvalidParameter;
  }
  Link link;
  if (const ULONG found = FindLink(DestIP, SrcIP, link); found != kNoError) {
    return found;
  }
  MacAddress mac = link.mac;  // our own address answers without traffic
  if (!link.targetIsUs) {
    if (const ULONG resolved = Resolve(link, DestIP, mac, stop); resolved != kNoError) {
      return resolved;
    }
  }
  std::memcpy(pMacAddr, mac.data(), kMacLength);
  *PhyAddrLen = kMacLength;
  return kNoError;
}

ArpAccess ArpLookupAccess() {
  const Fd sock(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (sock.Valid()) {
    return ArpAccess::kPermitted;
  }
  return errno == EPERM || errno == EACCES ? ArpAccess::kNotPermitted : ArpAccess::kUnavailable;
}

std::vector<LocalSubnet> LocalSubnets() {
  std::vector<LocalSubnet> subnets;
  const IfAddrsList list = ReadInterfaces();
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (IsUsableIpv4(*entry)) {
      subnets.push_back({Ipv4Of(entry->ifa_addr), Ipv4Of(entry->ifa_netmask)});
    }
  }
  return subnets;
}

}  // namespace vantrel::platform

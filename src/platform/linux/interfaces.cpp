// This machine's network interfaces as getifaddrs lists them: IPv4 subnets and link layers.
#include "platform/linux/interfaces.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <cstring>

namespace vantrel::platform {

IfAddrsList ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    list = nullptr;
  }
  return {list, &freeifaddrs};
}

bool IsIpv4(const ifaddrs& entry) {
  return entry.ifa_addr != nullptr && entry.ifa_addr->sa_family == AF_INET &&
         entry.ifa_netmask != nullptr;
}

bool IsUsableIpv4(const ifaddrs& entry) {
  return IsIpv4(entry) && (entry.ifa_flags & IFF_UP) != 0 && (entry.ifa_flags & IFF_LOOPBACK) == 0;
}

IPAddr Ipv4Of(const sockaddr* address) {
  sockaddr_in in{};
  std::memcpy(&in, address, sizeof in);
  return in.sin_addr.s_addr;
}

std::string_view LinkName(const char* name) {
  std::string_view view(name);
  return view.substr(0, view.find(':'));
}

bool SubnetHolds(const ifaddrs& entry, IPAddr address) {
  const std::uint32_t mask = ntohl(Ipv4Of(entry.ifa_netmask));
  return (ntohl(address) & mask) == (ntohl(Ipv4Of(entry.ifa_addr)) & mask);
}

std::optional<LinkLayer> ReadLinkLayer(const ifaddrs* list, std::string_view name) {
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
        LinkName(entry->ifa_name) != name) {
      continue;
    }
    sockaddr_ll ll{};
    std::memcpy(&ll, entry->ifa_addr, sizeof ll);
    if (ll.sll_halen != kMacLength) {
      return std::nullopt;
    }
    LinkLayer link;
    link.ifindex = ll.sll_ifindex;
    std::memcpy(link.mac.data(), ll.sll_addr, kMacLength);
    link.arpCapable = ll.sll_hatype == ARPHRD_ETHER && (entry->ifa_flags & IFF_NOARP) == 0;
    return link;
  }
  return std::nullopt;
}

}  // namespace vantrel::platform

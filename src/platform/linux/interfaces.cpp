// This machine's network interfaces as getifaddrs lists them: IPv4 subnets and link layers.
#include "platform/linux/interfaces.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <cstring>
#include <utility>

namespace vantrel::platform {

// A failed getifaddrs leaves the list null rather than reporting an error, so callers see no
// interfaces at all.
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

IPAddr Ipv4Of(const sockaddr* address) {
  sockaddr_in in{};
  // The address is copied rather than cast, and s_addr stays in network byte order as the kernel
  // gave it.
  std::memcpy(&in, address, sizeof in);
  return in.sin_addr.s_addr;
}

// An alias label such as eth0:1 maps to its link eth0, whose AF_PACKET entry holds the hardware
// address.
std::string_view LinkName(const char* name) {
  std::string_view view(name);
  return view.substr(0, view.find(':'));
}

// The first AF_PACKET entry of the named link decides. A hardware address that is not kMacLength
// bytes long gives nothing, as does a link with no such entry.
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
    // Only Ethernet links without IFF_NOARP take ARP. Other links still report their index and
    // address.
    link.arpCapable = ll.sll_hatype == ARPHRD_ETHER && (entry->ifa_flags & IFF_NOARP) == 0;
    return link;
  }
  return std::nullopt;
}

std::vector<InterfaceAddress> ReadAddresses() {
  std::vector<InterfaceAddress> addresses;
  const IfAddrsList list = ReadInterfaces();
  // Each IPv4 address is its own entry, so a link with several addresses appears several times.
  // Its layer is read from this same list before the list is freed.
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (!IsIpv4(*entry)) {
      continue;
    }
    InterfaceAddress address;
    address.link = std::string(LinkName(entry->ifa_name));
    address.address = Ipv4Of(entry->ifa_addr);
    address.netmask = Ipv4Of(entry->ifa_netmask);
    address.up = (entry->ifa_flags & IFF_UP) != 0;
    address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    address.layer = ReadLinkLayer(list.get(), address.link);
    addresses.push_back(std::move(address));
  }
  return addresses;
}

// An address equal to dest wins outright. Otherwise the first up, non-loopback address whose
// subnet holds dest is chosen, and a nonzero source limits both to that one address.
ULONG FindLink(const std::vector<InterfaceAddress>& addresses, IPAddr dest, IPAddr source,
               Link& link) {
  const InterfaceAddress* own = nullptr;
  const InterfaceAddress* holder = nullptr;
  const std::uint32_t destHost = ntohl(dest);
  for (const InterfaceAddress& entry : addresses) {
    if (!entry.up || entry.loopback || (source != 0 && entry.address != source)) {
      continue;
    }
    if (entry.address == dest) {
      own = &entry;
      break;
    }
    const std::uint32_t mask = ntohl(entry.netmask);
    if ((destHost & mask) != (ntohl(entry.address) & mask)) {
      continue;
    }
    // /31 and /32 have no broadcast address; every other subnet's all-ones host is one.
    if ((~mask) > 1U && (destHost | mask) == 0xFFFFFFFFU) {
      return kErrorInvalidParameter;
    }
    // The first matching subnet is kept, but the loop goes on so that a later exact match with our
    // own address still wins.
    if (holder == nullptr) {
      holder = &entry;
    }
  }
  const InterfaceAddress* chosen = own != nullptr ? own : holder;
  if (chosen == nullptr) {
    return kErrorNetworkUnreachable;
  }
  link.address = chosen->address;
  link.targetIsUs = own != nullptr;
  // Without a usable link layer, our own address is a general failure and another host is
  // unreachable.
  if (!chosen->layer) {
    return link.targetIsUs ? kErrorGenFailure : kErrorNetworkUnreachable;
  }
  link.layer = *chosen->layer;
  // Our own address needs no ARP, so only another host requires an ARP-capable link.
  if (!link.targetIsUs && !link.layer.arpCapable) {
    return kErrorNetworkUnreachable;  // the subnet is on a link that has no ARP
  }
  return kNoError;
}

}  // namespace vantrel::platform

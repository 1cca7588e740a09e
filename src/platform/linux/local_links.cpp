// The subnets a search may use, and why lookups on a subnet could not run.
#include <net/if.h>

#include <string>

#include "platform/arp.h"
#include "platform/linux/interfaces.h"

namespace vantrel::platform {

std::vector<LocalSubnet> LocalSubnets() {
  std::vector<LocalSubnet> subnets;
  const IfAddrsList list = ReadInterfaces();
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (IsUsableIpv4(*entry)) {
      const auto link = ReadLinkLayer(list.get(), LinkName(entry->ifa_name));
      subnets.push_back({Ipv4Of(entry->ifa_addr), Ipv4Of(entry->ifa_netmask),
                         link.has_value() && link->arpCapable});
    }
  }
  return subnets;
}

std::string LookupFaultText(IPAddr DestIP, ULONG status) {
  switch (status) {
    case kErrorAccessDenied:
      return "ARP lookups are not permitted";
    case kErrorGenFailure:
      return "a network call failed";
    default:
      break;
  }
  // The subnet's address stays on a link that went down; a removed address leaves nothing.
  const IfAddrsList list = ReadInterfaces();
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    if (!IsIpv4(*entry) || (entry->ifa_flags & IFF_LOOPBACK) != 0 || !SubnetHolds(*entry, DestIP)) {
      continue;
    }
    const std::string link(LinkName(entry->ifa_name));
    if ((entry->ifa_flags & IFF_UP) == 0) {
      return "link " + link + " is down";
    }
    const auto layer = ReadLinkLayer(list.get(), link);
    if (!layer || !layer->arpCapable) {
      return "link " + link + " does not use ARP";
    }
  }
  return "no network interface of this PC is on its subnet any more";
}

}  // namespace vantrel::platform

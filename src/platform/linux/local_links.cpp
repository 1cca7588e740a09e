// The subnets a search may use, and why lookups on a subnet could not run.
#include <arpa/inet.h>

#include <string>

#include "platform/arp.h"
#include "platform/linux/interfaces.h"

namespace vantrel::platform {

namespace {

bool Holds(const InterfaceAddress& entry, IPAddr address) {
  const std::uint32_t mask = ntohl(entry.netmask);
  return (ntohl(address) & mask) == (ntohl(entry.address) & mask);
}

}  // namespace

std::vector<LocalSubnet> LocalSubnets() {
  std::vector<LocalSubnet> subnets;
  for (const InterfaceAddress& entry : ReadAddresses()) {
    if (entry.up && !entry.loopback) {
      subnets.push_back(
          {entry.address, entry.netmask, entry.layer.has_value() && entry.layer->arpCapable});
    }
  }
  return subnets;
}

std::string LookupFaultText(IPAddr DestIP, ULONG status) {
  // The subnet's address stays on a link that went down; a removed address leaves nothing.
  bool onSubnet = false;
  for (const InterfaceAddress& entry : ReadAddresses()) {
    if (entry.loopback || !Holds(entry, DestIP)) {
      continue;
    }
    onSubnet = true;
    if (!entry.up) {
      return "link " + entry.link + " is down";
    }
    if (!entry.layer || !entry.layer->arpCapable) {
      return "link " + entry.link + " does not use ARP";
    }
  }
  if (!onSubnet) {
    return "no network interface of this PC is on its subnet any more";
  }
  return status == kErrorAccessDenied ? "ARP lookups are not permitted" : "a network call failed";
}

}  // namespace vantrel::platform

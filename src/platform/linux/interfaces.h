// This machine's network interfaces as getifaddrs lists them: IPv4 subnets and link layers.
#pragma once

#include <ifaddrs.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/arp.h"
#include "platform/linux/arp_frame.h"

namespace vantrel::platform {

using IfAddrsList = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

// Null when the list cannot be read.
IfAddrsList ReadInterfaces();

// An IPv4 address with its netmask, whatever the state of its link.
bool IsIpv4(const ifaddrs& entry);

IPAddr Ipv4Of(const sockaddr* address);

// An address label such as "eth0:1" names the link "eth0".
std::string_view LinkName(const char* name);

struct LinkLayer {
  int ifindex = 0;
  MacAddress mac{};
  bool arpCapable = false;  // Ethernet, ARP not switched off
};

// The link layer of the named link; nothing when it has no 6-byte hardware address.
std::optional<LinkLayer> ReadLinkLayer(const ifaddrs* list, std::string_view name);

// One IPv4 address of this machine with what a lookup needs of its link.
struct InterfaceAddress {
  std::string link;  // the link's name, e.g. lab0
  IPAddr address = 0;
  IPAddr netmask = 0;
  bool up = false;
  bool loopback = false;
  std::optional<LinkLayer> layer;
};

// Every IPv4 address of the machine, whatever its link's state; empty when unreadable.
std::vector<InterfaceAddress> ReadAddresses();

// Where a lookup of a target goes: our address on the target's link, and that link.
struct Link {
  IPAddr address = 0;  // our address on the link, network byte order
  LinkLayer layer;
  bool targetIsUs = false;
};

// The link whose subnet holds dest (or dest's own), from source if that is not 0; a SendARP
// status when there is none to use.
ULONG FindLink(const std::vector<InterfaceAddress>& addresses, IPAddr dest, IPAddr source,
               Link& link);

}  // namespace vantrel::platform

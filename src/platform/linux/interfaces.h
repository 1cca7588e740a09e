// This machine's network interfaces as getifaddrs lists them: IPv4 subnets and link layers.
#pragma once

#include <ifaddrs.h>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/arp.h"
#include "platform/linux/arp_frame.h"

namespace vantrel::platform {

using IfAddrsList = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

// Null when the list cannot be read.
IfAddrsList ReadInterfaces();

// An IPv4 address with its netmask, whatever the state of its link.
bool IsIpv4(const ifaddrs& entry);
// An IPv4 address on a link that is up, loopback left out.
bool IsUsableIpv4(const ifaddrs& entry);

IPAddr Ipv4Of(const sockaddr* address);

// An address label such as "eth0:1" names the link "eth0".
std::string_view LinkName(const char* name);

// Whether the subnet of entry (an IPv4 one) holds address.
bool SubnetHolds(const ifaddrs& entry, IPAddr address);

struct LinkLayer {
  int ifindex = 0;
  MacAddress mac{};
  bool arpCapable = false;  // Ethernet, ARP not switched off
};

// The link layer of the named link; nothing when it has no 6-byte hardware address.
std::optional<LinkLayer> ReadLinkLayer(const ifaddrs* list, std::string_view name);

}  // namespace vantrel::platform

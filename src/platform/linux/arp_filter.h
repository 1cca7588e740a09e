// A kernel socket filter that passes only the ARP replies addressed to one of our addresses.
#pragma once

#include "platform/arp.h"

namespace vantrel::platform {

// Attaches the filter to a packet socket of type SOCK_DGRAM bound to ARP: Ethernet/IPv4 replies
// whose target protocol address is ours pass, everything else is dropped in the kernel, so a
// flood of requests or of other hosts' replies costs us nothing. False with errno set.
bool AttachReplyFilter(int sock, IPAddr ours);

}  // namespace vantrel::platform

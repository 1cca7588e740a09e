// The IP Helper and Winsock address calls the probe uses, under their Windows names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace vantrel::platform {

using IPAddr = std::uint32_t;  // IPv4 address in network byte order
using ULONG = std::uint32_t;

// What inet_addr gives for text it cannot read (and for 255.255.255.255).
inline constexpr IPAddr kInaddrNone = 0xFFFFFFFFu;

// SendARP results, with their Win32 values.
inline constexpr ULONG kNoError = 0;
inline constexpr ULONG kErrorAccessDenied = 5;           // no right to send raw ARP
inline constexpr ULONG kErrorGenFailure = 31;            // a socket call failed
inline constexpr ULONG kErrorBadNetName = 67;            // nobody answered
inline constexpr ULONG kErrorInvalidParameter = 87;      // bad buffer, or a broadcast target
inline constexpr ULONG kErrorCancelled = 1223;           // the worker was asked to stop
inline constexpr ULONG kErrorNetworkUnreachable = 1231;  // target on no local subnet

// Converts dotted text to an address; 0.0.0.0 gives 0, unreadable text kInaddrNone.
IPAddr inet_addr(const char* cp);

// Blocks until DestIP's hardware address on the local link is known, the tries
// run out, or stop is requested (which wakes the wait at once). SrcIP 0 lets the
// platform pick the interface whose subnet holds DestIP. On kNoError the buffer
// holds *PhyAddrLen bytes. Safe to call from several threads at once.
ULONG SendARP(IPAddr DestIP, IPAddr SrcIP, void* pMacAddr, ULONG* PhyAddrLen,
              std::stop_token stop = {});

// While a search holds this, its lookups share one receiver per link, and requests for the
// addresses it announces may go out ahead of their lookups. Lookups work without it.
using ArpSearch = std::shared_ptr<void>;
ArpSearch OpenArpSearch();

// A hint for the open search: the addresses a walk will look up next, in its order. A
// platform may ignore it.
void AnnounceArpTargets(std::span<const IPAddr> next);

// A SendARP result that means the lookup could not run at all (the link cannot be used, a
// socket call failed, no right to send), as opposed to an answer, no answer or a stop.
bool LookupCouldNotRun(ULONG status);

// Why lookups of DestIP could not run, in a few words for the status log.
std::string LookupFaultText(IPAddr DestIP, ULONG status);

// Whether this process may send ARP requests at all (CAP_NET_RAW on Linux).
enum class ArpAccess { kPermitted, kNotPermitted, kUnavailable };
ArpAccess ArpLookupAccess();

struct LocalSubnet {
  IPAddr address = 0;      // network byte order
  IPAddr netmask = 0;      // network byte order
  bool arpCapable = true;  // its link resolves addresses by ARP
};

// The IPv4 subnets of this machine's interfaces that are up, loopback left out.
std::vector<LocalSubnet> LocalSubnets();

}  // namespace vantrel::platform

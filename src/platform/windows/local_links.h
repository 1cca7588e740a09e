// This PC's IPv4 links as IP Helper lists them, and which one a lookup of an address uses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/arp.h"

namespace vantrel::platform {

inline constexpr ULONG kMacLength = 6;
using MacAddress = std::array<std::uint8_t, kMacLength>;

struct LocalLink {
  IPAddr address = 0;  // network byte order
  IPAddr netmask = 0;  // network byte order
  MacAddress mac{};
};

// Every IPv4 address of an adapter that is up, loopback left out; nullopt when IP Helper fails.
std::optional<std::vector<LocalLink>> ReadLocalLinks();

// ReadLocalLinks as read within the last kLinksFresh, shared by the lookups: under Wine one
// read takes 45-85 ms and waits on the same service as the neighbour table's reads.
std::optional<std::vector<LocalLink>> RecentLocalLinks();

struct LinkChoice {
  ULONG status = kNoError;  // kNoError, or why no lookup can run
  LocalLink link;           // with kNoError: the link whose subnet holds the target
  bool targetIsUs = false;  // the target is the link's own address
};

// The link for a lookup of dest (from source, when not 0), as the Linux lookup picks it:
// dest's own link first, else the first whose subnet holds dest. A subnet's broadcast address
// is refused; dest on no link is kErrorNetworkUnreachable.
LinkChoice ChooseLink(const std::vector<LocalLink>& links, IPAddr dest, IPAddr source);

}  // namespace vantrel::platform

// This PC's IPv4 links as IP Helper lists them, and which one a lookup of an address uses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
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

// Every IPv4 address of an adapter that is up, loopback left out, as IP Helper listed them
// at most a second ago; nullopt when it failed, or gave nothing by kReadDeadline, or stop was
// requested first.
std::optional<std::vector<LocalLink>> RecentLocalLinks(const std::stop_token& stop = {});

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

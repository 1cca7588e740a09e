// The range walker that every worker runs over its share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>

#include "platform/arp.h"
#include "scan/check_address.h"
#include "scan/search_board.h"
#include "scan/search_tally.h"

namespace vantrel {

// How many addresses past the one it visits a walk keeps announced. With requests paced at a
// steady rate, any window of rate x give-up time / (8 walks x requests a lookup) or more
// gives the same search time; 16 covers 1,000 a second, 150 ms and 3 requests with room.
inline constexpr std::size_t kAnnouncedAhead = 16;

// Tells the lookup layer the addresses a walk will look up next, in order: a hint.
using ArpAnnounce = std::function<void(std::span<const platform::IPAddr> next)>;

// What a walk reads besides its share, fixed when the search was planned.
struct WalkContext {
  std::int16_t AutoMode = 1;
  std::string LocalPrefix;
  std::int32_t StartOctet1 = 0;
  std::int32_t StartOctet2 = 0;
  const ArpLookup* lookup = nullptr;
  SearchBoard* board = nullptr;
  std::stop_token stop;          // looked at between two visits, and wakes a waiting lookup
  SearchTally* tally = nullptr;  // optional: lookups that could not run, answers per MAC
  const ArpAnnounce* announce = nullptr;  // optional
};

// Visits the share's addresses in ascending order: a result line and a count for every
// unit, one progress step for every address. Returns early, between two visits, on stop or
// once a lookup of the search could not run. Announces each address before its visit.
void ScanRange(const WalkContext& walk, std::int32_t StartHost, std::int32_t EndHost,
               std::int32_t StartThird, std::int32_t EndThird);

}  // namespace vantrel

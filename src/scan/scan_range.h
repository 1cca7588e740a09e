// The range walker that every worker runs over its share.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

#include "scan/check_address.h"
#include "scan/search_board.h"
#include "scan/search_tally.h"

namespace vantrel {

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
};

// Visits the share's addresses in ascending order: a result line and a count for every
// unit, one progress step for every address. Returns early, between two visits, on stop.
void ScanRange(const WalkContext& walk, std::int32_t StartHost, std::int32_t EndHost,
               std::int32_t StartThird, std::int32_t EndThird);

}  // namespace vantrel

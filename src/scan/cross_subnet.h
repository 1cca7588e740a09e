// The cross-subnet splitter's arithmetic: a range over several third octets cut into eight
// consecutive shares.
#pragma once

#include <cstdint>

#include "scan/search_records.h"

namespace vantrel {

struct CrossSplit {
  std::int32_t count = 0;  // N, the addresses of the range
  std::int32_t ShareSize = 0;
  SubRangeArray table{};
};

// The eight sub-ranges of S3.S4 to E3.E4 (S3 < E3). Where the even cut would reach past
// the range's end (short ranges), the shares stop at its end and the rest are empty, so
// nothing outside the range is probed.
CrossSplit SplitRange(std::int32_t S3, std::int32_t S4, std::int32_t E3, std::int32_t E4);

}  // namespace vantrel

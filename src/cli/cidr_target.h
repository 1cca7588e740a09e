// A CIDR target A.B.C.D/N read as the block's first to last host address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scan/range_check.h"

namespace vantrel {

inline constexpr int kShortestCidrPrefix = 16;  // wider blocks break the first-two-octets rule
inline constexpr int kLongestCidrPrefix = 30;   // the last block with a host between its ends

// Whether the text has the shape of a CIDR target (holds a '/').
bool LooksLikeCidr(std::string_view text);

// The range boxes of the block's hosts (network and broadcast addresses left out), or why
// the text is no CIDR target we take.
struct CidrRange {
  std::optional<RangeBoxes> boxes;
  std::string error;
};
CidrRange ReadCidr(std::string_view text);

}  // namespace vantrel

// The cross-subnet splitter's arithmetic: eight consecutive shares of a range over several
// third octets.
#include "scan/cross_subnet.h"

namespace vantrel {

namespace {

constexpr std::int32_t kHostsPerThird = 254;

// Position in the walker's numbering, where (t, 0) and (t - 1, 254) coincide.
std::int32_t Position(std::int32_t third, std::int32_t host) {
  return kHostsPerThird * third + host;
}

}  // namespace

CrossSplit SplitRange(std::int32_t S3, std::int32_t S4, std::int32_t E3, std::int32_t E4) {
  CrossSplit split;
  split.count = ((E3 - S3 - 1) * kHostsPerThird) + E4 + kHostsPerThird - S4 + 1;
  // The maximum is a float, which holds every count exactly.
  split.ShareSize = static_cast<std::int32_t>(static_cast<float>(split.count)) / kWorkerCount;
  const std::int32_t size = split.ShareSize;
  SubRangeArray& table = split.table;
  table[0].StartThird = S3;
  table[0].StartHost = S4;
  for (std::size_t k = 0; k + 1 < table.size(); ++k) {
    const std::int32_t startThird = table[k].StartThird;
    const std::int32_t startHost = table[k].StartHost;
    std::int32_t endThird = startThird;
    std::int32_t endHost = startHost + size;
    if (startHost + size > kHostsPerThird) {
      // Carry whole third octets first, then at most one more when the host still overflows.
      const std::int32_t wholeThirds = size / kHostsPerThird;
      const std::int32_t carriedHost = startHost + size - kHostsPerThird * wholeThirds;
      if (carriedHost > kHostsPerThird) {
        endThird = startThird + wholeThirds + 1;
        endHost = carriedHost - kHostsPerThird;
      } else {
        endThird = startThird + wholeThirds;
        endHost = carriedHost;
      }
    }
    table[k].EndThird = endThird;
    table[k].EndHost = endHost;
    if (endHost == kHostsPerThird) {
      table[k + 1].StartThird = endThird + 1;
      table[k + 1].StartHost = 1;
    } else {
      table[k + 1].StartThird = endThird;
      table[k + 1].StartHost = endHost + 1;
    }
  }
  table.back().EndThird = E3;
  table.back().EndHost = E4;
  // Short ranges: no share may reach past the range's end.
  const std::int32_t last = Position(E3, E4);
  for (SubRange& share : table) {
    if (Position(share.StartThird, share.StartHost) > last) {
      share = SubRange{E3, E4 + 1, E3, E4};
    } else if (Position(share.EndThird, share.EndHost) > last) {
      share.EndThird = E3;
      share.EndHost = E4;
    }
  }
  return split;
}

}  // namespace vantrel

// The cross-subnet splitter: a range over several third octets cut into eight consecutive shares.
#include "scan/cross_subnet.h"

#include <string>

#include "scan/search_planner.h"
#include "workers/main_form.h"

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
  split.Count = ((E3 - S3 - 1) * kHostsPerThird) + E4 + kHostsPerThird - S4 + 1;
  // The maximum is a float, which holds every count exactly.
  split.ShareSize = static_cast<std::int32_t>(static_cast<float>(split.Count)) / kWorkerCount;
  const std::int32_t size = split.ShareSize;
  SubRangeArray& table = split.Table;
  table[0].StartThird = S3;
  table[0].StartHost = S4;
  for (std::size_t k = 0; k + 1 < table.size(); ++k) {
    const std::int32_t st = table[k].StartThird;
    const std::int32_t sh = table[k].StartHost;
    std::int32_t et = st;
    std::int32_t eh = sh + size;
    if (sh + size > kHostsPerThird) {
      const std::int32_t q = size / kHostsPerThird;
      const std::int32_t g = sh + size - kHostsPerThird * q;
      if (g > kHostsPerThird) {
        et = st + q + 1;
        eh = g - kHostsPerThird;
      } else {
        et = st + q;
        eh = g;
      }
    }
    table[k].EndThird = et;
    table[k].EndHost = eh;
    if (eh == kHostsPerThird) {
      table[k + 1].StartThird = et + 1;
      table[k + 1].StartHost = 1;
    } else {
      table[k + 1].StartThird = et;
      table[k + 1].StartHost = eh + 1;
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

bool SplitCrossSubnet(MainForm& form) {
  SearchState& state = form.state;
  const CrossSplit split =
      SplitRange(state.StartOctet3, state.StartOctet4, state.EndOctet3, state.EndOctet4);
  form.board.SetProgressMax(static_cast<float>(split.Count));
  const auto maxReadBack = static_cast<std::int32_t>(form.board.ProgressMax());
  state.ShareSize = maxReadBack / kWorkerCount;
  form.board.AppendLogLine(std::to_string(maxReadBack) + " addresses");
  state.SubRangeTable = split.Table;
  return DispatchWorkers(form, kFirstCrossSubnetEntry);
}

}  // namespace vantrel

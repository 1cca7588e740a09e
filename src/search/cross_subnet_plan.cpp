// The cross-subnet plan of Start Search: count, maximum, log line, shares, workers.
#include "search/cross_subnet_plan.h"

#include <string>

#include "scan/cross_subnet.h"
#include "search/main_form.h"
#include "search/search_planner.h"

namespace vantrel {

bool SplitCrossSubnet(MainForm& form) {
  SearchState& state = form.state;
  const CrossSplit split =
      SplitRange(state.StartOctet3, state.StartOctet4, state.EndOctet3, state.EndOctet4);
  form.board.SetProgressMax(static_cast<float>(split.count));
  // ShareSize comes from the maximum read back through the float, which equals split.count for any
  // count up to 2^24.
  const auto maxReadBack = static_cast<std::int32_t>(form.board.ProgressMax());
  state.ShareSize = maxReadBack / kWorkerCount;
  form.board.AppendLogLine(std::to_string(maxReadBack) + " addresses");
  // The table must be filled before dispatch, since each worker reads its share from it as it
  // starts.
  state.SubRangeTable = split.table;
  return DispatchWorkers(form, kFirstCrossSubnetEntry);
}

}  // namespace vantrel

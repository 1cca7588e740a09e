// The cross-subnet plan of Start Search: count, maximum, log line, shares, workers.
#pragma once

namespace vantrel {

struct MainForm;

// Sets the progress maximum and ShareSize, logs the count, fills SubRangeTable and
// dispatches FindUnits17 to FindUnits24. False when the PC cannot search the range.
bool SplitCrossSubnet(MainForm& form);

}  // namespace vantrel

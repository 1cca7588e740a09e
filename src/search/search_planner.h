// The search planner: Start Search, the dispatch of the eight workers, and their entry procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "scan/search_records.h"

namespace vantrel {

struct MainForm;

inline constexpr int kFirstCrossSubnetEntry = 17;  // FindUnits17 to FindUnits24
inline constexpr int kLastWorkerEntry = 24;

// The Click handler of Start Search.
void StartSearch(MainForm& form);

// Asks pThread to run FindUnits<first> to FindUnits<first + 7> under "1" to "8". Returns
// false, having logged why and started nothing, when this PC cannot search the range.
bool DispatchWorkers(MainForm& form, int first);

// Fills StartOctet1 to StartOctet4, EndOctet3 and EndOctet4 from StartIP and EndIP.
void ParseManualRange(const SearchSettings& settings, SearchState& state);

// The share that FindUnits<entry> walks, from the figures its plan wrote.
SubRange ShareOfEntry(const SearchState& state, int entry);

// The worker entry FindUnits<entry>: computes its share and walks it.
void FindUnits(MainForm& form, int entry, std::int16_t DummyArgument, std::stop_token stop);

}  // namespace vantrel

// The records every part of a search shares: the range settings and the current search's figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

inline constexpr int kWorkerCount = 8;

// Which addresses a search covers. Written only on the window's thread.
struct SearchSettings {
  std::int16_t AutoMode = 0;  // 1 = the PC's own /24, 0 = the manual range
  std::string StartIP;        // as typed in the range dialog
  std::string EndIP;
  std::string LocalIP;      // the PC's first IPv4 address
  std::string LocalPrefix;  // its first three octets, each followed by "."
};

// The one process-wide instance.
SearchSettings& Settings();

struct SubRange {
  std::int32_t StartThird = 0;
  std::int32_t StartHost = 0;
  std::int32_t EndThird = 0;
  std::int32_t EndHost = 0;
};

using SubRangeArray = std::array<SubRange, kWorkerCount>;  // [0] is sub-range 1

// The figures of the current search. UnitCount lives in the SearchBoard, beside the
// results text, so that it only ever changes under the board's mutex.
struct SearchState {
  std::array<std::int16_t, kWorkerCount> ThreadRunning{};  // [0] is thread "1"
  std::int32_t StartOctet1 = 0;
  std::int32_t StartOctet2 = 0;
  std::int32_t StartOctet3 = 0;
  std::int32_t StartOctet4 = 0;
  std::int32_t EndOctet3 = 0;
  std::int32_t EndOctet4 = 0;
  std::int32_t ShareSize = 0;
  SubRangeArray SubRangeTable{};
  // The mode the running search was planned with; the walks follow it even when
  // the range dialog changes AutoMode meanwhile.
  std::int16_t plannedAutoMode = 0;
};

}  // namespace vantrel

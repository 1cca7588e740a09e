// The shared view of a search: results box, status log, unit count and progress, under one mutex.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::int16_t kMaxUnitCount = 32767;

// What the window (or the console) shows; copied out whole under the lock.
struct BoardView {
  std::string MBox1;  // results box text
  std::string MBox3;  // status log text
  std::int16_t UnitCount = 0;
  float progressValue = 0.0F;
  float progressMax = 0.0F;
  std::uint64_t revision = 0;  // grows with every change
};

// One change, as observers hear of it.
struct BoardChange {
  enum class Kind { kResultLine, kLogLine, kProgress, kCleared, kReset };
  Kind kind;
  std::string_view line;  // the appended line with its CR LF, for the two line kinds
};

// Workers and the window's thread change the boxes, the count and the progress only
// through this record. Each change is one indivisible step; no lock is held anywhere else.
class SearchBoard {
 public:
  using Observer = std::function<void(const BoardChange&)>;

  // A unit's result line (without CR LF) and UnitCount + 1, as one step.
  void AppendResultLine(std::string_view line);
  // Progress value + 1; it never passes the maximum.
  void AdvanceProgress();
  // A status-log line (without CR LF).
  void AppendLogLine(std::string_view line);
  // Empties both boxes; the count and the progress stay.
  void Clear();
  // A new search: both boxes empty, UnitCount 0, progress value 0.
  void ResetForSearch();
  void SetProgressMax(float max);

  float ProgressMax() const;
  std::int16_t UnitCount() const;
  BoardView Snapshot() const;

  // Called under the lock after every change, in the order of the changes: keep it short
  // and never call back into the board.
  void SetObserver(Observer observer);

 private:
  void Changed(BoardChange::Kind kind, std::string_view line = {});

  mutable std::mutex mutex_;
  BoardView view_;
  Observer observer_;
};

}  // namespace vantrel

// The shared view of a search, changed one indivisible step at a time.
#include "scan/search_board.h"

#include <utility>

namespace vantrel {

void SearchBoard::AppendResultLine(std::string_view line) {
  std::lock_guard lock(mutex_);
  // The offset taken before appending lets the observer see only the new line with its CR LF; the
  // view points into MBox1 and holds only during the call, since a later append may move the text.
  const std::size_t start = view_.MBox1.size();
  view_.MBox1.append(line).append(kCrLf);
  // The count saturates rather than wrapping to a negative number of units.
  if (view_.UnitCount < kMaxUnitCount) {
    ++view_.UnitCount;
  }
  Changed(BoardChange::Kind::kResultLine, std::string_view(view_.MBox1).substr(start));
}

void SearchBoard::AdvanceProgress() {
  std::lock_guard lock(mutex_);
  // At the maximum the value stays put, yet the change is still reported and revision still grows.
  if (view_.progressValue < view_.progressMax) {
    view_.progressValue += 1.0F;
  }
  Changed(BoardChange::Kind::kProgress);
}

void SearchBoard::AppendLogLine(std::string_view line) {
  std::lock_guard lock(mutex_);
  const std::size_t start = view_.MBox3.size();
  view_.MBox3.append(line).append(kCrLf);
  Changed(BoardChange::Kind::kLogLine, std::string_view(view_.MBox3).substr(start));
}

void SearchBoard::Clear() {
  std::lock_guard lock(mutex_);
  view_.MBox1.clear();
  view_.MBox3.clear();
  Changed(BoardChange::Kind::kCleared);
}

void SearchBoard::ResetForSearch() {
  std::lock_guard lock(mutex_);
  view_.MBox1.clear();
  view_.MBox3.clear();
  // The progress maximum is left alone; each plan sets its own after this.
  view_.UnitCount = 0;
  view_.progressValue = 0.0F;
  Changed(BoardChange::Kind::kReset);
}

void SearchBoard::SetProgressMax(float max) {
  std::lock_guard lock(mutex_);
  view_.progressMax = max;
  Changed(BoardChange::Kind::kProgress);
}

float SearchBoard::ProgressMax() const {
  std::lock_guard lock(mutex_);
  return view_.progressMax;
}

std::int16_t SearchBoard::UnitCount() const {
  std::lock_guard lock(mutex_);
  return view_.UnitCount;
}

BoardView SearchBoard::Snapshot() const {
  std::lock_guard lock(mutex_);
  return view_;
}

void SearchBoard::SetObserver(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void SearchBoard::Changed(BoardChange::Kind kind, std::string_view line) {
  // Callers hold mutex_, so revision order matches the order observers hear changes; an observer
  // calling back into the board would lock the same non-recursive mutex again.
  ++view_.revision;
  if (observer_) {
    observer_(BoardChange{kind, line});
  }
}

}  // namespace vantrel

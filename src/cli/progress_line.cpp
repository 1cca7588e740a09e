// The one-line progress display on a terminal: probed of total, percent, units, time left.
#include "cli/progress_line.h"

#include <algorithm>
#include <string_view>

namespace vantrel {

namespace {

// At most ten redraws a second: more only costs the terminal.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kPercent = 100;

// Under a minute only seconds are shown; otherwise minutes and the remainder, e.g. 135 becomes "2
// min 15 s".
std::string DurationText(std::chrono::seconds left) {
  const std::int64_t seconds = left.count();
  if (seconds < kSecondsPerMinute) {
    return std::to_string(seconds) + " s";
  }
  return std::to_string(seconds / kSecondsPerMinute) + " min " +
         std::to_string(seconds % kSecondsPerMinute) + " s";
}

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

std::string ProgressText(const ProgressFigures& figures,
                         std::chrono::steady_clock::duration elapsed) {
  // The percent is rounded down; a zero total shows 0% instead of dividing by zero.
  const std::int64_t percent = figures.total > 0 ? figures.probed * kPercent / figures.total : 0;
  std::string text = "Probed " + std::to_string(figures.probed) + " of " +
                     std::to_string(figures.total) + " addresses (" + std::to_string(percent) +
                     "%), " + std::to_string(figures.units) +
                     (figures.units == 1 ? " unit" : " units") + " found, ";
  // With nothing probed there is no pace yet to scale.
  if (figures.probed <= 0) {
    return text + "time left unknown";
  }
  // The time left is elapsed times remaining over probed, rounded up to whole seconds. For 50 of
  // 200 after 10 s: 10 × 150 / 50 = 30 s. A probed count above total clamps the remaining count to
  // zero.
  const auto left = std::chrono::ceil<std::chrono::seconds>(
      elapsed * std::max<std::int64_t>(figures.total - figures.probed, 0) / figures.probed);
  return text + DurationText(left) + " left";
}

ProgressLine::ProgressLine(std::FILE* stream, TimePoint started)
    : stream_(stream), started_(started) {}

void ProgressLine::Show(const ProgressFigures& figures, TimePoint now) {
  // Calls within 100 ms of the last draw are dropped, so the shown figures can lag by up to that
  // long.
  if (drawnAt_ && now - *drawnAt_ < kRedrawInterval) {
    return;
  }
  const std::string text = ProgressText(figures, now - started_);
  // Spaces over what a longer previous line left behind.
  const std::size_t padding = drawnWidth_ > text.size() ? drawnWidth_ - text.size() : 0;
  // The leading \r returns to the line's start, so the text overwrites the previous one without a
  // newline.
  Write(stream_, "\r" + text + std::string(padding, ' '));
  std::fflush(stream_);
  drawnAt_ = now;
  // The stored width includes the padding, so it is the widest line drawn since the last Clear,
  // and Clear blanks all of it.
  drawnWidth_ = text.size() + padding;
}

void ProgressLine::Clear() {
  // If nothing has been drawn since the last Clear, there is nothing to wipe. Resetting drawnAt_
  // below lets the next Show draw at once.
  if (drawnWidth_ == 0) {
    return;
  }
  Write(stream_, "\r" + std::string(drawnWidth_, ' ') + "\r");
  std::fflush(stream_);
  drawnWidth_ = 0;
  drawnAt_.reset();
}

}  // namespace vantrel

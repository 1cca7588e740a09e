// The one-line progress display on a terminal: probed of total, percent, units, time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace vantrel {

struct ProgressFigures {
  std::int64_t probed = 0;
  std::int64_t total = 0;
  std::int64_t units = 0;
};

// The line's text; the time left is guessed from the pace so far, once an address is done.
std::string ProgressText(const ProgressFigures& figures,
                         std::chrono::steady_clock::duration elapsed);

// Draws the line over itself on the stream; the caller serialises the calls.
class ProgressLine {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  ProgressLine(std::FILE* stream, TimePoint started);

  // Redraws the line, unless it was drawn less than a redraw interval before now.
  void Show(const ProgressFigures& figures, TimePoint now);
  // Wipes the line, if one is drawn, so that the next text starts at the line's start.
  void Clear();

 private:
  std::FILE* stream_;
  TimePoint started_;
  std::optional<TimePoint> drawnAt_;
  std::size_t drawnWidth_ = 0;
};

}  // namespace vantrel

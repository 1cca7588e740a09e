// What the console program writes: unit lines on stdout, the status log and progress on stderr.
#pragma once

#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

#include "cli/console_options.h"
#include "cli/progress_line.h"
#include "scan/search_board.h"

namespace vantrel {

// Safe to call from the workers (through the board's observer) and the main thread at once.
class ConsoleOutput {
 public:
  // withProgress: draw the progress line (stderr is a terminal and not quiet).
  ConsoleOutput(const ConsoleRequest& request, bool withProgress);

  // The format's header, before any unit.
  void Begin();
  // A board change: a unit line or a status-log line.
  void OnChange(const BoardChange& change);
  void ShowProgress(const ProgressFigures& figures);
  // A line that must be seen even under -q: why the program could not search.
  void Error(std::string_view line);
  // Wipes the progress line before the program ends.
  void End();

 private:
  void PrintLine(std::FILE* stream, std::string_view line);

  std::mutex mutex_;
  OutputFormat format_;
  bool quiet_;
  std::optional<ProgressLine> progress_;
};

}  // namespace vantrel

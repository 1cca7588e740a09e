// What the console program writes: unit lines on stdout, the status log and progress on stderr.
#include "cli/console_output.h"

#include <string>

#include "cli/unit_format.h"

namespace vantrel {

ConsoleOutput::ConsoleOutput(const ConsoleRequest& request, bool withProgress)
    : format_(request.format), quiet_(request.quiet) {
  if (withProgress && !quiet_) {
    progress_.emplace(stderr, std::chrono::steady_clock::now());
  }
}

void ConsoleOutput::Begin() {
  if (const auto header = FormatHeader(format_)) {
    const std::lock_guard lock(mutex_);
    PrintLine(stdout, *header);
  }
}

void ConsoleOutput::OnChange(const BoardChange& change) {
  std::string_view line = change.line;
  if (line.ends_with(kCrLf)) {
    line.remove_suffix(kCrLf.size());
  }
  const std::lock_guard lock(mutex_);
  if (change.kind == BoardChange::Kind::kResultLine) {
    PrintLine(stdout, FormatUnit(format_, line));
  } else if (change.kind == BoardChange::Kind::kLogLine && !quiet_) {
    PrintLine(stderr, line);
  }
}

void ConsoleOutput::ShowProgress(const ProgressFigures& figures) {
  const std::lock_guard lock(mutex_);
  if (progress_) {
    progress_->Show(figures, std::chrono::steady_clock::now());
  }
}

void ConsoleOutput::Error(std::string_view line) {
  const std::lock_guard lock(mutex_);
  PrintLine(stderr, "vantrel-scan: " + std::string(line));
}

void ConsoleOutput::End() {
  const std::lock_guard lock(mutex_);
  if (progress_) {
    progress_->Clear();
  }
}

void ConsoleOutput::PrintLine(std::FILE* stream, std::string_view line) {
  // On a terminal stdout and stderr share the screen: no line lands inside the progress line.
  if (progress_) {
    progress_->Clear();
  }
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace vantrel

// The console program: one whole search on the window's engine, lines on stdout and stderr.
#include "cli/console_scan.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string_view>

#include "platform/console_stop.h"
#include "platform/desktop.h"
#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace vantrel {

namespace {

constexpr auto kStopGrace = std::chrono::seconds(10);
// This is a year, so the main wait ends only by interruption or by the search being over.
constexpr auto kNoTimeout = std::chrono::hours(24 * 365);

// A line of a box without its CR LF, on its own line of the stream.
void PrintLine(std::FILE* stream, std::string_view line) {
  // Box lines end in CR LF, which is dropped so that each stream gets a single newline. Each line
  // is flushed so it appears as soon as it is produced.
  if (line.ends_with(kCrLf)) {
    line.remove_suffix(kCrLf.size());
  }
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

std::string ConsoleUsage() {
  return "Usage: vantrel-scan [START END]\n"
         "Finds Vantrel units (MAC addresses starting 0A-1B-2C-3D-4) by ARP lookups.\n"
         "\n"
         "  vantrel-scan              search this PC's own /24 (hosts 1 to 254)\n"
         "  vantrel-scan START END    search START to END, e.g. 10.0.1.1 10.0.3.254;\n"
         "                            both share their first two octets\n"
         "  vantrel-scan --help       show this text\n"
         "\n"
         "Each unit found is printed on stdout as \"http://ADDRESS MAC\"; the status log goes\n"
         "to stderr. ARP lookups need no extra right on Windows; on Linux they need root, or:\n"
         "  sudo setcap cap_net_raw+ep vantrel-scan\n"
         "Exit status: 0 search finished, 2 bad arguments or range, 3 could not search,\n"
         "130 stopped by Ctrl-C (on Linux also by SIGTERM).\n";
}

ConsoleRequest ParseConsoleArguments(std::span<const char* const> arguments) {
  ConsoleRequest request;
  if (arguments.empty()) {
    return request;
  }
  if (arguments.size() == 1 &&
      (std::string_view(arguments[0]) == "--help" || std::string_view(arguments[0]) == "-h")) {
    request.kind = ConsoleRequest::Kind::kHelp;
    return request;
  }
  if (arguments.size() != 2) {
    request.kind = ConsoleRequest::Kind::kUsageError;
    return request;
  }
  request.kind = ConsoleRequest::Kind::kManual;
  request.boxes.start = SplitOctets(arguments[0]);
  request.boxes.end = SplitOctets(arguments[1]);
  return request;
}

// Help and usage errors return before any loop or form exists. A manual range that
// CheckManualRange refuses prints its message and exits with kExitUsage.
int RunConsoleScan(const ConsoleRequest& request) {
  switch (request.kind) {
    case ConsoleRequest::Kind::kHelp:
      std::fputs(ConsoleUsage().c_str(), stdout);
      return kExitFinished;
    case ConsoleRequest::Kind::kUsageError:
      std::fputs(ConsoleUsage().c_str(), stderr);
      return kExitUsage;
    case ConsoleRequest::Kind::kManual:
      if (const auto refusal = CheckManualRange(request.boxes)) {
        std::fprintf(stderr, "%s\n", refusal->message.c_str());
        return kExitUsage;
      }
      break;
    case ConsoleRequest::Kind::kAutomatic:
      break;
  }
  std::setlocale(LC_TIME, "");  // NOLINT(concurrency-mt-unsafe): before any thread exists

  EventLoop loop;
  std::atomic<bool> interrupted{false};
  // The stop callback only sets the flag and wakes the loop; the stop itself is carried out below,
  // after RunUntil returns.
  const platform::ConsoleStopWatch stopWatch([&] {
    interrupted = true;
    loop.Wake();
  });

  MainForm form(loop.Poster());
  // Result lines go to stdout and log lines to stderr; other change kinds are not printed.
  form.board.SetObserver([](const BoardChange& change) {
    if (change.kind == BoardChange::Kind::kResultLine) {
      PrintLine(stdout, change.line);
    } else if (change.kind == BoardChange::Kind::kLogLine) {
      PrintLine(stderr, change.line);
    }
  });
  bool started = false;
  // Latches true once Stop Search has ever been enabled; the final status uses this to tell a
  // search that ran from one that never got going.
  form.onButtonsChanged = [&] { started = started || form.buttons.endThreadEnabled; };
  FinishFormLoad(form, PlatformSocketApi());
  if (request.kind == ConsoleRequest::Kind::kManual) {
    if (NeedsLongRangeNotice(request.boxes)) {
      platform::MsgBox(kLongRangeNotice, platform::kMbIconInformation, kLongRangeTitle);
    }
    // Switches the form from its automatic range to the StartIP to EndIP range given on the
    // command line.
    form.settings.AutoMode = 0;
    form.settings.StartIP = JoinOctets(request.boxes.start);
    form.settings.EndIP = JoinOctets(request.boxes.end);
  }

  StartSearch(form);
  // searchBlocked means StartSearch refused outright, so no loop is run.
  if (form.searchBlocked) {
    return kExitCouldNotSearch;
  }
  loop.RunUntil([&] { return interrupted || form.SearchOver(); }, kNoTimeout);
  if (interrupted) {
    EndThread_Click(form);
    // Waits up to the grace period for every worker to end, then drains posted events so their
    // last lines print before the workers are unloaded.
    loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, kStopGrace);
    loop.RunPending();
    UnloadWorkers(form);
    return kExitInterrupted;
  }
  UnloadWorkers(form);
  // A search that ended without Stop Search ever becoming enabled counts as could-not-search.
  return started ? kExitFinished : kExitCouldNotSearch;
}

}  // namespace vantrel

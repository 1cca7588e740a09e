// The console program: one whole search on the window's engine, lines on stdout and stderr.
#include "cli/console_scan.h"

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cli/console_output.h"
#include "platform/console_stop.h"
#include "platform/desktop.h"
#include "platform/named_interface.h"
#include "platform/terminal.h"
#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace vantrel {

namespace {

constexpr auto kStopGrace = std::chrono::seconds(10);
// How often the progress line is looked at while the search runs.
constexpr auto kProgressPoll = std::chrono::milliseconds(100);

// -I: the interface's address stands for the PC's (its /24 is the automatic range), and
// every lookup goes out from it, on its link only.
void UseInterface(platform::IPAddr address, platform::HostEntry& own, SocketApi& api,
                  SearchServices& services) {
  own.h_length = sizeof address;
  own.h_addr_list.assign(1, std::vector<std::uint8_t>(sizeof address));
  std::memcpy(own.h_addr_list[0].data(), &address, sizeof address);
  api.gethostbyname = [&own](const char*) { return &own; };
  services.lookup = [lookup = std::move(services.lookup), address](
                        std::uint32_t destIp, std::uint32_t, void* mac, std::uint32_t* length,
                        std::stop_token stop) {
    return lookup(destIp, address, mac, length, std::move(stop));
  };
  services.localSubnets = [subnets = std::move(services.localSubnets), address] {
    std::vector<platform::LocalSubnet> kept = subnets();
    std::erase_if(kept, [address](const platform::LocalSubnet& s) { return s.address != address; });
    return kept;
  };
}

}  // namespace

int RunConsoleScan(const ConsoleRequest& request) {
  switch (request.kind) {
    case ConsoleRequest::Kind::kHelp:
      std::fputs(ConsoleUsage().c_str(), stdout);
      return kExitFinished;
    case ConsoleRequest::Kind::kVersion:
      std::puts("vantrel-scan " VANTREL_VERSION);
      return kExitFinished;
    case ConsoleRequest::Kind::kUsageError:
      std::fprintf(stderr, "vantrel-scan: %s\nTry 'vantrel-scan --help' for more information.\n",
                   request.error.c_str());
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
  platform::HostEntry own;
  SocketApi api = PlatformSocketApi();
  SearchServices services = PlatformSearchServices();
  if (!request.interface.empty()) {
    const platform::NamedInterface named = platform::FindNamedInterface(request.interface);
    if (!named.error.empty()) {
      std::fprintf(stderr, "vantrel-scan: %s\n", named.error.c_str());
      return kExitUsage;
    }
    UseInterface(named.address, own, api, services);
  }
  std::setlocale(LC_TIME, "");  // NOLINT(concurrency-mt-unsafe): before any thread exists

  EventLoop loop;
  std::atomic<int> stopStatus{0};
  const platform::ConsoleStopWatch stopWatch([&](int exitStatus) {
    stopStatus = exitStatus;
    loop.Wake();
  });

  ConsoleOutput output(request, platform::StderrIsTerminal());
  MainForm form(loop.Poster(), std::move(services));
  form.board.SetObserver([&output](const BoardChange& change) { output.OnChange(change); });
  bool started = false;
  form.onButtonsChanged = [&] { started = started || form.buttons.endThreadEnabled; };
  FinishFormLoad(form, api);
  if (request.kind == ConsoleRequest::Kind::kManual) {
    if (NeedsLongRangeNotice(request.boxes) && !request.quiet) {
      platform::MsgBox(kLongRangeNotice, platform::kMbIconInformation, kLongRangeTitle);
    }
    form.settings.AutoMode = 0;
    form.settings.StartIP = JoinOctets(request.boxes.start);
    form.settings.EndIP = JoinOctets(request.boxes.end);
  }

  output.Begin();
  StartSearch(form);
  if (form.searchBlocked) {
    if (request.quiet) {
      output.Error(*form.searchBlocked);
    }
    return kExitCouldNotSearch;
  }
  const auto over = [&] { return stopStatus != 0 || form.SearchOver(); };
  while (!loop.RunUntil(over, kProgressPoll)) {
    const BoardView view = form.board.Snapshot();
    output.ShowProgress({static_cast<std::int64_t>(view.progressValue), form.state.plannedAddresses,
                         view.UnitCount});
  }
  output.End();
  if (stopStatus != 0) {
    EndThread_Click(form);
    loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, kStopGrace);
    loop.RunPending();
    UnloadWorkers(form);
    return stopStatus;
  }
  UnloadWorkers(form);
  return started && !form.tally.Faulted() ? kExitFinished : kExitCouldNotSearch;
}

}  // namespace vantrel

// Bench: how long Stop Search takes to end all eight workers of an automatic search, measured
// from the click until the last worker has returned, at RUNS moments during the search.
//
//   stop_time RUNS
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

// The first stop comes this long into a search, each later one a step further.
constexpr auto kFirstStop = 300ms;
constexpr auto kStopStep = 250ms;
constexpr auto kStopGrace = 10s;

// One search, stopped after `after`; the stop's duration, or a negative value if it failed.
double StopOnce(std::chrono::milliseconds after) {
  vantrel::EventLoop loop;
  vantrel::SearchSettings settings;
  vantrel::MainForm form(loop.Poster(), vantrel::PlatformSearchServices(), settings);
  vantrel::FinishFormLoad(form, vantrel::PlatformSocketApi());
  settings.AutoMode = 0;  // eight third octets: seconds of searching, stopped well inside
  settings.StartIP = "10.77.0.1";
  settings.EndIP = "10.77.7.254";
  vantrel::StartSearch(form);
  if (form.searchBlocked) {
    std::fprintf(stderr, "stop_time: cannot search: %s\n", form.searchBlocked->c_str());
    return -1;
  }
  loop.RunUntil([] { return false; }, after);
  if (!form.pThread->AnyRunningUnstopped()) {
    std::fputs("stop_time: the search ended before the stop\n", stderr);
    return -1;
  }
  const auto clicked = Clock::now();
  vantrel::EndThread_Click(form);
  if (!loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, kStopGrace)) {
    return -1;
  }
  return Ms(Clock::now() - clicked).count();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  const std::string_view runs_text = argc == 2 ? argv[1] : "";
  std::from_chars(runs_text.data(), runs_text.data() + runs_text.size(), runs);
  if (runs < 1) {
    std::fputs("usage: stop_time RUNS\n", stderr);
    return 2;
  }
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const double took = StopOnce(kFirstStop + run * kStopStep);
    if (took < 0) {
      return 1;
    }
    ms.push_back(took);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-26s median %8.2f ms  min %8.2f  max %8.2f  (%d runs)\n", "Stop Search, 8 workers",
              ms[ms.size() / 2], ms.front(), ms.back(), runs);
  return 0;
}

// Whole searches in the lab, through the engine and through the console program.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "../row_name.h"
#include "lab_hosts.h"
#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace vantrel::lab {
namespace {

using namespace std::chrono_literals;

std::uint32_t HostOrder(const std::string& ip) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  std::sscanf(ip.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
  return (a << 24U) | (b << 16U) | (c << 8U) | d;
}

std::vector<std::string> Lines(const std::string& text, const std::string& lineEnd) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find(lineEnd, from)) != std::string::npos;
       from = end + lineEnd.size()) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

struct SearchRow {
  const char* name;
  const char* start;  // empty: the automatic search of the lab's own /24
  const char* end;
  int addresses;  // the progress value a finished search reaches
  float max;
};

class WholeSearch : public LabTest, public ::testing::WithParamInterface<SearchRow> {
 protected:
  // The result lines the lab's units in the range give. Host 0 of a third octet is only
  // visited as the range's first address, as the walker does.
  std::multiset<std::string> ExpectedLines(const SearchRow& row) const {
    const std::string first = *row.start ? row.start : "10.77.0.1";
    const std::string last = *row.end ? row.end : "10.77.0.254";
    std::multiset<std::string> lines;
    for (const LabHost& host : hosts_) {
      const std::uint32_t value = HostOrder(host.ip);
      const bool hostZero = (value & 0xFFU) == 0 && host.ip != first;
      if (host.kind == HostKind::kUnit && value >= HostOrder(first) && value <= HostOrder(last) &&
          !hostZero) {
        lines.insert("http://" + host.ip + " " + MacText(host.mac));
      }
    }
    return lines;
  }
};

TEST_P(WholeSearch, EngineFindsExactlyTheLabsUnits) {
  const SearchRow& row = GetParam();
  EventLoop loop;
  SearchSettings settings;
  MainForm form(loop.Poster(), PlatformSearchServices(), settings);
  FinishFormLoad(form, PlatformSocketApi());
  ASSERT_EQ(settings.LocalIP, kScannerIp);  // the default route's interface comes first
  if (*row.start) {
    settings.AutoMode = 0;
    settings.StartIP = row.start;
    settings.EndIP = row.end;
  }
  StartSearch(form);
  ASSERT_FALSE(form.searchBlocked.has_value()) << *form.searchBlocked;
  ASSERT_TRUE(loop.RunUntil([&] { return form.SearchOver(); }, 300s));
  const BoardView view = form.board.Snapshot();
  const auto results = Lines(view.MBox1, "\r\n");
  const std::multiset<std::string> expected = ExpectedLines(row);
  EXPECT_EQ(std::multiset<std::string>(results.begin(), results.end()), expected);
  EXPECT_EQ(view.UnitCount, static_cast<std::int16_t>(expected.size()));
  EXPECT_EQ(view.progressValue, static_cast<float>(row.addresses));
  EXPECT_EQ(view.progressMax, row.max);
  const auto log = Lines(view.MBox3, "\r\n");
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().ends_with(" Finished - " + std::to_string(expected.size()) +
                                   " Vantrel Units Found"))
      << log.back();
}

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the console program; with interruptAfter set, sends SIGINT after that long.
ConsoleRun RunConsole(const std::string& binary, std::vector<std::string> args,
                      std::chrono::milliseconds interruptAfter = 0ms) {
  char outPath[] = "/tmp/vantrel-lab-out-XXXXXX";
  char errPath[] = "/tmp/vantrel-lab-err-XXXXXX";
  const int outFd = mkstemp(outPath);
  const int errFd = mkstemp(errPath);
  const pid_t child = fork();
  if (child == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (auto& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  if (interruptAfter > 0ms) {
    std::this_thread::sleep_for(interruptAfter);
    kill(child, SIGINT);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ConsoleRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath),
                 ReadFile(errPath)};
  close(outFd);
  close(errFd);
  unlink(outPath);
  unlink(errPath);
  return run;
}

TEST_P(WholeSearch, ConsoleProgramPrintsExactlyTheLabsUnits) {
  const SearchRow& row = GetParam();
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  std::vector<std::string> args;
  if (*row.start) {
    args = {row.start, row.end};
  }
  const ConsoleRun run = RunConsole(binary, args);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto results = Lines(run.out, "\n");
  const std::multiset<std::string> expected = ExpectedLines(row);
  EXPECT_EQ(std::multiset<std::string>(results.begin(), results.end()), expected);
  const auto log = Lines(run.err, "\n");
  ASSERT_GE(log.size(), 3U) << run.err;
  EXPECT_EQ(log[0], std::string("PC IP Address is ") + kScannerIp);
  EXPECT_EQ(log[1], *row.start ? std::string("Range is ") + row.start + " to " + row.end
                               : std::string("Range is 10.77.0.1 to 10.77.0.254"));
  EXPECT_TRUE(log.back().ends_with(" Finished - " + std::to_string(expected.size()) +
                                   " Vantrel Units Found"))
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lab, WholeSearch,
    ::testing::Values(SearchRow{"Automatic", "", "", 254, 256},
                      SearchRow{"SameSubnetFromHostZero", "10.77.1.0", "10.77.1.254", 255, 255},
                      SearchRow{"CrossThreeThirdOctets", "10.77.0.240", "10.77.2.5", 274, 274},
                      SearchRow{"CrossEighteenAddresses", "10.77.0.240", "10.77.1.3", 18, 18}),
    test::RowName());

class LabStop : public LabTest {};

TEST_F(LabStop, StopDuringASearchEndsEveryWorkerAtOnce) {
  EventLoop loop;
  SearchSettings settings;
  MainForm form(loop.Poster(), PlatformSearchServices(), settings);
  FinishFormLoad(form, PlatformSocketApi());
  StartSearch(form);
  loop.RunPending();
  std::this_thread::sleep_for(1s);  // every worker is now probing, most of them waiting
  ASSERT_GT(form.board.Snapshot().progressValue, 0.0F);
  const auto stopped = std::chrono::steady_clock::now();
  EndThread_Click(form);
  ASSERT_TRUE(loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, 10s));
  const auto took = std::chrono::steady_clock::now() - stopped;
  // Far below one lookup's timeout: the stop wakes every waiting lookup.
  EXPECT_LT(took, 150ms);
  loop.RunPending();
  EXPECT_TRUE(Lines(form.board.Snapshot().MBox3, "\r\n").back().ends_with(" Cancelled"));
  EXPECT_TRUE(form.buttons.startThreadEnabled);
}

TEST_F(LabStop, ConsoleProgramStopsOnSigint) {
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  const ConsoleRun run = RunConsole(binary, {}, 1500ms);
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_NE(run.err.find(" Cancelled\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(" Finished - "), std::string::npos) << run.err;
}

TEST_F(LabStop, ConsoleProgramRefusesAnOffLinkRangeWithoutSearching) {
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  const ConsoleRun run = RunConsole(binary, {"10.99.0.1", "10.99.0.20"});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("Cannot search: no network interface of this PC is on the range"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.out.empty());
}

TEST_F(LabStop, ConsoleProgramRefusesABadRangeWithTheDialogsMessage) {
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  const ConsoleRun run = RunConsole(binary, {"10.77.0.9", "10.77.0.1"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "Invalid Range. End IP Address must be higher than Start IP Address.\n");
}

}  // namespace
}  // namespace vantrel::lab

// Whole searches in the lab, through the engine and through the console program.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <thread>

#include "console_run.h"
#include "lab_hosts.h"
#include "lines.h"
#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"
#include "table_row.h"

namespace vantrel::lab {
namespace {

using namespace std::chrono_literals;
using test::Lines;

std::uint32_t HostOrder(const std::string& ip) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  std::sscanf(ip.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
  return (a << 24U) | (b << 16U) | (c << 8U) | d;
}

struct SearchRow : test::Row {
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
        lines.insert("http://" + host.ip + " " + ShownMac(host.mac));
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
  EXPECT_EQ(run.err.find("Probed "), std::string::npos) << "no progress line off a terminal";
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
  settings.AutoMode = 0;  // eight third octets: seconds of searching
  settings.StartIP = "10.77.0.1";
  settings.EndIP = "10.77.7.254";
  StartSearch(form);
  loop.RunPending();
  std::this_thread::sleep_for(500ms);  // every worker is now probing, most of them waiting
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

TEST_F(LabStop, ConsoleProgramStopsOnSigintAndSigterm) {
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    // Eight third octets take seconds to search, so the signal comes well inside the search.
    const ConsoleRun run =
        RunConsole(binary, {"10.77.0.1", "10.77.7.254"},
                   DuringRun{1500ms, [signal](pid_t program) { kill(program, signal); }});
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_NE(run.err.find(" Cancelled\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(" Finished - "), std::string::npos) << run.err;
  }
}

struct OptionRow : test::Row {
  std::vector<std::string> args;
  int status;
  std::vector<std::string> out;  // stdout's lines, in any order but a header first
  const char* err;               // a part of stderr; empty: stderr is empty
};

class ConsoleOptions : public LabTest, public ::testing::WithParamInterface<OptionRow> {};

TEST_P(ConsoleOptions, ShapeTheSearchAndItsOutput) {
  const OptionRow& row = GetParam();
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  const ConsoleRun run = RunConsole(binary, row.args);
  EXPECT_EQ(run.status, row.status) << run.err;
  auto lines = Lines(run.out, "\n");
  if (!lines.empty() && !row.out.empty() && row.out[0] == "address,mac,url") {
    EXPECT_EQ(lines[0], row.out[0]);
  }
  EXPECT_EQ(std::multiset<std::string>(lines.begin(), lines.end()),
            std::multiset<std::string>(row.out.begin(), row.out.end()));
  if (*row.err) {
    EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
  } else {
    EXPECT_EQ(run.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lab, ConsoleOptions,
    ::testing::Values(
        OptionRow{
            "JsonLinesOfACidrBlock",
            {"--format", "jsonl", "10.77.0.0/24"},
            0,
            {R"({"address":"10.77.0.2","mac":"0A-1B-2C-3D-40-02","url":"http://10.77.0.2"})",
             R"({"address":"10.77.0.17","mac":"0A-1B-2C-3D-4F-09","url":"http://10.77.0.17"})",
             R"({"address":"10.77.0.128","mac":"0A-1B-2C-3D-4A-FF","url":"http://10.77.0.128"})",
             R"({"address":"10.77.0.254","mac":"0A-1B-2C-3D-4E-FE","url":"http://10.77.0.254"})"},
            "Range is 10.77.0.1 to 10.77.0.254"},
        OptionRow{"QuietCsvFromTheNamedInterface",
                  {"-q", "-I", "lab0", "--format=csv", "10.77.1.64/26"},
                  0,
                  {"address,mac,url", "10.77.1.77,0A-1B-2C-3D-4B-10,http://10.77.1.77"},
                  ""},
        OptionRow{
            "AnInterfaceWithoutArp", {"-I", "aux0"}, 2, {}, "interface 'aux0' does not use ARP"},
        OptionRow{"AnUnknownInterface", {"-I", "nosuch0"}, 2, {}, "no interface named 'nosuch0'"},
        OptionRow{"ACidrTheDialogRefuses", {"10.77.0.0/16"}, 2, {}, "Invalid End IP Address"}),
    test::RowName());

// Under a pseudo-terminal (script(1)) the progress line is drawn and cleared before each line.
TEST_F(LabStop, ConsoleProgressLineOnATerminal) {
  const std::string binary = ConsoleBinary();
  if (binary.empty()) {
    GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
  }
  if (std::system("command -v script >/dev/null") != 0) {
    GTEST_SKIP() << "script(1) is missing (bsdutils)";
  }
  const auto started = std::chrono::steady_clock::now();
  const ConsoleRun run =
      RunConsole("/usr/bin/script", {"-qefc", binary + " 10.77.0.1 10.77.3.254", "/dev/null"});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(run.status, 0) << run.out;
  std::size_t draws = 0;
  for (std::size_t at = 0; (at = run.out.find("\rProbed ", at)) != std::string::npos; ++at) {
    ++draws;
  }
  EXPECT_GE(draws, 2U) << run.out;
  const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 100;
  EXPECT_LE(draws, static_cast<std::size_t>(tenths) + 2) << "at most ten redraws a second";
  EXPECT_NE(run.out.find(" of 1016 addresses ("), std::string::npos) << run.out;
  // What stays visible of each line is what follows its last carriage return.
  std::size_t units = 0;
  for (std::string line : Lines(run.out, "\n")) {
    if (line.ends_with('\r')) {
      line.pop_back();
    }
    const std::size_t lastReturn = line.rfind('\r');
    const std::string visible =
        lastReturn == std::string::npos ? line : line.substr(lastReturn + 1);
    EXPECT_EQ(visible.find("Probed "), std::string::npos) << "a line landed on the progress line";
    units += visible.starts_with("http://") ? 1 : 0;
  }
  EXPECT_EQ(units, 7U) << run.out;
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

// The planner: plans, log lines, progress maximum, worker shares and whole searches on a fake link.
#include "search/search_planner.h"

#include <gtest/gtest.h>

#include "../row_name.h"
#include "form_fixture.h"

namespace vantrel {
namespace {

using test::FormTest;

// With no manual range, the local prefix 192.168.0. is searched in eight host bands: the maximum
// is 256 but 254 addresses are visited. The log's time stamp is the same on every line.
TEST_F(FormTest, AutomaticSearchCoversThePCsSubnetWithEightBands) {
  link.Answer("192.168.0.9", {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09});
  StartSearch(form);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Range is 192.168.0.1 to 192.168.0.254",
                                                  "12:34:56 Searching ..."}));
  EXPECT_EQ(form.board.ProgressMax(), 256.0F);
  RunSearchToEnd();
  // Eight workers may interleave their visits, so only the sorted lists are compared.
  EXPECT_EQ(link.VisitedSorted(), [] {
    auto all = test::Addresses("192.168.", 0, 1, 254);
    std::sort(all.begin(), all.end());
    return all;
  }());
  const BoardView view = form.board.Snapshot();
  EXPECT_EQ(view.progressValue, 254.0F);  // two steps short of the maximum of 256
  EXPECT_EQ(view.MBox1, "http://192.168.0.9 0A-1B-2C-3D-4F-09\r\n");
  EXPECT_EQ(LogLines().back(), "12:34:56 Finished - 1 Vantrel Units Found");
}

// Automatic entries 1 to 8 map to fixed 32-host bands, except the last, which ends at 254 and so
// holds 30 hosts.
TEST_F(FormTest, AutomaticBandsAreTheFixedHostBands) {
  const std::vector<std::pair<int, int>> bands{{1, 32},    {33, 64},   {65, 96},   {97, 128},
                                               {129, 160}, {161, 192}, {193, 224}, {225, 254}};
  for (int entry = 1; entry <= 8; ++entry) {
    const SubRange share = ShareOfEntry(form.state, entry);
    EXPECT_EQ(share.StartHost, bands[static_cast<std::size_t>(entry - 1)].first) << entry;
    EXPECT_EQ(share.EndHost, bands[static_cast<std::size_t>(entry - 1)].second) << entry;
  }
}

// A manual range inside one third octet: the expected progress maximum, ShareSize, and the (start,
// end) host pair for entries 9 to 16.
struct SameSubnetRow {
  const char* name;
  const char* start;
  const char* end;
  float max;
  std::int32_t shareSize;
  std::vector<std::pair<int, int>> shares;
};

class SameSubnetTable : public FormTest, public ::testing::WithParamInterface<SameSubnetRow> {};

TEST_P(SameSubnetTable, SplitsTheHostRangeIntoEightShares) {
  const SameSubnetRow& row = GetParam();
  Manual(row.start, row.end);
  StartSearch(form);
  EXPECT_EQ(form.board.ProgressMax(), row.max);
  EXPECT_EQ(form.state.ShareSize, row.shareSize);
  // Manual shares are entries 9 to 16, after the automatic 1 to 8, and each stays in the start
  // third octet.
  for (int k = 1; k <= 8; ++k) {
    const SubRange share = ShareOfEntry(form.state, 8 + k);
    EXPECT_EQ(share.StartHost, row.shares[static_cast<std::size_t>(k - 1)].first) << k;
    EXPECT_EQ(share.EndHost, row.shares[static_cast<std::size_t>(k - 1)].second) << k;
    EXPECT_EQ(share.StartThird, form.state.StartOctet3);
    EXPECT_EQ(share.EndThird, form.state.StartOctet3);
  }
  RunSearchToEnd();
  EXPECT_EQ(form.board.Snapshot().progressValue, row.max);  // a full bar
  EXPECT_EQ(link.Visited().size(), static_cast<std::size_t>(row.max));
  // No log line of a same-subnet plan may contain the word addresses.
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find(" addresses"), std::string::npos);
  }
}

// Worked from TenToHundred: ShareSize is the host count divided by eight (91 / 8 = 11). The first
// share runs from StartHost to StartHost + ShareSize (10 to 21), each next spans ShareSize hosts
// from the previous end (22 to 32), and the last ends at EndHost (88 to 100). Below eight hosts
// ShareSize is 0, so the middle shares start past their end and are empty.
INSTANTIATE_TEST_SUITE_P(
    Plans, SameSubnetTable,
    ::testing::Values(
        SameSubnetRow{
            "TenToHundred",
            "192.168.1.10",
            "192.168.1.100",
            91,
            11,
            {{10, 21}, {22, 32}, {33, 43}, {44, 54}, {55, 65}, {66, 76}, {77, 87}, {88, 100}}},
        SameSubnetRow{"WholeSubnetWithHostZero",
                      "10.0.0.0",
                      "10.0.0.254",
                      255,
                      31,
                      {{0, 31},
                       {32, 62},
                       {63, 93},
                       {94, 124},
                       {125, 155},
                       {156, 186},
                       {187, 217},
                       {218, 254}}},
        SameSubnetRow{
            "FourAddresses",
            "10.0.0.10",
            "10.0.0.13",
            4,
            0,
            {{10, 10}, {11, 10}, {11, 10}, {11, 10}, {11, 10}, {11, 10}, {11, 10}, {11, 13}}},
        SameSubnetRow{"OneAddress",
                      "10.0.0.7",
                      "10.0.0.7",
                      1,
                      0,
                      {{7, 7}, {8, 7}, {8, 7}, {8, 7}, {8, 7}, {8, 7}, {8, 7}, {8, 7}}}),
    test::RowName());

TEST_F(FormTest, ManualRangeIsLoggedAsStored) {
  Manual("192.168.1.10", "192.168.1.100");
  StartSearch(form);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Range is 192.168.1.10 to 192.168.1.100",
                                                  "12:34:56 Searching ..."}));
  EXPECT_EQ(form.state.StartOctet1, 192);
  EXPECT_EQ(form.state.StartOctet2, 168);
  EXPECT_EQ(form.state.EndOctet3, 1);
  EXPECT_EQ(form.state.EndOctet4, 100);
  RunSearchToEnd();
}

// A second start empties the result box and unit count left by the first search and begins the log
// afresh with the new range.
TEST_F(FormTest, StartSearchAfterASearchResetsBoxesCountAndBar) {
  link.Answer("192.168.0.9", {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09});
  StartSearch(form);
  RunSearchToEnd();
  Manual("10.0.0.1", "10.0.0.2");
  StartSearch(form);
  const BoardView view = form.board.Snapshot();
  EXPECT_EQ(view.MBox1, "");
  EXPECT_EQ(view.UnitCount, 0);
  EXPECT_EQ(LogLines().front(), "Range is 10.0.0.1 to 10.0.0.2");
  RunSearchToEnd();
  EXPECT_EQ(LogLines().back(), "12:34:56 Finished - 0 Vantrel Units Found");
}

// A lookup that hangs for two seconds keeps the first search's workers alive. The second
// StartSearch must leave the log unchanged, and EndThread_Click then gets five seconds to bring
// every worker down.
TEST_F(FormTest, SearchWhileWorkersRunIsRefused) {
  link.SetDeadDelay(std::chrono::milliseconds(2000));
  StartSearch(form);
  // Runs the tasks posted by the first StartSearch before the second start is tried.
  loop.RunPending();
  Manual("10.0.0.1", "10.0.0.2");
  StartSearch(form);  // the button is disabled; the handler itself refuses too
  EXPECT_EQ(LogLines().front(), "Range is 192.168.0.1 to 192.168.0.254");
  EndThread_Click(form);
  ASSERT_TRUE(loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, std::chrono::seconds(5)));
}

struct BlockedRow {
  const char* name;
  platform::ArpAccess access;
  const char* localPrefix;
  const char* expectedStart;
};

class BlockedSearch : public FormTest, public ::testing::WithParamInterface<BlockedRow> {};

// A search that cannot probe says why, instead of reporting an empty network.
TEST_P(BlockedSearch, SaysWhyAndStartsNoWorker) {
  // Each cause must log the range line and one reason line starting with expectedStart, set
  // searchBlocked, re-enable the start button, and start no worker or lookup.
  const BlockedRow& row = GetParam();
  form.services.arpAccess = [&] { return row.access; };
  settings.LocalPrefix = row.localPrefix;
  StartSearch(form);
  loop.RunPending();
  ASSERT_TRUE(form.searchBlocked.has_value());
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1].rfind(row.expectedStart, 0), 0U) << lines[1];
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  EXPECT_FALSE(form.pThread->AnyAlive());
  EXPECT_TRUE(link.Visited().empty());
}

// The off-link and no-address rows keep ARP permitted, so their refusal comes from the interface
// check and not from permission.
INSTANTIATE_TEST_SUITE_P(
    Causes, BlockedSearch,
    ::testing::Values(
        BlockedRow{"NoPermission", platform::ArpAccess::kNotPermitted, "192.168.0.",
                   "Cannot search: ARP lookups are not permitted. Run as root, or allow them once "
                   "with: sudo setcap cap_net_raw+ep "},
        BlockedRow{"OffLinkRange", platform::ArpAccess::kPermitted, "11.99.0.",
                   "Cannot search: no network interface"},
        BlockedRow{"NoLocalAddress", platform::ArpAccess::kPermitted, "",
                   "Cannot search: no network interface of this PC is on the range 1 to 254."}),
    test::RowName());

// An empty prefix prints no octets before the host bounds.
TEST_F(FormTest, EmptyLocalPrefixLogsTheBareRange) {
  settings.LocalPrefix = "";
  StartSearch(form);
  EXPECT_EQ(LogLines().front(), "Range is 1 to 254");
}

TEST_F(FormTest, EveryFailedRequestLogsALineAndLeavesTheButtonsIdle) {
  // A window whose procedures cannot be found: every request fails.
  FormThreadEvents events;
  // Only the failure event is wired, routed to the form's handler, which logs one line per failed
  // request.
  events.OnThreadCreateFailure = [&] { pThread_OnThreadCreateFailure(form); };
  // The thread object posts its work to the test loop, so nothing runs until RunPending.
  form.pThread = std::make_unique<FormThread>(
      [&](std::function<void()> task) { loop.Post(std::move(task)); }, events);
  std::int32_t handedBack = 0;
  for (int k = 1; k <= 8; ++k) {
    form.pThread->ThreadCreate(std::to_string(k), {}, "FindUnits1", 0, handedBack);
  }
  loop.RunPending();
  EXPECT_EQ(LogLines().size(), 8U);
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line, "Thread could not be Created");
  }
  // After every request fails, the buttons stand as when no search runs: start enabled, end
  // disabled.
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  EXPECT_FALSE(form.buttons.endThreadEnabled);
}

}  // namespace
}  // namespace vantrel

// Whole searches on a harder link: a host that answers late, and replies that get lost.
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "../row_name.h"
#include "lab_hosts.h"
#include "search/form_load.h"
#include "search/main_form.h"
#include "search/search_planner.h"

namespace vantrel::lab {
namespace {

using namespace std::chrono_literals;

// The automatic search covers the scanner's own /24.
constexpr const char* kOwnSubnet = "10.77.0.";

struct HardLinkRow {
  const char* name;
  bool first_reply_lost;  // every host of the subnet loses its first reply
};

class HardLinkSearch : public LabTest, public testing::WithParamInterface<HardLinkRow> {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    if (ResponderBinary().empty()) {
      GTEST_SKIP() << "VANTREL_LAB_RESPONDER does not name the slow_responder program";
    }
    // Only the lossy row needs nft, so the other row still runs on a machine without it.
    if (GetParam().first_reply_lost && !CanSetReplyLoss()) {
      GTEST_SKIP() << "nft (package nftables) is missing: cannot drop a host's replies";
    }
    ASSERT_TRUE(SetSlowHosts(true)) << "lab.sh slow failed";
    // Set only after the slow hosts started; if the assertion fails, SetUp returns and TearDown
    // does not try to stop them.
    slow_started_ = true;
    // Gathers the hosts of both lists inside 10.77.0.x, the only range the automatic search
    // covers.
    for (const auto& list : {hosts_, SlowLabHosts()}) {
      std::copy_if(list.begin(), list.end(), std::back_inserter(subnet_),
                   [](const LabHost& host) { return host.ip.starts_with(kOwnSubnet); });
    }
  }
  void TearDown() override {
    // lossy_ holds only addresses whose drop rule was set, so an assertion that fails partway
    // through the loop in the test still has every rule set so far undone.
    for (const std::string& ip : lossy_) {
      EXPECT_TRUE(SetReplyLoss(ip, 0)) << ip;
    }
    if (slow_started_) {
      EXPECT_TRUE(SetSlowHosts(false)) << "lab.sh slow off failed";
    }
  }

  // The result lines of the subnet's units, the late ones among them.
  std::multiset<std::string> ExpectedLines() const {
    // Only units give result lines; each ends in "\r\n", as ResultLines keeps it, and a multiset
    // makes a line listed twice count as a mismatch.
    std::multiset<std::string> lines;
    for (const LabHost& host : subnet_) {
      if (host.kind == HostKind::kUnit) {
        lines.insert("http://" + host.ip + " " + MacText(host.mac) + "\r\n");
      }
    }
    return lines;
  }

  std::vector<LabHost> subnet_;
  std::vector<std::string> lossy_;
  bool slow_started_ = false;
};

std::multiset<std::string> ResultLines(const std::string& box) {
  std::multiset<std::string> lines;
  // Each line keeps its "\r\n", and text after the last one is dropped: "a\r\nb\r\nc" gives
  // {"a\r\n", "b\r\n"}.
  for (std::size_t from = 0, end; (end = box.find("\r\n", from)) != std::string::npos;
       from = end + 2) {
    lines.insert(box.substr(from, end + 2 - from));
  }
  return lines;
}

TEST_P(HardLinkSearch, AutomaticSearchFindsEveryUnitOfTheSubnet) {
  // Each address is recorded right after its rule succeeds, so TearDown removes exactly the rules
  // that exist.
  if (GetParam().first_reply_lost) {
    for (const LabHost& host : subnet_) {
      ASSERT_TRUE(DropEveryOtherReply(host.ip)) << host.ip;
      lossy_.push_back(host.ip);
    }
  }
  // Tasks the form posts run only inside loop.RunUntil, on this thread.
  EventLoop loop;
  SearchSettings settings;
  MainForm form(loop.Poster(), PlatformSearchServices(), settings);
  FinishFormLoad(form, PlatformSocketApi());
  ASSERT_EQ(settings.LocalIP, kScannerIp);
  StartSearch(form);
  ASSERT_FALSE(form.searchBlocked.has_value()) << *form.searchBlocked;
  // RunUntil returns false when SearchOver is still false after 300 s, failing the test rather
  // than hanging.
  ASSERT_TRUE(loop.RunUntil([&] { return form.SearchOver(); }, 300s));
  const BoardView view = form.board.Snapshot();
  EXPECT_EQ(ResultLines(view.MBox1), ExpectedLines());
  // 254 is the number of host addresses in the /24 walked, so progress must reach the last one.
  EXPECT_EQ(view.progressValue, 254.0F);
}

INSTANTIATE_TEST_SUITE_P(Lab, HardLinkSearch,
                         testing::Values(HardLinkRow{"LateHostAnswers", false},
                                         HardLinkRow{"EveryFirstReplyLost", true}),
                         test::RowName());

}  // namespace
}  // namespace vantrel::lab

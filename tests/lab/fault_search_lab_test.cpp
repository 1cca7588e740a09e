// Console searches of the lab under faults: the scanner's link lost mid-search, a range on a
// link without ARP, and hosts that claim or answer for addresses that are not theirs.
#include <algorithm>
#include <chrono>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "console_run.h"
#include "lab_hosts.h"
#include "lines.h"
#include "table_row.h"

namespace vantrel::lab {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::Lines;

// The automatic search walks the scanner's own /24.
constexpr const char* kOwnSubnet = "10.77.0.";
constexpr int kOwnSubnetAddresses = 254;
// The hostile hosts' MAC (hostile_hosts.tsv) as the program shows it.
constexpr const char* kHostileMac = "0A-1B-2C-3D-4F-EE";
// A link fault strikes this long into an automatic search (about a second: its requests alone
// take 0.7 s at the lookups' pace); the walks stop at once, so the program ends well within
// kEndAfterFault.
constexpr auto kFaultAfter = 300ms;
constexpr auto kEndAfterFault = 3s;

enum class Fault {
  kNone,
  kLinkDown,        // lab0 goes down mid-search
  kAddressRemoved,  // lab0 loses the scanner's address mid-search
  kClaimingHost,    // a host claims the dead address with unsolicited broadcast replies
  kProxyHost,       // a host answers every request, for any address, with its own MAC
};

enum class Ending {
  kRefused,     // the last status line is the row's text; nothing was searched
  kIncomplete,  // "Search incomplete: N of 254 addresses could not be probed (the row's text)"
  kFinished,    // "Finished - N Vantrel Units Found", N being the result lines
};

enum class Units {
  kNone,
  kFoundBeforeTheFault,  // some of the subnet's lab units, nothing else
  kTheLabs,              // exactly the subnet's lab units
  kAsAnswered,           // each address as the first answer gave it: dead ones the proxy's
};

struct FaultRow : test::Row {
  Fault fault;
  std::vector<std::string> args;  // empty: the automatic search
  int exitStatus;
  Ending ending;
  const char* text;  // the refusal, or the reason of an incomplete search
  Units units;
  bool proxyNotice;  // the proxy's MAC is named once, right before the last status line
};

// The MAC of each address that a result line lists.
std::map<std::string, std::string> ResultsByAddress(const std::string& out) {
  static const std::regex kResult(R"(http://(\S+) (\S+))");
  std::map<std::string, std::string> results;
  for (const std::string& line : Lines(out, "\n")) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kResult)) << line;
    EXPECT_TRUE(results.emplace(match[1], match[2]).second) << "listed twice: " << line;
  }
  return results;
}

class FaultSearch : public LabTest, public testing::WithParamInterface<FaultRow> {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    binary_ = ConsoleBinary();
    if (binary_.empty()) {
      GTEST_SKIP() << "VANTREL_SCAN does not name the console program";
    }
    const Fault fault = GetParam().fault;
    if (fault == Fault::kClaimingHost || fault == Fault::kProxyHost) {
      if (HostileResponderBinary().empty()) {
        GTEST_SKIP() << "VANTREL_LAB_HOSTILE does not name the hostile_responder program";
      }
      hostile_ = true;  // before the start: a failed start may leave some running
      ASSERT_TRUE(SetHostileHosts(fault == Fault::kClaimingHost ? "claim" : "proxy"))
          << "lab.sh hostile failed";
    }
  }
  void TearDown() override {
    if (hostile_) {
      EXPECT_TRUE(SetHostileHosts("off")) << "lab.sh hostile off failed";
    }
    if (linkFaulted_) {
      EXPECT_TRUE(SetLabLink("restored")) << "lab0 not restored: later lab tests would fail";
    }
  }

  // Runs the row's search, with its link fault struck mid-search.
  ConsoleRun Search() {
    const FaultRow& row = GetParam();
    if (row.fault != Fault::kLinkDown && row.fault != Fault::kAddressRemoved) {
      return RunConsole(binary_, row.args);
    }
    const std::string state = row.fault == Fault::kLinkDown ? "down" : "unaddressed";
    const DuringRun strike{kFaultAfter, [this, state](pid_t) {
                             EXPECT_TRUE(SetLabLink(state)) << "lab.sh link " << state;
                             faultAt_ = Clock::now();
                           }};
    linkFaulted_ = true;
    return RunConsole(binary_, row.args, strike);
  }

  // The subnet's lab units: address to MAC as the program shows it.
  std::map<std::string, std::string> LabUnits() const {
    std::map<std::string, std::string> units;
    for (const LabHost& host : hosts_) {
      if (host.kind == HostKind::kUnit && host.ip.starts_with(kOwnSubnet)) {
        units.emplace(host.ip, ShownMac(host.mac));
      }
    }
    return units;
  }

  void ExpectEnding(const std::vector<std::string>& log, std::size_t results) const {
    const FaultRow& row = GetParam();
    const std::string& last = log.back();
    std::smatch match;
    switch (row.ending) {
      case Ending::kRefused:
        EXPECT_EQ(last, std::string(row.text));
        break;
      case Ending::kIncomplete:
        ASSERT_TRUE(std::regex_match(
            last, match,
            std::regex(R"(\S+ Search incomplete: (\d+) of (\d+) addresses could not be probed )"
                       R"(\((.*)\))")))
            << last;
        EXPECT_EQ(match[3].str(), std::string(row.text));
        EXPECT_EQ(std::stoi(match[2]), kOwnSubnetAddresses);
        EXPECT_GT(std::stoi(match[1]), 0);
        EXPECT_LT(std::stoi(match[1]), kOwnSubnetAddresses) << "none probed before the fault";
        break;
      case Ending::kFinished:
        ASSERT_TRUE(std::regex_match(last, match,
                                     std::regex(R"(\S+ Finished - (\d+) Vantrel Units Found)")))
            << last;
        EXPECT_EQ(std::stoul(match[1]), results);
        break;
    }
    const auto finished = std::count_if(log.begin(), log.end(), [](const std::string& line) {
      return line.find(" Finished - ") != std::string::npos;
    });
    EXPECT_EQ(finished, row.ending == Ending::kFinished ? 1 : 0);
  }

  void ExpectUnits(const std::map<std::string, std::string>& results) const {
    const std::map<std::string, std::string> units = LabUnits();
    switch (GetParam().units) {
      case Units::kNone:
        EXPECT_TRUE(results.empty());
        break;
      case Units::kFoundBeforeTheFault:
        for (const auto& [ip, mac] : results) {
          EXPECT_TRUE(units.contains(ip) && units.at(ip) == mac) << ip << " " << mac;
        }
        break;
      case Units::kTheLabs:
        EXPECT_EQ(results, units);
        break;
      case Units::kAsAnswered:
        ExpectAnswersAsTheyCame(results, units);
        break;
    }
  }

  // The proxy races the real hosts: each of them may have been answered by either.
  void ExpectAnswersAsTheyCame(const std::map<std::string, std::string>& results,
                               const std::map<std::string, std::string>& units) const {
    for (int host = 1; host <= kOwnSubnetAddresses; ++host) {
      const std::string ip = kOwnSubnet + std::to_string(host);
      const auto found = results.find(ip);
      const bool labHost =
          ip == kScannerIp ||
          std::any_of(hosts_.begin(), hosts_.end(), [&](const LabHost& h) { return h.ip == ip; });
      if (!labHost) {
        EXPECT_TRUE(found != results.end() && found->second == kHostileMac) << ip;
      } else if (units.contains(ip)) {
        EXPECT_TRUE(found != results.end() &&
                    (found->second == units.at(ip) || found->second == kHostileMac))
            << ip;
      } else {
        EXPECT_TRUE(found == results.end() || found->second == kHostileMac) << ip;
      }
    }
    EXPECT_TRUE(std::all_of(results.begin(), results.end(), [](const auto& result) {
      return result.first.starts_with(kOwnSubnet);
    }));
  }

  void ExpectProxyNotice(const std::vector<std::string>& log,
                         const std::map<std::string, std::string>& results) const {
    const std::regex notice(std::string(kHostileMac) +
                            R"( answered for (\d+) addresses: a device answering for others )"
                            R"(\(proxy ARP\)\?)");
    const auto notices = std::count_if(log.begin(), log.end(), [](const std::string& line) {
      return line.find(" answered for ") != std::string::npos;
    });
    if (!GetParam().proxyNotice) {
      EXPECT_EQ(notices, 0);
      return;
    }
    EXPECT_EQ(notices, 1);
    ASSERT_GE(log.size(), 2U);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(log[log.size() - 2], match, notice)) << log[log.size() - 2];
    const auto proxied = std::count_if(results.begin(), results.end(), [](const auto& result) {
      return result.second == kHostileMac;
    });
    EXPECT_EQ(std::stol(match[1]), proxied);
  }

  std::string binary_;
  Clock::time_point faultAt_;
  bool hostile_ = false;
  bool linkFaulted_ = false;
};

TEST_P(FaultSearch, EndsWithItsStatusLineExitStatusAndUnits) {
  const FaultRow& row = GetParam();
  const ConsoleRun run = Search();
  EXPECT_EQ(run.status, row.exitStatus) << run.err;
  if (linkFaulted_) {
    EXPECT_LT(run.ended - faultAt_, kEndAfterFault) << "the walks did not stop at the fault";
  }
  const auto log = Lines(run.err, "\n");
  ASSERT_FALSE(log.empty());
  const auto results = ResultsByAddress(run.out);
  ExpectEnding(log, results.size());
  ExpectUnits(results);
  ExpectProxyNotice(log, results);
}

INSTANTIATE_TEST_SUITE_P(
    Lab, FaultSearch,
    testing::Values(
        FaultRow{{"LinkDownMidSearch"},
                 Fault::kLinkDown,
                 {},
                 3,
                 Ending::kIncomplete,
                 "link lab0 is down",
                 Units::kFoundBeforeTheFault,
                 false},
        FaultRow{{"AddressRemovedMidSearch"},
                 Fault::kAddressRemoved,
                 {},
                 3,
                 Ending::kIncomplete,
                 "no network interface of this PC is on its subnet any more",
                 Units::kFoundBeforeTheFault,
                 false},
        FaultRow{{"RangeOnTheLinkWithoutArp"},
                 Fault::kNone,
                 {"10.66.0.1", "10.66.0.20"},
                 3,
                 Ending::kRefused,
                 "Cannot search: the network interfaces of this PC on the range 10.66.0.1 to "
                 "10.66.0.20 do not use ARP.",
                 Units::kNone,
                 false},
        FaultRow{{"UnsolicitedClaimsForTheDeadAddress"},
                 Fault::kClaimingHost,
                 {},
                 0,
                 Ending::kFinished,
                 nullptr,
                 Units::kTheLabs,
                 false},
        FaultRow{{"ProxyArpHost"},
                 Fault::kProxyHost,
                 {},
                 0,
                 Ending::kFinished,
                 nullptr,
                 Units::kAsAnswered,
                 true}),
    test::RowName());

}  // namespace
}  // namespace vantrel::lab

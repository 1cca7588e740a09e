// The range dialog's OK checks.
#include "scan/range_check.h"

#include <gtest/gtest.h>

#include "../row_name.h"

namespace vantrel {
namespace {

struct RangeRow {
  const char* name;
  const char* start;
  const char* end;
  const char* title;  // empty: accepted
  const char* message;
};

class RangeChecks : public ::testing::TestWithParam<RangeRow> {};

TEST_P(RangeChecks, RefuseWithTheFirstFailingCheck) {
  const RangeRow& row = GetParam();
  const auto refusal = CheckManualRange({SplitOctets(row.start), SplitOctets(row.end)});
  if (std::string(row.title).empty()) {
    EXPECT_FALSE(refusal.has_value()) << refusal->message;
    return;
  }
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->title, row.title);
  EXPECT_EQ(refusal->message, row.message);
  EXPECT_EQ(refusal->style, 48);
}

constexpr const char* kBadStart = "Invalid Start IP Address";
constexpr const char* kBadEnd = "Invalid End IP Address";
constexpr const char* kClassA =
    "Too many IP Addresses to Scan. Use Only Class B (e.g. 172.16.x.x) or Class C (e.g. "
    "192.168.0.x) Subnets";
constexpr const char* kBadRange =
    "Invalid Range. End IP Address must be higher than Start IP Address.";

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeChecks,
    ::testing::Values(
        RangeRow{"OneAddress", "10.0.1.1", "10.0.1.1", "", ""},
        RangeRow{"EndBelowStartInOneThird", "10.0.2.5", "10.0.1.200", "Invalid Range", kBadRange},
        RangeRow{"FourthOctetsOnlyComparedInOneThird", "10.0.1.200", "10.0.2.5", "", ""},
        RangeRow{"LowerFourthInSameThird", "10.0.1.9", "10.0.1.8", "Invalid Range", kBadRange},
        RangeRow{"ClassA", "10.0.0.1", "11.0.0.1", "Class A Subnet", kClassA},
        RangeRow{"TextsNotValuesCompared", "10.0.0.1", "010.0.0.1", "Class A Subnet", kClassA},
        RangeRow{"Octet255", "10.0.0.255", "10.0.0.1", "Invalid", kBadStart},
        RangeRow{"FirstOctetZero", "0.0.0.1", "0.0.0.2", "Invalid", kBadStart},
        RangeRow{"OtherOctetsMayBeZero", "10.0.0.0", "10.0.0.0", "", ""},
        RangeRow{"BothBadShowsStartOnly", "10.0.0.300", "10.0.0.300", "Invalid", kBadStart},
        RangeRow{"BadEnd", "10.0.0.1", "10.0.0.255", "Invalid", kBadEnd},
        RangeRow{"EmptyBox", "10.0..1", "10.0.0.1", "Invalid", kBadStart},
        RangeRow{"Letters", "10.0.0.1", "10.0.0.x", "Invalid", kBadEnd},
        RangeRow{"Negative", "10.0.0.-1", "10.0.0.1", "Invalid", kBadStart},
        RangeRow{"Fraction", "10.0.0.1", "10.0.0.1.5", "Invalid", kBadEnd},
        RangeRow{"Blank", "10.0.0. 1", "10.0.0.1", "Invalid", kBadStart},
        RangeRow{"TooFewOctets", "10.0.1", "10.0.0.1", "Invalid", kBadStart}),
    test::RowName());

TEST(RangeChecks, LongRangeNoticeFromElevenThirdOctetsOn) {
  EXPECT_TRUE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.11.254")}));
  EXPECT_FALSE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.10.254")}));
}

}  // namespace
}  // namespace vantrel

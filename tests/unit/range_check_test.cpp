// The range dialog's OK checks.
#include "scan/range_check.h"

#include <gtest/gtest.h>

#include "refused_ranges.h"
#include "table_row.h"

namespace vantrel {
namespace {

using test::kRefusedRanges;
using test::RefusedRange;

// Builds the dialog's two address boxes from dotted text, start first, so each table row can stay
// as two plain strings.
RangeBoxes Boxes(const char* start, const char* end) {
  return {SplitOctets(start), SplitOctets(end)};
}

class RangeChecksRefuse : public ::testing::TestWithParam<RefusedRange> {};

// Each row names the check expected to refuse first; its title and message must match exactly, and
// every refused row is expected to carry box style 48.
TEST_P(RangeChecksRefuse, WithTheFirstFailingCheck) {
  const RefusedRange& row = GetParam();
  const auto refusal = CheckManualRange(Boxes(row.start, row.end));
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->title, row.title);
  EXPECT_EQ(refusal->message, row.message);
  EXPECT_EQ(refusal->style, 48);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeChecksRefuse, ::testing::ValuesIn(kRefusedRanges),
                         test::RowName());

struct AcceptedRange : test::Row {
  const char* start;
  const char* end;
};

class RangeChecksAccept : public ::testing::TestWithParam<AcceptedRange> {};

TEST_P(RangeChecksAccept, WithoutARefusal) {
  const AcceptedRange& row = GetParam();
  const auto refusal = CheckManualRange(Boxes(row.start, row.end));
  // The streamed message is only built when the expectation fails, which is exactly when refusal
  // holds a value.
  EXPECT_FALSE(refusal.has_value()) << refusal->message;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeChecksAccept,
    ::testing::Values(AcceptedRange{"OneAddress", "10.0.1.1", "10.0.1.1"},
                      AcceptedRange{"FourthOctetsOnlyComparedInOneThird", "10.0.1.200", "10.0.2.5"},
                      AcceptedRange{"OtherOctetsMayBeZero", "10.0.0.0", "10.0.0.0"}),
    test::RowName());

// The boundary sits at a third-octet distance of eleven: 0 to 11 needs the notice, 0 to 10 does
// not, with the fourth octets held the same.
TEST(RangeChecks, LongRangeNoticeFromElevenThirdOctetsOn) {
  EXPECT_TRUE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.11.254")}));
  EXPECT_FALSE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.10.254")}));
}

}  // namespace
}  // namespace vantrel

// The range dialog's OK checks, and the console program's arguments that feed them.
#include "scan/range_check.h"

#include <gtest/gtest.h>

#include "cli/console_scan.h"
#include "refused_ranges.h"
#include "table_row.h"

namespace vantrel {
namespace {

using test::kRefusedRanges;
using test::RefusedRange;

RangeBoxes Boxes(const char* start, const char* end) {
  return {SplitOctets(start), SplitOctets(end)};
}

class RangeChecksRefuse : public ::testing::TestWithParam<RefusedRange> {};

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
  EXPECT_FALSE(refusal.has_value()) << refusal->message;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeChecksAccept,
    ::testing::Values(AcceptedRange{"OneAddress", "10.0.1.1", "10.0.1.1"},
                      AcceptedRange{"FourthOctetsOnlyComparedInOneThird", "10.0.1.200", "10.0.2.5"},
                      AcceptedRange{"OtherOctetsMayBeZero", "10.0.0.0", "10.0.0.0"}),
    test::RowName());

TEST(RangeChecks, LongRangeNoticeFromElevenThirdOctetsOn) {
  EXPECT_TRUE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.11.254")}));
  EXPECT_FALSE(NeedsLongRangeNotice({SplitOctets("10.0.0.1"), SplitOctets("10.0.10.254")}));
}

TEST(ConsoleArguments, PickTheRequest) {
  using Kind = ConsoleRequest::Kind;
  const auto parse = [](std::vector<const char*> args) { return ParseConsoleArguments(args); };
  EXPECT_EQ(parse({}).kind, Kind::kAutomatic);
  EXPECT_EQ(parse({"--help"}).kind, Kind::kHelp);
  EXPECT_EQ(parse({"10.0.0.1"}).kind, Kind::kUsageError);
  EXPECT_EQ(parse({"a", "b", "c"}).kind, Kind::kUsageError);
  const ConsoleRequest manual = parse({"10.77.0.1", "10.77.2.254"});
  EXPECT_EQ(manual.kind, Kind::kManual);
  EXPECT_EQ(JoinOctets(manual.boxes.end), "10.77.2.254");
}

TEST(ConsoleArguments, ErrorsNameTheArgument) {
  const struct {
    std::vector<const char*> args;
    std::string error;
  } rows[] = {
      {{"--help", "x"}, "--help takes no other argument"},
      {{"10.0.0.1", "-q"}, "unknown option '-q'"},
      {{"--version"}, "unknown option '--version'"},
      {{"10.0.0.1"}, "an end address must follow the start address '10.0.0.1'"},
      {{"a", "b", "c"}, "unexpected argument 'c'"},
  };
  for (const auto& row : rows) {
    const ConsoleRequest request = ParseConsoleArguments(row.args);
    EXPECT_EQ(request.kind, ConsoleRequest::Kind::kUsageError) << row.error;
    EXPECT_EQ(request.error, row.error);
  }
}

}  // namespace
}  // namespace vantrel

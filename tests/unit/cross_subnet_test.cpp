// The cross-subnet splitter: worked examples, short ranges, and whole searches that probe exactly
// N.
#include "scan/cross_subnet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../row_name.h"
#include "form_fixture.h"

namespace vantrel {
namespace {

// Joins the shares as "startThird.startHost-endThird.endHost", each followed by a space, so every
// expected table string in the rows below ends with a space.
std::string Describe(const SubRangeArray& table) {
  std::ostringstream out;
  for (const SubRange& r : table) {
    out << r.StartThird << "." << r.StartHost << "-" << r.EndThird << "." << r.EndHost << " ";
  }
  return out.str();
}

// One worked split: the range s3.s4 to e3.e4 given as third and host octets, the expected address
// count, the expected share size and the eight shares as Describe prints them.
struct SplitRow {
  const char* name;
  std::int32_t s3, s4, e3, e4;
  std::int32_t count;
  std::int32_t shareSize;
  const char* table;
};

class SplitTable : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitTable, CutsTheRangeAsInItsRow) {
  const SplitRow& row = GetParam();
  const CrossSplit split = SplitRange(row.s3, row.s4, row.e3, row.e4);
  EXPECT_EQ(split.count, row.count);
  EXPECT_EQ(split.ShareSize, row.shareSize);
  EXPECT_EQ(Describe(split.table), row.table);
}

// The rows follow one rule. The count is (e3 - s3) * 254 + e4 - s4 + 1, so ThreeThirds gives 2 *
// 254 + 20 - 200 + 1 = 329. ShareSize is count / 8 rounded down, here 41. Each share ends
// ShareSize hosts after its start. A host past 254 carries into the next third as host minus 254,
// so 3.242 + 41 = 283 becomes 4.29. The last share ends at the range end, and shares left over
// once the range is used up start past it, as 3.52-3.51.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SplitTable,
    ::testing::Values(
        SplitRow{"ThreeThirds", 3, 200, 5, 20, 329, 41,
                 "3.200-3.241 3.242-4.29 4.30-4.71 4.72-4.113 4.114-4.155 4.156-4.197 4.198-4.239 "
                 "4.240-5.20 "},
        SplitRow{"ElevenThirds", 0, 1, 10, 254, 2794, 349,
                 "0.1-1.96 1.97-2.192 2.193-4.34 4.35-5.130 5.131-6.226 6.227-8.68 8.69-9.164 "
                 "9.165-10.254 "},
        SplitRow{"CarryOfMoreThanOneThird", 0, 200, 20, 100, 4981, 622,
                 "0.200-3.60 3.61-5.175 5.176-8.36 8.37-10.151 10.152-13.12 13.13-15.127 "
                 "15.128-17.242 17.243-20.100 "},
        SplitRow{"StartAndEndAtHostZero", 1, 0, 3, 0, 509, 63,
                 "1.0-1.63 1.64-1.127 1.128-1.191 1.192-2.1 2.2-2.65 2.66-2.129 2.130-2.193 "
                 "2.194-3.0 "},
        SplitRow{"EndAtHostZero", 1, 10, 2, 0, 245, 30,
                 "1.10-1.40 1.41-1.71 1.72-1.102 1.103-1.133 1.134-1.164 1.165-1.195 1.196-1.226 "
                 "1.227-2.0 "},
        SplitRow{"LastTwoThirds", 253, 254, 254, 254, 255, 31,
                 "253.254-254.31 254.32-254.63 254.64-254.95 254.96-254.127 254.128-254.159 "
                 "254.160-254.191 254.192-254.223 254.224-254.254 "},
        SplitRow{"LargestRange", 0, 0, 254, 254, 64771, 8096,
                 "0.0-31.222 31.223-63.191 63.192-95.160 95.161-127.129 127.130-159.98 "
                 "159.99-191.67 191.68-223.36 223.37-254.254 "},
        SplitRow{"ExactlySevenFullShares", 2, 250, 3, 51, 56, 7,
                 "2.250-3.3 3.4-3.11 3.12-3.19 3.20-3.27 3.28-3.35 3.36-3.43 3.44-3.51 3.52-3.51 "},
        SplitRow{"EndHost254CarriesToHostOne", 1, 200, 3, 125, 434, 54,
                 "1.200-1.254 2.1-2.55 2.56-2.110 2.111-2.165 2.166-2.220 2.221-3.21 3.22-3.76 "
                 "3.77-3.125 "},
        // Short range: the even cut would reach 3 addresses past the end; shares stop there.
        SplitRow{"ShortRangeStopsAtItsEnd", 3, 240, 4, 3, 18, 2,
                 "3.240-3.242 3.243-3.245 3.246-3.248 3.249-3.251 3.252-3.254 4.1-4.3 4.4-4.3 "
                 "4.4-4.3 "}),
    test::RowName());

using test::FormTest;

// One search run through the fixture: dotted start and end addresses, and how many addresses the
// search must probe.
struct CrossSearchRow {
  const char* name;
  const char* start;
  const char* end;
  std::size_t count;
};

class CrossSearch : public FormTest, public ::testing::WithParamInterface<CrossSearchRow> {};

// Every address of the range once, nothing outside it, and the bar never past its maximum.
TEST_P(CrossSearch, ProbesExactlyTheRange) {
  const CrossSearchRow& row = GetParam();
  Manual(row.start, row.end);
  StartSearch(form);
  // The progress maximum and the second log line both carry the count before any address is
  // probed.
  EXPECT_EQ(form.board.ProgressMax(), static_cast<float>(row.count));
  EXPECT_EQ(LogLines()[1], std::to_string(row.count) + " addresses");
  RunSearchToEnd();
  const auto visited = link.VisitedSorted();
  EXPECT_EQ(visited.size(), row.count);
  // The list is sorted first, so an address probed twice would sit next to its copy and
  // adjacent_find would find it.
  EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end());
  EXPECT_EQ(form.board.Snapshot().progressValue, static_cast<float>(row.count));
  // HostOrder turns each network-order address into a number that compares as addresses do, so
  // every probed address must lie between start and end inclusive.
  const auto first = platform::inet_addr(row.start);
  const auto last = platform::inet_addr(row.end);
  for (const std::string& address : visited) {
    const auto value = test::HostOrder(platform::inet_addr(address.c_str()));
    EXPECT_GE(value, test::HostOrder(first)) << address;
    EXPECT_LE(value, test::HostOrder(last)) << address;
  }
}

// N from 1 to 48 includes every short range; each one must stay inside its end.
std::vector<CrossSearchRow> ShortRanges() {
  // Static because the returned rows hold c_str pointers into these strings. The pointers are
  // taken only in the second loop, after every push_back, since a push could reallocate and move
  // the strings.
  static std::vector<std::string> texts;
  std::vector<CrossSearchRow> rows;
  for (int n : {1, 2, 6, 8, 13, 16, 18, 20, 24, 27, 32, 34, 40, 41, 48, 49, 56}) {
    // The range ends at 10.1.4.e; it starts n addresses back, in third octet 3.
    const int endHost = n >= 2 ? 1 : 0;
    const int startHost = 254 - (n - endHost) + 1;
    texts.push_back("10.1.3." + std::to_string(startHost));
    texts.push_back("10.1.4." + std::to_string(endHost));
    texts.push_back("N" + std::to_string(n));
  }
  // Each row takes three strings in order: start, end and the name "N<n>", whose digits after the
  // N give the expected count.
  for (std::size_t i = 0; i < texts.size(); i += 3) {
    rows.push_back({texts[i + 2].c_str(), texts[i].c_str(), texts[i + 1].c_str(),
                    static_cast<std::size_t>(std::stoi(texts[i + 2].substr(1)))});
  }
  return rows;
}

// These are the worked split rows ThreeThirds, ShortRangeStopsAtItsEnd, ExactlySevenFullShares and
// StartAndEndAtHostZero, placed under 10.1 with the same counts.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CrossSearch,
    ::testing::Values(CrossSearchRow{"ThreeThirds", "10.1.3.200", "10.1.5.20", 329},
                      CrossSearchRow{"Eighteen", "10.1.3.240", "10.1.4.3", 18},
                      CrossSearchRow{"FiftySix", "10.1.2.250", "10.1.3.51", 56},
                      CrossSearchRow{"HostZeroEnds", "10.1.1.0", "10.1.3.0", 509}),
    test::RowName());

INSTANTIATE_TEST_SUITE_P(Short, CrossSearch, ::testing::ValuesIn(ShortRanges()), test::RowName());

}  // namespace
}  // namespace vantrel

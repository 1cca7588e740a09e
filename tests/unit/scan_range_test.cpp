// The range walker: visit lists, progress counts, result lines and concurrent walks.
#include "scan/scan_range.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "../row_name.h"
#include "fake_link.h"

namespace vantrel {
namespace {

using test::Addresses;

// Joins the per-third-octet address lists into one expected visit list, keeping their order.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// One walk case: the mode and the host and third-octet bounds as passed to ScanRange, plus the
// exact addresses the fake link must see, in order.
struct WalkRow {
  const char* name;
  std::int16_t autoMode;
  std::int32_t startHost, endHost, startThird, endThird;
  std::vector<std::string> visits;
};

class WalkTable : public ::testing::TestWithParam<WalkRow> {};

TEST_P(WalkTable, VisitsItsAddressesInOrderAndStepsOncePerAddress) {
  const WalkRow& row = GetParam();
  test::FakeLink link;
  const ArpLookup lookup = link.Lookup();
  SearchBoard board;
  // Set far above every row's visit count (the longest row visits 459), so the checked value is
  // never near the maximum.
  board.SetProgressMax(70000.0F);
  // Automatic rows build addresses from the prefix and ignore the third-octet bounds; manual rows
  // use the octets 10 and 1 plus each third octet, which is why their lists start with 10.1.
  const WalkContext walk{row.autoMode, "192.168.0.", 10, 1, &lookup, &board, {}};
  ScanRange(walk, row.startHost, row.endHost, row.startThird, row.endThird);
  EXPECT_EQ(link.Visited(), row.visits);
  // One progress step per visited address, so a row with no visits leaves the value at zero.
  EXPECT_EQ(board.Snapshot().progressValue, static_cast<float>(row.visits.size()));
}

// CrossThreeSegments shows the segment rule: the first third octet runs from startHost to 254,
// middle ones from 1 to 254, the last from 1 to endHost, so 200..10 over 4..6 visits 55 + 254 + 10
// = 319 addresses. Host 0 is only visited as a start host, and an end host of 0 leaves the last
// segment empty.
INSTANTIATE_TEST_SUITE_P(
    Walks, WalkTable,
    ::testing::Values(
        WalkRow{"AutomaticBand", 1, 1, 32, 0, 0, Addresses("192.168.", 0, 1, 32)},
        WalkRow{"AutomaticIgnoresThirdOctets", 1, 5, 6, 7, 9, Addresses("192.168.", 0, 5, 6)},
        WalkRow{"Single", 0, 10, 12, 5, 5, Addresses("10.1.", 5, 10, 12)},
        WalkRow{"SingleEndBelowStart", 0, 11, 10, 5, 5, {}},
        WalkRow{"SingleFromHostZero", 0, 0, 2, 5, 5, Addresses("10.1.", 5, 0, 2)},
        WalkRow{"CrossThreeSegments", 0, 200, 10, 4, 6,
                Concat({Addresses("10.1.", 4, 200, 254), Addresses("10.1.", 5, 1, 254),
                        Addresses("10.1.", 6, 1, 10)})},
        WalkRow{"CrossAdjacent", 0, 250, 3, 4, 5,
                Concat({Addresses("10.1.", 4, 250, 254), Addresses("10.1.", 5, 1, 3)})},
        WalkRow{"CrossFromThirdOctetZero", 0, 100, 50, 0, 2,
                Concat({Addresses("10.1.", 0, 100, 254), Addresses("10.1.", 1, 1, 254),
                        Addresses("10.1.", 2, 1, 50)})},
        WalkRow{"CrossEndingAtHostZero", 0, 1, 0, 4, 5, Addresses("10.1.", 4, 1, 254)},
        WalkRow{"CrossFromHostZero", 0, 0, 1, 4, 5,
                Concat({Addresses("10.1.", 4, 0, 254), Addresses("10.1.", 5, 1, 1)})}),
    test::RowName());

TEST(ScanRange, OnlyUnitsBecomeResultLines) {
  test::FakeLink link;
  link.Answer("10.1.5.10", {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09});
  link.Answer("10.1.5.11", {0x0A, 0x1B, 0x2C, 0x3D, 0x5F, 0x09});
  link.Answer("10.1.5.12", {0x0A, 0x1B, 0x2C, 0x3D, 0x40, 0xFF});
  const ArpLookup lookup = link.Lookup();
  SearchBoard board;
  board.SetProgressMax(10.0F);
  ScanRange(WalkContext{0, "", 10, 1, &lookup, &board, {}}, 10, 13, 5, 5);
  const BoardView view = board.Snapshot();
  EXPECT_EQ(view.MBox1,
            "http://10.1.5.10 0A-1B-2C-3D-4F-09\r\nhttp://10.1.5.12 0A-1B-2C-3D-40-FF\r\n");
  EXPECT_EQ(view.UnitCount, 2);
  EXPECT_EQ(view.progressValue, 4.0F);
}

// The wrapper requests stop when the third lookup begins, two addresses already being recorded,
// and still lets that lookup run. So exactly three addresses are visited and stepped, and the walk
// stops before the fourth.
TEST(ScanRange, StopsBetweenTwoVisits) {
  test::FakeLink link;
  const ArpLookup lookup = link.Lookup();
  SearchBoard board;
  board.SetProgressMax(300.0F);
  std::stop_source stop;
  const ArpLookup stopAfterThird = [&](std::uint32_t d, std::uint32_t s, void* m, std::uint32_t* l,
                                       std::stop_token t) {
    if (link.Visited().size() == 2) {
      stop.request_stop();
    }
    return lookup(d, s, m, l, t);
  };
  ScanRange(WalkContext{0, "", 10, 1, &stopAfterThird, &board, stop.get_token()}, 1, 254, 5, 5);
  EXPECT_EQ(link.Visited().size(), 3U);
  EXPECT_EQ(board.Snapshot().progressValue, 3.0F);
}

// Eight walks finding units at the same moments leave every line whole, in walk order
// within each walk, and exact counts.
TEST(ScanRange, EightConcurrentWalksLoseNoLineAndCountExactly) {
  // Every one of the 8 × 254 addresses answers, and the last MAC byte equals the host number, so
  // each result line can be checked against its own address.
  test::FakeLink link;
  for (int third = 0; third < 8; ++third) {
    for (int host = 1; host <= 254; ++host) {
      link.Answer("10.1." + std::to_string(third) + "." + std::to_string(host),
                  {0x0A, 0x1B, 0x2C, 0x3D, 0x4A, static_cast<std::uint8_t>(host)});
    }
  }
  const ArpLookup lookup = link.Lookup();
  SearchBoard board;
  board.SetProgressMax(8 * 254);
  {
    // The jthreads join when this block ends, so the snapshot below sees all eight walks finished.
    std::vector<std::jthread> walks;
    for (int third = 0; third < 8; ++third) {
      walks.emplace_back([&, third] {
        ScanRange(WalkContext{0, "", 10, 1, &lookup, &board, {}}, 1, 254, third, third);
      });
    }
    // Clear takes part in the same rule: it must never tear a line.
    for (int i = 0; i < 20; ++i) {
      // Snapshots taken while the walks run make reads of the board overlap with appends.
      std::this_thread::yield();
      (void)board.Snapshot();
    }
  }
  const BoardView view = board.Snapshot();
  EXPECT_EQ(view.UnitCount, 8 * 254);
  EXPECT_EQ(view.progressValue, 8.0F * 254.0F);
  std::vector<int> lastHost(8, 0);
  std::size_t lines = 0;
  std::size_t from = 0;
  // Every line must parse whole and carry its own host as MAC byte; a torn or interleaved line
  // fails sscanf or this check, and hosts must rise within each third octet.
  while (from < view.MBox1.size()) {
    const std::size_t end = view.MBox1.find("\r\n", from);
    ASSERT_NE(end, std::string::npos);
    const std::string line = view.MBox1.substr(from, end - from);
    int third = 0;
    int host = 0;
    unsigned mac = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "http://10.1.%d.%d 0A-1B-2C-3D-4A-%X", &third, &host, &mac),
              3)
        << line;
    EXPECT_EQ(static_cast<int>(mac), host) << line;
    EXPECT_GT(host, lastHost[static_cast<std::size_t>(third)]) << line;
    lastHost[static_cast<std::size_t>(third)] = host;
    ++lines;
    // Steps past the two-character CRLF terminator.
    from = end + 2;
  }
  EXPECT_EQ(lines, 8U * 254U);
}

// Clears race an appender writing one 35-character line (33 plus CRLF); a text length that stays a
// multiple of 35 shows no clear cut a line in half. The final count of 2000 expects Clear to leave
// UnitCount untouched.
TEST(SearchBoard, ClearFallsWhollyBeforeOrAfterAnAppend) {
  SearchBoard board;
  std::jthread appender([&] {
    for (int i = 0; i < 2000; ++i) {
      board.AppendResultLine("http://10.0.0.1 0A-1B-2C-3D-4F-09");
    }
  });
  for (int i = 0; i < 200; ++i) {
    board.Clear();
    const std::string text = board.Snapshot().MBox1;
    ASSERT_EQ(text.size() % std::string("http://10.0.0.1 0A-1B-2C-3D-4F-09\r\n").size(), 0U);
  }
  appender.join();
  EXPECT_EQ(board.UnitCount(), 2000);
}

}  // namespace
}  // namespace vantrel

// How long an ARP lookup waits before it gives up, learned from a link's reply times.
#include "platform/linux/arp_timing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../../row_name.h"

namespace vantrel::platform {
namespace {

using std::chrono::microseconds;
using namespace std::chrono_literals;

// n replies of the same time.
std::vector<microseconds> Times(std::size_t n, microseconds each) {
  return std::vector<microseconds>(n, each);
}

// Appends second after first, keeping the oldest-first order the rows use.
std::vector<microseconds> Then(std::vector<microseconds> first,
                               const std::vector<microseconds>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct GiveUpRow {
  const char* name;
  std::vector<microseconds> replies;  // oldest first
  microseconds expected;
};

class GiveUpTable : public testing::TestWithParam<GiveUpRow> {};

TEST_P(GiveUpTable, FollowsTheSlowestRecentReply) {
  const GiveUpRow& row = GetParam();
  // A fresh ReplyTimes per row, so no reply carries over from another row.
  ReplyTimes times;
  for (const microseconds reply : row.replies) {
    times.Record(reply);
  }
  EXPECT_EQ(times.GiveUpAfter(), row.expected);
}

// The rows show the rule: the wait is half again the slowest remembered reply, held between a
// floor of 150 ms and a ceiling of 1000 ms. So 140 ms gives 210 ms, and 900 ms gives 1350 ms,
// which is capped to 1000 ms. Once kRememberedReplies newer replies follow a slow one, it stops
// counting.
INSTANTIATE_TEST_SUITE_P(
    Replies, GiveUpTable,
    testing::Values(
        GiveUpRow{"NoReplyYetWaitsTheFloor", {}, 150ms},
        GiveUpRow{"FastLinkStaysAtTheFloor", {200us, 900us, 40us}, 150ms},
        // A device 100 ms late is what the floor is made for: it does not raise the wait.
        GiveUpRow{"HundredMsDeviceIsCoveredByTheFloor", {300us, 100ms}, 150ms},
        GiveUpRow{"LaterDeviceRaisesTheWaitByHalf", {300us, 140ms, 2ms}, 210ms},
        GiveUpRow{"VeryLateDeviceIsCappedAtTheCeiling", {900ms}, 1000ms},
        GiveUpRow{"LateReplyCountsWhileRecent", Then({140ms}, Times(kRememberedReplies - 1, 1ms)),
                  210ms},
        GiveUpRow{"LateReplyIsForgottenAfterEnoughFastOnes",
                  Then({140ms}, Times(kRememberedReplies, 1ms)), 150ms}),
    test::RowName());

// Link 2's 400 ms reply gives 600 ms, while link 3's 1 ms reply leaves it at the floor.
TEST(LinkReplyTimes, EachLinkLearnsFromItsOwnReplies) {
  LinkReplyTimes links;
  links.Record(2, 400ms);
  links.Record(3, 1ms);
  EXPECT_EQ(links.GiveUpAfter(2), 600ms);
  EXPECT_EQ(links.GiveUpAfter(3), 150ms);
  EXPECT_EQ(links.GiveUpAfter(4), 150ms) << "a link never seen waits the floor";
}

TEST(LinkReplyTimes, WorkersRecordAndReadAtOnce) {
  LinkReplyTimes links;
  {
    // The jthreads join when this scope ends, so the lines after it run only after every worker
    // has finished.
    std::vector<std::jthread> workers;
    workers.reserve(8);
    for (int w = 0; w < 8; ++w) {
      workers.emplace_back([&links, w] {
        for (int i = 0; i < 200; ++i) {
          // Recorded times go up to 100 * 7 + 199 = 899 µs, all far below the floor, so every read
          // must still give at least the floor.
          links.Record(1, microseconds(100 * w + i));
          EXPECT_GE(links.GiveUpAfter(1), microseconds(kGiveUpFloor));
        }
      });
    }
  }
  // The 300 ms reply is the newest, so it counts: 300 * 1.5 = 450 ms.
  links.Record(1, 300ms);
  EXPECT_EQ(links.GiveUpAfter(1), 450ms);
}

}  // namespace
}  // namespace vantrel::platform

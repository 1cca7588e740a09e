// The reader that serves every waiting lookup: one read for many waiters, and a read that
// does not come back never holds a waiter past its deadline or its stop request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "platform/windows/shared_reads.h"

namespace vantrel::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A read that takes as long as the test holds it; the readers, like the real ones, are never
// destroyed (their threads never end), so the tests leave them behind on purpose.
struct HeldRead {
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  std::atomic<int> reads{0};

  std::optional<int> operator()() {
    std::unique_lock lock(mutex);
    released.wait(lock, [this] { return !held; });
    return ++reads;
  }
  void Hold(bool on) {
    {
      const std::lock_guard lock(mutex);
      held = on;
    }
    released.notify_all();
  }
};

TEST(SharedReads, WaitersOfOneMomentShareOneRead) {
  auto* read = new HeldRead;
  auto* reads = new SharedReads<int>([read] { return (*read)(); });
  const auto before = Clock::now();
  const auto first = reads->After(before, before + 5s, {});
  ASSERT_NE(first, nullptr);
  const auto second = reads->After(before, before + 5s, {});
  EXPECT_EQ(second, first);  // begun after `before` already: no new read
  EXPECT_EQ(read->reads, 1);
  const auto later = reads->After(first->started, Clock::now() + 5s, {});
  ASSERT_NE(later, nullptr);
  EXPECT_GT(later->started, first->started);
  EXPECT_EQ(later->value, 2);
}

TEST(SharedReads, AReadThatDoesNotComeBackEndsTheWaitAtItsDeadline) {
  auto* read = new HeldRead;
  read->Hold(true);
  auto* reads = new SharedReads<int>([read] { return (*read)(); });
  const auto asked = Clock::now();
  EXPECT_EQ(reads->After(asked, asked + 100ms, {}), nullptr);
  EXPECT_LT(Clock::now() - asked, 1s);
  read->Hold(false);
}

TEST(SharedReads, AStopEndsTheWaitAtOnce) {
  auto* read = new HeldRead;
  read->Hold(true);
  auto* reads = new SharedReads<int>([read] { return (*read)(); });
  std::stop_source stop;
  stop.request_stop();
  const auto asked = Clock::now();
  EXPECT_EQ(reads->After(asked, asked + 30s, stop.get_token()), nullptr);
  EXPECT_LT(Clock::now() - asked, 1s);
  read->Hold(false);
}

}  // namespace
}  // namespace vantrel::platform

// The worker lifecycle: event orders on a deterministic loop, Stop Search and unload.
#include <gtest/gtest.h>

#include "form_fixture.h"

namespace vantrel {
namespace {

using test::FormTest;

class LifecycleTest : public FormTest {
 protected:
  // The id text names a worker slot, "1" to "8"; slot n is ThreadRunning[n - 1]. The two trailing
  // arguments are zero in every call here.
  void Success(const std::string& id) { pThread_OnThreadCreateSuccess(form, id, 0, 0); }
  void Finish(const std::string& id) { pThread_OnThreadFinish(form, id, 0, 0); }
  // Counts only the completion lines, which are the only ones holding " Finished - ".
  int CompletionLines() const {
    int count = 0;
    for (const auto& line : LogLines()) {
      count += line.find(" Finished - ") != std::string::npos ? 1 : 0;
    }
    return count;
  }
};

// The buttons stay in their searching state until all eight slots have finished; only the eighth
// finish turns them back and writes the one completion line.
TEST_F(LifecycleTest, OneCompletionLineAfterTheEighthFinish) {
  for (int n = 1; n <= 8; ++n) {
    Success(std::to_string(n));
  }
  EXPECT_FALSE(form.buttons.startThreadEnabled);
  EXPECT_TRUE(form.buttons.endThreadEnabled);
  for (int n = 1; n <= 7; ++n) {
    Finish(std::to_string(n));
    EXPECT_FALSE(form.buttons.startThreadEnabled) << n;
  }
  EXPECT_EQ(CompletionLines(), 0);
  Finish("8");
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  EXPECT_FALSE(form.buttons.endThreadEnabled);
  // No unit answered, so the count is 0; the fixture's clock always shows 12:34:56.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"12:34:56 Finished - 0 Vantrel Units Found"});
}

// After each finish here every slot is clear again, so each finish writes its own completion line:
// two in all.
TEST_F(LifecycleTest, InterleavedStartsAndEndsGiveACompletionLineEachTimeAllSlotsClear) {
  Success("1");
  Finish("1");
  Success("2");
  Finish("2");
  EXPECT_EQ(CompletionLines(), 2);
}

// "9" names no slot, so ThreadRunning stays all zero, yet the buttons still switch to searching.
// "x" clears nothing, but since every slot is already 0 the search counts as finished.
TEST_F(LifecycleTest, UnknownTextsActOnNoSlotButStillSwitch) {
  Success("9");
  EXPECT_FALSE(form.buttons.startThreadEnabled);
  EXPECT_EQ(form.state.ThreadRunning, (std::array<std::int16_t, 8>{}));
  Finish("x");  // all slots already 0: idle again, another completion line
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  EXPECT_EQ(CompletionLines(), 1);
}

// A terminate switches the buttons back without clearing its slot (index 2 for "3") and writes no
// log line.
TEST_F(LifecycleTest, TerminateMakesTheButtonsIdleAndKeepsTheSlots) {
  Success("3");
  pThread_OnThreadTerminate(form, "3", 0, 0, 0);
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  EXPECT_FALSE(form.buttons.endThreadEnabled);
  EXPECT_EQ(form.state.ThreadRunning[2], 1);
  EXPECT_TRUE(LogLines().empty());
}

// Stop Search writes "Cancelled" even with no worker running.
TEST_F(LifecycleTest, StopSearchWithNothingRunningStillLogsTheCancellation) {
  EndThread_Click(form);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"12:34:56 Cancelled"});
}

TEST_F(LifecycleTest, StopDuringASearchEndsEveryWorkerAtOnce) {
  // With every lookup held for 30 s, only the stop can end the workers quickly; the check below
  // allows under 2 s.
  link.SetDeadDelay(std::chrono::seconds(30));  // every lookup waits "forever"
  StartSearch(form);
  loop.RunPending();
  EXPECT_TRUE(form.buttons.endThreadEnabled);
  const auto stopped = std::chrono::steady_clock::now();
  EndThread_Click(form);
  // Runs the event loop until no worker is alive, giving up after 5 s.
  ASSERT_TRUE(loop.RunUntil([&] { return !form.pThread->AnyAlive(); }, std::chrono::seconds(5)));
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(2));
  // Delivers the events the ended workers left queued, which switch the buttons back.
  loop.RunPending();
  EXPECT_TRUE(form.buttons.startThreadEnabled);
  const auto lines = LogLines();
  EXPECT_EQ(lines.back(), "12:34:56 Cancelled");
  EXPECT_EQ(CompletionLines(), 0);  // a cancelled search is not reported as finished
  // Terminated slots stay 1 until the next search sets them again.
  EXPECT_EQ(form.state.ThreadRunning, (std::array<std::int16_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
  // With no delay the next search runs to its end, sets the slots afresh and writes exactly one
  // completion line.
  link.SetDeadDelay(std::chrono::milliseconds(0));
  StartSearch(form);
  RunSearchToEnd();
  EXPECT_EQ(CompletionLines(), 1);
}

TEST_F(LifecycleTest, UnloadEndsRunningWorkersAndNoEventFollows) {
  link.SetDeadDelay(std::chrono::seconds(30));
  StartSearch(form);
  loop.RunPending();
  const auto before = LogLines();
  UnloadWorkers(form);  // returns once every worker has ended
  // Unloading releases the worker set as well as ending it.
  EXPECT_EQ(form.pThread, nullptr);
  loop.RunPending();
  // No event reaches the window after unload: the log is unchanged and the buttons stay in their
  // searching state.
  EXPECT_EQ(LogLines(), before);
  EXPECT_FALSE(form.buttons.startThreadEnabled);  // no terminate event reached the window
}

TEST_F(LifecycleTest, ClearDuringASearchKeepsEveryUnitCounted) {
  // Hosts 1, 4, ..., 253 answer: (253 - 1) / 3 + 1 = 85 units, all of which must still be counted
  // after Clear empties the boxes.
  for (int host = 1; host <= 254; host += 3) {
    link.Answer("192.168.0." + std::to_string(host), {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x01});
  }
  StartSearch(form);
  Clear_Click(form);
  RunSearchToEnd();
  EXPECT_EQ(LogLines().back(), "12:34:56 Finished - 85 Vantrel Units Found");
}

}  // namespace
}  // namespace vantrel

// The worker lifecycle: the eight slots, Start/Stop states, completion and cancellation lines.
#include "search/worker_lifecycle.h"

#include "search/main_form.h"

namespace vantrel {

namespace {

// Each of "1" to "8" is compared; a text that matches none acts on no slot.
void SetMatchingSlot(MainForm& form, const std::string& ThreadIDString, std::int16_t value) {
  // The eight texts differ, so at most one slot is set; "3" sets ThreadRunning[2].
  for (int n = 1; n <= kWorkerCount; ++n) {
    if (ThreadIDString == std::to_string(n)) {
      form.state.ThreadRunning[static_cast<std::size_t>(n - 1)] = value;
    }
  }
}

// Start is enabled exactly when Stop is not; the window's callback, if set, redraws the buttons.
void SetButtons(MainForm& form, bool searching) {
  form.buttons.startThreadEnabled = !searching;
  form.buttons.endThreadEnabled = searching;
  if (form.onButtonsChanged) {
    form.onButtonsChanged();
  }
}

}  // namespace

void pThread_OnThreadCreateFailure(MainForm& form) {
  form.board.AppendLogLine("Thread could not be Created");
}

void pThread_OnThreadCreateSuccess(MainForm& form, const std::string& ThreadIDString,
                                   std::int64_t /*ThreadHandle*/, std::int64_t /*ThreadID*/) {
  // Every successful create puts the buttons in the searching state and marks its slot 1.
  SetButtons(form, true);
  SetMatchingSlot(form, ThreadIDString, 1);
}

void pThread_OnThreadFinish(MainForm& form, const std::string& ThreadIDString,
                            std::int64_t /*ThreadHandle*/, std::int64_t /*ThreadID*/) {
  // The slot is cleared before AllSlotsClear runs, so only the last worker to finish restores the
  // buttons and logs the count line.
  SetMatchingSlot(form, ThreadIDString, 0);
  if (form.AllSlotsClear()) {
    SetButtons(form, false);
    form.board.AppendLogLine(form.services.timeText() + " Finished - " +
                             std::to_string(form.board.UnitCount()) + " Vantrel Units Found");
  }
}

void pThread_OnThreadPriorityChange(MainForm& /*form*/, const std::string& /*ThreadIDString*/,
                                    std::int64_t /*ThreadHandle*/, std::int64_t /*ThreadID*/,
                                    std::int32_t /*OldPriority*/, std::int32_t /*NewPriority*/) {}

void pThread_OnThreadTerminate(MainForm& form, const std::string& /*ThreadIDString*/,
                               std::int64_t /*ThreadHandle*/, std::int64_t /*ThreadID*/,
                               std::int32_t /*ExitCode*/) {
  // A terminate restores the buttons at once, whatever the worker or exit code.
  SetButtons(form, false);
}

void EndThread_Click(MainForm& form) {
  if (form.pThread) {
    // All eight are asked, whatever ThreadRunning says, each with a fresh zero value; the
    // Cancelled line is logged even without pThread.
    for (int n = 1; n <= kWorkerCount; ++n) {
      std::int32_t value = 0;
      form.pThread->ThreadTerminate(std::to_string(n), value);
    }
  }
  form.board.AppendLogLine(form.services.timeText() + " Cancelled");
}

void Clear_Click(MainForm& form) {
  form.board.Clear();
}

void UnloadWorkers(MainForm& form) {
  if (form.pThread) {
    for (int n = 1; n <= kWorkerCount; ++n) {
      // Only slots marked 1 are ended here; the reset then leaves pThread empty, so a second call
      // skips the loop.
      if (form.state.ThreadRunning[static_cast<std::size_t>(n - 1)] == 1) {
        std::int32_t value = 0;
        form.pThread->ThreadTerminate(std::to_string(n), value);
      }
    }
  }
  form.pThread.reset();
}

}  // namespace vantrel

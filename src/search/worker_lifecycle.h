// The worker lifecycle: the eight slots, Start/Stop states, completion and cancellation lines.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

struct MainForm;

void pThread_OnThreadCreateFailure(MainForm& form);
void pThread_OnThreadCreateSuccess(MainForm& form, const std::string& ThreadIDString,
                                   std::int64_t ThreadHandle, std::int64_t ThreadID);
void pThread_OnThreadFinish(MainForm& form, const std::string& ThreadIDString,
                            std::int64_t ThreadHandle, std::int64_t ThreadID);
void pThread_OnThreadPriorityChange(MainForm& form, const std::string& ThreadIDString,
                                    std::int64_t ThreadHandle, std::int64_t ThreadID,
                                    std::int32_t OldPriority, std::int32_t NewPriority);
void pThread_OnThreadTerminate(MainForm& form, const std::string& ThreadIDString,
                               std::int64_t ThreadHandle, std::int64_t ThreadID,
                               std::int32_t ExitCode);

// Stop Search: asks all eight workers to end and logs the cancellation.
void EndThread_Click(MainForm& form);

// Clear: empties both boxes, under the same rule as the workers' updates.
void Clear_Click(MainForm& form);

// The unload's worker step: ends the workers still marked running, then releases pThread.
void UnloadWorkers(MainForm& form);

}  // namespace vantrel

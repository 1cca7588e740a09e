// The thread component: runs a window's named procedure on a thread of its own and reports
// that thread's life as events on the window's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "workers/event_loop.h"
#include "workers/start_gate.h"

namespace vantrel {

// A public procedure of a window that a worker runs; the stop token is its stop request.
using WorkerProcedure = std::function<void(std::int16_t DummyArgument, std::stop_token stop)>;

// The window as the component sees it: its procedures, found by name (empty if unknown).
using ProcedureTable = std::function<WorkerProcedure(std::string_view name)>;

struct FormThreadEvents {
  std::function<void()> OnThreadCreateFailure;
  std::function<void(const std::string& ThreadIDString, std::int64_t ThreadHandle,
                     std::int64_t ThreadID)>
      OnThreadCreateSuccess;
  std::function<void(const std::string& ThreadIDString, std::int64_t ThreadHandle,
                     std::int64_t ThreadID)>
      OnThreadFinish;
  std::function<void(const std::string& ThreadIDString, std::int64_t ThreadHandle,
                     std::int64_t ThreadID, std::int32_t OldPriority, std::int32_t NewPriority)>
      OnThreadPriorityChange;
  std::function<void(const std::string& ThreadIDString, std::int64_t ThreadHandle,
                     std::int64_t ThreadID, std::int32_t ExitCode)>
      OnThreadTerminate;
};

// Every event runs through the poster, on the window's thread. A thread ended by
// ThreadTerminate raises OnThreadTerminate once it has really ended, and no
// OnThreadFinish: its procedure did not run to its end. Destroying the component is
// its release: no event arrives afterwards, and every thread it started is stopped
// and joined.
class FormThread {
 public:
  FormThread(EventPoster poster, FormThreadEvents events);
  ~FormThread();
  FormThread(const FormThread&) = delete;
  FormThread& operator=(const FormThread&) = delete;

  // Returns at once. A thread still winding down under the same text is ended first.
  void ThreadCreate(const std::string& ThreadIDString, const ProcedureTable& owner,
                    const std::string& procedureName, std::int16_t DummyArgument,
                    std::int32_t& handedBack);
  // Asks the thread started under the text to stop; succeeds also when none runs.
  void ThreadTerminate(const std::string& ThreadIDString, std::int32_t& value);

  // Threads created until ReleaseStarts wait before their procedures, so that every success
  // event of the batch is posted before any procedure can finish.
  void HoldStarts();
  void ReleaseStarts();

  // Whether any thread of the component has not yet ended.
  bool AnyAlive() const;
  // Whether a thread runs that nobody has asked to stop.
  bool AnyRunningUnstopped() const;
  // Waits for the threads that were asked to stop (they wake at once).
  void JoinStopped();

 private:
  struct Worker;

  void Post(std::function<void(const FormThreadEvents&)> raise);

  EventPoster poster_;
  std::shared_ptr<const FormThreadEvents> events_;  // reset on release, so late events drop
  std::map<std::string, std::unique_ptr<Worker>> workers_;
  std::int64_t nextThreadId_ = 1;
  std::shared_ptr<StartGate> heldStarts_;  // set while starts are held
};

}  // namespace vantrel

// The window's thread for the thread component's events: each task posted to the window.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "workers/event_loop.h"

namespace vantrel::win32 {

// The private message that carries one task; the window procedure hands it to Run.
inline constexpr UINT kRunTaskMessage = WM_APP + 1;

// Tasks run in the order they were posted, inside the window's procedure, on its thread.
class WindowTasks {
 public:
  // Callable from any thread, never blocks; a task posted with no window, or that the
  // window's queue refuses, is dropped.
  void Post(std::function<void()> task) const;
  EventPoster Poster();

  // The window that runs the tasks; set once it exists, before the first post.
  void Attach(HWND hwnd);
  // Runs the task of a kRunTaskMessage.
  static void Run(LPARAM lParam);
  // Frees the tasks still waiting in the window's queue without running them: call it on the
  // window's thread once nothing posts any more, before the window is destroyed.
  void Discard();

 private:
  std::atomic<HWND> hwnd_{nullptr};
};

}  // namespace vantrel::win32

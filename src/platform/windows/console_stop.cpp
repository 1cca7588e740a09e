// The console's stop request on Windows: Ctrl-C or Ctrl-Break, through a console control
// handler, which the system runs on a thread of its own.
#include "platform/console_stop.h"

#include <windows.h>

#include <mutex>
#include <utility>

namespace vantrel::platform {
namespace {

// Console control handlers are process-wide, and so is the one watch they report to.
std::mutex watchMutex;
std::function<void()>* activeStop = nullptr;

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;  // closing the console or logging off ends the process as usual
  }
  const std::lock_guard lock(watchMutex);
  if (activeStop != nullptr) {
    (*activeStop)();
    activeStop = nullptr;  // once: a second Ctrl-C during the stop changes nothing
  }
  return TRUE;
}

}  // namespace

struct ConsoleStopWatch::Watch {
  std::function<void()> onStop;
};

ConsoleStopWatch::ConsoleStopWatch(std::function<void()> onStop)
    : watch_(std::make_unique<Watch>(Watch{std::move(onStop)})) {
  {
    const std::lock_guard lock(watchMutex);
    activeStop = &watch_->onStop;
  }
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

ConsoleStopWatch::~ConsoleStopWatch() {
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  // Under the lock: a handler already running finishes its call before the watch goes.
  const std::lock_guard lock(watchMutex);
  activeStop = nullptr;
}

}  // namespace vantrel::platform

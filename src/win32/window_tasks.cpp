// The window's thread for the thread component's events: each task posted to the window.
#include "win32/window_tasks.h"

#include <memory>
#include <utility>

#include "platform/from_address.h"

namespace vantrel::win32 {

namespace {

using Task = std::function<void()>;

// The task a message carries, now owned by the caller.
std::unique_ptr<Task> TakeTask(LPARAM lParam) {
  return std::unique_ptr<Task>(platform::FromAddress<Task>(lParam));
}

}  // namespace

void WindowTasks::Post(std::function<void()> task) const {
  const HWND hwnd = hwnd_.load();
  if (hwnd == nullptr) {
    return;
  }
  auto carried = std::make_unique<Task>(std::move(task));
  if (PostMessageA(hwnd, kRunTaskMessage, 0, reinterpret_cast<LPARAM>(carried.get()))) {
    static_cast<void>(carried.release());  // the message owns it now
  }
}

EventPoster WindowTasks::Poster() {
  return [this](std::function<void()> task) { Post(std::move(task)); };
}

void WindowTasks::Attach(HWND hwnd) {
  hwnd_.store(hwnd);
}

void WindowTasks::Run(LPARAM lParam) {
  const std::unique_ptr<Task> task = TakeTask(lParam);
  if (task && *task) {
    (*task)();
  }
}

void WindowTasks::Discard() {
  const HWND hwnd = hwnd_.exchange(nullptr);
  if (hwnd == nullptr) {
    return;
  }
  MSG message;
  while (PeekMessageA(&message, hwnd, kRunTaskMessage, kRunTaskMessage, PM_REMOVE)) {
    TakeTask(message.lParam).reset();
  }
}

}  // namespace vantrel::win32

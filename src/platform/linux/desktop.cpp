// Headless message boxes on stderr, the replaceable box handler, and the time text.
#include "platform/desktop.h"

#include <ctime>
#include <iostream>
#include <mutex>

namespace vantrel::platform {
namespace {

void PrintBox(const std::string& text, int /*style*/, const std::string& title) {
  std::cerr << (title.empty() ? std::string(kAppTitle) : title) << ": " << text << '\n';
}

// The handler is process-wide: the window installs it once, tests swap it in and out.
std::mutex handlerMutex;
MessageBoxHandler boxHandler = PrintBox;

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
  const std::lock_guard lock(handlerMutex);
  boxHandler = handler ? std::move(handler) : MessageBoxHandler(PrintBox);
}

void MsgBox(const std::string& text, int style, const std::string& title) {
  MessageBoxHandler handler;
  {
    const std::lock_guard lock(handlerMutex);
    handler = boxHandler;
  }
  // Called outside the lock: a modal box waits for the user, and may itself show boxes.
  handler(text, style, title);
}

std::string TimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return {};
  }
  char text[64] = {};
  const std::size_t length = std::strftime(text, sizeof text, "%X", &local);
  return std::string(text, length);
}

}  // namespace vantrel::platform

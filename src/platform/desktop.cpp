// The replaceable message box handler, and boxes printed as lines on stderr.
#include "platform/desktop.h"

#include <iostream>
#include <mutex>

namespace vantrel::platform {
namespace {

// The handler is process-wide: the window installs it once, tests swap it in and out.
std::mutex handlerMutex;
MessageBoxHandler boxHandler = SystemMessageBox;

}  // namespace

void PrintMessageBox(const std::string& text, int /*style*/, const std::string& title) {
  std::cerr << (title.empty() ? std::string(kAppTitle) : title) << ": " << text << '\n';
}

void SetMessageBoxHandler(MessageBoxHandler handler) {
  const std::lock_guard lock(handlerMutex);
  boxHandler = handler ? std::move(handler) : MessageBoxHandler(SystemMessageBox);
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

}  // namespace vantrel::platform

// Message boxes of a program without a console, and the time text, from the system.
#include "platform/desktop.h"

#include <windows.h>

#include <string>

namespace vantrel::platform {

// A console program (or one whose stderr goes to a file or pipe) prints its boxes there;
// one that has nowhere to print shows MessageBoxA, modal, with one OK button.
void SystemMessageBox(const std::string& text, int style, const std::string& title) {
  const HANDLE stderrHandle = GetStdHandle(STD_ERROR_HANDLE);
  if (stderrHandle != nullptr && stderrHandle != INVALID_HANDLE_VALUE) {
    PrintMessageBox(text, style, title);
    return;
  }
  MessageBoxA(nullptr, text.c_str(), title.empty() ? kAppTitle : title.c_str(),
              MB_OK | static_cast<UINT>(style));
}

// The user's own long time format, from the regional settings rather than the C locale.
std::string TimeText() {
  char text[128] = {};
  const int length =
      GetTimeFormatA(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, static_cast<int>(sizeof text));
  return length > 0 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace vantrel::platform

// The window program's message boxes: MessageBoxA, modal to the window the user works in.
#include "win32/message_boxes.h"

#include <windows.h>

#include <string>

#include "platform/desktop.h"

namespace vantrel::win32 {

void InstallMessageBoxes() {
  platform::SetMessageBoxHandler([](const std::string& text, int style, const std::string& title) {
    // The styles are Win32's own values: 16 error, 48 warning, 64 information, one OK button.
    // Owned by the thread's active window, which stays disabled until the box is dismissed.
    MessageBoxA(GetActiveWindow(), text.c_str(),
                title.empty() ? platform::kAppTitle : title.c_str(),
                MB_OK | static_cast<UINT>(style));
  });
}

}  // namespace vantrel::win32

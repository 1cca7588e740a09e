// The window program's message loop.
#pragma once

#include <windows.h>

namespace vantrel::win32 {

// Hands one message of the thread to its window. Keyboard input goes through the dialog
// manager first: Tab and the arrow keys move the focus, and Alt with an access key presses
// its button.
void DispatchThreadMessage(MSG& message);

// Dispatches the thread's messages until WM_QUIT and returns its exit code.
int RunMessageLoop();

}  // namespace vantrel::win32

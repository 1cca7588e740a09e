// The window program's message loop.
#pragma once

namespace vantrel::win32 {

// Dispatches the thread's messages until WM_QUIT and returns its exit code. Keyboard input
// of every window goes through the dialog manager first: Tab and the arrow keys move the
// focus, and Alt with an access key presses its button.
int RunMessageLoop();

}  // namespace vantrel::win32

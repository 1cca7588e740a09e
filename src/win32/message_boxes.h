// The window program's message boxes: MessageBoxA, modal to the window the user works in.
#pragma once

namespace vantrel::win32 {

// Every platform::MsgBox of the process from now on shows MessageBoxA with its style.
void InstallMessageBoxes();

}  // namespace vantrel::win32

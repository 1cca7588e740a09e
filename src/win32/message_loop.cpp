// The window program's message loop.
#include "win32/message_loop.h"

namespace vantrel::win32 {

void DispatchThreadMessage(MSG& message) {
  const HWND window = GetAncestor(message.hwnd, GA_ROOT);
  if (window == nullptr || !IsDialogMessageA(window, &message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

int RunMessageLoop() {
  MSG message;
  BOOL got = 0;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    DispatchThreadMessage(message);
  }
  // -1: the loop itself failed.
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace vantrel::win32

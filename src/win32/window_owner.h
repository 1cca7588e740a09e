// The object behind a window of the program, passed to CreateWindowExA as its last argument.
#pragma once

#include <windows.h>

#include "platform/from_address.h"

namespace vantrel::win32 {

// For a window procedure: the object that created hwnd, kept in GWLP_USERDATA from the
// window's first message on; null before it and after WM_NCDESTROY.
template <typename Window>
Window* WindowOwner(HWND hwnd, UINT uMsg, LPARAM lParam) {
  if (uMsg == WM_NCCREATE) {
    const auto* create = platform::FromAddress<const CREATESTRUCTA>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = platform::FromAddress<Window>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (uMsg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  }
  return owner;
}

}  // namespace vantrel::win32

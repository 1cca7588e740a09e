// What the Win32 window tests share: the window's messages run until something holds, and
// controls read back as the user sees them.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <richedit.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "win32/box_text.h"
#include "win32/control_set.h"
#include "win32/message_loop.h"

namespace vantrel::win32 {

// Found by argument-dependent lookup, so they live beside Place.
inline bool operator==(const Place& a, const Place& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

inline void PrintTo(const Place& place, std::ostream* out) {
  *out << "{" << place.left << ", " << place.top << ", " << place.width << ", " << place.height
       << "}";
}

}  // namespace vantrel::win32

namespace vantrel::test {

using namespace std::chrono_literals;

// Runs the thread's messages as the program's loop does (WM_QUIT aside) until done() holds or
// the timeout passes; true if it held. An upper bound only: it returns as soon as done() holds.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_QUIT) {
        win32::DispatchThreadMessage(message);
      }
    }
    if (done()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Runs the messages waiting now.
inline void PumpPending() {
  PumpUntil([] { return true; }, 0ms);
}

inline std::string Text(HWND hwnd) {
  return win32::WindowText(hwnd);
}

inline bool Enabled(HWND hwnd) {
  return IsWindowEnabled(hwnd) != FALSE;
}

inline bool Checked(HWND button) {
  return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A mouse click on a button: pressed and released on it, taking the focus.
inline void Click(HWND button) {
  SendMessageA(button, BM_CLICK, 0, 0);
  PumpPending();
}

// Types text into a box emptied first, one character at a time as the keyboard does, so the
// box's character limit applies.
inline void Type(HWND box, const std::string& text) {
  SetWindowTextA(box, "");
  for (const char c : text) {
    SendMessageA(box, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  }
}

// A key as the keyboard sends it to the focused control, through the program's loop.
inline void PressKey(HWND focus, UINT key) {
  SetFocus(focus);
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
  PumpPending();
}

// Alt with a letter, as the keyboard sends it to the focused control.
inline void PressAltKey(HWND focus, char letter) {
  constexpr LPARAM kAltDown = 1 << 29;
  SetFocus(focus);
  PostMessageA(focus, WM_SYSCHAR, static_cast<WPARAM>(letter), kAltDown | 1);
  PumpPending();
}

// The lines of a text whose lines end in CR LF.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(text.substr(from, end - from));
  }
  return lines;
}

// A control's place in its parent's client area, in pixels at 96 DPI.
inline win32::Place PlaceOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  const auto unscaled = [dpi = static_cast<int>(GetDpiForWindow(control))](LONG pixels) {
    return MulDiv(pixels, static_cast<int>(win32::kDesignDpi), dpi);
  };
  return {unscaled(rect.left), unscaled(rect.top), unscaled(rect.right - rect.left),
          unscaled(rect.bottom - rect.top)};
}

// The client area's size in pixels at 96 DPI.
inline SIZE ClientSizeOf(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  return {MulDiv(rect.right, static_cast<int>(win32::kDesignDpi), dpi),
          MulDiv(rect.bottom, static_cast<int>(win32::kDesignDpi), dpi)};
}

// The font a control draws with; its height in pixels at 96 DPI.
struct ShownFont {
  std::string face;
  int pixels;
  bool bold;
};

inline std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

inline ShownFont FontOf(HWND control) {
  if (ClassOf(control) == RICHEDIT_CLASSA) {
    // A rich edit keeps its font as its default character format, sized in twips.
    constexpr int kTwipsPerInch = 1440;
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    SendMessageA(control, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return {format.szFaceName,
            MulDiv(format.yHeight, static_cast<int>(win32::kDesignDpi), kTwipsPerInch),
            (format.dwEffects & CFE_BOLD) != 0};
  }
  LOGFONTA font{};
  const auto handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  GetObjectA(handle, sizeof font, &font);
  const int dpi = static_cast<int>(GetDpiForWindow(control));
  return {font.lfFaceName, MulDiv(-font.lfHeight, static_cast<int>(win32::kDesignDpi), dpi),
          font.lfWeight >= FW_BOLD};
}

inline bool HasStyle(HWND hwnd, LONG_PTR style) {
  return (GetWindowLongPtrA(hwnd, GWL_STYLE) & style) == style;
}

// The controls that Tab visits from first on, in order, until it comes back to first.
inline std::vector<HWND> TabOrder(HWND window, HWND first) {
  std::vector<HWND> order{first};
  for (HWND next = GetNextDlgTabItem(window, first, FALSE); next != first && order.size() < 30;
       next = GetNextDlgTabItem(window, next, FALSE)) {
    order.push_back(next);
  }
  return order;
}

}  // namespace vantrel::test

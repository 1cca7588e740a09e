// The program's own window-message layer: window handles, procedures, properties and messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/from_address.h"

namespace vantrel::platform {

// Handles and message values are as wide as an address, so a pointer fits in an LPARAM.
using HWND = std::uintptr_t;
using HANDLE = std::uintptr_t;
using UINT = std::uint32_t;
using UINT_PTR = std::uintptr_t;
using LONG = std::int32_t;
using LONG_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWLP_WNDPROC = -4;

// Messages, notification codes and flags, with their Win32 values.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT EM_SETEVENTMASK = 0x0445;
inline constexpr UINT EM_AUTOURLDETECT = 0x045B;
inline constexpr UINT EN_LINK = 0x070B;
inline constexpr LPARAM ENM_LINK = 0x04000000;
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr int SW_SHOWNORMAL = 1;

// Notification records in the Win32 field order. On a 32-bit build every field is 32 bits
// (NMHDR 12 bytes, ENLINK 32); on 64 bits the handle-sized fields widen, as in Win64.
struct NMHDR {
  HWND hwndFrom;    // the control that sends
  UINT_PTR idFrom;  // that control's identifier
  UINT code;        // notification code
};

struct CHARRANGE {
  LONG cpMin;  // first character, counted from 0
  LONG cpMax;  // just after the last character
};

struct ENLINK {
  NMHDR nmhdr;
  UINT msg;  // the mouse message that happened on the link
  WPARAM wParam;
  LPARAM lParam;
  CHARRANGE chrg;
};

// Every call below belongs to the windows' own thread (the GUI thread); the table is
// guarded all the same, and no lock is held while a procedure runs.

// A new window with its own procedure; 0 when proc is null. Handles are never reused.
HWND CreateWindowHandle(WNDPROC proc);
// Forgets the window with its properties; later calls see an unknown window.
void DestroyWindowHandle(HWND hwnd);

// Only GWL_WNDPROC: installs newProc and returns the previous procedure. Null (changing
// nothing) for an unknown window, another index or a null newProc. Typed as a procedure,
// not a LONG, because a 32-bit LONG cannot hold an address on 64 bits.
WNDPROC SetWindowLongA(HWND hwnd, int nIndex, WNDPROC newProc);
// SetWindowLongA as 64-bit Windows has it: the procedure travels as a LONG_PTR, so the code
// that subclasses a window is the same over this layer and over user32.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int nIndex, LONG_PTR dwNewLong);
// Runs proc for the message; 0 when proc is null.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Runs the window's current procedure synchronously; 0 for an unknown window.
LRESULT SendMessageA(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Named properties of a window; false / 0 for an unknown window or an absent name.
bool SetPropA(HWND hwnd, const char* lpString, HANDLE hData);
HANDLE GetPropA(HWND hwnd, const char* lpString);
// Removes the property and returns its value, 0 when there was none.
HANDLE RemovePropA(HWND hwnd, const char* lpString);

// Copies length bytes; the two blocks may overlap.
void RtlMoveMemory(void* Destination, const void* Source, std::size_t Length);

}  // namespace vantrel::platform

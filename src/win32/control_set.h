// The child controls of one window, placed in 96-DPI pixels and scaled to the window's DPI.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "win32/ui_fonts.h"

namespace vantrel::win32 {

// The DPI at which positions, sizes and the client area are given.
inline constexpr UINT kDesignDpi = 96;

// A length in pixels at 96 DPI, on a screen of dpi.
int Scaled(int pixels, UINT dpi);

// Left, top, width and height in pixels at 96 DPI.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

struct ControlDef {
  const char* className;
  const char* caption;
  DWORD style;  // besides WS_CHILD and WS_VISIBLE
  DWORD exStyle;
  int id;
  Place place;  // in the parent's client area
  std::optional<FontChoice> font;
};

// Controls are created in the order of Add, which is also their keyboard focus order.
class ControlSet {
 public:
  ControlSet(HWND parent, UINT dpi);
  // Deletes the fonts; the controls are destroyed with their parent.
  ~ControlSet();
  ControlSet(const ControlSet&) = delete;
  ControlSet& operator=(const ControlSet&) = delete;

  HWND Add(const ControlDef& def);
  // WM_DPICHANGED: the window takes the size and place the system suggests, and every control
  // its place and font for the new DPI.
  void FollowDpiChange(WPARAM wParam, LPARAM lParam);
  // WM_ACTIVATE, as a dialog handles it: the control that had the keyboard focus when the window
  // was left gets it back when the window is activated again; at first, the first tab stop.
  void KeepFocus(WPARAM wParam);

 private:
  struct Control {
    HWND hwnd;
    Place place;
    std::optional<FontChoice> font;
  };

  void Layout(UINT dpi);
  HFONT Font(const FontChoice& choice);
  void Apply(const Control& control);

  HWND parent_;
  UINT dpi_;
  HWND lastFocus_ = nullptr;
  std::vector<Control> controls_;
  std::map<FontChoice, HFONT> fonts_;  // made for dpi_
};

// The kinds of control that both windows use. A push button is neither a default nor a
// cancel button; a label shows "&" as it is.
HWND AddPushButton(ControlSet& set, const char* caption, int id, Place place, FontChoice font);
HWND AddGroupBox(ControlSet& set, const char* caption, int id, Place place, FontChoice font);
HWND AddLabel(ControlSet& set, const char* caption, int id, Place place, FontChoice font,
              DWORD style = 0);

// The size of a window whose client area is width x height at 96 DPI, on a screen of dpi.
SIZE WindowSizeFor(int width, int height, DWORD style, UINT dpi);

}  // namespace vantrel::win32

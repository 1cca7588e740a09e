// The child controls of one window, placed in 96-DPI pixels and scaled to the window's DPI.
#include "win32/control_set.h"

#include <utility>

#include "platform/from_address.h"
#include "win32/handles.h"

namespace vantrel::win32 {

// Rounds to the nearest pixel through MulDiv: a 17 px bar at 120 DPI gives 17 × 120 / 96 = 21.25,
// so 21.
int Scaled(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

ControlSet::ControlSet(HWND parent, UINT dpi) : parent_(parent), dpi_(dpi) {}

ControlSet::~ControlSet() {
  for (const auto& [choice, font] : fonts_) {
    DeleteObject(font);
  }
}

// The control is created with no size and only gets its scaled place and font from Apply; the
// record kept in controls_ lets Layout place it again after a DPI change.
HWND ControlSet::Add(const ControlDef& def) {
  const HWND hwnd = CreateWindowExA(def.exStyle, def.className, def.caption,
                                    WS_CHILD | WS_VISIBLE | def.style, 0, 0, 0, 0, parent_,
                                    HandleFrom<HMENU>(def.id), GetModuleHandleA(nullptr), nullptr);
  controls_.push_back({hwnd, def.place, def.font});
  Apply(controls_.back());
  return hwnd;
}

// The high word of wParam is the new DPI and lParam points to the suggested window rectangle; the
// controls are laid out before the window is resized.
void ControlSet::FollowDpiChange(WPARAM wParam, LPARAM lParam) {
  const RECT* suggested = platform::FromAddress<const RECT>(lParam);
  Layout(HIWORD(wParam));
  SetWindowPos(parent_, nullptr, suggested->left, suggested->top,
               suggested->right - suggested->left, suggested->bottom - suggested->top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// On deactivation, the focused control is remembered only if it belongs to this window. On
// activation, it gets the focus back if it still exists and is enabled, or else the first tab stop
// gets it.
void ControlSet::KeepFocus(WPARAM wParam) {
  constexpr WORD kMinimized = 1;  // wParam's high word while the window is minimized
  if (HIWORD(wParam) == kMinimized) {
    return;
  }
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(parent_, focus)) {
      lastFocus_ = focus;
    }
    return;
  }
  const bool usable = lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_);
  const HWND focus = usable ? lastFocus_ : GetNextDlgTabItem(parent_, nullptr, FALSE);
  if (focus != nullptr) {
    SetFocus(focus);
  }
}

void ControlSet::Layout(UINT dpi) {
  // The fonts are moved out so that Font creates new ones for the new DPI, while the old ones stay
  // alive until every control has switched.
  const std::map<FontChoice, HFONT> old = std::move(fonts_);
  fonts_.clear();
  dpi_ = dpi;
  for (const Control& control : controls_) {
    Apply(control);
  }
  // Only now that no control uses them any more.
  for (const auto& [choice, font] : old) {
    DeleteObject(font);
  }
}

// Each font choice is created once per DPI and shared by every control that names it.
HFONT ControlSet::Font(const FontChoice& choice) {
  auto found = fonts_.find(choice);
  if (found == fonts_.end()) {
    found = fonts_.emplace(choice, CreateUiFont(choice, dpi_)).first;
  }
  return found->second;
}

void ControlSet::Apply(const Control& control) {
  MoveWindow(control.hwnd, Scaled(control.place.left, dpi_), Scaled(control.place.top, dpi_),
             Scaled(control.place.width, dpi_), Scaled(control.place.height, dpi_), TRUE);
  if (control.font) {
    SendMessageA(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(*control.font)), TRUE);
  }
}

HWND AddPushButton(ControlSet& set, const char* caption, int id, Place place, FontChoice font) {
  return set.Add({"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, id, place, font});
}

HWND AddGroupBox(ControlSet& set, const char* caption, int id, Place place, FontChoice font) {
  return set.Add({"BUTTON", caption, BS_GROUPBOX, 0, id, place, font});
}

HWND AddLabel(ControlSet& set, const char* caption, int id, Place place, FontChoice font,
              DWORD style) {
  return set.Add({"STATIC", caption, SS_LEFT | SS_NOPREFIX | style, 0, id, place, font});
}

// For example, a 336 × 434 client area at 144 DPI becomes 504 × 651 before the frame and caption
// for that DPI are added.
SIZE WindowSizeFor(int width, int height, DWORD style, UINT dpi) {
  RECT rect{0, 0, Scaled(width, dpi), Scaled(height, dpi)};
  AdjustWindowRectExForDpi(&rect, style, FALSE, 0, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace vantrel::win32

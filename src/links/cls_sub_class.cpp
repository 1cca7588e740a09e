// clsSubClass: installs SubclassWindowProc on a window, raises WMArrival, restores the window.
#include "links/cls_sub_class.h"

#include "links/message_types.h"
#include "links/mod_call_back.h"

namespace vantrel {

std::shared_ptr<clsSubClass> clsSubClass::Create() {
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<clsSubClass>(new clsSubClass());
}

clsSubClass::~clsSubClass() {
  Unsubclass();
}

LRESULT clsSubClass::callWindProc(HWND mhWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) const {
  return platform::CallWindowProcA(OldWndProc, mhWnd, uMsg, wParam, lParam);
}

bool clsSubClass::Enable(const HWND& hwnd) {
  if (OldWndProc != nullptr) {
    return true;
  }
  SubclassedHwnd = hwnd;
  OldWndProc = platform::SetWindowLongA(hwnd, platform::GWL_WNDPROC, SubclassWindowProc);
  if (OldWndProc == nullptr) {
    return false;
  }
  platform::SetPropA(hwnd, kObjPtrProperty, reinterpret_cast<platform::HANDLE>(this));
  return true;
}

void clsSubClass::Unsubclass() {
  if (OldWndProc == nullptr) {
    return;
  }
  platform::SetWindowLongA(SubclassedHwnd, platform::GWL_WNDPROC, OldWndProc);
  OldWndProc = nullptr;
  // Leave no address of a soon-gone object behind, unless another object has since put its own.
  if (platform::GetPropA(SubclassedHwnd, kObjPtrProperty) ==
      reinterpret_cast<platform::HANDLE>(this)) {
    platform::RemovePropA(SubclassedHwnd, kObjPtrProperty);
  }
}

LRESULT clsSubClass::HandleWindowMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lRetVal = kNoResult;
  if (WMArrival) {
    WMArrival(hwnd, uMsg, wParam, lParam, lRetVal);
  }
  if (lRetVal == kNoResult) {
    lRetVal = platform::CallWindowProcA(OldWndProc, hwnd, uMsg, wParam, lParam);
  }
  return lRetVal;
}

}  // namespace vantrel

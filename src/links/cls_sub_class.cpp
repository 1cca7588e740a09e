// clsSubClass: installs SubclassWindowProc on a window, raises WMArrival, restores the window.
#include "links/cls_sub_class.h"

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
  return CallWindowProcA(OldWndProc, mhWnd, uMsg, wParam, lParam);
}

bool clsSubClass::Enable(const HWND& hwnd) {
  if (OldWndProc != nullptr) {
    return true;
  }
  SubclassedHwnd = hwnd;
  // The pointer-wide call: a procedure's address does not fit SetWindowLongA's LONG on 64 bits.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the previous procedure comes back as a LONG_PTR
  OldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWindowProc)));
  if (OldWndProc == nullptr) {
    return false;
  }
  SetPropA(hwnd, kObjPtrProperty, reinterpret_cast<HANDLE>(this));
  return true;
}

void clsSubClass::Unsubclass() {
  if (OldWndProc == nullptr) {
    return;
  }
  SetWindowLongPtrA(SubclassedHwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldWndProc));
  OldWndProc = nullptr;
  // Leave no address of a soon-gone object behind, unless another object has since put its own.
  if (GetPropA(SubclassedHwnd, kObjPtrProperty) == reinterpret_cast<HANDLE>(this)) {
    RemovePropA(SubclassedHwnd, kObjPtrProperty);
  }
}

LRESULT clsSubClass::HandleWindowMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lRetVal = kNoResult;
  if (WMArrival) {
    WMArrival(hwnd, uMsg, wParam, lParam, lRetVal);
  }
  if (lRetVal == kNoResult) {
    lRetVal = CallWindowProcA(OldWndProc, hwnd, uMsg, wParam, lParam);
  }
  return lRetVal;
}

}  // namespace vantrel

// modCallBack: finds the clsSubClass object of a window and lets it handle the message.
#include "links/mod_call_back.h"

#include <type_traits>

#include "links/cls_sub_class.h"

namespace vantrel {

// Installed as the window's procedure, so it must be exactly one (64-bit Windows has a single
// calling convention, so no CALLBACK is needed there).
static_assert(std::is_same_v<decltype(&SubclassWindowProc), WNDPROC>);

LRESULT SubclassWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const HANDLE p = GetPropA(hwnd, kObjPtrProperty);
  if (p == HANDLE{}) {
    return 0;
  }
  // Held for the whole dispatch, so a handler that drops the owner's reference is safe.
  const std::shared_ptr<clsSubClass> object = ObjectFromPointer(p);
  if (!object) {
    return 0;
  }
  return object->HandleWindowMessage(hwnd, uMsg, wParam, lParam);
}

std::shared_ptr<clsSubClass> ObjectFromPointer(HANDLE address) {
  return platform::FromAddress<clsSubClass>(address)->weak_from_this().lock();
}

}  // namespace vantrel

// modCallBack: finds the clsSubClass object of a window and lets it handle the message.
#include "links/mod_call_back.h"

#include "links/cls_sub_class.h"

namespace vantrel {

platform::LRESULT SubclassWindowProc(platform::HWND hwnd, platform::UINT uMsg,
                                     platform::WPARAM wParam, platform::LPARAM lParam) {
  const platform::HANDLE p = platform::GetPropA(hwnd, kObjPtrProperty);
  if (p == 0) {
    return 0;
  }
  // Held for the whole dispatch, so a handler that drops the owner's reference is safe.
  const std::shared_ptr<clsSubClass> object = ObjectFromPointer(p);
  if (!object) {
    return 0;
  }
  return object->HandleWindowMessage(hwnd, uMsg, wParam, lParam);
}

std::shared_ptr<clsSubClass> ObjectFromPointer(platform::HANDLE address) {
  return platform::FromAddress<clsSubClass>(address)->weak_from_this().lock();
}

}  // namespace vantrel

// The window calls and records that the shared window code uses, under their Win32 names in
// the program's namespace: on Linux they are the program's own message layer.
#pragma once

#include "platform/from_address.h"
#include "platform/window_messages.h"

namespace vantrel {

using platform::CHARRANGE;
using platform::ENLINK;
using platform::HANDLE;
using platform::HWND;
using platform::LONG;
using platform::LONG_PTR;
using platform::LPARAM;
using platform::LRESULT;
using platform::NMHDR;
using platform::UINT;
using platform::WNDPROC;
using platform::WPARAM;

using platform::EM_AUTOURLDETECT;
using platform::EM_SETEVENTMASK;
using platform::EN_LINK;
using platform::ENM_LINK;
using platform::GWLP_WNDPROC;
using platform::SW_SHOWNORMAL;
using platform::WM_LBUTTONUP;
using platform::WM_NOTIFY;

using platform::CallWindowProcA;
using platform::GetPropA;
using platform::RemovePropA;
using platform::RtlMoveMemory;
using platform::SendMessageA;
using platform::SetPropA;
using platform::SetWindowLongPtrA;

}  // namespace vantrel

// modCallBack: the window procedure of every subclassed window, and the way back to its object.
#pragma once

#include <memory>

#include "platform/window_api.h"

namespace vantrel {

class clsSubClass;

// Hands each message to the object named by the window's "objptr" property; a window
// without one answers 0 and gets no further processing.
LRESULT SubclassWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// One more owner of the object at address; empty when that object is already being destroyed.
std::shared_ptr<clsSubClass> ObjectFromPointer(HANDLE address);

}  // namespace vantrel

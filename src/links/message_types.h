// The message layer's types under their short names, for the window code that handles messages.
#pragma once

#include "platform/window_messages.h"

namespace vantrel {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

}  // namespace vantrel

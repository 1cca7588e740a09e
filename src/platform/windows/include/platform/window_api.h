// The window calls and records that the shared window code uses, under their Win32 names: on
// Windows they are user32's and the rich-edit control's own, from the SDK headers.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <richedit.h>

#include "platform/from_address.h"

// ShellExecuteA behind the web-address check, declared apart from the Win32 names that the
// Windows headers make macros, so that code over the real window calls can use it too.
#pragma once

#include <cstdint>

namespace vantrel::platform {

// Windows gives an instance value; above 32 means success, 32 or below an error number.
using HINSTANCE = std::intptr_t;

// Opens lpFile with the browser when lpOperation is "open" in any case (or null, the default
// verb) and lpFile is an http:// or https:// address of printable ASCII without blanks;
// anything else is refused with SE_ERR_ACCESSDENIED. hwnd, lpParameters, lpDirectory and
// nShowCmd do not apply to a browser link and are ignored.
HINSTANCE ShellExecuteA(std::uintptr_t hwnd, const char* lpOperation, const char* lpFile,
                        const char* lpParameters, const char* lpDirectory, int nShowCmd);

}  // namespace vantrel::platform

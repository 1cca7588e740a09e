// The shell's "OPEN" verb for a clicked link, under its Windows name, with a replaceable opener.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/link_opener.h"
#include "platform/window_messages.h"

namespace vantrel::platform {

// Windows gives an instance value; above 32 means success, 32 or below an error number.
using HINSTANCE = std::intptr_t;

inline constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;  // not a link we may open
inline constexpr HINSTANCE SE_ERR_NOASSOC = 31;      // no browser took it
inline constexpr HINSTANCE kShellExecuteOk = 42;     // any value above 32

// True for "http://" or "https://" (in any case) with something after it.
bool IsWebAddress(std::string_view text);

// The window may install the desktop's browser; tests capture the address; null leaves none,
// so that nothing opens.
void SetLinkOpener(LinkOpener opener);

// Opens lpFile with the browser when lpOperation is "open" in any case (or null, the default
// verb) and lpFile is an http:// or https:// address of printable ASCII without blanks;
// anything else is refused with SE_ERR_ACCESSDENIED. hwnd, lpParameters, lpDirectory and
// nShowCmd do not apply to a browser link and are ignored.
HINSTANCE ShellExecuteA(HWND hwnd, const char* lpOperation, const char* lpFile,
                        const char* lpParameters, const char* lpDirectory, int nShowCmd);

}  // namespace vantrel::platform

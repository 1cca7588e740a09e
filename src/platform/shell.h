// The shell's "OPEN" verb for a clicked link, under its Windows name, with a replaceable opener.
#pragma once

#include <string_view>

#include "platform/link_opener.h"
#include "platform/shell_execute.h"
#include "platform/window_messages.h"

namespace vantrel::platform {

inline constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;  // not a link we may open
inline constexpr HINSTANCE SE_ERR_NOASSOC = 31;      // no browser took it
inline constexpr HINSTANCE kShellExecuteOk = 42;     // any value above 32

// True for "http://" or "https://" (in any case) with something after it.
bool IsWebAddress(std::string_view text);

}  // namespace vantrel::platform

// shell32's ShellExecuteA as the opener behind our ShellExecuteA's web-address check.
#include "platform/link_opener.h"

// shellapi.h builds on the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdint>

namespace vantrel::platform {
namespace {

// ShellExecuteA's result above this is success, at or below it an error number.
constexpr std::intptr_t kLastShellError = 32;

}  // namespace

LinkOpener SystemLinkOpener() {
  return [](const std::string& url) {
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<std::intptr_t>(result) > kLastShellError;
  };
}

}  // namespace vantrel::platform

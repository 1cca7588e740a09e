// What hands a web address to the browser behind ShellExecuteA.
#pragma once

#include <functional>
#include <string>

namespace vantrel::platform {

// Hands an address to the browser; true if it took it.
using LinkOpener = std::function<bool(const std::string& url)>;

// The system's own opener, in use until SetLinkOpener replaces it: shell32's ShellExecuteA on
// Windows; none on Linux, where the Qt window installs the desktop's browser.
LinkOpener SystemLinkOpener();

// The window may install the desktop's browser; tests capture the address; null leaves none,
// so that nothing opens.
void SetLinkOpener(LinkOpener opener);

}  // namespace vantrel::platform

// The desktop's browser as the opener behind ShellExecuteA.
#pragma once

namespace vantrel {

// Once at start-up of the window program; tests install a capturing opener instead.
void UseDesktopBrowser();

}  // namespace vantrel

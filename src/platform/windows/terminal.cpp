// Whether stderr is a console, on Windows.
#include "platform/terminal.h"

#include <io.h>

#include <cstdio>

namespace vantrel::platform {

bool StderrIsTerminal() {
  return _isatty(_fileno(stderr)) != 0;
}

}  // namespace vantrel::platform

// Whether stderr is a terminal, on Linux.
#include "platform/terminal.h"

#include <unistd.h>

namespace vantrel::platform {

bool StderrIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace vantrel::platform

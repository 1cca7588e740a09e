// The running program's own file on Windows.
#include <windows.h>

#include <string>

#include "platform/desktop.h"

namespace vantrel::platform {

std::string ProgramPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return "<program>";
    }
    if (length < path.size()) {  // a path that fills the buffer may have been cut short
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace vantrel::platform

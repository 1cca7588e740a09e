// The running program's own file on Linux.
#include <filesystem>
#include <system_error>

#include "platform/desktop.h"

namespace vantrel::platform {

std::string ProgramPath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("<program>") : path.string();
}

}  // namespace vantrel::platform

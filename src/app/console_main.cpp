// vantrel-scan: the console program.
#include <span>

#include "cli/console_scan.h"
#include "platform/privilege.h"

int main(int argc, char** argv) {
  // Privileges are lowered before anything else runs, so argument parsing and the search start
  // without them.
  vantrel::platform::LowerPrivileges();
  // The span skips argv[0], so the parser sees only the user's arguments.
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
  return vantrel::RunConsoleScan(vantrel::ParseConsoleArguments(arguments));
}

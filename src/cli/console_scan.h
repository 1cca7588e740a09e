// The console program: one whole search on the window's engine, lines on stdout and stderr.
#pragma once

#include "cli/console_options.h"

namespace vantrel {

inline constexpr int kExitFinished = 0;
inline constexpr int kExitUsage = 2;           // bad arguments, or a refused range
inline constexpr int kExitCouldNotSearch = 3;  // no permission, off-link range, no worker,
                                               // or lookups that could not run
// A stop request (Ctrl-C, SIGINT, SIGTERM) acts as Stop Search and exits 128 + the signal.

// Runs the request; returns the exit status.
int RunConsoleScan(const ConsoleRequest& request);

}  // namespace vantrel

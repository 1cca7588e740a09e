// The console program: one whole search on the window's engine, lines on stdout and stderr.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "scan/range_check.h"

namespace vantrel {

inline constexpr int kExitFinished = 0;
inline constexpr int kExitUsage = 2;           // bad arguments, or a refused range
inline constexpr int kExitCouldNotSearch = 3;  // no permission, off-link range, no worker
inline constexpr int kExitInterrupted = 130;   // Ctrl-C (or SIGTERM) acted as Stop Search

struct ConsoleRequest {
  enum class Kind { kAutomatic, kManual, kHelp, kUsageError };
  Kind kind = Kind::kAutomatic;
  RangeBoxes boxes;  // for kManual
};

ConsoleRequest ParseConsoleArguments(std::span<const char* const> arguments);

std::string ConsoleUsage();

// Runs the request; returns the exit status.
int RunConsoleScan(const ConsoleRequest& request);

}  // namespace vantrel

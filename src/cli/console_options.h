// The console program's command line: options, targets, and errors that name the argument.
#pragma once

#include <span>
#include <string>

#include "scan/range_check.h"

namespace vantrel {

enum class OutputFormat { kPlain, kCsv, kJsonl };

struct ConsoleRequest {
  enum class Kind { kAutomatic, kManual, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kAutomatic;
  RangeBoxes boxes;       // for kManual: START END, or a CIDR block's first to last host
  std::string interface;  // -I: the search's own link; empty for the default route's
  bool quiet = false;     // -q: no status-log lines, no progress line
  OutputFormat format = OutputFormat::kPlain;
  std::string error;  // for kUsageError: what is wrong, naming the argument
};

ConsoleRequest ParseConsoleArguments(std::span<const char* const> arguments);

std::string ConsoleUsage();

}  // namespace vantrel

// The unit lines on stdout in the chosen format: plain, CSV or JSON lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/console_options.h"

namespace vantrel {

// The line the output starts with, if the format has one.
std::optional<std::string> FormatHeader(OutputFormat format);

// A results-box line "http://ADDRESS MAC" (without CR LF) in the format, without its newline.
std::string FormatUnit(OutputFormat format, std::string_view resultLine);

}  // namespace vantrel

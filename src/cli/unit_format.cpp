// The unit lines on stdout in the chosen format: plain, CSV or JSON lines.
#include "cli/unit_format.h"

namespace vantrel {

namespace {

constexpr std::string_view kUrlScheme = "http://";

}  // namespace

std::optional<std::string> FormatHeader(OutputFormat format) {
  if (format == OutputFormat::kCsv) {
    return "address,mac,url";
  }
  return std::nullopt;
}

std::string FormatUnit(OutputFormat format, std::string_view resultLine) {
  if (format == OutputFormat::kPlain) {
    return std::string(resultLine);
  }
  // Addresses and MAC texts hold digits, letters, dots and dashes only: nothing to quote.
  const std::size_t space = resultLine.find(' ');
  const std::string url(resultLine.substr(0, space));
  const std::string mac(space == std::string_view::npos ? std::string_view{}
                                                        : resultLine.substr(space + 1));
  const std::string address = url.starts_with(kUrlScheme) ? url.substr(kUrlScheme.size()) : url;
  if (format == OutputFormat::kCsv) {
    return address + "," + mac + "," + url;
  }
  return R"({"address":")" + address + R"(","mac":")" + mac + R"(","url":")" + url + R"("})";
}

}  // namespace vantrel

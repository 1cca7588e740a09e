// The range dialog's OK checks, shared by the dialog and the console program.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The eight octet boxes, as typed.
struct RangeBoxes {
  std::array<std::string, 4> start;
  std::array<std::string, 4> end;
};

// A refused range: the message box to show.
struct RangeRefusal {
  std::string message;
  std::string title;
  int style = 0;
};

inline constexpr const char* kLongRangeNotice =
    "Your range contains over 2500 IP Addresses. This may take a long time to scan.";
inline constexpr const char* kLongRangeTitle = "Information";

// An octet box's value: a plain whole number of decimal digits, or nothing.
std::optional<std::int32_t> OctetValue(std::string_view text);

// The first failing check of the OK click, or nothing when the range is accepted. A box
// that is not a plain whole number fails the check of its address.
std::optional<RangeRefusal> CheckManualRange(const RangeBoxes& boxes);

// An accepted range that spans more than ten third octets gets the information box first.
bool NeedsLongRangeNotice(const RangeBoxes& boxes);

// The octet texts joined by "." as typed, for StartIP and EndIP.
std::string JoinOctets(const std::array<std::string, 4>& octets);

// Splits dotted text at its first three dots; the fourth field keeps the rest.
std::array<std::string, 4> SplitOctets(std::string_view text);

}  // namespace vantrel

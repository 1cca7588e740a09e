// The range dialog's OK checks, shared by the dialog and the console program.
#include "scan/range_check.h"

#include <algorithm>
#include <charconv>

#include "platform/desktop.h"

namespace vantrel {

namespace {

constexpr std::int32_t kHighestOctet = 254;
// At most three characters, so OctetValue yields only 0 to 999.
constexpr std::size_t kBoxLength = 3;

// Check 1 or 2: every octet a whole number up to 254, and the first not 0.
bool ValidAddress(const std::array<std::string, 4>& octets) {
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const auto value = OctetValue(octets[i]);
    // Values above 254 and a first octet of 0 are refused; a 0 in the other three octets is
    // allowed.
    if (!value || *value > kHighestOctet || (i == 0 && *value == 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> OctetValue(std::string_view text) {
  // Signs, spaces and a fourth character are refused here, so from_chars sees only digits and its
  // result needs no check; "007" gives 7.
  if (text.empty() || text.size() > kBoxLength ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<RangeRefusal> CheckManualRange(const RangeBoxes& boxes) {
  if (!ValidAddress(boxes.start)) {
    return RangeRefusal{"Invalid Start IP Address", "Invalid", platform::kMbIconWarning};
  }
  if (!ValidAddress(boxes.end)) {
    return RangeRefusal{"Invalid End IP Address", "Invalid", platform::kMbIconWarning};
  }
  // The first two octets are compared as typed text, so "10" and "010" differ even though
  // OctetValue reads both as 10.
  if (boxes.start[0] != boxes.end[0] || boxes.start[1] != boxes.end[1]) {
    return RangeRefusal{
        "Too many IP Addresses to Scan. Use Only Class B (e.g. 172.16.x.x) or Class C (e.g. "
        "192.168.0.x) Subnets",
        "Class A Subnet", platform::kMbIconWarning};
  }
  const std::int32_t s3 = *OctetValue(boxes.start[2]);
  const std::int32_t s4 = *OctetValue(boxes.start[3]);
  const std::int32_t e3 = *OctetValue(boxes.end[2]);
  const std::int32_t e4 = *OctetValue(boxes.end[3]);
  // Equal addresses pass, giving a one-address range; x.y.5.20 to x.y.5.10, or x.y.6.1 to
  // x.y.5.254, is refused.
  if ((s4 > e4 && s3 == e3) || s3 > e3) {
    return RangeRefusal{"Invalid Range. End IP Address must be higher than Start IP Address.",
                        "Invalid Range", platform::kMbIconWarning};
  }
  return std::nullopt;
}

bool NeedsLongRangeNotice(const RangeBoxes& boxes) {
  // Parses the boxes itself, so a box that is not a number gives no notice; third octets 0 to 11
  // get it, 0 to 10 do not.
  const auto s3 = OctetValue(boxes.start[2]);
  const auto e3 = OctetValue(boxes.end[2]);
  return s3 && e3 && *e3 - *s3 > 10;
}

std::string JoinOctets(const std::array<std::string, 4>& octets) {
  return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

std::array<std::string, 4> SplitOctets(std::string_view text) {
  std::array<std::string, 4> octets;
  std::size_t from = 0;
  // With fewer than three dots the later octets stay empty, as "10.1" gives "10", "1", "", "";
  // extra dots stay in the fourth, as "1.2.3.4.5" gives "4.5".
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t dot = text.find('.', from);
    if (dot == std::string_view::npos) {
      octets[i] = std::string(text.substr(from));
      return octets;
    }
    octets[i] = std::string(text.substr(from, dot - from));
    from = dot + 1;
  }
  octets[3] = std::string(text.substr(from));
  return octets;
}

}  // namespace vantrel

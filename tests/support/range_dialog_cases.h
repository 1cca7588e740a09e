// The range dialog's cases that every front end's dialog must meet: what the load step shows
// and what OK stores or refuses, as tables of named rows.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_fakes.h"

namespace vantrel::test {

using Octets = std::array<std::string, 4>;

inline std::string Join(const Octets& octets) {
  return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

// One load-step row: the stored settings fed to the dialog (autoMode, localIP, startIP, endIP) and
// the texts the four start and four end boxes must then show.
struct LoadCase {
  const char* name;
  std::int16_t autoMode;
  std::string localIP;
  std::string startIP;
  std::string endIP;
  Octets shownStart;
  Octets shownEnd;
};

// Rows print as their names in test listings.
inline void PrintTo(const LoadCase& row, std::ostream* out) {
  *out << row.name;
}

inline const std::vector<LoadCase> kLoadCases{
    {"AutomaticShowsTheLocalSlash24",
     1,
     "192.168.1.37",
     "",
     "",
     {"192", "168", "1", "1"},
     {"192", "168", "1", "254"}},
    {"ManualShowsTheStoredRange",
     0,
     "192.168.1.37",
     "10.0.5.7",
     "10.0.9.200",
     {"10", "0", "5", "7"},
     {"10", "0", "9", "200"}},
    {"AutomaticWithoutALocalAddressLeavesTheBoxesEmpty",
     1,
     "",
     "",
     "",
     {"", "", "", ""},
     {"", "", "", ""}},
    {"AutomaticWithAnAddressOfTwoDotsLeavesTheBoxesEmpty",
     1,
     "10.0.7",
     "",
     "",
     {"", "", "", ""},
     {"", "", "", ""}},
};

// One OK row: the octets typed into the boxes, every message box expected in order (empty when
// none), and whether OK stores the range.
struct OkCase {
  const char* name;
  Octets start;
  Octets end;
  std::vector<ShownBox> shown;
  bool accepted;
};

// Rows print as their names in test listings.
inline void PrintTo(const OkCase& row, std::ostream* out) {
  *out << row.name;
}

// ShownBox compares text, style and title, so these must match exactly; the refusals share style
// 48, while the long-range notice uses 64.
inline const ShownBox kInvalidStart{"Invalid Start IP Address", 48, "Invalid"};
inline const ShownBox kInvalidEnd{"Invalid End IP Address", 48, "Invalid"};
inline const ShownBox kClassA{
    "Too many IP Addresses to Scan. Use Only Class B (e.g. 172.16.x.x) or Class C (e.g. "
    "192.168.0.x) Subnets",
    48, "Class A Subnet"};
inline const ShownBox kInvalidRange{
    "Invalid Range. End IP Address must be higher than Start IP Address.", 48, "Invalid Range"};
// This notice does not refuse the range: the row ending in third octet 11 shows it and is still
// accepted, while the row ending in third octet 10 shows nothing.
inline const ShownBox kLongRange{
    "Your range contains over 2500 IP Addresses. This may take a long time to scan.", 64,
    "Information"};

// The dialog opens on AutoMode 1 with StartIP 1.2.3.4 and EndIP 1.2.3.5; each row selects
// Manual, types both addresses afresh and presses OK.
inline const std::vector<OkCase> kOkCases{
    {"OneAddress", {"10", "0", "1", "1"}, {"10", "0", "1", "1"}, {}, true},
    {"LaterThirdOctetWithLowerHost", {"10", "0", "1", "200"}, {"10", "0", "2", "5"}, {}, true},
    {"TenThirdOctetsWithoutNotice", {"10", "0", "0", "1"}, {"10", "0", "10", "254"}, {}, true},
    {"ElevenThirdOctetsNoticeThenAccepted",
     {"10", "0", "0", "1"},
     {"10", "0", "11", "254"},
     {kLongRange},
     true},
    {"EndThirdOctetBelowStart",
     {"10", "0", "2", "5"},
     {"10", "0", "1", "200"},
     {kInvalidRange},
     false},
    {"EndHostBelowStartInTheSameThirdOctet",
     {"10", "0", "1", "9"},
     {"10", "0", "1", "8"},
     {kInvalidRange},
     false},
    {"FirstOctetsDiffer", {"10", "0", "0", "1"}, {"11", "0", "0", "1"}, {kClassA}, false},
    {"SameValueWrittenDifferently",
     {"10", "0", "0", "1"},
     {"010", "0", "0", "9"},
     {kClassA},
     false},
    {"StartOctetOf255", {"10", "0", "0", "255"}, {"10", "0", "0", "9"}, {kInvalidStart}, false},
    {"StartFirstOctetZero", {"0", "0", "0", "1"}, {"0", "0", "0", "9"}, {kInvalidStart}, false},
    {"EndOctetOf255", {"10", "0", "0", "1"}, {"10", "0", "255", "9"}, {kInvalidEnd}, false},
    {"BothInvalidShowsOnlyTheStart",
     {"10", "0", "0", "255"},
     {"10", "0", "0", "256"},
     {kInvalidStart},
     false},
    {"LettersInAStartBox", {"10", "0", "1a", "1"}, {"10", "0", "1", "9"}, {kInvalidStart}, false},
    {"EmptyEndBox", {"10", "0", "1", "1"}, {"10", "0", "1", ""}, {kInvalidEnd}, false},
    {"SignedNumber", {"10", "0", "1", "-1"}, {"10", "0", "1", "9"}, {kInvalidStart}, false},
};

}  // namespace vantrel::test

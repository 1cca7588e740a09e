// Manual ranges that OK refuses, and the box it shows: one list for the range dialog's tests
// and for the checks the console program shares with it.
#pragma once

#include "table_row.h"

namespace vantrel::test {

struct RefusedRange : Row {
  // Dotted texts as the console program takes them; the dialog's four boxes hold each one
  // split at its first three dots.
  const char* start;
  const char* end;
  const char* title;
  const char* message;
};

inline constexpr const char* kBadAddressTitle = "Invalid";
inline constexpr const char* kBadStart = "Invalid Start IP Address";
inline constexpr const char* kBadEnd = "Invalid End IP Address";
inline constexpr const char* kClassATitle = "Class A Subnet";
inline constexpr const char* kClassA =
    "Too many IP Addresses to Scan. Use Only Class B (e.g. 172.16.x.x) or Class C (e.g. "
    "192.168.0.x) Subnets";
inline constexpr const char* kBadRangeTitle = "Invalid Range";
inline constexpr const char* kBadRange =
    "Invalid Range. End IP Address must be higher than Start IP Address.";

inline constexpr RefusedRange kRefusedRanges[] = {
    {"EndThirdOctetBelowStart", "10.0.2.5", "10.0.1.200", kBadRangeTitle, kBadRange},
    {"EndHostBelowStartInTheSameThirdOctet", "10.0.1.9", "10.0.1.8", kBadRangeTitle, kBadRange},
    {"FirstOctetsDiffer", "10.0.0.1", "11.0.0.1", kClassATitle, kClassA},
    // The texts are compared, not their values.
    {"SameFirstOctetWrittenDifferently", "10.0.0.1", "010.0.0.1", kClassATitle, kClassA},
    {"StartOctetOf255", "10.0.0.255", "10.0.0.9", kBadAddressTitle, kBadStart},
    {"StartFirstOctetZero", "0.0.0.1", "0.0.0.9", kBadAddressTitle, kBadStart},
    {"EndThirdOctetOf255", "10.0.0.1", "10.0.255.9", kBadAddressTitle, kBadEnd},
    {"EndHostOf255", "10.0.0.1", "10.0.0.255", kBadAddressTitle, kBadEnd},
    {"BothInvalidShowsOnlyTheStart", "10.0.0.255", "10.0.0.300", kBadAddressTitle, kBadStart},
    {"LettersInAStartBox", "10.0.1a.1", "10.0.1.9", kBadAddressTitle, kBadStart},
    {"LetterInAnEndBox", "10.0.0.1", "10.0.0.x", kBadAddressTitle, kBadEnd},
    {"EmptyStartBox", "10.0..1", "10.0.0.1", kBadAddressTitle, kBadStart},
    {"EmptyEndBox", "10.0.1.1", "10.0.1.", kBadAddressTitle, kBadEnd},
    {"SignedNumber", "10.0.1.-1", "10.0.1.9", kBadAddressTitle, kBadStart},
    {"DotInAnEndBox", "10.0.0.1", "10.0.0.1.5", kBadAddressTitle, kBadEnd},
    {"BlankInAStartBox", "10.0.0. 1", "10.0.0.1", kBadAddressTitle, kBadStart},
    {"TooFewStartOctets", "10.0.1", "10.0.0.1", kBadAddressTitle, kBadStart},
};

}  // namespace vantrel::test

// Checks that hosts.tsv holds the cases that the lab tests count on.
#include "lab_hosts.h"

#include <algorithm>
#include <string>

namespace vantrel::lab {
namespace {

class LabHostList : public LabTest {};

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

TEST_F(LabHostList, KindsAgreeWithTheMacs) {
  for (const LabHost& host : hosts_) {
    SCOPED_TRACE(host.ip);
    const std::string mac = ShownMac(host.mac);
    const bool zero_start = StartsWith(mac, "00-00-00-00-");
    EXPECT_EQ(StartsWith(mac, "0A-1B-2C-3D-4"), host.kind == HostKind::kUnit);
    EXPECT_EQ(zero_start, host.kind == HostKind::kZero);
    EXPECT_EQ(host.mac[0] & 1, 0) << "a multicast MAC cannot be a host's";
    if (host.kind == HostKind::kNear) {
      // One place differs from a unit's prefix: byte 1, byte 4 or the fifth byte's high digit.
      const int differing = (mac.substr(0, 2) != "0A") + (mac.substr(9, 2) != "3D") +
                            (mac[12] != '4') + (mac.substr(3, 5) != "1B-2C");
      EXPECT_EQ(differing, 1) << mac;
    }
  }
}

TEST_F(LabHostList, CoversTheCasesTheScannerMeets) {
  const auto count = [this](auto&& wanted) {
    return std::count_if(hosts_.begin(), hosts_.end(), wanted);
  };
  const auto is = [this](const std::string& ip) {
    return std::any_of(hosts_.begin(), hosts_.end(), [&](const LabHost& h) { return h.ip == ip; });
  };
  const auto unit_in = [](const std::string& prefix) {
    return [prefix](const LabHost& h) {
      return h.kind == HostKind::kUnit && StartsWith(h.ip, prefix);
    };
  };
  EXPECT_EQ(hosts_.size(), 24U);
  EXPECT_EQ(count(unit_in("10.77.")), 8);
  EXPECT_GE(count(unit_in("10.77.0.")), 3);
  EXPECT_GE(count(unit_in("10.77.1.")), 1);
  EXPECT_GE(count(unit_in("10.77.2.")), 1);
  EXPECT_GE(count([](const LabHost& h) { return StartsWith(h.ip, "10.77.0."); }), 8);
  EXPECT_EQ(count([](const LabHost& h) { return h.kind == HostKind::kZero; }), 1);
  EXPECT_TRUE(is("10.77.0.254"));  // host 254, the last of an automatic search
  EXPECT_TRUE(is("10.77.1.0"));    // host 0 of a third octet
  EXPECT_FALSE(is(kDeadIp));
  EXPECT_FALSE(is(kScannerIp));
}

}  // namespace
}  // namespace vantrel::lab

// The range walker that every worker runs over its share.
#include "scan/scan_range.h"

#include <string>

namespace vantrel {

namespace {

constexpr std::int32_t kFirstHost = 1;
constexpr std::int32_t kLastHost = 254;

// Probes one address and makes the visit's shared updates; false once stop is requested.
bool Visit(const WalkContext& walk, const std::string& address) {
  if (walk.stop.stop_requested()) {
    return false;
  }
  std::string resultText;
  std::string macText;
  if (CheckAddress(address, resultText, macText, *walk.lookup, walk.stop) &&
      resultText == "Match") {
    walk.board->AppendResultLine("http://" + address + " " + macText);
  }
  walk.board->AdvanceProgress();
  return true;
}

// Hosts first to last of one third octet (an empty run when first > last).
bool VisitHosts(const WalkContext& walk, const std::string& prefix, std::int32_t first,
                std::int32_t last) {
  for (std::int32_t host = first; host <= last; ++host) {
    if (!Visit(walk, prefix + std::to_string(host))) {
      return false;
    }
  }
  return true;
}

std::string ThirdPrefix(const std::string& twoOctets, std::int32_t third) {
  return twoOctets + std::to_string(third) + ".";
}

}  // namespace

void ScanRange(const WalkContext& walk, std::int32_t StartHost, std::int32_t EndHost,
               std::int32_t StartThird, std::int32_t EndThird) {
  if (walk.AutoMode == 1) {
    VisitHosts(walk, walk.LocalPrefix, StartHost, EndHost);
    return;
  }
  const std::string twoOctets =
      std::to_string(walk.StartOctet1) + "." + std::to_string(walk.StartOctet2) + ".";
  if (StartThird == EndThird) {
    VisitHosts(walk, ThirdPrefix(twoOctets, StartThird), StartHost, EndHost);
    return;
  }
  if (!VisitHosts(walk, ThirdPrefix(twoOctets, StartThird), StartHost, kLastHost)) {
    return;
  }
  for (std::int32_t third = StartThird + 1; third <= EndThird - 1; ++third) {
    if (!VisitHosts(walk, ThirdPrefix(twoOctets, third), kFirstHost, kLastHost)) {
      return;
    }
  }
  VisitHosts(walk, ThirdPrefix(twoOctets, EndThird), kFirstHost, EndHost);
}

}  // namespace vantrel

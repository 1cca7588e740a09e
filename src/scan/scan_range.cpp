// The range walker that every worker runs over its share.
#include "scan/scan_range.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/arp.h"

namespace vantrel {

namespace {

constexpr std::int32_t kFirstHost = 1;
constexpr std::int32_t kLastHost = 254;

void Tally(SearchTally& tally, const std::string& address, const LookupOutcome& outcome) {
  if (outcome.lookedUp && platform::LookupCouldNotRun(outcome.status)) {
    tally.RecordFault(address, outcome.status);
  } else if (outcome.status != platform::kErrorCancelled) {
    tally.RecordProbed(outcome.answeredBy.empty()
                           ? std::nullopt
                           : std::optional<std::string_view>(outcome.answeredBy));
  }
}

// Probes one address and makes the visit's shared updates; false once stop is requested or a
// lookup of the search could not run (the rest would fail alike, and count as searched).
bool Visit(const WalkContext& walk, const std::string& address) {
  if (walk.stop.stop_requested() || (walk.tally != nullptr && walk.tally->Faulted())) {
    return false;
  }
  std::string resultText;
  std::string macText;
  LookupOutcome outcome;
  if (CheckAddress(address, resultText, macText, *walk.lookup, walk.stop, &outcome) &&
      resultText == "Match") {
    walk.board->AppendResultLine("http://" + address + " " + macText);
  }
  if (walk.tally != nullptr) {
    Tally(*walk.tally, address, outcome);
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

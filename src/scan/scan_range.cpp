// The range walker that every worker runs over its share.
#include "scan/scan_range.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/arp.h"
#include "scan/share_addresses.h"

namespace vantrel {

namespace {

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

// Keeps the next kAnnouncedAhead addresses announced, so their requests can go out early.
void Announce(const WalkContext& walk, const std::string& address) {
  if (walk.announce != nullptr && *walk.announce) {
    const platform::IPAddr next = platform::inet_addr(address.c_str());
    (*walk.announce)(std::span(&next, 1));
  }
}

}  // namespace

void ScanRange(const WalkContext& walk, std::int32_t StartHost, std::int32_t EndHost,
               std::int32_t StartThird, std::int32_t EndThird) {
  ShareAddresses share = walk.AutoMode == 1
                             ? ShareAddresses(walk.LocalPrefix, StartHost, EndHost)
                             : ShareAddresses(std::to_string(walk.StartOctet1) + "." +
                                                  std::to_string(walk.StartOctet2) + ".",
                                              StartHost, EndHost, StartThird, EndThird);
  std::deque<std::string> ahead;
  while (ahead.size() <= kAnnouncedAhead) {
    auto next = share.Next();
    if (!next) {
      break;
    }
    Announce(walk, *next);
    ahead.push_back(std::move(*next));
  }
  while (!ahead.empty()) {
    if (!Visit(walk, ahead.front())) {
      return;
    }
    ahead.pop_front();
    if (auto next = share.Next()) {
      Announce(walk, *next);
      ahead.push_back(std::move(*next));
    }
  }
}

}  // namespace vantrel

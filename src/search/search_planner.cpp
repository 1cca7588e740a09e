// The search planner: Start Search, the dispatch of the eight workers, and their entry procedures.
#include "search/search_planner.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/desktop.h"
#include "scan/range_check.h"
#include "scan/scan_range.h"
#include "search/cross_subnet_plan.h"
#include "search/main_form.h"

namespace vantrel {

namespace {

constexpr float kAutomaticProgressMax = 256.0F;
constexpr int kFirstAutomaticEntry = 1;
// Entries 1 to 8 walk the automatic bands, 9 to 16 the same-subnet shares, and
// kFirstCrossSubnetEntry onward the cross-subnet table; ShareOfEntry picks by these bounds.
constexpr int kFirstSameSubnetEntry = 9;

// The automatic plan's eight bands of host numbers.
constexpr std::array<SubRange, kWorkerCount> kAutomaticBands{{
    {0, 1, 0, 32},
    {0, 33, 0, 64},
    {0, 65, 0, 96},
    {0, 97, 0, 128},
    {0, 129, 0, 160},
    {0, 161, 0, 192},
    {0, 193, 0, 224},
    {0, 225, 0, 254},
}};

std::uint32_t HostOrder(platform::IPAddr address) {
  std::array<std::uint8_t, 4> bytes{};
  std::memcpy(bytes.data(), &address, bytes.size());
  return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
         (std::uint32_t{bytes[2]} << 8U) | bytes[3];
}

// The first and last address the planned search probes.
std::pair<std::string, std::string> SearchEnds(const MainForm& form) {
  // Follows the planned mode, not the live setting, and builds manual ends from the parsed octets
  // rather than the typed text.
  if (form.state.plannedAutoMode == 1) {
    return {form.settings.LocalPrefix + "1", form.settings.LocalPrefix + "254"};
  }
  const std::string two =
      std::to_string(form.state.StartOctet1) + "." + std::to_string(form.state.StartOctet2) + ".";
  return {
      two + std::to_string(form.state.StartOctet3) + "." + std::to_string(form.state.StartOctet4),
      two + std::to_string(form.state.EndOctet3) + "." + std::to_string(form.state.EndOctet4)};
}

bool RangeTouchesLocalSubnet(const MainForm& form, const std::string& firstText,
                             const std::string& lastText) {
  const platform::IPAddr firstAddress = platform::inet_addr(firstText.c_str());
  const platform::IPAddr lastAddress = platform::inet_addr(lastText.c_str());
  // An address inet_addr cannot parse makes the range count as off every subnet, so the search is
  // blocked.
  if (firstAddress == platform::kInaddrNone || lastAddress == platform::kInaddrNone) {
    return false;
  }
  const std::uint32_t first = HostOrder(firstAddress);
  const std::uint32_t last = HostOrder(lastAddress);
  for (const platform::LocalSubnet& subnet : form.services.localSubnets()) {
    const std::uint32_t mask = HostOrder(subnet.netmask);
    const std::uint32_t low = HostOrder(subnet.address) & mask;
    const std::uint32_t high = low | ~mask;
    if (first <= high && last >= low) {
      return true;
    }
  }
  return false;
}

// Why this PC cannot search the range at all, so that such a search never ends with
// "0 Vantrel Units Found" as if the network had been searched.
std::optional<std::string> SearchBlocker(const MainForm& form) {
  // Access is checked first, so a PC without ARP access reports that rather than any subnet
  // mismatch.
  switch (form.services.arpAccess()) {
    case platform::ArpAccess::kPermitted:
      break;
    case platform::ArpAccess::kNotPermitted:
      return "Cannot search: ARP lookups are not permitted. Run as root, or allow them once "
             "with: sudo setcap cap_net_raw+ep " +
             platform::ProgramPath();
    case platform::ArpAccess::kUnavailable:
      return std::string("Cannot search: ARP lookups are not available on this PC.");
  }
  const auto [first, last] = SearchEnds(form);
  if (!RangeTouchesLocalSubnet(form, first, last)) {
    return "Cannot search: no network interface of this PC is on the range " + first + " to " +
           last + ".";
  }
  return std::nullopt;
}

void AppendTimedLine(MainForm& form, std::string_view text) {
  // The time text is joined straight to the line, so callers start the text with a space, as "
  // Searching ..." does.
  form.board.AppendLogLine(form.services.timeText() + std::string(text));
}

}  // namespace

void ParseManualRange(const SearchSettings& settings, SearchState& state) {
  const auto start = SplitOctets(settings.StartIP);
  const auto end = SplitOctets(settings.EndIP);
  // A field that does not parse becomes 0. The end's first two octets are not kept; the walks
  // build every address from the start's.
  state.StartOctet1 = OctetValue(start[0]).value_or(0);
  state.StartOctet2 = OctetValue(start[1]).value_or(0);
  state.StartOctet3 = OctetValue(start[2]).value_or(0);
  state.StartOctet4 = OctetValue(start[3]).value_or(0);
  state.EndOctet3 = OctetValue(end[2]).value_or(0);
  state.EndOctet4 = OctetValue(end[3]).value_or(0);
}

void StartSearch(MainForm& form) {
  if (!form.pThread || form.pThread->AnyRunningUnstopped()) {
    return;  // a search still runs; its figures must not change under its workers
  }
  form.pThread->JoinStopped();  // stopped workers wake at once
  form.searchBlocked.reset();
  // Boxes, unit count and progress value are emptied before any figure of the new search is
  // written.
  form.board.ResetForSearch();
  form.state.plannedAutoMode = form.settings.AutoMode;
  bool dispatched = false;
  if (form.settings.AutoMode == 1) {
    form.board.SetProgressMax(kAutomaticProgressMax);
    const std::string& prefix = form.settings.LocalPrefix;
    // The range line is logged before dispatch, so it stays in the log even when the search is
    // then blocked.
    form.board.AppendLogLine("Range is " + prefix + "1 to " + prefix + "254");
    dispatched = DispatchWorkers(form, kFirstAutomaticEntry);
  } else {
    form.board.AppendLogLine("Range is " + form.settings.StartIP + " to " + form.settings.EndIP);
    ParseManualRange(form.settings, form.state);
    if (form.state.StartOctet3 == form.state.EndOctet3) {
      // Example: x.y.5.10 to x.y.5.50 gives a maximum of 41 and ShareSize 40 / 8 = 5; both are
      // written before dispatch because the workers read ShareSize.
      form.board.SetProgressMax(
          static_cast<float>(form.state.EndOctet4 - form.state.StartOctet4 + 1));
      form.state.ShareSize = (form.state.EndOctet4 - form.state.StartOctet4) / kWorkerCount;
      dispatched = DispatchWorkers(form, kFirstSameSubnetEntry);
    } else {
      dispatched = SplitCrossSubnet(form);
    }
  }
  // A blocked search has logged its reason instead, and gets no "Searching" line.
  if (dispatched) {
    AppendTimedLine(form, " Searching ...");
  }
}

bool DispatchWorkers(MainForm& form, int first) {
  // searchBlocked is set on every dispatch, and holds nothing when the PC can search.
  form.searchBlocked = SearchBlocker(form);
  if (form.searchBlocked) {
    form.board.AppendLogLine(*form.searchBlocked);
    return false;
  }
  std::int32_t handedBack = 0;
  const ProcedureTable procedures = form.Procedures();
  for (int k = 1; k <= kWorkerCount; ++k) {
    // Thread ids are "1" to "8"; with first 9 the names run FindUnits9 to FindUnits16.
    form.pThread->ThreadCreate(std::to_string(k), procedures,
                               "FindUnits" + std::to_string(first + k - 1), 0, handedBack);
  }
  return true;
}

SubRange ShareOfEntry(const SearchState& state, int entry) {
  if (entry < kFirstSameSubnetEntry) {
    return kAutomaticBands[static_cast<std::size_t>(entry - kFirstAutomaticEntry)];
  }
  if (entry < kFirstCrossSubnetEntry) {
    const std::int32_t k = entry - kFirstSameSubnetEntry + 1;
    const std::int32_t s4 = state.StartOctet4;
    const std::int32_t size = state.ShareSize;
    // With s4 1, EndOctet4 254 and ShareSize 31, share 1 is 1 to 32, share 2 is 33 to 63 and share
    // 8 is 219 to 254; with 10 to 12 and ShareSize 0, share 1 is 10 to 10, shares 2 to 7 are empty
    // and share 8 is 11 to 12.
    const std::int32_t startHost = k == 1 ? s4 : s4 + (k - 1) * size + 1;
    const std::int32_t endHost = k == kWorkerCount ? state.EndOctet4 : s4 + k * size;
    return {state.StartOctet3, startHost, state.StartOctet3, endHost};
  }
  // Entry 17 takes SubRangeTable[0] and entry 24 takes SubRangeTable[7].
  return state.SubRangeTable[static_cast<std::size_t>(entry - kFirstCrossSubnetEntry)];
}

void FindUnits(MainForm& form, int entry, std::int16_t /*DummyArgument*/, std::stop_token stop) {
  const SubRange share = ShareOfEntry(form.state, entry);
  // tally and announce are left null, so these walks keep no fault tally and send no
  // announcements; the stop token is moved in.
  const WalkContext walk{form.state.plannedAutoMode,
                         form.settings.LocalPrefix,
                         form.state.StartOctet1,
                         form.state.StartOctet2,
                         &form.services.lookup,
                         &form.board,
                         std::move(stop)};
  ScanRange(walk, share.StartHost, share.EndHost, share.StartThird, share.EndThird);
}

}  // namespace vantrel

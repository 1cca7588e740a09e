// Resolving an address through the system's neighbour table, where SendARP is only a stub
// (Wine answers it with ERROR_NOT_SUPPORTED and sends nothing).
#pragma once

#include <stop_token>
#include <vector>

#include "platform/arp.h"
#include "platform/windows/local_links.h"

namespace vantrel::platform {

// A row's reachability, in the order and with the values of NL_NEIGHBOR_STATE.
enum class NeighbourState {
  kUnreachable,
  kIncomplete,
  kProbe,
  kDelay,
  kStale,
  kReachable,
  kPermanent,
};

struct NeighbourRow {
  IPAddr address = 0;  // network byte order
  NeighbourState state = NeighbourState::kUnreachable;
  ULONG length = 0;  // bytes of mac in use
  MacAddress mac{};
};

// Whether the row tells dest's hardware address: under Wine a dead address lingers as stale
// with a zero MAC, and a failed one keeps the MAC it had, so only reachable or permanent
// rows with a whole, non-zero MAC count.
bool IsAnswer(const NeighbourRow& row, IPAddr dest);

// Has the system resolve dest on its link (one empty UDP datagram to dest's discard port),
// then watches the neighbour table until dest's row answers, a read made after the give-up
// time shows none (kErrorBadNetName), or stop is requested (kErrorCancelled, at once).
ULONG ResolveThroughNeighbourTable(IPAddr dest, MacAddress& mac, const std::stop_token& stop);

}  // namespace vantrel::platform

// The lookups of one search as one: a filtered receiver per link, requests sent ahead at a
// paced rate for the addresses the walks announce, and the replies in a table every lookup
// reads, so the waits of many lookups overlap.
#pragma once

#include <memory>
#include <span>
#include <stop_token>

#include "platform/arp.h"
#include "platform/linux/arp_frame.h"

namespace vantrel::platform {

class ArpEngine {
 public:
  ArpEngine();
  // Stops sending, closes the receivers; no lookup may still run.
  ~ArpEngine();
  ArpEngine(const ArpEngine&) = delete;
  ArpEngine& operator=(const ArpEngine&) = delete;

  // Queues requests for these addresses, in order, behind the ones queued already. Addresses
  // that cannot be looked up here (off-link, our own) are passed over.
  void Announce(std::span<const IPAddr> targets);

  // SendARP's lookup: returns at once when dest's reply is in, else sends (ahead of the
  // queue) and waits until its reply, its give-up time after its first request, or stop.
  ULONG Lookup(IPAddr dest, IPAddr source, MacAddress& mac, const std::stop_token& stop);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The engine of the open search; a lookup outside any search gets one of its own.
std::shared_ptr<ArpEngine> EngineForLookup();

}  // namespace vantrel::platform

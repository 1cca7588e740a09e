// What the walks of one search learn besides their results: addresses whose lookup could not
// run, and how many addresses each hardware address answered for.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A MAC that answers for more addresses than this in one search answers for others: a host
// may well have a few addresses, but not a whole band of them.
inline constexpr int kProxyArpAddresses = 16;

struct ProbeFault {
  std::string address;     // the first address whose lookup could not run
  std::uint32_t status{};  // the lookup's result there
};

struct ProxySuspect {
  std::string mac;  // MAC text, 17 characters
  int addresses = 0;
};

// Shared by the walks of a search; every call is one locked step.
class SearchTally {
 public:
  // A new search: nothing probed, no fault, no answers.
  void Reset();
  // An address whose lookup ran: answered (with its MAC text) or not.
  void RecordProbed(std::optional<std::string_view> answeredBy);
  // An address whose lookup could not run; the walks stop at their next address.
  void RecordFault(std::string_view address, std::uint32_t status);

  bool Faulted() const;
  std::optional<ProbeFault> Fault() const;
  std::int64_t Probed() const;
  // The MACs that answered for more than kProxyArpAddresses addresses, most first.
  std::vector<ProxySuspect> ProxySuspects() const;

 private:
  mutable std::mutex mutex_;
  std::int64_t probed_ = 0;
  std::optional<ProbeFault> fault_;
  std::map<std::string, int, std::less<>> answers_;  // MAC text -> addresses
};

}  // namespace vantrel

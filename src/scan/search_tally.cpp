// What the walks of one search learn besides their results.
#include "scan/search_tally.h"

#include <algorithm>

namespace vantrel {

void SearchTally::Reset() {
  const std::lock_guard lock(mutex_);
  probed_ = 0;
  fault_.reset();
  answers_.clear();
}

void SearchTally::RecordProbed(std::optional<std::string_view> answeredBy) {
  const std::lock_guard lock(mutex_);
  ++probed_;
  if (answeredBy) {
    // The std::less<> comparator lets a string_view find the entry without building a string; a
    // string is made only for a MAC's first answer.
    auto found = answers_.find(*answeredBy);
    if (found == answers_.end()) {
      found = answers_.emplace(std::string(*answeredBy), 0).first;
    }
    ++found->second;
  }
}

void SearchTally::RecordFault(std::string_view address, std::uint32_t status) {
  const std::lock_guard lock(mutex_);
  // Only the first fault is kept; later ones, from this walk or others, leave address and status
  // as they were.
  if (!fault_) {
    fault_ = ProbeFault{std::string(address), status};
  }
}

bool SearchTally::Faulted() const {
  const std::lock_guard lock(mutex_);
  return fault_.has_value();
}

std::optional<ProbeFault> SearchTally::Fault() const {
  const std::lock_guard lock(mutex_);
  return fault_;
}

std::int64_t SearchTally::Probed() const {
  const std::lock_guard lock(mutex_);
  return probed_;
}

std::vector<ProxySuspect> SearchTally::ProxySuspects() const {
  std::vector<ProxySuspect> suspects;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [mac, addresses] : answers_) {
      // Strictly more than the threshold: 16 addresses is no suspect, 17 is.
      if (addresses > kProxyArpAddresses) {
        suspects.push_back({mac, addresses});
      }
    }
  }
  // Sorting happens after the lock is released; stable_sort keeps the map's MAC text order among
  // equal counts.
  std::stable_sort(
      suspects.begin(), suspects.end(),
      [](const ProxySuspect& a, const ProxySuspect& b) { return a.addresses > b.addresses; });
  return suspects;
}

}  // namespace vantrel

// The addresses of one walk's share, as text, in the order the walk visits them.
#include "scan/share_addresses.h"

namespace vantrel {

namespace {

constexpr std::int32_t kFirstHost = 1;
constexpr std::int32_t kLastHost = 254;

}  // namespace

ShareAddresses::ShareAddresses(const std::string& prefix, std::int32_t StartHost,
                               std::int32_t EndHost)
    : prefix_(prefix), runs_{{-1, StartHost, EndHost}}, host_(StartHost) {}

ShareAddresses::ShareAddresses(const std::string& twoOctets, std::int32_t StartHost,
                               std::int32_t EndHost, std::int32_t StartThird, std::int32_t EndThird)
    : prefix_(twoOctets), host_(StartHost) {
  if (StartThird == EndThird) {
    runs_.push_back({StartThird, StartHost, EndHost});
    return;
  }
  // Third 1 host 200 to third 3 host 10 gives runs 1:200-254, 2:1-254 and 3:1-10; the runs between
  // never include host 0 or 255.
  runs_.push_back({StartThird, StartHost, kLastHost});
  for (std::int32_t third = StartThird + 1; third <= EndThird - 1; ++third) {
    runs_.push_back({third, kFirstHost, kLastHost});
  }
  runs_.push_back({EndThird, kFirstHost, EndHost});
}

std::optional<std::string> ShareAddresses::Next() {
  // host_ starts at StartHost, the first run's first host; this loop moves past finished runs and
  // past empty ones, where last < first, resetting host_ to each new run's first host.
  while (run_ < runs_.size() && host_ > runs_[run_].last) {
    ++run_;
    if (run_ < runs_.size()) {
      host_ = runs_[run_].first;
    }
  }
  if (run_ == runs_.size()) {
    return std::nullopt;
  }
  const Run& run = runs_[run_];
  std::string address = prefix_;
  if (run.third >= 0) {
    address += std::to_string(run.third) + ".";
  }
  address += std::to_string(host_++);
  return address;
}

}  // namespace vantrel

// The give-up time of ARP lookups, learned per target from its replies.
#include "platform/linux/arp_timing.h"

#include <algorithm>

namespace vantrel::platform {

using std::chrono::microseconds;

void ReplyTimes::Record(microseconds replyTime) {
  recent_[next_] = replyTime;
  next_ = (next_ + 1) % recent_.size();
}

microseconds ReplyTimes::GiveUpAfter() const {
  const microseconds slowest = *std::max_element(recent_.begin(), recent_.end());
  const microseconds margin = slowest * kLateReplyMarginPercent / 100;
  return std::clamp<microseconds>(margin, kGiveUpFloor, kGiveUpCeiling);
}

void TargetReplyTimes::Record(std::uint32_t target, microseconds replyTime) {
  const std::scoped_lock lock(mutex_);
  targets_[target].Record(replyTime);
}

microseconds TargetReplyTimes::GiveUpAfter(std::uint32_t target) const {
  const std::scoped_lock lock(mutex_);
  const auto found = targets_.find(target);
  return found == targets_.end() ? microseconds(kGiveUpFloor) : found->second.GiveUpAfter();
}

}  // namespace vantrel::platform

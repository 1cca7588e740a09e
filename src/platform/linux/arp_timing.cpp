// The give-up time of ARP lookups, learned per link from the replies seen there.
#include "platform/linux/arp_timing.h"

#include <algorithm>

namespace vantrel::platform {

using std::chrono::microseconds;

// Once every one of the kRememberedReplies slots has been written, each new time overwrites the
// oldest, so only a link's latest replies count.
void ReplyTimes::Record(microseconds replyTime) {
  recent_[next_] = replyTime;
  next_ = (next_ + 1) % recent_.size();
}

// A slowest reply of 400 ms gives a 600 ms wait. One of 50 ms gives 75 ms, which is raised to the
// 150 ms floor. One of 800 ms gives 1200 ms, which is capped at 1000 ms.
microseconds ReplyTimes::GiveUpAfter() const {
  const microseconds slowest = *std::max_element(recent_.begin(), recent_.end());
  const microseconds margin = slowest * kLateReplyMarginPercent / 100;
  return std::clamp<microseconds>(margin, kGiveUpFloor, kGiveUpCeiling);
}

void LinkReplyTimes::Record(int link, microseconds replyTime) {
  const std::scoped_lock lock(mutex_);
  links_[link].Record(replyTime);
}

// A link with no recorded reply gets the floor. Record's operator[] creates a link's entry on its
// first reply.
microseconds LinkReplyTimes::GiveUpAfter(int link) const {
  const std::scoped_lock lock(mutex_);
  const auto found = links_.find(link);
  return found == links_.end() ? microseconds(kGiveUpFloor) : found->second.GiveUpAfter();
}

}  // namespace vantrel::platform

// When an ARP lookup resends and gives up, learned from the reply times seen on each link.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>

namespace vantrel::platform {

// A dead address costs a lookup's whole give-up time, and a worker's dead addresses come one
// after another, so this sets a search's pace. The floor is the wait for devices never seen
// yet: it covers one that answers 100 ms late (a power-saving station wakes once a beacon
// interval, about 100 ms) with the margin below.
inline constexpr std::chrono::milliseconds kGiveUpFloor{150};
// However late a link's replies have been, no lookup waits longer than this.
inline constexpr std::chrono::milliseconds kGiveUpCeiling{1000};
// After a late reply, lookups wait this percentage of its time, so that a device a little
// later still answers in time.
inline constexpr int kLateReplyMarginPercent = 150;
// A lookup sends this many requests, kResendInterval apart, and a reply to any of them ends
// it: a lost reply costs one interval, not a whole timeout. A host on a wired link answers
// within 1 ms, on a busy wireless one within 10 ms; a late device's reply to the second
// request still comes before the floor.
inline constexpr int kRequestsPerLookup = 3;
inline constexpr std::chrono::milliseconds kResendInterval{25};
// How many of a link's latest replies the give-up time is learned from.
inline constexpr std::size_t kRememberedReplies = 64;

// The reply times of one link: how long after a lookup's first request its reply came.
class ReplyTimes {
 public:
  void Record(std::chrono::microseconds replyTime);
  // The floor, or the margin over the latest replies' slowest, capped by the ceiling.
  std::chrono::microseconds GiveUpAfter() const;

 private:
  std::array<std::chrono::microseconds, kRememberedReplies> recent_{};
  std::size_t next_ = 0;
};

// The reply times of every link, by interface index; safe to use from several threads.
class LinkReplyTimes {
 public:
  void Record(int link, std::chrono::microseconds replyTime);
  std::chrono::microseconds GiveUpAfter(int link) const;

 private:
  mutable std::mutex mutex_;
  std::map<int, ReplyTimes> links_;
};

}  // namespace vantrel::platform

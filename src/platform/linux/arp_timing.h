// When ARP requests go out, when a lookup resends and gives up, learned from the reply times
// seen from each target.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace vantrel::platform {

// A dead address costs its whole give-up time, counted from its first request. The floor is the
// wait for devices never seen yet: it covers one that answers 100 ms late (a power-saving
// station wakes once a beacon interval, about 100 ms) with the margin below.
inline constexpr std::chrono::milliseconds kGiveUpFloor{150};
// However late a target's replies have been, no lookup waits longer than this.
inline constexpr std::chrono::milliseconds kGiveUpCeiling{1000};
// After a late reply, lookups wait this percentage of its time, so that a device a little
// later still answers in time.
inline constexpr int kLateReplyMarginPercent = 150;
// A lookup sends this many requests, kResendInterval apart (or later, when the pace holds them
// back), and a reply to any of them ends it: a lost reply costs one interval, not a whole
// timeout. A host on a wired link answers within 1 ms, on a busy wireless one within 10 ms; a
// late device's reply to the third request still comes before the floor.
inline constexpr int kRequestsPerLookup = 3;
inline constexpr std::chrono::milliseconds kResendInterval{20};
// Requests leave at most this often. 1,000 minimum-size ARP frames a second are 672 kbit/s on
// the wire (84 bytes each with preamble and gap): 2.6 times arp-scan's default of 256,000 bit/s,
// under 1% of a 100 Mbit/s office link, and a broadcast load any host on a LAN handles (boot
// storms of ARP and mDNS reach as much). The pace also keeps bursts away: one frame a millisecond.
inline constexpr int kRequestsPerSecond = 1000;
// How many of a target's latest replies its give-up time is learned from.
inline constexpr std::size_t kRememberedReplies = 64;

// The reply times of one target: how long after a lookup's first request its reply came.
class ReplyTimes {
 public:
  void Record(std::chrono::microseconds replyTime);
  // The floor, or the margin over the latest replies' slowest, capped by the ceiling.
  std::chrono::microseconds GiveUpAfter() const;

 private:
  std::array<std::chrono::microseconds, kRememberedReplies> recent_{};
  std::size_t next_ = 0;
};

// The reply times of every target that answered, by address; safe to use from several
// threads. Per target, so that one late device cannot slow the lookups of every other.
class TargetReplyTimes {
 public:
  void Record(std::uint32_t target, std::chrono::microseconds replyTime);
  std::chrono::microseconds GiveUpAfter(std::uint32_t target) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, ReplyTimes> targets_;
};

}  // namespace vantrel::platform

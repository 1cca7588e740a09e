// A condition-variable wait that also ends on a stop request, without std::stop_callback.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vantrel::platform {

// MinGW's libstdc++ (GCC 12) loses wake-ups of stop_callback and of condition_variable_any's
// stop-token waits under Wine, so waits look at the stop request themselves this often.
inline constexpr std::chrono::milliseconds kStopCheck{10};

// Waits until ready() holds (true), or stop is requested or the deadline passes (false).
template <typename Ready>
bool WaitOrStop(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Ready ready,
                std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
  while (!ready()) {
    const auto now = std::chrono::steady_clock::now();
    if (stop.stop_requested() || now >= deadline) {
      return false;
    }
    cv.wait_until(lock, std::min(now + kStopCheck, deadline));
  }
  return true;
}

}  // namespace vantrel::platform

// Reads of a system table that one thread makes for every caller who waits for one.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/windows/stoppable_wait.h"

namespace vantrel::platform {

// A table that gives no read in this long cannot be read: the lookup waiting for it could
// not run.
inline constexpr std::chrono::seconds kReadDeadline{5};

template <typename Value>
struct SharedRead {
  std::chrono::steady_clock::time_point started;  // what it read is at least this fresh
  std::optional<Value> value;                     // empty when the read failed
};

// Under Wine, IP Helper's reads take 50-150 ms, get slower the more threads read at once,
// and now and then do not return for many seconds. So only the reader thread ever calls
// `read`; callers wait for its result with a deadline and their stop request.
template <typename Value>
class SharedReads {
 public:
  using Clock = std::chrono::steady_clock;
  using Read = SharedRead<Value>;

  explicit SharedReads(std::function<std::optional<Value>()> read) : read_(std::move(read)) {}

  // The latest read if it began after `after`, else the next one; null on stop, at the
  // deadline, or when no reader thread can be made.
  std::shared_ptr<const Read> After(Clock::time_point after, Clock::time_point deadline,
                                    const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    const auto fresh = [&] { return latest_ && latest_->started > after; };
    if (fresh()) {
      return latest_;
    }
    if (!readerStarted_) {
      try {
        std::thread([this] { ReadWhileWanted(); }).detach();
      } catch (const std::system_error&) {
        return nullptr;
      }
      readerStarted_ = true;
    }
    newestWanted_ = std::max(newestWanted_, after);
    wanted_.notify_one();
    return WaitOrStop(fresh_, lock, fresh, deadline, stop) ? latest_ : nullptr;
  }

 private:
  [[noreturn]] void ReadWhileWanted() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // A read begun after the newest wish satisfies every caller waiting now.
      wanted_.wait(lock, [this] { return !latest_ || latest_->started <= newestWanted_; });
      lock.unlock();
      auto read = std::make_shared<Read>();
      read->started = Clock::now();
      read->value = read_();
      lock.lock();
      latest_ = std::move(read);
      fresh_.notify_all();
    }
  }

  const std::function<std::optional<Value>()> read_;
  std::mutex mutex_;
  std::condition_variable wanted_;  // a caller waits for a read
  std::condition_variable fresh_;   // a read has finished
  Clock::time_point newestWanted_;  // the newest `after` a caller has waited for
  bool readerStarted_ = false;
  std::shared_ptr<const Read> latest_;
};

}  // namespace vantrel::platform

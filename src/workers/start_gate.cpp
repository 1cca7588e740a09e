// A one-way gate that waiting threads pass once it opens, or leave when asked to stop.
#include "workers/start_gate.h"

namespace vantrel {

void StartGate::Open() {
  {
    const std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

void StartGate::Wake() {
  // Taking the lock orders the stop request before a waiter's next look at it.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

bool StartGate::Wait(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return open_ || stop.stop_requested(); });
  return open_;
}

}  // namespace vantrel

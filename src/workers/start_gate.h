// A one-way gate on a mutex and a condition variable: threads wait until it opens or they are
// asked to stop. Built on neither std::latch nor stop callbacks, which lose wake-ups with some
// standard libraries (MinGW's under Wine).
#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vantrel {

class StartGate {
 public:
  // Lets every waiter through, now and later.
  void Open();
  // Makes waiters look at their stop tokens again; call after requesting a stop.
  void Wake();
  // Returns true once the gate is open, false when stop was requested first.
  bool Wait(const std::stop_token& stop);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

}  // namespace vantrel

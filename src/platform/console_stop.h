// The console program's stop request: the user's Ctrl-C acts as Stop Search.
#pragma once

#include <functional>
#include <memory>

namespace vantrel::platform {

// While it lives, the user's request to stop the console program (Ctrl-C or Ctrl-Break on
// Windows; SIGINT or SIGTERM on Linux) calls onStop, once, on a thread of the platform's:
// never a worker's, which the request must not interrupt. Make it before any other thread:
// Linux keeps the signals away from every thread started after it.
class ConsoleStopWatch {
 public:
  explicit ConsoleStopWatch(std::function<void()> onStop);
  ~ConsoleStopWatch();
  ConsoleStopWatch(const ConsoleStopWatch&) = delete;
  ConsoleStopWatch& operator=(const ConsoleStopWatch&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

}  // namespace vantrel::platform

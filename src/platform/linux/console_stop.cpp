// The console's stop request on Linux: SIGINT or SIGTERM, taken by a watcher thread.
#include "platform/console_stop.h"

#include <signal.h>

#include <chrono>
#include <thread>
#include <utility>

namespace vantrel::platform {
namespace {

// How often the watcher looks whether it should end.
constexpr auto kSignalPoll = std::chrono::milliseconds(100);

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

struct ConsoleStopWatch::Watch {
  std::jthread watcher;
};

ConsoleStopWatch::ConsoleStopWatch(std::function<void()> onStop)
    : watch_(std::make_unique<Watch>()) {
  // Blocked here, the signals reach no thread started later: only the watcher takes them.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  watch_->watcher =
      std::jthread([signals, onStop = std::move(onStop)](const std::stop_token& stop) {
        const timespec poll{0, std::chrono::nanoseconds(kSignalPoll).count()};
        while (!stop.stop_requested()) {
          if (sigtimedwait(&signals, nullptr, &poll) > 0) {
            onStop();
            return;
          }
        }
      });
}

ConsoleStopWatch::~ConsoleStopWatch() = default;

}  // namespace vantrel::platform

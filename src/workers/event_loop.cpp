// A small event loop that plays the window's thread in headless runs.
#include "workers/event_loop.h"

#include <utility>

namespace vantrel {

// The returned poster captures this, so it must not be called once the loop has been destroyed.
EventPoster EventLoop::Poster() {
  return [this](std::function<void()> task) { Post(std::move(task)); };
}

void EventLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_all();
}

std::size_t EventLoop::RunPending() {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) {
        return ran;
      }
      // The task is moved out and the lock released before it runs, so a task can post more tasks
      // without deadlocking; the loop then checks the queue again and runs those in the same call.
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++ran;
  }
}

bool EventLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    RunPending();
    if (done()) {
      return true;
    }
    std::unique_lock lock(mutex_);
    // The wait ends when a task is queued, Wake was called, or the deadline passes; on timeout,
    // one last drain runs before done() decides the result.
    if (!ready_.wait_until(lock, deadline, [this] { return !tasks_.empty() || woken_; })) {
      lock.unlock();
      RunPending();
      return done();
    }
    // Cleared under the lock, so each Wake buys one more look at done().
    woken_ = false;
  }
}

void EventLoop::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  ready_.notify_all();
}

}  // namespace vantrel

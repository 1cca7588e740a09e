// How thread events reach the window's thread, and a small loop of our own for headless runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vantrel {

// Runs a task later on the window's thread; callable from any thread, never blocks.
using EventPoster = std::function<void(std::function<void()> task)>;

// The window's thread for tests, the lab and the console program: tasks run in the
// order they were posted, only inside Run* calls, on the calling thread.
class EventLoop {
 public:
  EventPoster Poster();
  void Post(std::function<void()> task);

  // Runs what is queued now (and what those tasks post); returns how many ran.
  std::size_t RunPending();
  // Runs tasks as they come until done() holds or the timeout passes; true if done.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Makes a waiting RunUntil look at done() again, e.g. after a signal.
  void Wake();

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  bool woken_ = false;
};

}  // namespace vantrel

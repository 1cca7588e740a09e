// The thread component: named procedures on threads of their own, with events on the window's
// thread.
#include "workers/form_thread.h"

#include <atomic>
#include <system_error>
#include <utility>

namespace vantrel {

struct FormThread::Worker {
  // The procedure starts only once its success event (and, while starts are held, those of
  // its whole batch) has been posted, so no finish event can come before a start event.
  std::shared_ptr<StartGate> start;
  std::atomic<bool> ended{false};
  // Last, so it is joined before the members its thread uses are destroyed.
  std::jthread thread;

  void Stop() {
    thread.request_stop();
    start->Wake();
  }
};

FormThread::FormThread(EventPoster poster, FormThreadEvents events)
    : poster_(std::move(poster)),
      events_(std::make_shared<const FormThreadEvents>(std::move(events))) {}

FormThread::~FormThread() {
  // Dropping the events first means a posted event that runs later finds nothing to raise.
  events_.reset();
  for (auto& [id, worker] : workers_) {
    worker->Stop();
  }
  workers_.clear();  // joins
}

void FormThread::Post(std::function<void(const FormThreadEvents&)> raise) {
  std::weak_ptr<const FormThreadEvents> events = events_;
  poster_([events, raise = std::move(raise)] {
    if (const auto alive = events.lock()) {
      raise(*alive);
    }
  });
}

void FormThread::ThreadCreate(const std::string& ThreadIDString, const ProcedureTable& owner,
                              const std::string& procedureName, std::int16_t DummyArgument,
                              std::int32_t& handedBack) {
  const auto postFailure = [this] {
    Post([](const FormThreadEvents& e) {
      if (e.OnThreadCreateFailure) {
        e.OnThreadCreateFailure();
      }
    });
  };
  WorkerProcedure procedure = owner ? owner(procedureName) : WorkerProcedure{};
  if (!procedure) {
    postFailure();
    return;
  }
  // Two threads under one text would share a slot; end the old one first.
  if (auto old = workers_.find(ThreadIDString); old != workers_.end()) {
    old->second->Stop();
    workers_.erase(old);  // joins
  }
  const std::int64_t threadId = nextThreadId_++;
  auto worker = std::make_unique<Worker>();
  worker->start = heldStarts_ ? heldStarts_ : std::make_shared<StartGate>();
  Worker* raw = worker.get();
  auto body = [raw, procedure = std::move(procedure), DummyArgument, ThreadIDString, threadId,
               events = std::weak_ptr(events_), poster = poster_](const std::stop_token& stop) {
    if (raw->start->Wait(stop) && !stop.stop_requested()) {
      procedure(DummyArgument, stop);
    }
    const bool terminated = stop.stop_requested();
    raw->ended.store(true, std::memory_order_release);
    poster([events, ThreadIDString, threadId, terminated] {
      const auto alive = events.lock();
      if (!alive) {
        return;
      }
      if (terminated) {
        if (alive->OnThreadTerminate) {
          alive->OnThreadTerminate(ThreadIDString, threadId, threadId, 0);
        }
      } else if (alive->OnThreadFinish) {
        alive->OnThreadFinish(ThreadIDString, threadId, threadId);
      }
    });
  };
  try {
    worker->thread = std::jthread(std::move(body));
  } catch (const std::system_error&) {
    postFailure();
    return;
  }
  Post([ThreadIDString, threadId](const FormThreadEvents& e) {
    if (e.OnThreadCreateSuccess) {
      e.OnThreadCreateSuccess(ThreadIDString, threadId, threadId);
    }
  });
  if (!heldStarts_) {
    raw->start->Open();
  }
  handedBack = static_cast<std::int32_t>(threadId);
  workers_[ThreadIDString] = std::move(worker);
}

void FormThread::ThreadTerminate(const std::string& ThreadIDString, std::int32_t& value) {
  value = 0;
  if (auto it = workers_.find(ThreadIDString); it != workers_.end()) {
    it->second->Stop();
  }
}

void FormThread::HoldStarts() {
  if (!heldStarts_) {
    heldStarts_ = std::make_shared<StartGate>();
  }
}

void FormThread::ReleaseStarts() {
  if (heldStarts_) {
    heldStarts_->Open();
    heldStarts_.reset();
  }
}

bool FormThread::AnyAlive() const {
  for (const auto& [id, worker] : workers_) {
    if (!worker->ended.load(std::memory_order_acquire)) {
      return true;
    }
  }
  return false;
}

bool FormThread::AnyRunningUnstopped() const {
  for (const auto& [id, worker] : workers_) {
    if (!worker->ended.load(std::memory_order_acquire) &&
        !worker->thread.get_stop_token().stop_requested()) {
      return true;
    }
  }
  return false;
}

void FormThread::JoinStopped() {
  for (auto& [id, worker] : workers_) {
    if (worker->thread.joinable() && worker->thread.get_stop_token().stop_requested()) {
      worker->thread.join();
    }
  }
}

}  // namespace vantrel

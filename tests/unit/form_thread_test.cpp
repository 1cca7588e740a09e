// The thread component: procedures by name, event order, termination and release.
#include "workers/form_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "workers/event_loop.h"

namespace vantrel {
namespace {

// Records each component event as a line of text. The callbacks capture this, so the recorder must
// outlive the component and the loop that delivers its events.
struct Recorder {
  std::vector<std::string> events;
  FormThreadEvents Events() {
    FormThreadEvents e;
    e.OnThreadCreateFailure = [this] { events.push_back("failure"); };
    e.OnThreadCreateSuccess = [this](const std::string& id, auto, auto) {
      events.push_back("success " + id);
    };
    e.OnThreadFinish = [this](const std::string& id, auto, auto) {
      events.push_back("finish " + id);
    };
    e.OnThreadTerminate = [this](const std::string& id, auto, auto, auto) {
      events.push_back("terminate " + id);
    };
    return e;
  }
};

// A procedure table that knows only "Work": any other name gets an empty procedure, which the
// component reports as a create failure. The int16 argument is ignored, and the body receives the
// stop token.
ProcedureTable Table(std::function<void(std::stop_token)> body) {
  return [body](std::string_view name) -> WorkerProcedure {
    if (name != "Work") {
      return {};
    }
    return [body](std::int16_t, std::stop_token stop) { body(stop); };
  };
}

TEST(FormThread, RunsAProcedureByNameAndReportsSuccessThenFinish) {
  EventLoop loop;
  Recorder recorder;
  // Atomic because the body runs on the worker thread while the test reads the value here.
  std::atomic<int> ran{0};
  {
    // Scoped so the component is destroyed before the checks, once both events have arrived or the
    // five-second wait has failed.
    FormThread component(loop.Poster(), recorder.Events());
    std::int32_t handedBack = 0;
    component.ThreadCreate("1", Table([&](std::stop_token) { ++ran; }), "Work", 0, handedBack);
    ASSERT_TRUE(
        loop.RunUntil([&] { return recorder.events.size() == 2; }, std::chrono::seconds(5)));
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"success 1", "finish 1"}));
}

TEST(FormThread, UnknownNameRaisesCreateFailure) {
  EventLoop loop;
  Recorder recorder;
  FormThread component(loop.Poster(), recorder.Events());
  std::int32_t handedBack = 0;
  // "FindUnits99" is not in the table, so the only event is a failure, with no success or finish.
  component.ThreadCreate("1", Table([](std::stop_token) {}), "FindUnits99", 0, handedBack);
  loop.RunPending();
  EXPECT_EQ(recorder.events, std::vector<std::string>{"failure"});
}

TEST(FormThread, TerminateRaisesTerminateOnceTheThreadHasEnded) {
  EventLoop loop;
  Recorder recorder;
  FormThread component(loop.Poster(), recorder.Events());
  std::int32_t handedBack = 0;
  // The body spins until a stop is requested, so it ends only through ThreadTerminate.
  component.ThreadCreate("2", Table([](std::stop_token stop) {
                           while (!stop.stop_requested()) {
                             std::this_thread::yield();
                           }
                         }),
                         "Work", 0, handedBack);
  std::int32_t value = 7;
  component.ThreadTerminate("2", value);
  component.ThreadTerminate("5", value);  // nothing runs under "5": still fine
  // The value reads 0 after both calls, including the call for an id with no thread.
  EXPECT_EQ(value, 0);
  ASSERT_TRUE(loop.RunUntil([&] { return recorder.events.size() == 2; }, std::chrono::seconds(5)));
  // The terminate event is awaited above, and by then no worker is alive.
  EXPECT_FALSE(component.AnyAlive());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"success 2", "terminate 2"}));
}

TEST(FormThread, ReleaseStopsEveryThreadAndDropsLaterEvents) {
  EventLoop loop;
  Recorder recorder;
  {
    // The three workers spin until stopped, and the component is destroyed at the end of this
    // scope while they run. The loop runs only afterwards, and nothing reaches the recorder, not
    // even the success events.
    FormThread component(loop.Poster(), recorder.Events());
    std::int32_t handedBack = 0;
    for (const char* id : {"1", "2", "3"}) {
      component.ThreadCreate(id, Table([](std::stop_token stop) {
                               while (!stop.stop_requested()) {
                                 std::this_thread::yield();
                               }
                             }),
                             "Work", 0, handedBack);
    }
  }
  loop.RunPending();
  EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace vantrel

// The main window's own data, and the connection of the thread component's events to its handlers.
#include "search/main_form.h"

#include <algorithm>
#include <charconv>

#include "platform/desktop.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace vantrel {

SearchServices PlatformSearchServices() {
  return SearchServices{PlatformArpLookup(),         platform::TimeText,
                        platform::ArpLookupAccess,   platform::LocalSubnets,
                        platform::LookupFaultText,   platform::OpenArpSearch,
                        platform::AnnounceArpTargets};
}

MainForm::MainForm(EventPoster poster, SearchServices searchServices,
                   SearchSettings& searchSettings)
    : settings(searchSettings), services(std::move(searchServices)) {
  FormThreadEvents events;
  // Each handler captures this, which is why the form cannot be copied and must outlive pThread.
  events.OnThreadCreateFailure = [this] { pThread_OnThreadCreateFailure(*this); };
  events.OnThreadCreateSuccess = [this](const std::string& id, std::int64_t handle,
                                        std::int64_t threadId) {
    pThread_OnThreadCreateSuccess(*this, id, handle, threadId);
  };
  events.OnThreadFinish = [this](const std::string& id, std::int64_t handle,
                                 std::int64_t threadId) {
    pThread_OnThreadFinish(*this, id, handle, threadId);
  };
  events.OnThreadPriorityChange = [this](const std::string& id, std::int64_t handle,
                                         std::int64_t threadId, std::int32_t oldPriority,
                                         std::int32_t newPriority) {
    pThread_OnThreadPriorityChange(*this, id, handle, threadId, oldPriority, newPriority);
  };
  events.OnThreadTerminate = [this](const std::string& id, std::int64_t handle,
                                    std::int64_t threadId, std::int32_t exitCode) {
    pThread_OnThreadTerminate(*this, id, handle, threadId, exitCode);
  };
  pThread = std::make_unique<FormThread>(std::move(poster), std::move(events));
}

// The workers use this form until they are joined, which releasing pThread does.
MainForm::~MainForm() {
  // Released here, before any member is destroyed; members declared after pThread, such as
  // searchBlocked and onButtonsChanged, would otherwise be destroyed while it still exists.
  pThread.reset();
}

ProcedureTable MainForm::Procedures() {
  return [this](std::string_view name) -> WorkerProcedure {
    constexpr std::string_view kPrefix = "FindUnits";
    // Any name without the prefix, or with a bad number, gets an empty procedure.
    if (!name.starts_with(kPrefix)) {
      return {};
    }
    const std::string_view digits = name.substr(kPrefix.size());
    int entry = 0;
    // from_chars reports an error on empty digits, so "FindUnits" fails before digits.front() is
    // read; "FindUnits-3" parses as -3 and fails the bounds, and "FindUnits07" fails the
    // leading-zero test.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), entry);
    // Exactly the names FindUnits1 to FindUnits24: no sign, no leading zero, nothing after.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.front() == '0' ||
        entry < 1 || entry > kLastWorkerEntry) {
      return {};
    }
    // The procedure keeps this and the parsed entry, such as 17 for "FindUnits17", and hands its
    // dummy argument and stop token on to FindUnits.
    return [this, entry](std::int16_t DummyArgument, std::stop_token stop) {
      FindUnits(*this, entry, DummyArgument, std::move(stop));
    };
  };
}

bool MainForm::AllSlotsClear() const {
  // ThreadRunning holds one slot per worker; any nonzero value counts as busy.
  return std::all_of(state.ThreadRunning.begin(), state.ThreadRunning.end(),
                     [](std::int16_t slot) { return slot == 0; });
}

bool MainForm::SearchOver() const {
  // A null pThread counts as no thread alive, leaving the slots to decide.
  return !(pThread && pThread->AnyAlive()) && AllSlotsClear();
}

}  // namespace vantrel

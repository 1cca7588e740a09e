// The main window's own data and handlers, free of any widget, so the window and the
// console program run the same code.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/arp.h"
#include "scan/check_address.h"
#include "scan/search_board.h"
#include "scan/search_records.h"
#include "workers/event_loop.h"
#include "workers/form_thread.h"

namespace vantrel {

// What a search needs of the operating system; tests put fakes here.
struct SearchServices {
  ArpLookup lookup;
  std::function<std::string()> timeText;
  std::function<platform::ArpAccess()> arpAccess;
  std::function<std::vector<platform::LocalSubnet>()> localSubnets;
};

SearchServices PlatformSearchServices();

// The enabled states of Start Search and Stop Search.
struct SearchButtons {
  bool startThreadEnabled = true;
  bool endThreadEnabled = false;
};

// Everything the main window owns for its searches. Lives on the window's thread; the
// workers see only the board and, read-only, the figures written before they start.
struct MainForm {
  // Load, step 1: creates pThread with its events connected to this form's handlers.
  explicit MainForm(EventPoster poster, SearchServices services = PlatformSearchServices(),
                    SearchSettings& settings = Settings());
  ~MainForm();
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  SearchSettings& settings;
  SearchServices services;
  SearchState state;
  SearchBoard board;
  SearchButtons buttons;
  std::unique_ptr<FormThread> pThread;
  // Why the last Start Search could not search at all, when it could not.
  std::optional<std::string> searchBlocked;
  // The window re-reads `buttons` when they change.
  std::function<void()> onButtonsChanged;

  // The window's public procedures, as the thread component finds them by name.
  ProcedureTable Procedures();

  // Every worker slot is clear.
  bool AllSlotsClear() const;
  // No worker thread is left and every slot is clear: the search and its events are over.
  bool SearchOver() const;
};

}  // namespace vantrel

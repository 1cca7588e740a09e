// clsSubClass: a hook that sees every message of one window before the window's own procedure.
#pragma once

#include <functional>
#include <memory>

#include "platform/window_api.h"

namespace vantrel {

// The window property that leads SubclassWindowProc to the object; not an owning reference.
inline constexpr const char* kObjPtrProperty = "objptr";

// WMArrival's result when no handler gave one.
inline constexpr LRESULT kNoResult = -10;

// Always owned by a std::shared_ptr (see Create), so that a message being dispatched keeps
// the object alive even when a handler drops the owner's reference. Window's thread only.
class clsSubClass : public std::enable_shared_from_this<clsSubClass> {
 public:
  // A handler may change any of the five; lRetVal arrives holding kNoResult.
  using WMArrivalHandler =
      std::function<void(HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam, LRESULT& lRetVal)>;

  static std::shared_ptr<clsSubClass> Create();
  ~clsSubClass();
  clsSubClass(const clsSubClass&) = delete;
  clsSubClass& operator=(const clsSubClass&) = delete;

  // The previous procedure's result for the message: the window's default processing.
  LRESULT callWindProc(HWND mhWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) const;
  // True if a window is subclassed after the call (hwnd, or the one already held).
  bool Enable(const HWND& hwnd);
  // Restores the window's previous procedure; harmless when nothing is subclassed.
  void Unsubclass();

  // The event, raised for every message of the subclassed window.
  WMArrivalHandler WMArrival;

 private:
  clsSubClass() = default;

  friend LRESULT SubclassWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleWindowMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  HWND SubclassedHwnd{};         // set by Enable, never cleared
  WNDPROC OldWndProc = nullptr;  // null: no window subclassed
};

}  // namespace vantrel

// The window table behind the message layer: each handle's procedure and named properties.
#include "platform/window_messages.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace vantrel::platform {
namespace {

struct Window {
  WNDPROC proc = nullptr;
  std::map<std::string, HANDLE, std::less<>> props;
};

// Process-wide, as windows are: any part of the program may send to any window it knows.
struct WindowTable {
  std::mutex mutex;
  std::map<HWND, Window> windows;
  HWND nextHandle = 1;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

WNDPROC CurrentProc(HWND hwnd) {
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto found = table.windows.find(hwnd);
  return found == table.windows.end() ? nullptr : found->second.proc;
}

// A property's value (0 when absent), taken off the window when remove is set.
HANDLE ReadProp(HWND hwnd, const char* name, bool remove) {
  if (name == nullptr) {
    return 0;
  }
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto window = table.windows.find(hwnd);
  if (window == table.windows.end()) {
    return 0;
  }
  auto& props = window->second.props;
  const auto prop = props.find(std::string_view(name));
  if (prop == props.end()) {
    return 0;
  }
  const HANDLE value = prop->second;
  if (remove) {
    props.erase(prop);
  }
  return value;
}

}  // namespace

HWND CreateWindowHandle(WNDPROC proc) {
  if (proc == nullptr) {
    return 0;
  }
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const HWND hwnd = table.nextHandle++;
  table.windows[hwnd].proc = proc;
  return hwnd;
}

void DestroyWindowHandle(HWND hwnd) {
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  table.windows.erase(hwnd);
}

WNDPROC SetWindowLongA(HWND hwnd, int nIndex, WNDPROC newProc) {
  if (nIndex != GWL_WNDPROC || newProc == nullptr) {
    return nullptr;
  }
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto found = table.windows.find(hwnd);
  if (found == table.windows.end()) {
    return nullptr;
  }
  const WNDPROC previous = found->second.proc;
  found->second.proc = newProc;
  return previous;
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int nIndex, LONG_PTR dwNewLong) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the procedure comes as a LONG_PTR, as on Windows
  const auto newProc = reinterpret_cast<WNDPROC>(dwNewLong);
  return reinterpret_cast<LONG_PTR>(SetWindowLongA(hwnd, nIndex, newProc));
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return proc == nullptr ? 0 : proc(hwnd, uMsg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Read under the lock, run outside it: procedures send further messages.
  return CallWindowProcA(CurrentProc(hwnd), hwnd, uMsg, wParam, lParam);
}

bool SetPropA(HWND hwnd, const char* lpString, HANDLE hData) {
  if (lpString == nullptr) {
    return false;
  }
  WindowTable& table = Table();
  const std::lock_guard lock(table.mutex);
  const auto found = table.windows.find(hwnd);
  if (found == table.windows.end()) {
    return false;
  }
  found->second.props[lpString] = hData;
  return true;
}

HANDLE GetPropA(HWND hwnd, const char* lpString) {
  return ReadProp(hwnd, lpString, false);
}

HANDLE RemovePropA(HWND hwnd, const char* lpString) {
  return ReadProp(hwnd, lpString, true);
}

void RtlMoveMemory(void* Destination, const void* Source, std::size_t Length) {
  std::memmove(Destination, Source, Length);
}

}  // namespace vantrel::platform

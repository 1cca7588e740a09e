// Reads the window program's main window from another process, for the lab test that drives it
// with the mouse: texts of its boxes and screen points to click. DESKTOP names the Wine desktop
// the program runs on (explorer /desktop=NAME,...); windows of other desktops are not found.
//
//   window_probe.exe DESKTOP log | results   the status log's or the results box's text
//   window_probe.exe DESKTOP button NAME     the middle of StartThread, EndThread, Clear, Advanced
//   window_probe.exe DESKTOP link LINE       a point on the link of result line LINE (from 0)
//   window_probe.exe DESKTOP mac LINE        a point on the MAC text of result line LINE
//   window_probe.exe DESKTOP frame           the window's left, top, width and height
//
// Points are "x y" in screen pixels. Exit status 1 while the window does not exist yet.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/window_ids.h"

namespace {

std::string TextOf(HWND control) {
  // Sent, not GetWindowTextA, which gives another process's control only its creation caption.
  // The system copies WM_GETTEXT's buffer between the processes.
  const auto size = static_cast<std::size_t>(SendMessageA(control, WM_GETTEXTLENGTH, 0, 0)) + 1;
  std::string text(size, '\0');
  const LRESULT length =
      SendMessageA(control, WM_GETTEXT, size, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

void PrintPoint(HWND control, POINT point) {
  ClientToScreen(control, &point);
  std::printf("%ld %ld\n", point.x, point.y);
}

// A point just inside the character at position `column` of the box's line `line`; positions
// here are the rich edit's own, with one per line break, as EM_LINEINDEX gives them.
POINT CharacterPoint(HWND box, int line, int column) {
  const LRESULT first = SendMessageA(box, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  const LRESULT packed = SendMessageA(box, EM_POSFROMCHAR, static_cast<WPARAM>(first + column), 0);
  return {static_cast<SHORT>(LOWORD(packed)) + 2, static_cast<SHORT>(HIWORD(packed)) + 5};
}

// Result line `line` of the box's text, whose lines end in CR LF.
std::string ResultLine(HWND box, int line) {
  const std::string text = TextOf(box);
  std::size_t from = 0;
  for (int skipped = 0; skipped < line && from != std::string::npos; ++skipped) {
    from = text.find("\r\n", from);
    from = from == std::string::npos ? from : from + 2;
  }
  if (from == std::string::npos) {
    return {};
  }
  return text.substr(from, text.find("\r\n", from) - from);
}

int ButtonId(const std::string& name) {
  using namespace vantrel::win32;
  return name == "StartThread" ? kIdStartThread
         : name == "EndThread" ? kIdEndThread
         : name == "Clear"     ? kIdClear
         : name == "Advanced"  ? kIdAdvanced
                               : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return 2;
  }
  // Possible while this thread has no window of its own.
  const HDESK desktop = OpenDesktopA(argv[1], 0, FALSE, GENERIC_ALL);
  if (desktop == nullptr || !SetThreadDesktop(desktop)) {
    return 1;
  }
  const HWND window = FindWindowA(vantrel::win32::kMainClassName, nullptr);
  if (window == nullptr) {
    return 1;
  }
  argc -= 1;
  argv += 1;
  const std::string what = argv[1];
  const HWND results = GetDlgItem(window, vantrel::win32::kIdMBox1);
  if (what == "log" || what == "results") {
    const int id = what == "log" ? vantrel::win32::kIdMBox3 : vantrel::win32::kIdMBox1;
    std::fputs(TextOf(GetDlgItem(window, id)).c_str(), stdout);
  } else if (what == "button" && argc == 3) {
    const HWND control = GetDlgItem(window, ButtonId(argv[2]));
    if (control == nullptr) {
      return 2;
    }
    RECT rect;
    GetClientRect(control, &rect);
    PrintPoint(control, {rect.right / 2, rect.bottom / 2});
  } else if ((what == "link" || what == "mac") && argc == 3) {
    const int line = std::atoi(argv[2]);
    const std::string text = ResultLine(results, line);
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) {
      return 1;
    }
    // The link's middle, or a little way into the MAC text.
    const int column = what == "link" ? static_cast<int>(blank) / 2 : static_cast<int>(blank) + 4;
    PrintPoint(results, CharacterPoint(results, line, column));
  } else if (what == "frame") {
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
  } else {
    return 2;
  }
  return 0;
}

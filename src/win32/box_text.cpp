// Texts of edit and rich-edit boxes: read whole, and brought up to the board's text.
#include "win32/box_text.h"

#include "scan/search_board.h"

namespace vantrel::win32 {

namespace {

void AppendText(HWND box, const std::string& text) {
  // The text's length in CR LF characters reaches at least the end of either kind of box,
  // and a position past the end is taken as the end.
  const int end = GetWindowTextLengthA(box);
  SendMessageA(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

std::string WindowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  const int length = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

void ShowBoardText(HWND box, std::string& shown, const std::string& text) {
  if (text == shown) {
    return;
  }
  if (text.starts_with(shown)) {
    // A line at a time: Wine's rich edit finds links only in the last line of an insertion.
    for (std::size_t from = shown.size(); from < text.size();) {
      const std::size_t lineEnd = text.find(kCrLf, from);
      const std::size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + kCrLf.size();
      AppendText(box, text.substr(from, next - from));
      from = next;
    }
  } else {
    SetWindowTextA(box, text.c_str());
  }
  SendMessageA(box, EM_SCROLLCARET, 0, 0);
  shown = text;
}

}  // namespace vantrel::win32

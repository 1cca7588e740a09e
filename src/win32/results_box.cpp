// MBox1 on Windows: a RichEdit 2.0 control, written and read through its ANSI messages.
#include "win32/results_box.h"

#include <algorithm>
#include <string>

namespace vantrel::win32 {

namespace {

// No text limit: the default 32767 characters hold under a thousand result lines.
constexpr LPARAM kNoTextLimit = 0x7FFFFFFE;

}  // namespace

const char* ResultsBoxClass() {
  // Loaded once and kept: the class lives as long as the library.
  static const HMODULE library = LoadLibraryA("riched20.dll");
  static_cast<void>(library);
  return RICHEDIT_CLASSA;
}

void PrepareResultsBox(HWND box) {
  SendMessageA(box, EM_SETUNDOLIMIT, 0, 0);
  SendMessageA(box, EM_EXLIMITTEXT, 0, kNoTextLimit);
}

RichTextControl ResultsBoxControl(HWND box, HWND parent) {
  RichTextControl control;
  control.hWnd = box;
  control.parentHwnd = parent;
  control.textRange = [box](CHARRANGE range) -> std::string {
    // Positions past the text hold nothing; the whole text's length bounds the buffer.
    const LONG last = std::min<LONG>(range.cpMax, GetWindowTextLengthA(box));
    if (range.cpMin < 0 || last <= range.cpMin) {
      return {};
    }
    std::string text(static_cast<std::size_t>(last - range.cpMin) + 1, '\0');
    TEXTRANGEA request{{range.cpMin, last}, text.data()};
    const LRESULT copied =
        SendMessageA(box, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, last - range.cpMin)));
    return text;
  };
  return control;
}

}  // namespace vantrel::win32

// EnableAutoURLDetection and the main window's WMArrival handler.
#include "links/result_links.h"

#include <algorithm>
#include <cstring>  // memmove, which RtlMoveMemory is on Windows
#include <string>

#include "platform/shell_execute.h"

namespace vantrel {

// Clamps both ends into the text; for "abc", range {1, 10} gives "bc", and {5, 2} gives first 3,
// last 3, so an empty string.
std::string TextInRange(const std::string& text, CHARRANGE range) {
  const auto size = static_cast<LONG>(text.size());
  const LONG first = std::clamp<LONG>(range.cpMin, 0, size);
  const LONG last = std::clamp<LONG>(range.cpMax, first, size);
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

void EnableAutoURLDetection(const RichTextControl& RTB,
                            std::shared_ptr<clsSubClass>& FormSubClass) {
  SendMessageA(RTB.hWnd, EM_AUTOURLDETECT, 1, 0);
  // Assigning drops any earlier object here, whose destructor restores the window it had
  // subclassed.
  FormSubClass = clsSubClass::Create();
  // Weak, or the object would own itself; its dispatch holds it while a handler runs.
  FormSubClass->WMArrival = [RTB, self = std::weak_ptr<clsSubClass>(FormSubClass)](
                                HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                                LRESULT& lRetVal) {
    if (const auto subClass = self.lock()) {
      FormSubClass_WMArrival(RTB, *subClass, hwnd, uMsg, wParam, lParam, lRetVal);
    }
  };
  // The parent, not the box, receives EN_LINK as WM_NOTIFY, so the parent is the window
  // subclassed.
  FormSubClass->Enable(RTB.parentHwnd);
  SendMessageA(RTB.hWnd, EM_SETEVENTMASK, 0, ENM_LINK);
}

void FormSubClass_WMArrival(const RichTextControl& MBox1, const clsSubClass& FormSubClass,
                            HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                            LRESULT& lRetVal) {
  // A WM_NOTIFY without a record has nothing to read.
  if (uMsg == WM_NOTIFY && lParam != 0) {
    const auto* record = platform::FromAddress<const void>(lParam);
    NMHDR header{};
    // The header is copied first, so the longer ENLINK is read only from records whose code says
    // they are one.
    RtlMoveMemory(&header, record, sizeof header);
    if (header.code == EN_LINK) {
      ENLINK link{};
      RtlMoveMemory(&link, record, sizeof link);
      // Only a left-button release opens; a box without textRange opens nothing.
      if (link.msg == WM_LBUTTONUP && MBox1.textRange) {
        const std::string file = MBox1.textRange(link.chrg);
        platform::ShellExecuteA(0, "OPEN", file.c_str(), nullptr, "C:\\", SW_SHOWNORMAL);
      }
    }
  }
  // Setting lRetVal here means HandleWindowMessage does not pass the message on a second time.
  lRetVal = FormSubClass.callWindProc(hwnd, uMsg, wParam, lParam);
}

}  // namespace vantrel

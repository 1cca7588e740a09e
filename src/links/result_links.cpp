// EnableAutoURLDetection and the main window's WMArrival handler.
#include "links/result_links.h"

#include <algorithm>
#include <string>

#include "links/message_types.h"
#include "platform/shell.h"

namespace vantrel {

std::string TextInRange(const std::string& text, platform::CHARRANGE range) {
  const auto size = static_cast<platform::LONG>(text.size());
  const platform::LONG first = std::clamp<platform::LONG>(range.cpMin, 0, size);
  const platform::LONG last = std::clamp<platform::LONG>(range.cpMax, first, size);
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

void EnableAutoURLDetection(const RichTextControl& RTB,
                            std::shared_ptr<clsSubClass>& FormSubClass) {
  platform::SendMessageA(RTB.hWnd, platform::EM_AUTOURLDETECT, 1, 0);
  FormSubClass = clsSubClass::Create();
  // Weak, or the object would own itself; its dispatch holds it while a handler runs.
  FormSubClass->WMArrival = [RTB, self = std::weak_ptr<clsSubClass>(FormSubClass)](
                                HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                                LRESULT& lRetVal) {
    if (const auto subClass = self.lock()) {
      FormSubClass_WMArrival(RTB, *subClass, hwnd, uMsg, wParam, lParam, lRetVal);
    }
  };
  FormSubClass->Enable(RTB.parentHwnd);
  platform::SendMessageA(RTB.hWnd, platform::EM_SETEVENTMASK, 0, platform::ENM_LINK);
}

void FormSubClass_WMArrival(const RichTextControl& MBox1, const clsSubClass& FormSubClass,
                            HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                            LRESULT& lRetVal) {
  // A WM_NOTIFY without a record has nothing to read.
  if (uMsg == platform::WM_NOTIFY && lParam != 0) {
    const auto* record = platform::FromAddress<const void>(lParam);
    platform::NMHDR header{};
    platform::RtlMoveMemory(&header, record, sizeof header);
    if (header.code == platform::EN_LINK) {
      platform::ENLINK link{};
      platform::RtlMoveMemory(&link, record, sizeof link);
      if (link.msg == platform::WM_LBUTTONUP && MBox1.textRange) {
        const std::string file = MBox1.textRange(link.chrg);
        platform::ShellExecuteA(0, "OPEN", file.c_str(), nullptr, "C:\\", platform::SW_SHOWNORMAL);
      }
    }
  }
  lRetVal = FormSubClass.callWindProc(hwnd, uMsg, wParam, lParam);
}

}  // namespace vantrel

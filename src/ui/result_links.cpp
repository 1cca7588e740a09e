// EnableAutoURLDetection, the main window's WMArrival handler, and its handle for the links.
#include "ui/result_links.h"

#include <algorithm>
#include <string>

#include "platform/shell.h"
#include "ui/message_types.h"

namespace vantrel {

namespace {

// The main window's own procedure: nothing of its own to do for any message.
LRESULT MainWindowProc(HWND /*hwnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

// The characters from cpMin up to cpMax, cut to the text; empty for a range outside it.
std::string LinkText(const std::string& text, platform::CHARRANGE range) {
  const auto size = static_cast<platform::LONG>(text.size());
  const platform::LONG first = std::clamp<platform::LONG>(range.cpMin, 0, size);
  const platform::LONG last = std::clamp<platform::LONG>(range.cpMax, first, size);
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

}  // namespace

void EnableAutoURLDetection(RichTextBox& RTB, std::shared_ptr<clsSubClass>& FormSubClass) {
  platform::SendMessageA(RTB.hWnd(), platform::EM_AUTOURLDETECT, 1, 0);
  FormSubClass = clsSubClass::Create();
  // Weak, or the object would own itself; its dispatch holds it while a handler runs.
  FormSubClass->WMArrival = [&RTB, self = std::weak_ptr<clsSubClass>(FormSubClass)](
                                HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                                LRESULT& lRetVal) {
    if (const auto subClass = self.lock()) {
      FormSubClass_WMArrival(RTB, *subClass, hwnd, uMsg, wParam, lParam, lRetVal);
    }
  };
  FormSubClass->Enable(RTB.ParentHwnd());
  platform::SendMessageA(RTB.hWnd(), platform::EM_SETEVENTMASK, 0, platform::ENM_LINK);
}

void FormSubClass_WMArrival(const RichTextBox& MBox1, const clsSubClass& FormSubClass, HWND& hwnd,
                            UINT& uMsg, WPARAM& wParam, LPARAM& lParam, LRESULT& lRetVal) {
  // A WM_NOTIFY without a record has nothing to read.
  if (uMsg == platform::WM_NOTIFY && lParam != 0) {
    const auto* record = platform::FromAddress<const void>(lParam);
    platform::NMHDR header{};
    platform::RtlMoveMemory(&header, record, sizeof header);
    if (header.code == platform::EN_LINK) {
      platform::ENLINK link{};
      platform::RtlMoveMemory(&link, record, sizeof link);
      if (link.msg == platform::WM_LBUTTONUP) {
        const std::string file = LinkText(MBox1.Text(), link.chrg);
        platform::ShellExecuteA(0, "OPEN", file.c_str(), nullptr, "C:\\", platform::SW_SHOWNORMAL);
      }
    }
  }
  lRetVal = FormSubClass.callWindProc(hwnd, uMsg, wParam, lParam);
}

ResultLinks::ResultLinks(RichTextBox& MBox1) : hwnd_(platform::CreateWindowHandle(MainWindowProc)) {
  MBox1.SetParentHwnd(hwnd_);
  EnableAutoURLDetection(MBox1, FormSubClass);
}

ResultLinks::~ResultLinks() {
  // Unsubclass first (the object's destructor runs it), then forget the window.
  FormSubClass.reset();
  platform::DestroyWindowHandle(hwnd_);
}

}  // namespace vantrel

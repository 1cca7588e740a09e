// The results box's clickable links: detection on, the main window subclassed, clicks opened.
#pragma once

#include <memory>

#include "platform/window_messages.h"
#include "ui/cls_sub_class.h"
#include "ui/rich_text_box.h"

namespace vantrel {

// Turns link detection of RTB on, creates FormSubClass with FormSubClass_WMArrival as its
// event handler, subclasses RTB's parent window and asks RTB for EN_LINK notifications.
void EnableAutoURLDetection(RichTextBox& RTB, std::shared_ptr<clsSubClass>& FormSubClass);

// For every message of the main window: a release of the left button on a link of MBox1
// opens the link's text; every message then gets the window's own processing and result.
void FormSubClass_WMArrival(const RichTextBox& MBox1, const clsSubClass& FormSubClass,
                            platform::HWND& hwnd, platform::UINT& uMsg, platform::WPARAM& wParam,
                            platform::LPARAM& lParam, platform::LRESULT& lRetVal);

// The main window's part: its window handle, MBox1's parent, subclassed by FormSubClass for
// as long as this lives. Must not outlive MBox1; window's thread only.
class ResultLinks {
 public:
  explicit ResultLinks(RichTextBox& MBox1);
  ~ResultLinks();
  ResultLinks(const ResultLinks&) = delete;
  ResultLinks& operator=(const ResultLinks&) = delete;

  platform::HWND hWnd() const { return hwnd_; }

 private:
  platform::HWND hwnd_;
  std::shared_ptr<clsSubClass> FormSubClass;
};

}  // namespace vantrel

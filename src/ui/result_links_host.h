// The Qt main window's handle in the message layer, subclassed for the results box's links.
#pragma once

#include <memory>

#include "links/cls_sub_class.h"
#include "platform/window_messages.h"
#include "ui/rich_text_box.h"

namespace vantrel {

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

// The results box's clickable links: detection on, the main window subclassed, clicks opened.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "links/cls_sub_class.h"
#include "platform/window_api.h"

namespace vantrel {

// What the links need of the results box, whichever control draws it.
struct RichTextControl {
  HWND hWnd{};        // the box's own window
  HWND parentHwnd{};  // the form that receives its notifications
  // The characters from cpMin up to cpMax, counted as the box counts its positions.
  std::function<std::string(CHARRANGE range)> textRange;
};

// The characters of text from cpMin up to cpMax, cut to the text; empty outside it.
std::string TextInRange(const std::string& text, CHARRANGE range);

// Turns link detection of RTB on, creates FormSubClass with FormSubClass_WMArrival as its
// event handler, subclasses RTB's parent window and asks RTB for EN_LINK notifications.
void EnableAutoURLDetection(const RichTextControl& RTB, std::shared_ptr<clsSubClass>& FormSubClass);

// For every message of the main window: a release of the left button on a link of MBox1
// opens the link's text; every message then gets the window's own processing and result.
void FormSubClass_WMArrival(const RichTextControl& MBox1, const clsSubClass& FormSubClass,
                            HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam,
                            LRESULT& lRetVal);

}  // namespace vantrel

// The Qt main window's handle in the message layer, subclassed for the results box's links.
#include "ui/result_links_host.h"

#include "links/result_links.h"
#include "platform/window_api.h"

namespace vantrel {

namespace {

// The main window's own procedure: nothing of its own to do for any message.
LRESULT MainWindowProc(HWND /*hwnd*/, UINT /*uMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return 0;
}

}  // namespace

ResultLinks::ResultLinks(RichTextBox& MBox1) : hwnd_(platform::CreateWindowHandle(MainWindowProc)) {
  MBox1.SetParentHwnd(hwnd_);
  EnableAutoURLDetection(MBox1.Control(), FormSubClass);
}

ResultLinks::~ResultLinks() {
  // Unsubclass first (the object's destructor runs it), then forget the window.
  FormSubClass.reset();
  platform::DestroyWindowHandle(hwnd_);
}

}  // namespace vantrel

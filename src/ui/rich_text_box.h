// RichTextBox: the read-only results box that links web addresses, as a rich-edit control does.
#pragma once

#include <QTextEdit>
#include <string>
#include <string_view>
#include <vector>

#include "links/result_links.h"
#include "platform/window_messages.h"

class QTextCursor;

namespace vantrel {

// Has its own window handle in the message layer and answers EM_AUTOURLDETECT and
// EM_SETEVENTMASK there. With ENM_LINK in its event mask, every mouse event on a link is
// sent to the parent window as WM_NOTIFY with an ENLINK record; a nonzero answer keeps the
// box from handling the event itself. Change the text only through SetText / AppendText.
class RichTextBox : public QTextEdit {
 public:
  explicit RichTextBox(QWidget* parent = nullptr);
  ~RichTextBox() override;

  platform::HWND hWnd() const { return hwnd_; }
  // The window that receives the box's notifications (0: none).
  platform::HWND ParentHwnd() const { return parentHwnd_; }
  void SetParentHwnd(platform::HWND parent) { parentHwnd_ = parent; }

  // The whole text as the box keeps it, every line break CR LF; link positions count in it.
  const std::string& Text() const { return text_; }
  // The box as the link lane sees it: its window, its parent's, and its text by position.
  RichTextControl Control() const;
  // Text whose line breaks are CR LF (a lone CR or LF also breaks a line). A text that
  // continues the current complete lines is appended, anything else redrawn.
  void SetText(const std::string& text);
  void AppendText(std::string_view text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  static platform::LRESULT WindowProc(platform::HWND hwnd, platform::UINT uMsg,
                                      platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT HandleMessage(platform::UINT uMsg, platform::WPARAM wParam,
                                  platform::LPARAM lParam);
  // True when the parent window took the event, so the box leaves it alone.
  bool NotifyLink(const QMouseEvent& event);
  void Redraw();
  void Draw(std::size_t from);
  void DrawLine(QTextCursor& cursor, std::string_view line, std::size_t offset);

  platform::HWND hwnd_ = 0;
  platform::HWND parentHwnd_ = 0;
  bool detectUrls_ = false;
  platform::LPARAM eventMask_ = 0;
  std::string text_;
  std::vector<platform::CHARRANGE> links_;  // a link's anchor names its index here
};

}  // namespace vantrel

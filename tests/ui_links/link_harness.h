// Link test helpers: a recording window, captured link opening, mouse events on a character.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <optional>
#include <string>
#include <vector>

#include "opened_links.h"
#include "platform/shell.h"
#include "platform/window_messages.h"
#include "ui/rich_text_box.h"

namespace vantrel {

struct SeenMessage {
  platform::HWND hwnd;
  platform::UINT uMsg;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
  std::optional<platform::ENLINK> link;  // copied while the record was alive
};

// A window whose own procedure notes every message and answers `answer`. Procedures are plain
// functions, so one recording window lives at a time.
class RecordingWindow {
 public:
  RecordingWindow() : hwnd(platform::CreateWindowHandle(Proc)) { Current() = this; }
  ~RecordingWindow() {
    platform::DestroyWindowHandle(hwnd);
    Current() = nullptr;
  }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  // The msg of every EN_LINK record seen, in order.
  std::vector<platform::UINT> LinkMessages() const {
    std::vector<platform::UINT> found;
    for (const SeenMessage& seen : messages) {
      if (seen.link) {
        found.push_back(seen.link->msg);
      }
    }
    return found;
  }

  const platform::HWND hwnd;
  platform::LRESULT answer = 0;
  std::vector<SeenMessage> messages;

 private:
  static RecordingWindow*& Current() {
    static RecordingWindow* current = nullptr;
    return current;
  }

  static platform::LRESULT Proc(platform::HWND hwnd, platform::UINT uMsg, platform::WPARAM wParam,
                                platform::LPARAM lParam) {
    RecordingWindow& self = *Current();
    SeenMessage seen{hwnd, uMsg, wParam, lParam, std::nullopt};
    if (uMsg == platform::WM_NOTIFY && lParam != 0) {
      platform::NMHDR header{};
      platform::RtlMoveMemory(&header, platform::FromAddress<const void>(lParam), sizeof header);
      if (header.code == platform::EN_LINK) {
        platform::ENLINK link{};
        platform::RtlMoveMemory(&link, platform::FromAddress<const void>(lParam), sizeof link);
        seen.link = link;
      }
    }
    self.messages.push_back(seen);
    return self.answer;
  }
};

using test::OpenedLinks;

// The middle of the character at line and column of the shown text, in viewport coordinates.
inline QPoint PointAt(const RichTextBox& box, int line, int column) {
  QTextCursor cursor(box.document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
  const QRect left = box.cursorRect(cursor);
  cursor.movePosition(QTextCursor::Right);
  const QRect right = box.cursorRect(cursor);
  return {(left.left() + right.left()) / 2, left.center().y()};
}

// One mouse event on the box's viewport, as the window system would deliver it.
inline void SendMouse(RichTextBox& box, QEvent::Type type, Qt::MouseButton button, QPoint point,
                      Qt::MouseButtons held = Qt::NoButton) {
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    held |= button;
  }
  QMouseEvent event(type, point, box.viewport()->mapToGlobal(point), button, held, Qt::NoModifier);
  QApplication::sendEvent(box.viewport(), &event);
}

inline void ClickAt(RichTextBox& box, int line, int column,
                    Qt::MouseButton button = Qt::LeftButton) {
  const QPoint point = PointAt(box, line, column);
  SendMouse(box, QEvent::MouseButtonPress, button, point);
  SendMouse(box, QEvent::MouseButtonRelease, button, point);
}

// A result line as the walker writes it.
inline std::string ResultLine(const std::string& address) {
  return "http://" + address + " 0A-1B-2C-3D-4F-09\r\n";
}

}  // namespace vantrel

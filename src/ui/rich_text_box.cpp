// RichTextBox: its CR LF text drawn with link anchors, and link mouse events sent as EN_LINK.
#include "ui/rich_text_box.h"

#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/shell.h"
#include "platform/window_api.h"

namespace vantrel {

namespace {

// The property that leads the box's own window procedure back to the box.
constexpr const char* kBoxProperty = "RichTextBox";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Win32 mouse message for a Qt mouse event; 0 for buttons a rich-edit box does not report.
UINT MouseMessage(const QMouseEvent& event) {
  const bool left = event.button() == Qt::LeftButton;
  const bool right = event.button() == Qt::RightButton;
  switch (event.type()) {
    case QEvent::MouseMove:
      return platform::WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
      return left ? platform::WM_LBUTTONDOWN : right ? platform::WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease:
      return left ? platform::WM_LBUTTONUP : right ? platform::WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick:
      return left ? platform::WM_LBUTTONDBLCLK : right ? platform::WM_RBUTTONDBLCLK : 0;
    default:
      return 0;
  }
}

// The mouse message's wParam: the buttons held and the Shift and Ctrl keys.
WPARAM KeyState(const QMouseEvent& event) {
  WPARAM state = 0;
  state |= (event.buttons() & Qt::LeftButton) ? platform::MK_LBUTTON : 0;
  state |= (event.buttons() & Qt::RightButton) ? platform::MK_RBUTTON : 0;
  state |= (event.modifiers() & Qt::ShiftModifier) ? platform::MK_SHIFT : 0;
  state |= (event.modifiers() & Qt::ControlModifier) ? platform::MK_CONTROL : 0;
  return state;
}

// The mouse message's lParam: x in the low 16 bits, y in the next 16, each two's complement.
LPARAM PointParam(QPoint point) {
  const auto x = static_cast<std::uint16_t>(point.x());
  const auto y = static_cast<std::uint16_t>(point.y());
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y) << 16) | x);
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  // The box keeps its text itself; undo would hold a second copy of every line.
  setUndoRedoEnabled(false);
  // Links get the pointing hand; a plain QTextEdit opens nothing when one is clicked.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
  // Moves over a link are reported with no button held, as a rich-edit box does.
  viewport()->setMouseTracking(true);
  hwnd_ = platform::CreateWindowHandle(WindowProc);
  platform::SetPropA(hwnd_, kBoxProperty, reinterpret_cast<platform::HANDLE>(this));
}

RichTextBox::~RichTextBox() {
  platform::DestroyWindowHandle(hwnd_);
}

RichTextControl RichTextBox::Control() const {
  // Positions count CR LF as two characters, as Text() keeps them.
  return {hwnd_, parentHwnd_,
          [this](platform::CHARRANGE range) { return TextInRange(text_, range); }};
}

void RichTextBox::SetText(const std::string& text) {
  // Appending needs whole lines before it, or a line break or a link could be cut in two.
  const bool continues = text.starts_with(text_) && (text_.empty() || text_.back() == '\n');
  if (!continues) {
    text_ = text;
    Redraw();
    return;
  }
  const std::size_t from = text_.size();
  text_ = text;
  Draw(from);
}

void RichTextBox::AppendText(std::string_view text) {
  SetText(text_ + std::string(text));
}

void RichTextBox::mousePressEvent(QMouseEvent* event) {
  if (!NotifyLink(*event)) {
    QTextEdit::mousePressEvent(event);
  }
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (!NotifyLink(*event)) {
    QTextEdit::mouseReleaseEvent(event);
  }
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!NotifyLink(*event)) {
    QTextEdit::mouseDoubleClickEvent(event);
  }
}

void RichTextBox::mouseMoveEvent(QMouseEvent* event) {
  if (!NotifyLink(*event)) {
    QTextEdit::mouseMoveEvent(event);
  }
}

LRESULT RichTextBox::WindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  auto* box = platform::FromAddress<RichTextBox>(platform::GetPropA(hwnd, kBoxProperty));
  return box == nullptr ? 0 : box->HandleMessage(uMsg, wParam, lParam);
}

LRESULT RichTextBox::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case platform::EM_AUTOURLDETECT:
      if ((wParam != 0) != detectUrls_) {
        detectUrls_ = wParam != 0;
        Redraw();
      }
      return 0;
    case platform::EM_SETEVENTMASK:
      return std::exchange(eventMask_, lParam);
    default:
      return 0;
  }
}

bool RichTextBox::NotifyLink(const QMouseEvent& event) {
  const UINT message = MouseMessage(event);
  if (message == 0 || (eventMask_ & platform::ENM_LINK) == 0) {
    return false;
  }
  bool isLink = false;
  const int index = anchorAt(event.position().toPoint()).toInt(&isLink);
  if (!isLink || index < 0 || static_cast<std::size_t>(index) >= links_.size()) {
    return false;
  }
  platform::ENLINK link{};
  link.nmhdr.hwndFrom = hwnd_;
  link.nmhdr.idFrom = 0;  // the box has no dialog-control identifier
  link.nmhdr.code = platform::EN_LINK;
  link.msg = message;
  link.wParam = KeyState(event);
  link.lParam = PointParam(event.position().toPoint());
  link.chrg = links_[static_cast<std::size_t>(index)];
  return platform::SendMessageA(parentHwnd_, platform::WM_NOTIFY, link.nmhdr.idFrom,
                                reinterpret_cast<LPARAM>(&link)) != 0;
}

void RichTextBox::Redraw() {
  clear();
  links_.clear();
  Draw(0);
}

void RichTextBox::Draw(std::size_t from) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  std::size_t lineStart = from;
  while (true) {
    const std::size_t lineEnd = std::min(text_.find_first_of("\r\n", lineStart), text_.size());
    DrawLine(cursor, std::string_view(text_).substr(lineStart, lineEnd - lineStart), lineStart);
    if (lineEnd == text_.size()) {
      return;
    }
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    lineStart = lineEnd + (text_.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
  }
}

void RichTextBox::DrawLine(QTextCursor& cursor, std::string_view line, std::size_t offset) {
  const QTextCharFormat plain;
  std::size_t plainStart = 0;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t wordStart = pos;
    while (pos < line.size() && !IsBlank(line[pos])) {
      ++pos;
    }
    const std::string_view word = line.substr(wordStart, pos - wordStart);
    if (detectUrls_ && platform::IsWebAddress(word)) {
      cursor.insertText(FromUtf8(line.substr(plainStart, wordStart - plainStart)), plain);
      QTextCharFormat anchor;
      anchor.setAnchor(true);
      anchor.setAnchorHref(QString::number(links_.size()));
      anchor.setForeground(palette().link());
      anchor.setFontUnderline(true);
      cursor.insertText(FromUtf8(word), anchor);
      links_.push_back({static_cast<platform::LONG>(offset + wordStart),
                        static_cast<platform::LONG>(offset + pos)});
      plainStart = pos;
    }
    while (pos < line.size() && IsBlank(line[pos])) {
      ++pos;
    }
  }
  cursor.insertText(FromUtf8(line.substr(plainStart)), plain);
}

}  // namespace vantrel

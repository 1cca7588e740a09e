// The window program's message boxes: modal Qt boxes with one OK button.
#include "ui/message_boxes.h"

#include "platform/desktop.h"

namespace vantrel {

namespace {

QMessageBox::Icon IconOfStyle(int style) {
  switch (style) {
    case platform::kMbIconError:
      return QMessageBox::Critical;
    case platform::kMbIconWarning:
      return QMessageBox::Warning;
    case platform::kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, int style,
                                            const std::string& title) {
  auto box = std::make_unique<QMessageBox>(
      IconOfStyle(style),
      QString::fromStdString(title.empty() ? std::string(platform::kAppTitle) : title),
      QString::fromStdString(text), QMessageBox::Ok);
  // A box shows its text as written; "<" in a message must not start markup.
  box->setTextFormat(Qt::PlainText);
  return box;
}

void InstallMessageBoxes() {
  platform::SetMessageBoxHandler([](const std::string& text, int style, const std::string& title) {
    MakeMessageBox(text, style, title)->exec();
  });
}

}  // namespace vantrel

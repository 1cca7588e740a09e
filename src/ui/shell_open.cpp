// Hands the links ShellExecuteA accepts to the desktop's browser through Qt.
#include "ui/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/shell.h"

namespace vantrel {

void UseDesktopBrowser() {
  platform::SetLinkOpener([](const std::string& url) {
    const QUrl link = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    return link.isValid() && QDesktopServices::openUrl(link);
  });
}

}  // namespace vantrel

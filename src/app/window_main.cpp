// vantrel-scanner: the window program.
#include <QApplication>
#include <clocale>

#include "platform/privilege.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/shell_open.h"

int main(int argc, char** argv) {
  // No Qt code runs with the raw-socket right in force; only opening a packet socket raises it.
  vantrel::platform::LowerPrivileges();
  // The log's time text follows the user's locale.
  std::setlocale(LC_TIME, "");  // NOLINT(concurrency-mt-unsafe): before any thread exists
  QApplication app(argc, argv);
  vantrel::InstallMessageBoxes();
  vantrel::UseDesktopBrowser();
  vantrel::Main window;
  window.show();
  return QApplication::exec();
}

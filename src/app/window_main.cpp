// vantrel-scanner: the window program.
#include <QApplication>
#include <clocale>

#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/shell_open.h"

int main(int argc, char** argv) {
  // The log's time text follows the user's locale.
  std::setlocale(LC_TIME, "");  // NOLINT(concurrency-mt-unsafe): before any thread exists
  QApplication app(argc, argv);
  vantrel::InstallMessageBoxes();
  vantrel::UseDesktopBrowser();
  vantrel::Main window;
  window.show();
  return QApplication::exec();
}

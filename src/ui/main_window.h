// The main window: results box, status log, progress bar and the four buttons over a MainForm.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>

#include "search/main_form.h"
#include "search/socket_startup.h"
#include "ui/result_links_host.h"

class QCloseEvent;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vantrel {

class frmAdvanced;

// The results box: a rich-edit stand-in whose "http://" addresses are links.
RichTextBox* CreateResultsBox(QWidget* parent);

// Workers never touch a widget: they change form.board, and the window renders the board
// on its own thread, at most one render waiting at a time.
class Main : public QWidget {
  Q_OBJECT

 public:
  // Runs the load: the form with pThread, then AutoMode, SocketStartup and FindLocalAddress.
  explicit Main(SearchServices services = PlatformSearchServices(),
                const SocketApi& sockets = PlatformSocketApi(),
                SearchSettings& settings = Settings());
  ~Main() override;
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The range dialog while it is open, else null.
  frmAdvanced* AdvancedDialog() const;

  MainForm form;

  QGroupBox* Frame3;
  RichTextBox* MBox1;
  QProgressBar* ProgressBar1;
  QPushButton* StartThread;
  QPushButton* EndThread;
  QGroupBox* Frame1;
  QPlainTextEdit* MBox3;
  QPushButton* Clear;
  QPushButton* Advanced;

 protected:
  // The unload: ends the workers still marked running, releases pThread, closes the dialog.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void Advanced_Click();
  void ShowButtons();
  void RequestRender();
  void Render();

  std::unique_ptr<ResultLinks> resultLinks_;
  QPointer<frmAdvanced> advanced_;
  std::atomic<bool> renderPending_{false};
  // The board's log text the status log was last brought up to.
  std::string shownLog_;
};

}  // namespace vantrel

// The main window: results box, status log, progress bar and the four buttons over a MainForm.
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/desktop.h"
#include "search/form_load.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"
#include "ui/range_dialog.h"
#include "ui/ui_fonts.h"

namespace vantrel {

namespace {

constexpr int kClientWidth = 336;
constexpr int kClientHeight = 434;
// The bar's float maximum and value become a share of this many steps.
constexpr int kProgressSteps = 10000;
const QColor kLogText(255, 255, 192);

// Thread events run on the window's thread, in the order they were posted.
EventPoster PosterFor(QObject* window) {
  return [window](std::function<void()> task) {
    QMetaObject::invokeMethod(window, std::move(task), Qt::QueuedConnection);
  };
}

int ProgressSteps(float value, float max) {
  if (max <= 0.0F) {
    return 0;
  }
  return static_cast<int>(std::lround(std::clamp(value / max, 0.0F, 1.0F) * kProgressSteps));
}

// The boards' lines end in CR LF; a text document breaks lines at LF alone.
QString BoxText(std::string_view text) {
  QString box = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return box;
}

// Brings a box from the board text it was last given (`shown`) to `text`: only the new tail
// when the old text is its start, so a long result list is not rebuilt for every line.
// What the user typed into an editable box stays, with the new lines after it.
void ShowText(QTextDocument& document, std::string& shown, const std::string& text) {
  if (text == shown) {
    return;
  }
  if (text.starts_with(shown)) {
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(BoxText(std::string_view(text).substr(shown.size())));
  } else {
    document.setPlainText(BoxText(text));
  }
  shown = text;
}

// Keeps a box scrolled to its last line while the user leaves it there, so new lines show.
void FollowTail(QAbstractScrollArea& box) {
  QScrollBar* bar = box.verticalScrollBar();
  auto atEnd = std::make_shared<bool>(true);
  QObject::connect(bar, &QScrollBar::valueChanged, bar,
                   [bar, atEnd](int value) { *atEnd = value == bar->maximum(); });
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, atEnd](int /*min*/, int max) {
    if (*atEnd) {
      bar->setValue(max);
    }
  });
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry,
                        const QFont& font) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(geometry);
  button->setFont(font);
  button->setAutoDefault(false);
  return button;
}

QGroupBox* MakeFrame(QWidget* parent, const char* caption, const QRect& geometry) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setGeometry(geometry);
  frame->setFont(VerdanaFont(kPx975Pt));
  return frame;
}

}  // namespace

RichTextBox* CreateResultsBox(QWidget* parent) {
  return new RichTextBox(parent);
}

Main::Main(SearchServices services, const SocketApi& sockets, SearchSettings& settings)
    : form(PosterFor(this), std::move(services), settings) {
  CreateControls();
  form.board.SetObserver([this](const BoardChange& /*change*/) { RequestRender(); });
  form.onButtonsChanged = [this] { ShowButtons(); };
  resultLinks_ = std::make_unique<ResultLinks>(*MBox1);
  FinishFormLoad(form, sockets);
  ShowButtons();
  Render();
}

Main::~Main() {
  // Joins every worker, so none is left to change the board or post to this window.
  UnloadWorkers(form);
  form.board.SetObserver(nullptr);
  delete advanced_.data();
}

frmAdvanced* Main::AdvancedDialog() const {
  return advanced_.data();
}

void Main::CreateControls() {
  setWindowTitle(QString::fromLatin1(platform::kAppTitle));
  // A fixed single border: no maximize button, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);

  // The frames come first, so that the boxes they surround lie above them.
  Frame3 = MakeFrame(this, "Vantrel Units Found:", QRect(8, 8, 321, 160));
  Frame1 = MakeFrame(this, "Status", QRect(8, 256, 321, 137));

  MBox1 = CreateResultsBox(this);
  MBox1->setGeometry(16, 24, 305, 137);
  // Read-only, so that typed text can never become a link that a click then opens.
  MBox1->setReadOnly(true);
  MBox1->setAcceptRichText(false);
  // Undo would keep a second copy of every result line.
  MBox1->setUndoRedoEnabled(false);
  MBox1->setLineWrapMode(QTextEdit::NoWrap);
  MBox1->setFont(MsSansSerifFont(kPx825Pt));
  FollowTail(*MBox1);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(16, 176, 305, 17);
  ProgressBar1->setRange(0, kProgressSteps);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  StartThread = MakeButton(this, "&Start Search", QRect(60, 208, 105, 33), VerdanaFont(kPx975Pt));
  EndThread = MakeButton(this, "S&top Search", QRect(180, 208, 97, 33), VerdanaFont(kPx975Pt));

  MBox3 = new QPlainTextEdit(this);
  MBox3->setGeometry(16, 272, 303, 116);
  MBox3->setLineWrapMode(QPlainTextEdit::NoWrap);
  MBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MBox3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MBox3->setFont(MsSansSerifFont(kPx825Pt, true));
  QPalette log = MBox3->palette();
  log.setColor(QPalette::Base, Qt::black);
  log.setColor(QPalette::Text, kLogText);
  MBox3->setPalette(log);
  FollowTail(*MBox3);

  Clear = MakeButton(this, "&Clear", QRect(84, 400, 65, 25), VerdanaFont(kPx825Pt));
  Advanced = MakeButton(this, "&Advanced", QRect(180, 400, 73, 25), VerdanaFont(kPx825Pt));

  connect(StartThread, &QPushButton::clicked, this, [this] { StartSearch(form); });
  connect(EndThread, &QPushButton::clicked, this, [this] { EndThread_Click(form); });
  connect(Clear, &QPushButton::clicked, this, [this] { Clear_Click(form); });
  connect(Advanced, &QPushButton::clicked, this, [this] { Advanced_Click(); });
}

void Main::closeEvent(QCloseEvent* event) {
  UnloadWorkers(form);
  if (advanced_) {
    advanced_->close();
  }
  event->accept();
}

void Main::Advanced_Click() {
  if (advanced_) {
    // Already open: only brought to the front, keeping what the user typed.
    advanced_->setWindowState(advanced_->windowState() & ~Qt::WindowMinimized);
    advanced_->raise();
    advanced_->activateWindow();
    return;
  }
  advanced_ = new frmAdvanced(form.settings);
  advanced_->show();
}

void Main::ShowButtons() {
  // Keyboard focus on a button being disabled passes to the other one, the next thing to press.
  const bool focusOnDisabled = (StartThread->hasFocus() && !form.buttons.startThreadEnabled) ||
                               (EndThread->hasFocus() && !form.buttons.endThreadEnabled);
  StartThread->setEnabled(form.buttons.startThreadEnabled);
  EndThread->setEnabled(form.buttons.endThreadEnabled);
  if (focusOnDisabled) {
    (form.buttons.startThreadEnabled ? StartThread : EndThread)->setFocus();
  }
}

// Called under the board's lock, on any thread: only posts, and only when no render waits.
void Main::RequestRender() {
  if (!renderPending_.exchange(true)) {
    QMetaObject::invokeMethod(
        this, [this] { Render(); }, Qt::QueuedConnection);
  }
}

void Main::Render() {
  // Cleared before the snapshot: a change after it posts a new render, so none is lost.
  renderPending_.store(false);
  const BoardView view = form.board.Snapshot();
  MBox1->SetText(view.MBox1);
  ShowText(*MBox3->document(), shownLog_, view.MBox3);
  ProgressBar1->setValue(ProgressSteps(view.progressValue, view.progressMax));
}

}  // namespace vantrel

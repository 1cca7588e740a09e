// The range dialog: Automatic or a typed manual range, checked on OK and stored in the settings.
#include "ui/range_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "ui/ui_fonts.h"

namespace vantrel {

namespace {

// The fixed client size passed to setFixedSize.
constexpr int kClientWidth = 195;
constexpr int kClientHeight = 220;
// Each octet box accepts at most three characters.
constexpr int kOctetBoxLength = 3;
// The options' 1-based indexes: IPType[index - 1] is the button, and IPType_Click receives the
// index.
constexpr int kAutomatic = 1;
constexpr int kManual = 2;
// Where the dialog first appears, from the top-left corner of the screen.
constexpr QPoint kFirstPosition(289, 260);

// Left edges of the four octet boxes and of the three dots between them.
constexpr std::array<int, 4> kOctetLeft{16, 56, 96, 136};
// Each dot's left edge falls between two neighbouring octet boxes in kOctetLeft.
constexpr std::array<int, 3> kDotLeft{48, 88, 128};
// Row tops; each row's caption label sits 16 pixels above its boxes.
constexpr int kStartRowTop = 88;
constexpr int kEndRowTop = 136;

// Converts by size from UTF-8, so the view needs no terminating NUL.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Returns the widget it was given, so creating, naming and placing fit in one expression.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(geometry);
  return widget;
}

}  // namespace

frmAdvanced::frmAdvanced(SearchSettings& settings) : settings_(settings) {
  // The controls must exist before Load fills them; Load's setChecked fires toggled, which runs
  // IPType_Click and sets whether the boxes can be edited.
  CreateControls();
  Load();
}

void frmAdvanced::CreateControls() {
  // The dialog deletes itself on close, so the main window's QPointer to it reads null afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Advanced"));
  setFixedSize(kClientWidth, kClientHeight);
  move(kFirstPosition);
  setFont(VerdanaFont(kPx825Pt));

  Label1 = Place(new QLabel(QStringLiteral("Set IP Address Range:"), this), "Label1",
                 QRect(8, 8, 161, 17));
  IPType[0] =
      Place(new QRadioButton(QStringLiteral("Automatic"), this), "IPType1", QRect(8, 24, 89, 25));
  IPType[1] =
      Place(new QRadioButton(QStringLiteral("Manual"), this), "IPType2", QRect(8, 40, 89, 25));
  Label8 =
      Place(new QLabel(QStringLiteral("Start IP Address"), this), "Label8", QRect(8, 72, 113, 17));
  Label9 =
      Place(new QLabel(QStringLiteral("End IP Address"), this), "Label9", QRect(8, 120, 113, 17));

  // Each row: four octet boxes with a dot label between two boxes (Label2 to Label4 in the
  // start row, Label5 to Label7 in the end row).
  const QFont dotFont = VerdanaFont(kPx12Pt, true);
  const auto makeRow = [&](std::array<QLineEdit*, 4>& boxes, const char* boxName, int top,
                           std::size_t firstDot) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const std::string name = boxName + std::to_string(i + 1);
      boxes[i] = Place(new QLineEdit(this), name.c_str(), QRect(kOctetLeft[i], top, 33, 19));
      boxes[i]->setMaxLength(kOctetBoxLength);
    }
    for (std::size_t i = 0; i < kDotLeft.size(); ++i) {
      const std::string name = "Label" + std::to_string(firstDot + i + 2);
      dots[firstDot + i] = Place(new QLabel(QStringLiteral("."), this), name.c_str(),
                                 QRect(kDotLeft[i], top, 9, 17));
      dots[firstDot + i]->setFont(dotFont);
    }
  };
  makeRow(txtStartIP, "txtStartIP", kStartRowTop, 0);
  // dots holds six labels: the start row fills 0 to 2 and the end row fills 3 to 5.
  makeRow(txtEndIP, "txtEndIP", kEndRowTop, kDotLeft.size());

  cmdOK = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", QRect(24, 176, 57, 17));
  cmdCancel =
      Place(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", QRect(96, 176, 57, 17));
  // Neither button is a default or cancel button: Enter and Escape press nothing.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  // Tab order: Automatic, Manual, the four start boxes, the four end boxes, OK, then Cancel; each
  // setTabOrder links one widget to the next.
  std::vector<QWidget*> focusOrder{IPType[0], IPType[1]};
  focusOrder.insert(focusOrder.end(), txtStartIP.begin(), txtStartIP.end());
  focusOrder.insert(focusOrder.end(), txtEndIP.begin(), txtEndIP.end());
  focusOrder.insert(focusOrder.end(), {cmdOK, cmdCancel});
  for (std::size_t i = 1; i < focusOrder.size(); ++i) {
    setTabOrder(focusOrder[i - 1], focusOrder[i]);
  }

  // The click runs when an option becomes selected, by the user or by the load step.
  for (int index : {kAutomatic, kManual}) {
    connect(IPType[static_cast<std::size_t>(index - 1)], &QRadioButton::toggled, this,
            [this, index](bool selected) {
              // Switching options also deselects the other one; only the selected side calls
              // IPType_Click.
              if (selected) {
                IPType_Click(index);
              }
            });
  }
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Cancel closes without touching the settings, and the typed text goes with the deleted dialog.
  connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmAdvanced::Load() {
  // AutoMode 1 selects Automatic and fills the boxes from LocalIP, and 0 selects Manual with the
  // stored range; any other value checks neither option and leaves the boxes empty and editable.
  if (settings_.AutoMode == 1) {
    IPType[0]->setChecked(true);
    IPType[1]->setChecked(false);
    // Without three dots LocalIP holds no octets to show; the boxes stay empty.
    if (std::count(settings_.LocalIP.begin(), settings_.LocalIP.end(), '.') >= 3) {
      const auto local = SplitOctets(settings_.LocalIP);
      for (std::size_t i = 0; i < 3; ++i) {
        txtStartIP[i]->setText(Text(local[i]));
        txtEndIP[i]->setText(Text(local[i]));
      }
      txtStartIP[3]->setText(QStringLiteral("1"));
      txtEndIP[3]->setText(QStringLiteral("254"));
    }
  } else if (settings_.AutoMode == 0) {
    IPType[0]->setChecked(false);
    IPType[1]->setChecked(true);
    const auto start = SplitOctets(settings_.StartIP);
    const auto end = SplitOctets(settings_.EndIP);
    for (std::size_t i = 0; i < 4; ++i) {
      txtStartIP[i]->setText(Text(start[i]));
    }
    for (std::size_t i = 0; i < 4; ++i) {
      txtEndIP[i]->setText(Text(end[i]));
    }
  }
}

void frmAdvanced::IPType_Click(int Index) {
  // Only Manual leaves the eight octet boxes editable.
  const bool editable = Index == kManual;
  for (std::size_t i = 0; i < 4; ++i) {
    txtStartIP[i]->setEnabled(editable);
    txtEndIP[i]->setEnabled(editable);
  }
}

void frmAdvanced::cmdOK_Click() {
  // Automatic runs no check and keeps the stored StartIP and EndIP.
  if (IPType[0]->isChecked()) {
    settings_.AutoMode = 1;
    close();
    return;
  }
  const RangeBoxes boxes = Boxes();
  // A refusal shows its box and returns without closing, so the user can correct the boxes.
  if (const auto refusal = CheckManualRange(boxes)) {
    platform::MsgBox(refusal->message, refusal->style, refusal->title);
    return;
  }
  // The notice only informs; saving goes on after it is dismissed.
  if (NeedsLongRangeNotice(boxes)) {
    platform::MsgBox(kLongRangeNotice, platform::kMbIconInformation, kLongRangeTitle);
  }
  // The settings change only once the check has passed.
  settings_.AutoMode = 0;
  settings_.StartIP = JoinOctets(boxes.start);
  settings_.EndIP = JoinOctets(boxes.end);
  close();
}

RangeBoxes frmAdvanced::Boxes() const {
  // The eight box texts exactly as typed, in box order.
  RangeBoxes boxes;
  for (std::size_t i = 0; i < 4; ++i) {
    boxes.start[i] = txtStartIP[i]->text().toStdString();
    boxes.end[i] = txtEndIP[i]->text().toStdString();
  }
  return boxes;
}

}  // namespace vantrel

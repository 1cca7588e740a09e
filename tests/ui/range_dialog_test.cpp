// The range dialog: what its load shows, what OK stores or refuses, and what stores nothing.
#include "ui/range_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "../row_name.h"
#include "../support/range_dialog_cases.h"
#include "ui_fixture.h"

namespace vantrel {
namespace {

using test::BoxCapture;
using test::Join;
using test::LoadCase;
using test::Octets;
using test::OkCase;

// Each test opens its own dialog on these settings, with the box capture recording any message
// box.
class RangeDialogTest : public ::testing::Test {
 protected:
  // If the dialog was already deleted, QPointer gives null and the delete does nothing.
  void TearDown() override { delete dialog.data(); }

  void Open() {
    // The dialog has no parent and works on the fixture's settings, which the tests check after
    // OK.
    dialog = new frmAdvanced(settings);
    dialog->show();
  }

  Octets Texts(const std::array<QLineEdit*, 4>& octetBoxes) const {
    Octets texts;
    for (std::size_t i = 0; i < octetBoxes.size(); ++i) {
      texts[i] = octetBoxes[i]->text().toStdString();
    }
    return texts;
  }

  // True only if all eight octet boxes, start and end, match the wanted state.
  bool BoxesEnabled(bool enabled) const {
    for (std::size_t i = 0; i < 4; ++i) {
      if (dialog->txtStartIP[i]->isEnabled() != enabled ||
          dialog->txtEndIP[i]->isEnabled() != enabled) {
        return false;
      }
    }
    return true;
  }

  // Selects Manual with the mouse and types the eight boxes afresh.
  void TypeManual(const Octets& start, const Octets& end) {
    // Clicking the option goes through the same path as a user, which enables the boxes.
    QTest::mouseClick(dialog->IPType[1], Qt::LeftButton);
    for (std::size_t i = 0; i < 4; ++i) {
      // keyClicks adds to the text already there, so each box is cleared first.
      dialog->txtStartIP[i]->clear();
      QTest::keyClicks(dialog->txtStartIP[i], QString::fromStdString(start[i]));
      dialog->txtEndIP[i]->clear();
      QTest::keyClicks(dialog->txtEndIP[i], QString::fromStdString(end[i]));
    }
  }

  // Whether the dialog was closed and discarded.
  bool Discarded() {
    // A closed dialog is deleted only when its deferred delete runs, and only then does the
    // QPointer become null.
    test::RunDeferredDeletes();
    return dialog.isNull();
  }

  BoxCapture boxes;
  SearchSettings settings{1, "1.2.3.4", "1.2.3.5", "10.0.1.9", "10.0.1."};
  QPointer<frmAdvanced> dialog;
};

// ---- The load step ----

class RangeDialogLoad : public RangeDialogTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(RangeDialogLoad, ShowsTheSettingsWithTheOptionThatMatches) {
  const LoadCase& c = GetParam();
  settings = {c.autoMode, c.startIP, c.endIP, c.localIP, ""};
  Open();
  EXPECT_EQ(Texts(dialog->txtStartIP), c.shownStart);
  EXPECT_EQ(Texts(dialog->txtEndIP), c.shownEnd);
  const bool automatic = c.autoMode == 1;
  EXPECT_EQ(dialog->IPType[0]->isChecked(), automatic);
  EXPECT_EQ(dialog->IPType[1]->isChecked(), !automatic);
  // The octet boxes are enabled only for Manual.
  EXPECT_TRUE(BoxesEnabled(!automatic));
  // Loading never shows a message box.
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeDialogLoad, ::testing::ValuesIn(test::kLoadCases),
                         test::RowName());

// ---- OK with a manual range ----

class RangeDialogOk : public RangeDialogTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(RangeDialogOk, StoresAnAcceptedRangeAsTypedOrRefusesWithTheFirstFailingCheck) {
  const OkCase& c = GetParam();
  Open();
  TypeManual(c.start, c.end);
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  // The boxes shown must match the row exactly, in order; a refused range shows the box of its
  // first failing check.
  EXPECT_EQ(boxes.shown, c.shown);
  // An accepted range is stored as typed and the dialog is discarded.
  if (c.accepted) {
    EXPECT_EQ(settings.AutoMode, 0);
    EXPECT_EQ(settings.StartIP, Join(c.start));
    EXPECT_EQ(settings.EndIP, Join(c.end));
    EXPECT_TRUE(Discarded());
  } else {
    // A refused range stores nothing and leaves the dialog open with the typed texts and Manual
    // still selected.
    EXPECT_EQ(settings.AutoMode, 1);
    EXPECT_EQ(settings.StartIP, "1.2.3.4");
    EXPECT_EQ(settings.EndIP, "1.2.3.5");
    ASSERT_FALSE(Discarded());
    EXPECT_EQ(Texts(dialog->txtStartIP), c.start);
    EXPECT_EQ(Texts(dialog->txtEndIP), c.end);
    EXPECT_TRUE(dialog->IPType[1]->isChecked());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeDialogOk, ::testing::ValuesIn(test::kOkCases),
                         test::RowName());

// ---- Other ways out, and the option buttons ----

TEST_F(RangeDialogTest, AutomaticOkIgnoresTheBoxesAndKeepsTheManualRange) {
  // The dialog opens in Manual, so the test must pass through Automatic before OK.
  settings.AutoMode = 0;
  Open();
  // None of these texts is a valid range, so any check on them would show a box.
  TypeManual({"x", "", "999", "1"}, {"0", "0", "0", "0"});
  QTest::mouseClick(dialog->IPType[0], Qt::LeftButton);
  QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(settings.AutoMode, 1);
  EXPECT_EQ(settings.StartIP, "1.2.3.4");
  EXPECT_EQ(settings.EndIP, "1.2.3.5");
  EXPECT_TRUE(Discarded());
}

// The automatic boxes show the local range; switching options changes only whether they are
// enabled.
TEST_F(RangeDialogTest, SwitchingOptionsEnablesAndDisablesTheBoxesKeepingTheirTexts) {
  Open();
  const Octets start{"10", "0", "1", "1"};
  const Octets end{"10", "0", "1", "254"};
  ASSERT_EQ(Texts(dialog->txtStartIP), start);
  QTest::mouseClick(dialog->IPType[1], Qt::LeftButton);
  EXPECT_TRUE(dialog->IPType[1]->isChecked());
  EXPECT_FALSE(dialog->IPType[0]->isChecked());
  EXPECT_TRUE(BoxesEnabled(true));
  QTest::mouseClick(dialog->IPType[0], Qt::LeftButton);
  EXPECT_TRUE(BoxesEnabled(false));
  EXPECT_EQ(Texts(dialog->txtStartIP), start);
  EXPECT_EQ(Texts(dialog->txtEndIP), end);
}

TEST_F(RangeDialogTest, WaysOutThatStoreNothing) {
  struct Way {
    const char* name;
    void (*act)(frmAdvanced&);
    // Whether this way out closes and discards the dialog.
    bool closes;
  };
  const Way ways[] = {
      {"Cancel", [](frmAdvanced& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }, true},
      {"CloseBox", [](frmAdvanced& d) { d.close(); }, true},
      {"Escape", [](frmAdvanced& d) { QTest::keyClick(d.txtEndIP[3], Qt::Key_Escape); }, false},
      {"EnterInABox", [](frmAdvanced& d) { QTest::keyClick(d.txtEndIP[3], Qt::Key_Return); },
       false},
      {"EnterOnOk",
       [](frmAdvanced& d) {
         d.cmdOK->setFocus();
         QTest::keyClick(d.cmdOK, Qt::Key_Return);
       },
       false},
      {"EnterOnCancel",
       [](frmAdvanced& d) {
         d.cmdCancel->setFocus();
         QTest::keyClick(d.cmdCancel, Qt::Key_Enter);
       },
       false},
  };
  // A new dialog is opened for each way, so no way sees another's state.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Open();
    TypeManual({"10", "0", "3", "1"}, {"10", "0", "3", "9"});
    way.act(*dialog);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(settings.AutoMode, 1);
    EXPECT_EQ(settings.StartIP, "1.2.3.4");
    // Only Cancel and the close box discard the dialog; Escape and Enter leave it open and store
    // nothing.
    EXPECT_EQ(Discarded(), way.closes);
    // Deletes a dialog that is still open before the next is made; for a discarded one, data() is
    // null.
    delete dialog.data();
  }
}

TEST_F(RangeDialogTest, TabGoesFromTheOptionsThroughStartAndEndToOkAndCancel) {
  Open();
  std::vector<std::string> order;
  QWidget* widget = dialog->IPType[0];
  do {
    // Only widgets that take Tab focus are collected; labels are skipped.
    if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
      order.push_back(widget->objectName().toStdString());
    }
    widget = widget->nextInFocusChain();
  } while (widget != dialog->IPType[0] && order.size() < 20);
  EXPECT_EQ(order, (std::vector<std::string>{"IPType1", "IPType2", "txtStartIP1", "txtStartIP2",
                                             "txtStartIP3", "txtStartIP4", "txtEndIP1", "txtEndIP2",
                                             "txtEndIP3", "txtEndIP4", "cmdOK", "cmdCancel"}));
}

TEST_F(RangeDialogTest, ControlsSitWhereTheyBelongWithTheirCaptionsAndFonts) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Advanced");
  EXPECT_EQ(dialog->size(), QSize(195, 220));
  struct Place {
    const char* name;
    QRect geometry;
    const char* caption;
    int pixelSize;
    bool bold;
  };
  const Place places[] = {
      {"Label1", {8, 8, 161, 17}, "Set IP Address Range:", 11, false},
      {"IPType1", {8, 24, 89, 25}, "Automatic", 11, false},
      {"IPType2", {8, 40, 89, 25}, "Manual", 11, false},
      {"Label8", {8, 72, 113, 17}, "Start IP Address", 11, false},
      {"txtStartIP1", {16, 88, 33, 19}, "", 11, false},
      {"Label2", {48, 88, 9, 17}, ".", 16, true},
      {"txtStartIP4", {136, 88, 33, 19}, "", 11, false},
      {"Label9", {8, 120, 113, 17}, "End IP Address", 11, false},
      {"txtEndIP2", {56, 136, 33, 19}, "", 11, false},
      {"Label7", {128, 136, 9, 17}, ".", 16, true},
      {"cmdOK", {24, 176, 57, 17}, "OK", 11, false},
      {"cmdCancel", {96, 176, 57, 17}, "Cancel", 11, false},
  };
  // The table is a sample: only some octet boxes and separator dots are checked.
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    // Widgets are found by object name, so the names in the table must match the dialog's own.
    const auto* widget = dialog->findChild<QWidget*>(place.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), place.geometry);
    EXPECT_EQ(widget->font().pixelSize(), place.pixelSize);
    EXPECT_EQ(widget->font().bold(), place.bold);
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      caption = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      caption = button->text();
    } else {
      // Any widget that is neither a label nor a button is an octet box, limited to three
      // characters; its caption stays empty.
      EXPECT_EQ(qobject_cast<const QLineEdit*>(widget)->maxLength(), 3);
    }
    EXPECT_EQ(caption.toStdString(), place.caption);
  }
}

}  // namespace
}  // namespace vantrel

// The Win32 range dialog: what its load shows, what OK stores or refuses, what stores nothing,
// and where its controls sit, driven by the dialog's own messages.
#include "win32/range_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "range_dialog_cases.h"
#include "table_row.h"
#include "window_fixture.h"

namespace vantrel {
namespace {

using test::BoxCapture;
using test::Click;
using test::Join;
using test::LoadCase;
using test::Octets;
using test::OkCase;
using test::Text;

// Each test opens the dialog over the fixture's settings and checks what it stores there.
class Win32RangeDialogTest : public ::testing::Test {
 protected:
  void Open() {
    dialog = std::make_unique<frmAdvanced>(settings);
    dialog->Show();
    test::PumpPending();
  }

  // Collects the text of the four octet boxes of one address.
  static Octets Texts(const std::array<HWND, 4>& octetBoxes) {
    Octets texts;
    for (std::size_t i = 0; i < octetBoxes.size(); ++i) {
      texts[i] = Text(octetBoxes[i]);
    }
    return texts;
  }

  // True only when all eight octet boxes are in the asked enabled state.
  bool BoxesEnabled(bool enabled) const {
    for (std::size_t i = 0; i < 4; ++i) {
      if (test::Enabled(dialog->txtStartIP[i]) != enabled ||
          test::Enabled(dialog->txtEndIP[i]) != enabled) {
        return false;
      }
    }
    return true;
  }

  // Selects Manual with the mouse and types the eight boxes afresh.
  void TypeManual(const Octets& start, const Octets& end) {
    Click(dialog->IPType[1]);
    for (std::size_t i = 0; i < 4; ++i) {
      test::Type(dialog->txtStartIP[i], start[i]);
      test::Type(dialog->txtEndIP[i], end[i]);
    }
  }

  // A closed dialog reports a null window handle.
  bool Closed() const { return dialog->hWnd() == nullptr; }

  BoxCapture boxes;
  SearchSettings settings{1, "1.2.3.4", "1.2.3.5", "10.0.1.9", "10.0.1."};
  std::unique_ptr<frmAdvanced> dialog;
};

class Win32RangeDialogLoad : public Win32RangeDialogTest,
                             public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Win32RangeDialogLoad, ShowsTheSettingsWithTheOptionThatMatches) {
  const LoadCase& c = GetParam();
  // The local prefix is left empty here.
  settings = {c.autoMode, c.startIP, c.endIP, c.localIP, ""};
  Open();
  EXPECT_EQ(Texts(dialog->txtStartIP), c.shownStart);
  EXPECT_EQ(Texts(dialog->txtEndIP), c.shownEnd);
  const bool automatic = c.autoMode == 1;
  EXPECT_EQ(test::Checked(dialog->IPType[0]), automatic);
  EXPECT_EQ(test::Checked(dialog->IPType[1]), !automatic);
  // The boxes are enabled only when Manual is selected.
  EXPECT_TRUE(BoxesEnabled(!automatic));
  EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32RangeDialogLoad, ::testing::ValuesIn(test::kLoadCases),
                         test::RowName());

class Win32RangeDialogOk : public Win32RangeDialogTest,
                           public ::testing::WithParamInterface<OkCase> {};

TEST_P(Win32RangeDialogOk, StoresAnAcceptedRangeAsTypedOrRefusesWithTheFirstFailingCheck) {
  const OkCase& c = GetParam();
  Open();
  TypeManual(c.start, c.end);
  Click(dialog->cmdOK);
  // Only the first failing check shows a box, so the captured boxes must match the case's list
  // exactly.
  EXPECT_EQ(boxes.shown, c.shown);
  if (c.accepted) {
    EXPECT_EQ(settings.AutoMode, 0);
    EXPECT_EQ(settings.StartIP, Join(c.start));
    EXPECT_EQ(settings.EndIP, Join(c.end));
    EXPECT_TRUE(Closed());
  } else {
    // A refusal stores nothing: the fixture's automatic mode and range stay as they were.
    EXPECT_EQ(settings.AutoMode, 1);
    EXPECT_EQ(settings.StartIP, "1.2.3.4");
    EXPECT_EQ(settings.EndIP, "1.2.3.5");
    ASSERT_FALSE(Closed());
    EXPECT_EQ(Texts(dialog->txtStartIP), c.start);
    EXPECT_EQ(Texts(dialog->txtEndIP), c.end);
    EXPECT_TRUE(test::Checked(dialog->IPType[1]));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32RangeDialogOk, ::testing::ValuesIn(test::kOkCases),
                         test::RowName());

// With Automatic selected, OK skips every box check, even on texts such as "x" and "999", and
// keeps the stored manual range.
TEST_F(Win32RangeDialogTest, AutomaticOkIgnoresTheBoxesAndKeepsTheManualRange) {
  settings.AutoMode = 0;
  Open();
  TypeManual({"x", "", "999", "1"}, {"0", "0", "0", "0"});
  Click(dialog->IPType[0]);
  Click(dialog->cmdOK);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(settings.AutoMode, 1);
  EXPECT_EQ(settings.StartIP, "1.2.3.4");
  EXPECT_EQ(settings.EndIP, "1.2.3.5");
  EXPECT_TRUE(Closed());
}

TEST_F(Win32RangeDialogTest, SwitchingOptionsEnablesAndDisablesTheBoxesKeepingTheirTexts) {
  Open();
  const Octets start{"10", "0", "1", "1"};
  const Octets end{"10", "0", "1", "254"};
  ASSERT_EQ(Texts(dialog->txtStartIP), start);
  Click(dialog->IPType[1]);
  EXPECT_TRUE(test::Checked(dialog->IPType[1]));
  EXPECT_FALSE(test::Checked(dialog->IPType[0]));
  EXPECT_TRUE(BoxesEnabled(true));
  Click(dialog->IPType[0]);
  EXPECT_TRUE(BoxesEnabled(false));
  EXPECT_EQ(Texts(dialog->txtStartIP), start);
  EXPECT_EQ(Texts(dialog->txtEndIP), end);
}

// Cancel and the close box close the dialog; Escape and Enter in a box leave it open. None of the
// four stores anything.
TEST_F(Win32RangeDialogTest, WaysOutThatStoreNothing) {
  struct Way {
    const char* name;
    void (*act)(frmAdvanced&);
    bool closes;
  };
  const Way ways[] = {
      {"Cancel", [](frmAdvanced& d) { Click(d.cmdCancel); }, true},
      {"CloseBox", [](frmAdvanced& d) { SendMessageA(d.hWnd(), WM_CLOSE, 0, 0); }, true},
      {"Escape", [](frmAdvanced& d) { test::PressKey(d.txtEndIP[3], VK_ESCAPE); }, false},
      {"EnterInABox", [](frmAdvanced& d) { test::PressKey(d.txtEndIP[3], VK_RETURN); }, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each pass opens a new dialog, and the assignment destroys the previous one.
    Open();
    TypeManual({"10", "0", "3", "1"}, {"10", "0", "3", "9"});
    way.act(*dialog);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(settings.AutoMode, 1);
    EXPECT_EQ(settings.StartIP, "1.2.3.4");
    EXPECT_EQ(Closed(), way.closes);
  }
}

TEST_F(Win32RangeDialogTest, OctetBoxesTakeAtMostThreeCharacters) {
  Open();
  Click(dialog->IPType[1]);
  // The three-character limit drops the rest of the typed text.
  test::Type(dialog->txtStartIP[0], "12345");
  test::Type(dialog->txtEndIP[3], "abcd");
  EXPECT_EQ(Text(dialog->txtStartIP[0]), "123");
  EXPECT_EQ(Text(dialog->txtEndIP[3]), "abc");
}

TEST_F(Win32RangeDialogTest, TabGoesFromTheOptionThroughStartAndEndToOkAndCancel) {
  Open();
  Click(dialog->IPType[1]);  // the boxes take the focus only while they are enabled
  // As in every group of options, Tab stops at the selected one only.
  std::vector<HWND> expected{dialog->IPType[1]};
  expected.insert(expected.end(), dialog->txtStartIP.begin(), dialog->txtStartIP.end());
  expected.insert(expected.end(), dialog->txtEndIP.begin(), dialog->txtEndIP.end());
  expected.insert(expected.end(), {dialog->cmdOK, dialog->cmdCancel});
  EXPECT_EQ(test::TabOrder(dialog->hWnd(), dialog->IPType[1]), expected);
}

TEST_F(Win32RangeDialogTest, ArrowKeysMoveBetweenTheOptionsAndRunTheirClick) {
  Open();
  // An arrow key moves the selection and runs that option's click, so the boxes follow it.
  test::PressKey(dialog->IPType[0], VK_DOWN);
  EXPECT_TRUE(test::Checked(dialog->IPType[1]));
  EXPECT_TRUE(BoxesEnabled(true));
  test::PressKey(dialog->IPType[1], VK_UP);
  EXPECT_TRUE(test::Checked(dialog->IPType[0]));
  EXPECT_FALSE(test::Checked(dialog->IPType[1]));
  EXPECT_TRUE(BoxesEnabled(false));
}

TEST_F(Win32RangeDialogTest, WindowAndControlsSitWhereTheyBelongWithTheirCaptionsAndFonts) {
  Open();
  const HWND window = dialog->hWnd();
  EXPECT_EQ(Text(window), "Advanced");
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  const SIZE client = test::ClientSizeOf(window);
  EXPECT_EQ(client.cx, 195);
  EXPECT_EQ(client.cy, 220);
  RECT frame;
  GetWindowRect(window, &frame);
  // The dialog's frame opens at 289,260.
  EXPECT_EQ(frame.left, 289);
  EXPECT_EQ(frame.top, 260);
  struct Row {
    const char* name;
    HWND control;
    win32::Place place;
    const char* caption;
    int pixels;
    bool bold;
  };
  // dots[0] is the first dot of the start row and dots[5] the second dot of the end row; the dots
  // are 16 pixels and bold, while every other control uses 11 pixels, 8.25 pt at 96 DPI.
  const Row rows[] = {
      {"Label1", dialog->Label1, {8, 8, 161, 17}, "Set IP Address Range:", 11, false},
      {"IPType1", dialog->IPType[0], {8, 24, 89, 25}, "Automatic", 11, false},
      {"IPType2", dialog->IPType[1], {8, 40, 89, 25}, "Manual", 11, false},
      {"Label8", dialog->Label8, {8, 72, 113, 17}, "Start IP Address", 11, false},
      {"txtStartIP1", dialog->txtStartIP[0], {16, 88, 33, 19}, "10", 11, false},
      {"Label2", dialog->dots[0], {48, 88, 9, 17}, ".", 16, true},
      {"txtStartIP4", dialog->txtStartIP[3], {136, 88, 33, 19}, "1", 11, false},
      {"Label9", dialog->Label9, {8, 120, 113, 17}, "End IP Address", 11, false},
      {"txtEndIP2", dialog->txtEndIP[1], {56, 136, 33, 19}, "0", 11, false},
      {"Label7", dialog->dots[5], {128, 136, 9, 17}, ".", 16, true},
      {"cmdOK", dialog->cmdOK, {24, 176, 57, 17}, "OK", 11, false},
      {"cmdCancel", dialog->cmdCancel, {96, 176, 57, 17}, "Cancel", 11, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(test::PlaceOf(row.control), row.place);
    EXPECT_EQ(Text(row.control), row.caption);
    const test::ShownFont font = test::FontOf(row.control);
    EXPECT_EQ(font.face, "Verdana");
    EXPECT_EQ(font.pixels, row.pixels);
    EXPECT_EQ(font.bold, row.bold);
  }
  EXPECT_EQ(test::ClassOf(dialog->IPType[0]), "Button");
  EXPECT_TRUE(test::HasStyle(dialog->IPType[0], BS_AUTORADIOBUTTON));
  // EM_GETLIMITTEXT reads the edit's own limit of 3 characters.
  EXPECT_EQ(SendMessageA(dialog->txtEndIP[2], EM_GETLIMITTEXT, 0, 0), 3);
  // Neither push button is a default button.
  EXPECT_FALSE(test::HasStyle(dialog->cmdOK, BS_DEFPUSHBUTTON));
  EXPECT_FALSE(test::HasStyle(dialog->cmdCancel, BS_DEFPUSHBUTTON));
}

}  // namespace
}  // namespace vantrel

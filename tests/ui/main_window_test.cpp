// The main window on a fake link: load, layout, searches, Clear, Stop, the dialog and closing.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <memory>

#include "form_fixture.h"
#include "lines.h"
#include "ui/range_dialog.h"
#include "ui_fixture.h"

namespace vantrel {
namespace {

using test::AsShown;
using test::BoxCapture;
using test::FakeLink;
using test::TextOf;
using namespace std::chrono_literals;

// The address the fake link gives for a host that should be listed; a host answered with other
// bytes, such as .201 in the search test, is left out of the results.
const std::vector<std::uint8_t> kUnitMac{0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x01};
constexpr int kWaitMs = 10000;  // an upper bound only; every wait ends as soon as it holds

// The lines of a box's shown text, which breaks them at LF alone.
std::vector<std::string> Lines(const std::string& shown) {
  // The board keeps CR LF line ends, but a box shows its text broken at LF alone, so splitting at
  // "\n" gives one entry per shown line.
  return test::Lines(shown, "\n");
}

// Each test builds its window itself, so that link answers, settings or services can be set up
// before the window's load step runs.
class MainWindowTest : public ::testing::Test {
 protected:
  // The window always gets fake sockets; only the search services change from test to test.
  void MakeWindow(SearchServices services) {
    // Load writes into the fixture's own settings, which the tests read afterwards.
    window = std::make_unique<Main>(std::move(services), test::FakeSockets(), settings);
  }
  // Default services answer from the fixture's link, so answers set on the link before this call
  // are what the search finds.
  void MakeWindow() { MakeWindow(test::FakeServices(link)); }

  // Both buttons must agree, so a state where only one button has flipped counts as neither
  // searching nor idle.
  bool Searching() const {
    return !window->StartThread->isEnabled() && window->EndThread->isEnabled();
  }
  bool Idle() const { return window->StartThread->isEnabled() && !window->EndThread->isEnabled(); }
  // MBox3 is the status log.
  std::string Log() const { return TextOf(window->MBox3); }
  // MBox1 holds the units found.
  std::string Results() const { return TextOf(window->MBox1); }

  // The search has ended and the window shows all of the board.
  bool Finished() const {
    // Idle alone is not enough, because the buttons can flip before the last lines land; matching
    // both boxes against the board snapshot, after AsShown turns CR LF into LF, makes the wait
    // last until every posted line is shown.
    return Idle() && Log().find(" Vantrel Units Found") != std::string::npos &&
           Log() == AsShown(window->form.board.Snapshot().MBox3) &&
           Results() == AsShown(window->form.board.Snapshot().MBox1);
  }

  // The fields are destroyed in reverse order, so the window, declared last, is destroyed before
  // the link, settings and box capture.
  FakeLink link;
  SearchSettings settings;
  // Records every message box the window shows, in order, instead of displaying it.
  BoxCapture boxes;
  std::unique_ptr<Main> window;
};

TEST_F(MainWindowTest, LoadFindsThePcAddressAndOpensIdle) {
  MakeWindow();
  EXPECT_EQ(settings.AutoMode, 1);
  EXPECT_EQ(settings.LocalPrefix, "192.168.0.");
  EXPECT_EQ(Log(), "PC IP Address is 192.168.0.17\n");
  EXPECT_TRUE(Idle());
  // A load that succeeds shows no message box.
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowTest, SocketFailuresShowBoxesAndTheWindowOpensAllTheSame) {
  SocketApi sockets = test::FakeSockets();
  // Every socket call fails, each in its own way: a non-zero start-up code, an error from
  // gethostname, and no host entry.
  sockets.WSAStartup = [](std::uint16_t) { return 10091; };
  sockets.gethostname = [](char*, int) { return platform::kSocketError; };
  sockets.gethostbyname = [](const char*) -> const platform::HostEntry* { return nullptr; };
  sockets.WSAGetLastError = [] { return 10093; };
  window = std::make_unique<Main>(test::FakeServices(link), sockets, settings);
  // Only the styles of the first two boxes are checked.
  ASSERT_EQ(boxes.shown.size(), 3U);
  EXPECT_EQ(boxes.shown[0].style, platform::kMbIconError);
  EXPECT_EQ(boxes.shown[1].style, platform::kMbIconWarning);
  EXPECT_EQ(settings.LocalIP, "");
  EXPECT_EQ(Log(), "");
  // The failures leave LocalIP empty and the log blank, but the window still opens idle.
  EXPECT_TRUE(Idle());
}

TEST_F(MainWindowTest, WindowAndControlsSitWhereTheyBelong) {
  MakeWindow();
  EXPECT_EQ(window->windowTitle(), "Vantrel Scanner");
  EXPECT_EQ(window->size(), QSize(336, 434));
  // Equal minimum and maximum sizes fix the window's size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  struct Place {
    const char* name;
    const QWidget* widget;
    QRect geometry;
    QString caption;
    int pixelSize;
    bool bold;
  };
  // Group boxes give their title and buttons their text as caption, and text boxes give an empty
  // one; a pixel size of -1 skips the font check for the progress bar.
  const Place places[] = {
      {"Frame3", window->Frame3, {8, 8, 321, 160}, window->Frame3->title(), 13, false},
      {"MBox1", window->MBox1, {16, 24, 305, 137}, "", 11, false},
      {"ProgressBar1", window->ProgressBar1, {16, 176, 305, 17}, "", -1, false},
      {"StartThread",
       window->StartThread,
       {60, 208, 105, 33},
       window->StartThread->text(),
       13,
       false},
      {"EndThread", window->EndThread, {180, 208, 97, 33}, window->EndThread->text(), 13, false},
      {"Frame1", window->Frame1, {8, 256, 321, 137}, window->Frame1->title(), 13, false},
      {"MBox3", window->MBox3, {16, 272, 303, 116}, "", 11, true},
      {"Clear", window->Clear, {84, 400, 65, 25}, window->Clear->text(), 11, false},
      {"Advanced", window->Advanced, {180, 400, 73, 25}, window->Advanced->text(), 11, false},
  };
  // Matched to places by index, so both arrays must keep the same order; "&" marks the mnemonic
  // letter of a Qt caption.
  const char* captions[] = {"Vantrel Units Found:",
                            "",
                            "",
                            "&Start Search",
                            "S&top Search",
                            "Status",
                            "",
                            "&Clear",
                            "&Advanced"};
  for (std::size_t i = 0; i < std::size(places); ++i) {
    const Place& place = places[i];
    SCOPED_TRACE(place.name);
    EXPECT_EQ(place.widget->parentWidget(), window.get());
    EXPECT_EQ(place.widget->geometry(), place.geometry);
    EXPECT_EQ(place.caption.toStdString(), captions[i]);
    // Rows with no pixel size have no font to check.
    if (place.pixelSize > 0) {
      EXPECT_EQ(place.widget->font().pixelSize(), place.pixelSize);
      EXPECT_EQ(place.widget->font().bold(), place.bold);
    }
  }
  EXPECT_TRUE(window->MBox1->isReadOnly());
  EXPECT_FALSE(window->MBox3->isReadOnly());
  const QPalette log = window->MBox3->palette();
  EXPECT_EQ(log.color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(log.color(QPalette::Text), QColor(255, 255, 192));
  // The log shows both scroll bars even when its text fits.
  EXPECT_EQ(window->MBox3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(window->MBox3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(MainWindowTest, AFinishedSearchListsItsUnitsAndFlipsTheButtonsBack) {
  link.Answer("192.168.0.2", kUnitMac);
  link.Answer("192.168.0.200", kUnitMac);
  // This answer has different bytes from kUnitMac, so this host is not a unit and must not be
  // listed.
  link.Answer("192.168.0.201", {0x02, 0x00, 0x00, 0x00, 0x00, 0x01});
  link.SetDeadDelay(5ms);  // long enough to see the search running
  MakeWindow();
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  // Waiting for the running state first proves that the buttons flip at the start as well as at
  // the end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Searching(); }, kWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(); }, kWaitMs));
  EXPECT_EQ(Results(),
            "http://192.168.0.2 0A-1B-2C-3D-4F-01\n"
            "http://192.168.0.200 0A-1B-2C-3D-4F-01\n");
  const auto log = Lines(Log());
  ASSERT_EQ(log.size(), 3U);
  // Automatic mode turns the prefix 192.168.0. into the range .1 to .254.
  EXPECT_EQ(log[0], "Range is 192.168.0.1 to 192.168.0.254");
  EXPECT_EQ(log[1], "12:34:56 Searching ...");
  EXPECT_EQ(log[2], "12:34:56 Finished - 2 Vantrel Units Found");
  // 254 of 256 steps: the automatic bar stops just short of full.
  EXPECT_EQ(window->ProgressBar1->value(), 254 * 10000 / 256 + 1);
}

TEST_F(MainWindowTest, StopSearchEndsTheWorkersAndTheButtonsFollowTheirEvents) {
  // With no lookup able to finish on its own, only Stop can end the search.
  link.SetDeadDelay(30s);  // every lookup waits until it is stopped
  MakeWindow();
  // The window must be shown and active, or focus is not tracked and the checks below mean
  // nothing.
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->StartThread->setFocus();
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Searching(); }, kWaitMs));
  EXPECT_TRUE(window->EndThread->hasFocus());  // the focus moves on to the next button to press
  QTest::mouseClick(window->EndThread, Qt::LeftButton);
  // The 2000 ms bound checks that Stop does not wait for a 30 s lookup.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Idle(); }, 2000));
  EXPECT_TRUE(window->StartThread->hasFocus());
  // The buttons follow the workers' events, so the workers can still be alive after Idle holds;
  // their end is waited for on its own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->form.pThread->AnyAlive(); }, 2000));
  EXPECT_EQ(Lines(Log()).back(), "12:34:56 Cancelled");
  EXPECT_EQ(Log().find("Finished"), std::string::npos);
}

TEST_F(MainWindowTest, ClearDuringASearchEmptiesTheBoxesAndLosesNoUnit) {
  // One unit first in each worker's band, found at once, and one near its end, found late.
  const int early[] = {1, 33, 65, 97, 129, 161, 193, 225};
  // Host 30 comes after 29 dead lookups of 10 ms in the first band, about 290 ms, well after the
  // early units are listed.
  const int late[] = {30, 62, 94, 126, 158, 190, 222, 252};
  for (int host : early) {
    link.Answer("192.168.0." + std::to_string(host), kUnitMac);
  }
  std::vector<std::string> lateLines;
  for (int host : late) {
    link.Answer("192.168.0." + std::to_string(host), kUnitMac);
    lateLines.push_back("http://192.168.0." + std::to_string(host) + " 0A-1B-2C-3D-4F-01");
  }
  link.SetDeadDelay(10ms);  // so the late units come some 300 ms after the early ones
  MakeWindow();
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  // All eight early units are listed before Clear is pressed, and none of the late ones yet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Lines(Results()).size() == 8; }, kWaitMs));
  QTest::mouseClick(window->Clear, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Results().empty() && Log().empty(); }, kWaitMs));
  // Clear empties the boxes without stopping the search.
  EXPECT_TRUE(Searching());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(); }, kWaitMs));
  // Workers post their units in any order, so both lists are sorted before they are compared.
  auto results = Lines(Results());
  std::sort(results.begin(), results.end());
  std::sort(lateLines.begin(), lateLines.end());
  EXPECT_EQ(results, lateLines);
  // The count is 16, the eight cleared units included: Clear empties the boxes but keeps the
  // count.
  EXPECT_EQ(Log(), "12:34:56 Finished - 16 Vantrel Units Found\n");
}

TEST_F(MainWindowTest, ALongSearchShowsEveryLine) {
  // Third numbers 0 to 254 give 255 subnets with two units each, 510 in all.
  for (int third = 0; third <= 254; ++third) {
    link.Answer("10.0." + std::to_string(third) + ".7", kUnitMac);
    link.Answer("10.0." + std::to_string(third) + ".200", kUnitMac);
  }
  settings.StartIP = "10.0.0.1";
  settings.EndIP = "10.0.254.254";
  MakeWindow();
  settings.AutoMode = 0;  // as the dialog's OK leaves it
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  // The range is 255 times as long as a local one, so this wait has a larger bound.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Finished(); }, 30000));
  EXPECT_EQ(Lines(Results()).size(), 510U);
  EXPECT_EQ(Lines(Log()).back(), "12:34:56 Finished - 510 Vantrel Units Found");
  // A manual range ends with the bar full, while the automatic one stops just short.
  EXPECT_EQ(window->ProgressBar1->value(), window->ProgressBar1->maximum());
}

TEST_F(MainWindowTest, ASearchThatCannotRunSaysWhyInTheLog) {
  SearchServices services = test::FakeServices(link);
  // The search must check ARP access before it starts any worker.
  services.arpAccess = [] { return platform::ArpAccess::kNotPermitted; };
  MakeWindow(std::move(services));
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Log().find("Cannot search: ARP lookups are not permitted") != std::string::npos;
      },
      kWaitMs));
  QTest::qWait(50);  // no worker events may follow
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Log().find("Finished"), std::string::npos);
  // The fake link saw no lookup at all.
  EXPECT_TRUE(link.Visited().empty());
}

TEST_F(MainWindowTest, ClosingDuringASearchEndsTheWorkersAtOnce) {
  link.SetDeadDelay(30s);
  MakeWindow();
  window->show();
  QTest::mouseClick(window->StartThread, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Searching(); }, kWaitMs));
  // Each lookup would wait 30 s, so closing within 2 s shows that close interrupts the workers
  // instead of waiting for them.
  const auto closing = std::chrono::steady_clock::now();
  EXPECT_TRUE(window->close());
  EXPECT_LT(std::chrono::steady_clock::now() - closing, 2s);
  EXPECT_EQ(window->form.pThread, nullptr);  // released, every worker joined
  QTest::qWait(20);                          // no event of a worker reaches the window
  // The buttons still show the searching state, which proves that no worker's end event arrived
  // after close.
  EXPECT_TRUE(Searching());
}

TEST_F(MainWindowTest, AdvancedOpensOneDialogAndBringsItBackWithWhatWasTyped) {
  MakeWindow();
  QTest::mouseClick(window->Advanced, Qt::LeftButton);
  // QPointer turns null if the dialog is deleted, so later checks can test for that.
  QPointer<frmAdvanced> dialog = window->AdvancedDialog();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  // The dialog is a top-level window with no parent.
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  // It opens on the automatic range, so the first box shows 192 from the PC's prefix.
  EXPECT_EQ(dialog->txtStartIP[0]->text(), "192");
  QTest::mouseClick(dialog->IPType[1], Qt::LeftButton);
  dialog->txtStartIP[3]->setText("77");
  // A second click brings back the same dialog, keeping what was typed and the Manual choice
  // instead of loading afresh.
  QTest::mouseClick(window->Advanced, Qt::LeftButton);
  EXPECT_EQ(window->AdvancedDialog(), dialog.data());
  EXPECT_EQ(dialog->txtStartIP[3]->text(), "77");
  EXPECT_TRUE(dialog->IPType[1]->isChecked());
}

TEST_F(MainWindowTest, ClosingTheWindowClosesTheDialog) {
  MakeWindow();
  window->show();
  QTest::mouseClick(window->Advanced, Qt::LeftButton);
  QPointer<frmAdvanced> dialog = window->AdvancedDialog();
  ASSERT_FALSE(dialog.isNull());
  window->close();
  // The dialog is deleted only when the queued deferred delete runs, so it must run before the
  // pointer can be checked.
  test::RunDeferredDeletes();
  EXPECT_TRUE(dialog.isNull());
  // The window's own pointer to the dialog is cleared once the dialog is deleted.
  EXPECT_EQ(window->AdvancedDialog(), nullptr);
}

}  // namespace
}  // namespace vantrel

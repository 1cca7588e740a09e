// The Win32 main window on a fake link: load, layout, keys, searches, Clear, Stop, the dialog
// and closing, driven by the window's own messages.
#include "win32/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop_fakes.h"
#include "form_fixture.h"
#include "win32/range_dialog.h"
#include "window_fixture.h"

namespace vantrel {
namespace {

using test::BoxCapture;
using test::Click;
using test::FakeLink;
using test::Lines;
using test::PumpUntil;
using test::Text;
using namespace std::chrono_literals;

// Shown in the results as 0A-1B-2C-3D-4F-01.
const std::vector<std::uint8_t> kUnitMac{0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x01};

class Win32MainWindowTest : public ::testing::Test {
 protected:
  // The window writes what its load finds into the fixture's settings, which the tests read back.
  // Pumping after Show lets the load messages run before any check.
  void MakeWindow(SearchServices services) {
    window = std::make_unique<Main>(std::move(services), test::FakeSockets(), settings);
    window->Show(SW_SHOWNORMAL);
    test::PumpPending();
  }
  // The default services answer lookups through the fixture's FakeLink.
  void MakeWindow() { MakeWindow(test::FakeServices(link)); }

  // Searching and Idle read the state only from which of the two search buttons is enabled.
  bool Searching() const {
    return !test::Enabled(window->StartThread) && test::Enabled(window->EndThread);
  }
  bool Idle() const {
    return test::Enabled(window->StartThread) && !test::Enabled(window->EndThread);
  }
  // MBox3 is the status log and MBox1 the results list.
  std::string Log() const { return Text(window->MBox3); }
  std::string Results() const { return Text(window->MBox1); }

  // The search has ended and the window shows all of the board.
  bool Finished() const {
    // Equality with the board's snapshot proves every posted update has reached both boxes, not
    // just that the completion line has.
    const BoardView board = window->form.board.Snapshot();
    return Idle() && Log().find(" Vantrel Units Found") != std::string::npos &&
           Log() == board.MBox3 && Results() == board.MBox1;
  }

  // Members are destroyed in reverse order, so window goes first, while the link, settings and box
  // capture it uses still exist.
  FakeLink link;
  SearchSettings settings;
  BoxCapture boxes;
  std::unique_ptr<Main> window;
};

TEST_F(Win32MainWindowTest, LoadFindsThePcAddressAndOpensIdle) {
  MakeWindow();
  EXPECT_EQ(settings.AutoMode, 1);
  EXPECT_EQ(settings.LocalPrefix, "192.168.0.");
  EXPECT_EQ(Log(), "PC IP Address is 192.168.0.17\r\n");
  EXPECT_EQ(Results(), "");
  EXPECT_TRUE(Idle());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Win32MainWindowTest, SocketFailuresShowBoxesAndTheWindowOpensAllTheSame) {
  SocketApi sockets = test::FakeSockets();
  // WSAStartup fails with a non-zero code, and gethostname and gethostbyname fail too. The window
  // is built without MakeWindow so the boxes are checked before any pumping.
  sockets.WSAStartup = [](std::uint16_t) { return 10091; };
  sockets.gethostname = [](char*, int) { return platform::kSocketError; };
  sockets.gethostbyname = [](const char*) -> const platform::HostEntry* { return nullptr; };
  sockets.WSAGetLastError = [] { return 10093; };
  window = std::make_unique<Main>(test::FakeServices(link), sockets, settings);
  ASSERT_EQ(boxes.shown.size(), 3U);
  EXPECT_EQ(boxes.shown[0].style, MB_ICONERROR);
  EXPECT_EQ(boxes.shown[1].style, MB_ICONWARNING);
  EXPECT_EQ(settings.LocalIP, "");
  EXPECT_EQ(Log(), "");
  EXPECT_NE(window->hWnd(), nullptr);
  EXPECT_TRUE(Idle());
}

TEST_F(Win32MainWindowTest, WindowAndControlsSitWhereTheyBelong) {
  MakeWindow();
  const HWND main = window->hWnd();
  EXPECT_EQ(Text(main), "Vantrel Scanner");
  const SIZE client = test::ClientSizeOf(main);
  // The client area is 336 by 434 pixels at 96 DPI.
  EXPECT_EQ(client.cx, 336);
  EXPECT_EQ(client.cy, 434);
  // A fixed single border without a maximize button.
  EXPECT_FALSE(test::HasStyle(main, WS_THICKFRAME));
  EXPECT_FALSE(test::HasStyle(main, WS_MAXIMIZEBOX));
  EXPECT_TRUE(test::HasStyle(main, WS_MINIMIZEBOX | WS_SYSMENU | WS_CAPTION));
  struct Row {
    const char* name;
    HWND control;
    const char* className;
    win32::Place place;
    const char* caption;
    const char* face;  // null: the control's own
    int pixels;
    bool bold;
  };
  // Each place reads as left, top, width and height; at 96 DPI, 13 pixels is 9.75 pt (9.75 × 96 /
  // 72) and 11 pixels is 8.25 pt.
  const Row rows[] = {
      {"Frame3",
       window->Frame3,
       "Button",
       {8, 8, 321, 160},
       "Vantrel Units Found:",
       "Verdana",
       13,
       false},
      {"MBox1", window->MBox1, "RichEdit20A", {16, 24, 305, 137}, "", "MS Sans Serif", 11, false},
      {"ProgressBar1",
       window->ProgressBar1,
       PROGRESS_CLASSA,
       {16, 176, 305, 17},
       "",
       nullptr,
       0,
       false},
      {"StartThread",
       window->StartThread,
       "Button",
       {60, 208, 105, 33},
       "&Start Search",
       "Verdana",
       13,
       false},
      {"EndThread",
       window->EndThread,
       "Button",
       {180, 208, 97, 33},
       "S&top Search",
       "Verdana",
       13,
       false},
      {"Frame1", window->Frame1, "Button", {8, 256, 321, 137}, "Status", "Verdana", 13, false},
      {"MBox3", window->MBox3, "Edit", {16, 272, 303, 116}, "", "MS Sans Serif", 11, true},
      {"Clear", window->Clear, "Button", {84, 400, 65, 25}, "&Clear", "Verdana", 11, false},
      {"Advanced",
       window->Advanced,
       "Button",
       {180, 400, 73, 25},
       "&Advanced",
       "Verdana",
       11,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(GetParent(row.control), main);
    EXPECT_EQ(test::ClassOf(row.control), row.className);
    EXPECT_EQ(test::PlaceOf(row.control), row.place);
    // By now MBox3 already holds the load's log line, so its text is left out and "" is compared
    // with its empty caption.
    EXPECT_EQ(row.control == window->MBox3 ? "" : Text(row.control), row.caption);
    // A null face leaves the progress bar's font unchecked.
    if (row.face != nullptr) {
      const test::ShownFont font = test::FontOf(row.control);
      EXPECT_EQ(font.face, row.face);
      EXPECT_EQ(font.pixels, row.pixels);
      EXPECT_EQ(font.bold, row.bold);
    }
  }
  EXPECT_TRUE(test::HasStyle(window->MBox1, ES_READONLY));
  EXPECT_FALSE(test::HasStyle(window->MBox3, ES_READONLY));
  EXPECT_TRUE(test::HasStyle(window->MBox3, ES_MULTILINE | WS_HSCROLL | WS_VSCROLL));
  // The status log draws light yellow on black.
  const HDC dc = GetDC(window->MBox3);
  // Handling WM_CTLCOLOREDIT sets the device context's colours and returns the brush for the log's
  // background.
  const auto brush =
      reinterpret_cast<HBRUSH>(SendMessageA(main, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(window->MBox3)));
  LOGBRUSH background{};
  // Reads back the brush's colour to check the background.
  GetObjectA(brush, sizeof background, &background);
  EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 192));
  EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(background.lbColor, RGB(0, 0, 0));
  ReleaseDC(window->MBox3, dc);
}

TEST_F(Win32MainWindowTest, TabVisitsTheEnabledControlsInOrder) {
  MakeWindow();
  // Stop Search is disabled while idle, so Tab passes it by.
  EXPECT_EQ(test::TabOrder(window->hWnd(), window->MBox1),
            (std::vector<HWND>{window->MBox1, window->StartThread, window->MBox3, window->Clear,
                               window->Advanced}));
}

TEST_F(Win32MainWindowTest, TheFocusStartsOnTheFirstControlAndComesBackWithTheWindow) {
  MakeWindow();
  EXPECT_EQ(GetFocus(), window->MBox1);
  Click(window->Advanced);  // the dialog comes to the front, with the focus on its option
  ASSERT_NE(window->AdvancedDialog(), nullptr);
  EXPECT_EQ(GetFocus(), window->AdvancedDialog()->IPType[0]);
  SetForegroundWindow(window->hWnd());
  test::PumpPending();
  EXPECT_EQ(GetFocus(), window->Advanced);  // where the click on Advanced left it
}

TEST_F(Win32MainWindowTest, ADpiChangeScalesTheLayoutAndTheFontsAndTakesTheSuggestedPlace) {
  MakeWindow();
  // 144 DPI: one and a half times the 96-DPI pixels.
  RECT suggested{40, 30, 40 + 510, 30 + 700};
  // WM_DPICHANGED carries the new DPI for x and y in wParam and the suggested window rectangle in
  // lParam; the window must take that rectangle as given, 40,30 to 550,730.
  SendMessageA(window->hWnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT frame;
  GetWindowRect(window->hWnd(), &frame);
  EXPECT_EQ(std::vector<LONG>({frame.left, frame.top, frame.right, frame.bottom}),
            std::vector<LONG>({40, 30, 550, 730}));
  // The window's own DPI stays 96 here, so the places and heights read back are the raw pixels.
  EXPECT_EQ(test::PlaceOf(window->StartThread), (win32::Place{90, 312, 158, 50}));
  // 9.75 × 144 / 72 = 19.5, shown as 20; 8.25 pt gives 16.5, shown as 17.
  EXPECT_EQ(test::FontOf(window->StartThread).pixels, 20);  // 9.75 pt at 144 DPI
  EXPECT_EQ(test::FontOf(window->Clear).pixels, 17);        // 8.25 pt
}

TEST_F(Win32MainWindowTest, AccessKeysPressTheirButtonsWhileEnterAndEscapePressNone) {
  MakeWindow();
  // Neither key does anything: no search starts, no dialog opens and the log is unchanged.
  test::PressKey(window->StartThread, VK_RETURN);
  test::PressKey(window->Advanced, VK_ESCAPE);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(window->AdvancedDialog(), nullptr);
  EXPECT_EQ(Log(), "PC IP Address is 192.168.0.17\r\n");

  // Alt+C clears the log, Alt+A opens the dialog, and Alt+S starts the search even with the focus
  // on MBox1.
  test::PressAltKey(window->StartThread, 'c');
  EXPECT_TRUE(PumpUntil([&] { return Log().empty(); }));
  test::PressAltKey(window->StartThread, 'a');
  ASSERT_NE(window->AdvancedDialog(), nullptr);
  test::PressAltKey(window->MBox1, 's');
  EXPECT_TRUE(PumpUntil([&] { return Finished(); }));
}

TEST_F(Win32MainWindowTest, AFinishedSearchListsItsUnitsAndFlipsTheButtonsBack) {
  link.Answer("192.168.0.2", kUnitMac);
  link.Answer("192.168.0.200", kUnitMac);
  // This unit's MAC starts with 02 and it is left out of the results, so only two units are found.
  link.Answer("192.168.0.201", {0x02, 0x00, 0x00, 0x00, 0x00, 0x01});
  link.SetDeadDelay(5ms);  // long enough to see the search running
  MakeWindow();
  Click(window->StartThread);
  ASSERT_TRUE(PumpUntil([&] { return Searching(); }));
  ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
  EXPECT_EQ(Results(),
            "http://192.168.0.2 0A-1B-2C-3D-4F-01\r\n"
            "http://192.168.0.200 0A-1B-2C-3D-4F-01\r\n");
  EXPECT_EQ(Lines(Log()), (std::vector<std::string>{"Range is 192.168.0.1 to 192.168.0.254",
                                                    "12:34:56 Searching ...",
                                                    "12:34:56 Finished - 2 Vantrel Units Found"}));
  // 254 of 256 steps: the automatic bar stops just short of full.
  EXPECT_EQ(SendMessageA(window->ProgressBar1, PBM_GETPOS, 0, 0), 254 * 10000 / 256 + 1);
}

TEST_F(Win32MainWindowTest, StopSearchEndsTheWorkersAndTheFocusFollowsTheButtons) {
  link.SetDeadDelay(30s);  // every lookup waits until it is stopped
  MakeWindow();
  Click(window->StartThread);
  ASSERT_TRUE(PumpUntil([&] { return Searching(); }));
  EXPECT_EQ(GetFocus(), window->EndThread);  // the focus moves on to the next button to press
  Click(window->EndThread);
  // The buttons turn idle within 2 s of the stop even though each lookup would wait 30 s.
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 2s));
  EXPECT_EQ(GetFocus(), window->StartThread);
  // The workers may still be ending after the buttons turn idle, so this waits for none to be
  // alive.
  ASSERT_TRUE(PumpUntil([&] { return !window->form.pThread->AnyAlive(); }, 2s));
  EXPECT_EQ(Lines(Log()).back(), "12:34:56 Cancelled");
  // A cancelled search writes no "Finished" line.
  EXPECT_EQ(Log().find("Finished"), std::string::npos);
}

TEST_F(Win32MainWindowTest, ClearDuringASearchEmptiesTheBoxesAndLosesNoUnit) {
  // One unit first in each worker's band, found at once, and one near its end, found late.
  std::vector<std::string> lateLines;
  for (const int host : {1, 33, 65, 97, 129, 161, 193, 225}) {
    link.Answer("192.168.0." + std::to_string(host), kUnitMac);
  }
  for (const int host : {30, 62, 94, 126, 158, 190, 222, 252}) {
    link.Answer("192.168.0." + std::to_string(host), kUnitMac);
    lateLines.push_back("http://192.168.0." + std::to_string(host) + " 0A-1B-2C-3D-4F-01");
  }
  link.SetDeadDelay(10ms);  // so the late units come some 300 ms after the early ones
  MakeWindow();
  Click(window->StartThread);
  // Waits for the eight early units before pressing Clear, so the clear falls between the early
  // and the late ones.
  ASSERT_TRUE(PumpUntil([&] { return Lines(Results()).size() == 8; }));
  Click(window->Clear);
  ASSERT_TRUE(PumpUntil([&] { return Results().empty() && Log().empty(); }));
  EXPECT_TRUE(Searching());
  ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
  auto results = Lines(Results());
  std::sort(results.begin(), results.end());
  std::sort(lateLines.begin(), lateLines.end());
  // Only the late lines stay in the results, yet the completion line counts all 16 units.
  EXPECT_EQ(results, lateLines);
  EXPECT_EQ(Log(), "12:34:56 Finished - 16 Vantrel Units Found\r\n");
}

TEST_F(Win32MainWindowTest, ALongSearchShowsEveryLinePastTheBoxesDefaultLimits) {
  // 1020 result lines, some 39000 characters: more than a rich edit holds by default.
  for (int third = 0; third <= 254; ++third) {
    for (const char* host : {".7", ".100", ".200", ".254"}) {
      link.Answer("10.0." + std::to_string(third) + host, kUnitMac);
    }
  }
  settings.StartIP = "10.0.0.1";
  settings.EndIP = "10.0.254.254";
  MakeWindow();
  // Set after the window is made because the load sets AutoMode to 1.
  settings.AutoMode = 0;  // as the dialog's OK leaves it
  Click(window->StartThread);
  // This range is far larger than a /24, so the wait allows up to 60 s.
  ASSERT_TRUE(PumpUntil([&] { return Finished(); }, 60s));
  EXPECT_EQ(Lines(Results()).size(), 1020U);
  EXPECT_EQ(Lines(Log()).back(), "12:34:56 Finished - 1020 Vantrel Units Found");
  // The manual range ends with the bar full, unlike the automatic one.
  EXPECT_EQ(SendMessageA(window->ProgressBar1, PBM_GETPOS, 0, 0), 10000);
}

TEST_F(Win32MainWindowTest, AdvancedOpensOneModelessDialogThatClosesWithTheWindow) {
  MakeWindow();
  Click(window->Advanced);
  frmAdvanced* dialog = window->AdvancedDialog();
  ASSERT_NE(dialog, nullptr);
  const HWND shown = dialog->hWnd();
  EXPECT_TRUE(IsWindowVisible(shown));
  // The dialog has no owner window.
  EXPECT_EQ(GetWindow(shown, GW_OWNER), nullptr);
  EXPECT_TRUE(test::Enabled(window->hWnd()));  // modeless: the main window stays usable

  Click(dialog->IPType[1]);
  test::Type(dialog->txtStartIP[3], "42");
  // A second click keeps the same dialog and the option and text already entered.
  Click(window->Advanced);  // already open: only brought forward
  ASSERT_EQ(window->AdvancedDialog(), dialog);
  EXPECT_EQ(dialog->hWnd(), shown);
  EXPECT_EQ(Text(dialog->txtStartIP[3]), "42");

  // Closing the main window also destroys the open dialog and leaves the window's handle null.
  SendMessageA(window->hWnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(window->hWnd(), nullptr);
}

TEST_F(Win32MainWindowTest, ClosingTheWindowEndsTheRunningWorkersAndTheProgram) {
  link.SetDeadDelay(30s);
  MakeWindow();
  Click(window->StartThread);
  ASSERT_TRUE(PumpUntil([&] { return Searching(); }));
  const HWND main = window->hWnd();
  SendMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(main));
  // The worker set is released by the close, with its held lookups ended.
  EXPECT_EQ(window->form.pThread, nullptr);  // released, its workers ended and joined
  MSG quit;
  // The close posts WM_QUIT, which ends the program's message loop.
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace vantrel

// The result links on a real rich-edit box: clicks reach the subclassed main window as EN_LINK
// and open exactly the clicked line's link; other clicks open nothing.
#include <gtest/gtest.h>
#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop_fakes.h"
#include "form_fixture.h"
#include "opened_links.h"
#include "win32/main_window.h"
#include "win32/results_box.h"
#include "window_fixture.h"

namespace vantrel {
namespace {

using test::PumpUntil;

// Three result lines, as the workers append them.
const std::vector<std::string> kLines{
    "http://192.168.0.2 0A-1B-2C-3D-4F-01",
    "http://192.168.0.200 0A-1B-2C-3D-4F-02",
    "http://192.168.0.31 0A-1B-2C-3D-4F-03",
};
// Where the MAC text starts in each line.
const std::vector<int> kMacColumns{19, 21, 20};

class Win32ResultLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Main>(test::FakeServices(link), test::FakeSockets(), settings);
    window->Show(SW_SHOWNORMAL);
    for (const std::string& line : kLines) {
      window->form.board.AppendResultLine(line);
    }
    ASSERT_TRUE(PumpUntil([&] { return test::Lines(test::Text(window->MBox1)).size() == 3; }));
  }

  // A point inside the character at column of line, in the box's client area.
  POINT PointAt(int line, int column) const {
    const auto first = SendMessageA(window->MBox1, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    const auto packed =
        SendMessageA(window->MBox1, EM_POSFROMCHAR, static_cast<WPARAM>(first + column), 0);
    return {LOWORD(packed) + 2, HIWORD(packed) + 4};
  }

  // A press and a release of a button at a point of the box, as the mouse sends them.
  void ClickAt(POINT point, UINT down, UINT up, WPARAM held) const {
    const LPARAM where = MAKELPARAM(point.x, point.y);
    SendMessageA(window->MBox1, WM_MOUSEMOVE, 0, where);
    SendMessageA(window->MBox1, down, held, where);
    SendMessageA(window->MBox1, up, 0, where);
    test::PumpPending();
  }

  test::FakeLink link;
  SearchSettings settings;
  test::BoxCapture boxes;
  std::unique_ptr<Main> window;
};

TEST_F(Win32ResultLinksTest, ALeftClickOnALinkOpensExactlyThatLinesAddress) {
  // Each line's break counts once in the box's positions but twice in its text: reading the
  // whole text from cpMin would go wrong from the second line on.
  const char* expected[] = {"http://192.168.0.2", "http://192.168.0.200", "http://192.168.0.31"};
  for (int line = 2; line >= 0; --line) {
    SCOPED_TRACE(line);
    const test::OpenedLinks opened;
    ClickAt(PointAt(line, 10), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    EXPECT_EQ(opened.urls, std::vector<std::string>{expected[line]});
  }
}

TEST_F(Win32ResultLinksTest, ClicksThatOpenNothing) {
  struct Way {
    const char* name;
    int line;
    int column;
    UINT down;
    UINT up;
    WPARAM held;
  };
  const Way ways[] = {
      {"RightClickOnALink", 0, 10, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
      {"LeftClickOnTheMac", 0, kMacColumns[0] + 3, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
      {"LeftClickOnTheThirdMac", 2, kMacColumns[2] + 3, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const test::OpenedLinks opened;
    ClickAt(PointAt(way.line, way.column), way.down, way.up, way.held);
    EXPECT_TRUE(opened.urls.empty());
  }
}

TEST_F(Win32ResultLinksTest, AfterClearTheNextLinkCountsFromTheStart) {
  SendMessageA(window->Clear, BM_CLICK, 0, 0);
  window->form.board.AppendResultLine("http://10.1.2.3 0A-1B-2C-3D-4F-04");
  ASSERT_TRUE(PumpUntil([&] { return test::Lines(test::Text(window->MBox1)).size() == 1; }));
  const test::OpenedLinks opened;
  ClickAt(PointAt(0, 10), WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  EXPECT_EQ(opened.urls, std::vector<std::string>{"http://10.1.2.3"});
}

TEST_F(Win32ResultLinksTest, TheBoxReadsTextByItsOwnPositions) {
  const RichTextControl box = win32::ResultsBoxControl(window->MBox1, window->hWnd());
  // Line 3 starts at 36 + 1 + 38 + 1 = 76 in positions, where a line break is one.
  EXPECT_EQ(box.textRange({76, 95}), "http://192.168.0.31");
  EXPECT_EQ(box.textRange({76, 76}), "");
  EXPECT_EQ(box.textRange({200, 210}), "");
  EXPECT_EQ(box.textRange({-5, 3}), "");
}

}  // namespace
}  // namespace vantrel

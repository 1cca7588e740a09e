// Result links: EnableAutoURLDetection, the main window's WMArrival handler and a real click.
#include "links/result_links.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link_harness.h"
#include "platform/window_api.h"
#include "table_row.h"
#include "ui/result_links_host.h"

namespace vantrel {
namespace {

// Drives the link path from a RichTextBox to the window above it: EnableAutoURLDetection turns on
// detection and subclasses the box's parent, after which a left-button release on a web address
// opens it while each message still reaches that window's own procedure and its answer returns
// unchanged. The fixture makes a RecordingWindow that parent and lets OpenedLinks capture what is
// opened. Tests use synthetic mouse events, WM_NOTIFY records sent to the parent by hand, and a
// shown window owning a ResultLinks. kOwnAnswer is nonzero, so a passed-through answer can be told
// apart from zero.
constexpr LRESULT kOwnAnswer = 77;

// kFirst is an 18-character link, a blank, 17 MAC characters and CR LF, so it covers offsets 0 to
// 37, with the link at 0 to 18 and the MAC at 19 to 36; kSecond then starts at 38 with its link at
// 38 to 57, the ranges the SentRow table uses.
const std::string kFirst = ResultLine("192.168.0.5");
const std::string kSecond = ResultLine("192.168.0.17");
const std::string kThird = ResultLine("192.168.0.133");

class ResultLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main.answer = kOwnAnswer;
    // The parent is named before EnableAutoURLDetection, which subclasses that window; without a
    // parent, as a later test shows, links appear but open nothing.
    box.SetParentHwnd(main.hwnd);
    EnableAutoURLDetection(box.Control(), FormSubClass);
    box.resize(480, 240);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  }

  // Members are destroyed in reverse order, so FormSubClass is released, unsubclassing main, while
  // box and main still exist, and main's window goes last.
  RecordingWindow main;
  RichTextBox box;
  OpenedLinks opened;
  std::shared_ptr<clsSubClass> FormSubClass;
};

TEST_F(ResultLinksTest, ClickOnTheThirdLineOpensThatLinesAddress) {
  box.SetText(kFirst + kSecond + kThird);
  ClickAt(box, 2, 4);
  EXPECT_EQ(opened.urls, std::vector<std::string>{"http://192.168.0.133"});
  // Both notifications still reached the main window's own procedure.
  EXPECT_EQ(main.LinkMessages(),
            (std::vector<UINT>{platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}));
}

TEST_F(ResultLinksTest, ClicksOffTheLinkOpenNothing) {
  box.SetText(kFirst + kSecond);
  ClickAt(box, 1, 19);  // the blank
  ClickAt(box, 1, 25);  // the MAC address
  EXPECT_TRUE(opened.urls.empty());
  EXPECT_TRUE(main.messages.empty());
}

struct MouseRow : test::Row {
  std::vector<std::pair<QEvent::Type, Qt::MouseButton>> steps;
  bool opens;
};

class ResultLinksMouse : public ResultLinksTest, public ::testing::WithParamInterface<MouseRow> {};

TEST_P(ResultLinksMouse, OnlyTheLeftButtonsReleaseOpens) {
  box.SetText(kFirst);
  const QPoint point = PointAt(box, 0, 3);
  for (const auto& [type, button] : GetParam().steps) {
    SendMouse(box, type, button, point);
  }
  EXPECT_EQ(opened.urls.size(), GetParam().opens ? 1U : 0U);
  // Each event on the link yields one record that reaches the main window whether it opens or not,
  // so the message count equals the step count.
  EXPECT_EQ(main.messages.size(), GetParam().steps.size()) << "each passes through";
}

// Only LeftClick opens; a right click, a lone press, a move and a double-click press each send a
// record but open nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ResultLinksMouse,
    ::testing::Values(
        MouseRow{"LeftClick",
                 {{QEvent::MouseButtonPress, Qt::LeftButton},
                  {QEvent::MouseButtonRelease, Qt::LeftButton}},
                 true},
        MouseRow{"RightClick",
                 {{QEvent::MouseButtonPress, Qt::RightButton},
                  {QEvent::MouseButtonRelease, Qt::RightButton}},
                 false},
        MouseRow{"PressAlone", {{QEvent::MouseButtonPress, Qt::LeftButton}}, false},
        MouseRow{"Move", {{QEvent::MouseMove, Qt::NoButton}}, false},
        MouseRow{"DoubleClickPress", {{QEvent::MouseButtonDblClick, Qt::LeftButton}}, false}),
    test::RowName());

// A message sent to the main window by hand; the record, if any, is built from its fields.
struct SentRow : test::Row {
  UINT uMsg;
  std::optional<UINT> code;  // a record with this notification code
  UINT linkMsg;              // for EN_LINK records: the mouse message
  platform::CHARRANGE chrg;  // for EN_LINK records
  const char* opens;         // empty: nothing opened
};

class ResultLinksSentMessages : public ResultLinksTest,
                                public ::testing::WithParamInterface<SentRow> {};

TEST_P(ResultLinksSentMessages, EveryMessageGetsTheOwnResultUnchanged) {
  const SentRow& row = GetParam();
  box.SetText(kFirst + kSecond);
  // Stays zero when the row builds no record, so OtherMessage and NotifyWithoutRecord reach the
  // handler with lParam zero.
  LPARAM lParam = 0;
  platform::NMHDR header{};  // exactly a header: only EN_LINK may be read further
  platform::ENLINK link{};
  if (row.code == platform::EN_LINK) {
    link.nmhdr = {12345, 9, platform::EN_LINK};  // not MBox1: the sender is not looked at
    link.msg = row.linkMsg;
    link.chrg = row.chrg;
    // The records live in this frame; SendMessageA returns only after the message is handled, so
    // the pointer stays valid for the whole call.
    lParam = reinterpret_cast<LPARAM>(&link);
  } else if (row.code) {
    header = {box.hWnd(), 0, *row.code};
    lParam = reinterpret_cast<LPARAM>(&header);
  }
  // kOwnAnswer comes back in every row, including rows that open a link, so opening never replaces
  // the window's own result.
  EXPECT_EQ(platform::SendMessageA(main.hwnd, row.uMsg, 3, lParam), kOwnAnswer);
  ASSERT_EQ(main.messages.size(), 1U);
  EXPECT_EQ(main.messages[0].uMsg, row.uMsg);
  EXPECT_EQ(main.messages[0].wParam, 3U);
  EXPECT_EQ(main.messages[0].lParam, lParam);
  const std::vector<std::string> expected = std::string(row.opens).empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{row.opens};
  EXPECT_EQ(opened.urls, expected);
}

constexpr UINT kNmClick = 0xFFFFFFFE;  // NM_CLICK, -2
constexpr UINT kWmClose = 0x0010;

// With kFirst + kSecond shown (77 characters), a press at 0 to 18 opens nothing, its release opens
// the first address, and 38 to 57 opens the second; ranges over the MAC, across the first CR LF,
// past the end of the text, or reversed open nothing.
INSTANTIATE_TEST_SUITE_P(
    Messages, ResultLinksSentMessages,
    ::testing::Values(SentRow{"OtherMessage", kWmClose, std::nullopt, 0, {}, ""},
                      SentRow{"OtherNotification", platform::WM_NOTIFY, kNmClick, 0, {}, ""},
                      SentRow{"NotifyWithoutRecord", platform::WM_NOTIFY, std::nullopt, 0, {}, ""},
                      SentRow{"LinkPress",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONDOWN,
                              {0, 18},
                              ""},
                      SentRow{"LinkRelease",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {0, 18},
                              "http://192.168.0.5"},
                      SentRow{"SecondLineRelease",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {38, 57},
                              "http://192.168.0.17"},
                      SentRow{"ReleaseOverTheMac",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {19, 36},
                              ""},
                      SentRow{"ReleaseOverALineBreak",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {0, 40},
                              ""},
                      SentRow{"ReleaseOutsideTheText",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {500, 600},
                              ""},
                      SentRow{"ReversedRange",
                              platform::WM_NOTIFY,
                              platform::EN_LINK,
                              platform::WM_LBUTTONUP,
                              {18, 0},
                              ""}),
    test::RowName());

// Clearing resets the offsets: the appended line's link is reported at 0 to 19, not after the 118
// characters that were cleared.
TEST_F(ResultLinksTest, AfterClearTheNextLinkCountsFromZero) {
  box.SetText(kFirst + kSecond + kThird);
  box.SetText("");
  box.AppendText(kSecond);
  ClickAt(box, 0, 3);
  EXPECT_EQ(opened.urls, std::vector<std::string>{"http://192.168.0.17"});
  const platform::ENLINK link = main.messages.back().link.value();
  EXPECT_EQ(link.chrg.cpMin, 0);
  EXPECT_EQ(link.chrg.cpMax, 19);
}

// The box's messages, and whether the main window was subclassed when each arrived.
struct BoxMessage {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
  bool mainSubclassed;
  bool operator==(const BoxMessage&) const = default;
};

TEST(EnableAutoURLDetection, DetectsLinksThenSubclassesThenAsksForLinkEvents) {
  // Statics hold the state because the hook is a capture-free lambda, which is what lets it
  // convert to a plain window procedure; seen.clear() below drops whatever an earlier run of this
  // test left.
  static std::vector<BoxMessage> seen;
  static platform::WNDPROC boxProc = nullptr;
  static HWND mainHwnd = 0;
  seen.clear();
  RecordingWindow main;
  mainHwnd = main.hwnd;
  RichTextBox box;
  box.SetParentHwnd(main.hwnd);
  boxProc = platform::SetWindowLongA(
      box.hWnd(), platform::GWL_WNDPROC, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        seen.push_back({m, w, l, platform::GetPropA(mainHwnd, kObjPtrProperty) != 0});
        return platform::CallWindowProcA(boxProc, h, m, w, l);
      });

  std::shared_ptr<clsSubClass> FormSubClass;
  EnableAutoURLDetection(box.Control(), FormSubClass);
  ASSERT_NE(FormSubClass, nullptr);
  // Detection is turned on before main is subclassed, and the link event mask is set only
  // afterwards, so no EN_LINK record can reach main ahead of the subclass.
  EXPECT_EQ(seen,
            (std::vector<BoxMessage>{{platform::EM_AUTOURLDETECT, 1, 0, false},
                                     {platform::EM_SETEVENTMASK, 0, platform::ENM_LINK, true}}));
  FormSubClass.reset();
  EXPECT_EQ(platform::GetPropA(main.hwnd, kObjPtrProperty), 0U) << "released, unsubclassed";
}

TEST(EnableAutoURLDetection, WithoutAParentWindowLinksShowButOpenNothing) {
  const OpenedLinks opened;
  RichTextBox box;
  std::shared_ptr<clsSubClass> FormSubClass;
  EnableAutoURLDetection(box.Control(), FormSubClass);
  box.SetText(kFirst);
  box.resize(480, 240);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_FALSE(box.anchorAt(PointAt(box, 0, 3)).isEmpty());
  ClickAt(box, 0, 3);
  EXPECT_TRUE(opened.urls.empty());
}

TEST(ResultLinks, RealClickOnAWindowOpensTheLinkUntilTheLinksGo) {
  const OpenedLinks opened;
  QWidget window;
  window.resize(336, 434);
  auto* MBox1 = new RichTextBox(&window);
  MBox1->setGeometry(16, 24, 305, 137);
  // Held in an optional, so reset() can destroy ResultLinks partway through the test.
  auto links = std::make_optional<ResultLinks>(*MBox1);
  // ResultLinks makes its own window the box's parent, so that window stands where RecordingWindow
  // stands in the fixture.
  EXPECT_EQ(MBox1->ParentHwnd(), links->hWnd());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  MBox1->AppendText(kFirst);
  MBox1->AppendText(kSecond);
  MBox1->AppendText(kThird);

  QTest::mouseClick(MBox1->viewport(), Qt::LeftButton, {}, PointAt(*MBox1, 2, 5));
  EXPECT_EQ(opened.urls, std::vector<std::string>{"http://192.168.0.133"});

  links.reset();
  QTest::mouseClick(MBox1->viewport(), Qt::LeftButton, {}, PointAt(*MBox1, 0, 5));
  // opened keeps the first URL, so a second open would make the size 2.
  EXPECT_EQ(opened.urls.size(), 1U) << "no main window left to take the click";
}

}  // namespace
}  // namespace vantrel

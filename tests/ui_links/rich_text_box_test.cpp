// RichTextBox: its CR LF text, the links it finds, and the EN_LINK records it sends its parent.
#include "ui/rich_text_box.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "link_harness.h"
#include "table_row.h"

namespace vantrel {
namespace {

using platform::ENM_LINK;
using platform::UINT;

// Checks RichTextBox on its own: the CR LF text it keeps, the shown text it makes from it, which
// spans it marks as links, and the EN_LINK records it sends a RecordingWindow parent. The fixture
// sends EM_AUTOURLDETECT and EM_SETEVENTMASK directly, the same pair EnableAutoURLDetection sends,
// so no subclass is involved. LinkAt turns a click into the text its record points at by cutting
// the record's character range out of Text(). Tables vary the text across successive SetText calls
// and the mouse events, while single tests cover the record's fields, the event mask, detection
// off, a nonzero answer and destruction.
class RichTextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.SetParentHwnd(parent.hwnd);
    // Detection is turned on first, then the event mask is set; the parent named just before is
    // where the records go.
    platform::SendMessageA(box.hWnd(), platform::EM_AUTOURLDETECT, 1, 0);
    platform::SendMessageA(box.hWnd(), platform::EM_SETEVENTMASK, 0, ENM_LINK);
    box.resize(480, 240);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  }

  // The text of the link a left click at line and column reports; empty when none is.
  std::string LinkAt(int line, int column) {
    // Cleared first, so an empty list means this click sent nothing.
    parent.messages.clear();
    ClickAt(box, line, column);
    if (parent.messages.empty()) {
      return {};
    }
    const platform::CHARRANGE range = parent.messages.back().link.value().chrg;
    // The range indexes the stored CR LF text from Text(), not the shown text, so each earlier
    // line break counts as two characters.
    return box.Text().substr(static_cast<std::size_t>(range.cpMin),
                             static_cast<std::size_t>(range.cpMax - range.cpMin));
  }

  RecordingWindow parent;
  RichTextBox box;
};

// The shown text: each CR LF, and each lone CR or LF, one line break.
QString Shown(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // CR LF is replaced first; replacing lone CRs first would turn "a\r\nb" into "a\n\nb", which is
  // two breaks instead of one.
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  return shown;
}

struct Click {
  int line;
  int column;
  const char* link;  // empty: not on a link
};

struct TextRow : test::Row {
  std::vector<std::string> texts;  // given to SetText one after another
  std::vector<Click> clicks;
};

class RichTextBoxTexts : public RichTextBoxTest, public ::testing::WithParamInterface<TextRow> {};

TEST_P(RichTextBoxTexts, LinksCoverTheWebAddressesOfTheText) {
  const TextRow& row = GetParam();
  for (const std::string& text : row.texts) {
    box.SetText(text);
  }
  // Text() returns exactly the last string set, while the shown text is its Shown() form.
  EXPECT_EQ(box.Text(), row.texts.back());
  EXPECT_EQ(box.toPlainText(), Shown(row.texts.back()));
  for (const Click& click : row.clicks) {
    EXPECT_EQ(LinkAt(click.line, click.column), click.link)
        << "line " << click.line << " column " << click.column;
  }
}

const std::string kFirst = ResultLine("192.168.0.5");
const std::string kSecond = ResultLine("192.168.0.17");
const std::string kThird = ResultLine("192.168.0.133");

INSTANTIATE_TEST_SUITE_P(
    Lines, RichTextBoxTexts,
    ::testing::Values(
        TextRow{"ResultLines",
                {kFirst + kSecond + kThird},
                {{0, 3, "http://192.168.0.5"},
                 {1, 3, "http://192.168.0.17"},
                 {2, 18, "http://192.168.0.133"}}},
        TextRow{"AppendedOneByOne",
                {"", kFirst, kFirst + kSecond, kFirst + kSecond + kThird},
                {{0, 3, "http://192.168.0.5"},
                 {1, 3, "http://192.168.0.17"},
                 {2, 3, "http://192.168.0.133"}}},
        TextRow{"BlankAndMacAreNotTheLink",
                {kSecond},
                {{0, 18, "http://192.168.0.17"}, {0, 19, ""}, {0, 20, ""}, {0, 30, ""}}},
        TextRow{"ReplacedText", {kFirst + kSecond, kThird}, {{0, 3, "http://192.168.0.133"}}},
        TextRow{"ClearedThenAppended",
                {kFirst + kSecond + kThird, "", kSecond},
                {{0, 3, "http://192.168.0.17"}}},
        TextRow{"LineBreakSplitAcrossUpdates",
                {"http://10.0.0.1 M\r", "http://10.0.0.1 M\r\nhttp://10.0.0.2 M\r\n"},
                {{0, 3, "http://10.0.0.1"}, {1, 3, "http://10.0.0.2"}}},
        TextRow{"LineContinuedAcrossUpdates",
                {"http://10.0", "http://10.0.0.9 M\r\n"},
                {{0, 3, "http://10.0.0.9"}}},
        TextRow{"LoneLineFeeds",
                {"note\nhttp://10.0.0.5 M\n"},
                {{0, 1, ""}, {1, 3, "http://10.0.0.5"}}},
        TextRow{"TwoLinksOnALine",
                {"http://10.0.0.1 https://10.0.0.2/x\r\n"},
                {{0, 3, "http://10.0.0.1"}, {0, 20, "https://10.0.0.2/x"}}},
        TextRow{"UpperCaseScheme", {"HTTP://10.0.0.3 M\r\n"}, {{0, 3, "HTTP://10.0.0.3"}}},
        TextRow{"NotWebAddresses",
                {"ftp://10.0.0.1 xhttp://10.0.0.2 http:// end\r\n"},
                {{0, 3, ""}, {0, 20, ""}, {0, 34, ""}}}),
    test::RowName());

// Lines of 38 and 39 characters put the third link at 77 to 97 in the CR LF text; counting each
// break as one character would give 75.
TEST_F(RichTextBoxTest, LinkOfTheThirdLineCountsEveryEarlierLineBreakAsTwo) {
  box.SetText(kFirst + kSecond + kThird);
  ClickAt(box, 2, 3);
  ASSERT_FALSE(parent.messages.empty());
  const platform::ENLINK link = parent.messages.back().link.value();
  const auto start = static_cast<platform::LONG>(kFirst.size() + kSecond.size());
  EXPECT_EQ(link.chrg.cpMin, start);
  EXPECT_EQ(link.chrg.cpMax, start + 20) << "http://192.168.0.133";
}

TEST_F(RichTextBoxTest, RecordNamesTheBoxTheMessageAndThePoint) {
  box.SetText(kFirst);
  const QPoint point = PointAt(box, 0, 3);
  SendMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, point);
  ASSERT_EQ(parent.messages.size(), 1U);
  const SeenMessage& seen = parent.messages.front();
  EXPECT_EQ(seen.uMsg, platform::WM_NOTIFY);
  EXPECT_EQ(seen.wParam, 0U) << "the box's identifier";
  const platform::ENLINK link = seen.link.value();
  EXPECT_EQ(link.nmhdr.hwndFrom, box.hWnd());
  EXPECT_EQ(link.nmhdr.code, platform::EN_LINK);
  EXPECT_EQ(link.msg, platform::WM_LBUTTONDOWN);
  EXPECT_EQ(link.wParam, platform::MK_LBUTTON);
  // lParam packs y into the high 16 bits and x into the low 16, so a point (50, 10) gives 10 *
  // 0x10000 + 50 = 655410.
  EXPECT_EQ(link.lParam, point.y() * 0x10000 + point.x());
  EXPECT_EQ(link.chrg.cpMin, 0);
  EXPECT_EQ(link.chrg.cpMax, 18);
}

struct MouseStep {
  QEvent::Type type;
  Qt::MouseButton button;
};

struct MouseRow : test::Row {
  std::vector<MouseStep> steps;
  std::vector<UINT> sent;  // the msg of each EN_LINK record
};

class RichTextBoxMouse : public RichTextBoxTest, public ::testing::WithParamInterface<MouseRow> {};

TEST_P(RichTextBoxMouse, EachBecomesTheRichEditMessage) {
  box.SetText(kFirst);
  const QPoint point = PointAt(box, 0, 3);
  for (const MouseStep& step : GetParam().steps) {
    SendMouse(box, step.type, step.button, point);
  }
  EXPECT_EQ(parent.LinkMessages(), GetParam().sent);
  // Counting every message as well shows the parent received nothing except EN_LINK notifications.
  EXPECT_EQ(parent.messages.size(), GetParam().sent.size()) << "nothing but EN_LINK";
}

constexpr MouseStep kLeftDown{QEvent::MouseButtonPress, Qt::LeftButton};
constexpr MouseStep kLeftUp{QEvent::MouseButtonRelease, Qt::LeftButton};
constexpr MouseStep kRightDown{QEvent::MouseButtonPress, Qt::RightButton};
constexpr MouseStep kRightUp{QEvent::MouseButtonRelease, Qt::RightButton};
constexpr MouseStep kMove{QEvent::MouseMove, Qt::NoButton};

// A double click arrives as down, up, double-click, up, and each step gives its own record; a move
// gives WM_MOUSEMOVE, and the middle button sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RichTextBoxMouse,
    ::testing::Values(
        MouseRow{
            "LeftClick", {kLeftDown, kLeftUp}, {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}},
        MouseRow{"RightClick",
                 {kRightDown, kRightUp},
                 {platform::WM_RBUTTONDOWN, platform::WM_RBUTTONUP}},
        MouseRow{"DoubleClick",
                 {kLeftDown, kLeftUp, {QEvent::MouseButtonDblClick, Qt::LeftButton}, kLeftUp},
                 {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_LBUTTONDBLCLK,
                  platform::WM_LBUTTONUP}},
        MouseRow{"RightDoubleClick",
                 {{QEvent::MouseButtonDblClick, Qt::RightButton}},
                 {platform::WM_RBUTTONDBLCLK}},
        MouseRow{"Move", {kMove}, {platform::WM_MOUSEMOVE}},
        MouseRow{"MiddleButton",
                 {{QEvent::MouseButtonPress, Qt::MiddleButton},
                  {QEvent::MouseButtonRelease, Qt::MiddleButton}},
                 {}}),
    test::RowName());

TEST_F(RichTextBoxTest, WithoutEnmLinkNothingIsSent) {
  box.SetText(kFirst);
  // EM_SETEVENTMASK returns the mask it replaces: ENM_LINK here, and 0 when ENM_LINK is set again
  // below.
  EXPECT_EQ(platform::SendMessageA(box.hWnd(), platform::EM_SETEVENTMASK, 0, 0), ENM_LINK);
  ClickAt(box, 0, 3);
  EXPECT_TRUE(parent.messages.empty());
  EXPECT_EQ(platform::SendMessageA(box.hWnd(), platform::EM_SETEVENTMASK, 0, ENM_LINK), 0);
  EXPECT_EQ(LinkAt(0, 3), "http://192.168.0.5");
}

TEST_F(RichTextBoxTest, DetectionOffShowsPlainTextAndOnAgainFindsTheLinks) {
  box.SetText(kFirst);
  platform::SendMessageA(box.hWnd(), platform::EM_AUTOURLDETECT, 0, 0);
  EXPECT_TRUE(box.anchorAt(PointAt(box, 0, 3)).isEmpty());
  EXPECT_EQ(LinkAt(0, 3), "");
  // Turning detection back on marks the link in the text already shown, without a new SetText, and
  // leaves the text itself unchanged.
  platform::SendMessageA(box.hWnd(), platform::EM_AUTOURLDETECT, 1, 0);
  EXPECT_EQ(box.toPlainText(), Shown(kFirst));
  EXPECT_EQ(LinkAt(0, 3), "http://192.168.0.5");
}

TEST_F(RichTextBoxTest, NonzeroAnswerKeepsTheEventFromTheBox) {
  box.SetText(kFirst);
  // Both points lie inside the link, so the drag starts on it and the press is reported to the
  // parent.
  const std::pair<QPoint, QPoint> drag{PointAt(box, 0, 2), PointAt(box, 0, 12)};
  const auto select = [&] {
    // The cursor is reset to the document start, so each attempt begins with no selection.
    box.setTextCursor(QTextCursor(box.document()));
    SendMouse(box, QEvent::MouseButtonPress, Qt::LeftButton, drag.first);
    SendMouse(box, QEvent::MouseMove, Qt::NoButton, drag.second, Qt::LeftButton);
    SendMouse(box, QEvent::MouseButtonRelease, Qt::LeftButton, drag.second);
    return box.textCursor().hasSelection();
  };
  EXPECT_TRUE(select()) << "answer 0: the box selects as usual";
  // With a nonzero answer the box does not handle the press, so the drag selects nothing.
  parent.answer = 1;
  EXPECT_FALSE(select());
}

TEST_F(RichTextBoxTest, DestroyedBoxLeavesNoWindowBehind) {
  platform::HWND hwnd = 0;
  {
    const RichTextBox shortLived;
    hwnd = shortLived.hWnd();
    EXPECT_TRUE(platform::SetPropA(hwnd, "probe", 1));
  }
  // Setting a property fails once the box is gone, which shows its window handle was destroyed
  // with it; messages sent to that handle then return 0.
  EXPECT_FALSE(platform::SetPropA(hwnd, "probe", 1));
  EXPECT_EQ(platform::SendMessageA(hwnd, platform::EM_AUTOURLDETECT, 1, 0), 0);
}

}  // namespace
}  // namespace vantrel

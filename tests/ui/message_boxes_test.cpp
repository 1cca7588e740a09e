// The window program's message boxes: icon by style, the title, one OK button, plain text.
#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "table_row.h"

namespace vantrel {
namespace {

// A row holds the style number and title passed in, and the icon and window title expected back.
struct BoxStyleRow : test::Row {
  int style;
  std::string title;
  QMessageBox::Icon icon;
  const char* shownTitle;
};

class MessageBoxStyles : public ::testing::TestWithParam<BoxStyleRow> {};

TEST_P(MessageBoxStyles, IconTitleAndOneOkButton) {
  const BoxStyleRow& c = GetParam();
  // The text has markup characters, so an unchanged text and a plain format show it is never read
  // as rich text.
  const auto box = MakeMessageBox("<b>1 < 2</b>", c.style, c.title);
  EXPECT_EQ(box->icon(), c.icon);
  EXPECT_EQ(box->windowTitle().toStdString(), c.shownTitle);
  EXPECT_EQ(box->text(), "<b>1 < 2</b>");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

// An empty title falls back to the program's name; a title that is given is shown as it is.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxStyles,
                         ::testing::Values(BoxStyleRow{"ErrorUntitled", 16, "",
                                                       QMessageBox::Critical, "Vantrel Scanner"},
                                           BoxStyleRow{"WarningTitled", 48, "Invalid",
                                                       QMessageBox::Warning, "Invalid"},
                                           BoxStyleRow{"InformationTitled", 64, "Information",
                                                       QMessageBox::Information, "Information"}),
                         test::RowName());

}  // namespace
}  // namespace vantrel

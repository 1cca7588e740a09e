// ShellExecuteA: only "open" of an http:// or https:// address reaches the link opener.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_row.h"

namespace vantrel::platform {
namespace {

// Installs an opener that records each URL it receives and reports success; TearDown removes it so
// no later test inherits it.
class ShellOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLinkOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { SetLinkOpener(nullptr); }

  std::vector<std::string> opened;
};

// operation may be null for the default verb and file null for no file; opens says whether the
// opener should receive file unchanged.
struct ShellRow : test::Row {
  const char* operation;
  const char* file;
  bool opens;
};

class ShellOpenTable : public ShellOpen, public ::testing::WithParamInterface<ShellRow> {};

TEST_P(ShellOpenTable, OpenOnlyWebAddresses) {
  const ShellRow& row = GetParam();
  // A result above 32 means success; a refusal returns SE_ERR_ACCESSDENIED without calling the
  // opener.
  const HINSTANCE result =
      ShellExecuteA(0, row.operation, row.file, nullptr, "C:\\", SW_SHOWNORMAL);
  if (row.opens) {
    EXPECT_GT(result, 32);
    EXPECT_EQ(opened, std::vector<std::string>{row.file});
  } else {
    EXPECT_EQ(result, SE_ERR_ACCESSDENIED);
    // opened.front() is only streamed when the check fails, which is when opened is not empty.
    EXPECT_TRUE(opened.empty()) << opened.front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, ShellOpenTable,
    ::testing::Values(ShellRow{"ResultLink", "OPEN", "http://192.168.0.17", true},
                      ShellRow{"LowerCaseVerb", "open", "http://10.0.0.1/", true},
                      ShellRow{"DefaultVerb", nullptr, "http://10.0.0.1", true},
                      ShellRow{"Https", "OPEN", "https://10.0.0.1:8443/status?x=1", true},
                      ShellRow{"UpperCaseScheme", "OPEN", "HTTP://10.0.0.1", true},
                      ShellRow{"OtherVerb", "edit", "http://10.0.0.1", false},
                      ShellRow{"EmptyVerb", "", "http://10.0.0.1", false},
                      ShellRow{"File", "OPEN", "file:///etc/passwd", false},
                      ShellRow{"Program", "OPEN", "/bin/sh", false},
                      ShellRow{"WindowsProgram", "OPEN", "C:\\Windows\\notepad.exe", false},
                      ShellRow{"Mail", "OPEN", "mailto:a@example.com", false},
                      ShellRow{"Mac", "OPEN", "0A-1B-2C-3D-4F-09", false},
                      ShellRow{"SchemeAlone", "OPEN", "http://", false},
                      ShellRow{"SchemeInside", "OPEN", "xhttp://10.0.0.1", false},
                      ShellRow{"WithBlankAndMac", "OPEN", "http://10.0.0.1 0A-1B-2C-3D-4F-09",
                               false},
                      ShellRow{"WithLineBreak", "OPEN", "http://10.0.0.1\r\n", false},
                      ShellRow{"WithTab", "OPEN", "http://10.0.0.1\t-x", false},
                      ShellRow{"NonAscii", "OPEN", "http://b\xC3\xBCro.example", false},
                      ShellRow{"Empty", "OPEN", "", false},
                      ShellRow{"NoFile", "OPEN", nullptr, false}),
    test::RowName());

// When the opener reports failure, and when no opener is installed, the result is SE_ERR_NOASSOC
// rather than access denied.
TEST_F(ShellOpen, WithoutABrowserNothingOpens) {
  SetLinkOpener([](const std::string&) { return false; });
  EXPECT_EQ(ShellExecuteA(0, "OPEN", "http://10.0.0.1", nullptr, "C:\\", SW_SHOWNORMAL),
            SE_ERR_NOASSOC);
  SetLinkOpener(nullptr);
  EXPECT_EQ(ShellExecuteA(0, "OPEN", "http://10.0.0.1", nullptr, "C:\\", SW_SHOWNORMAL),
            SE_ERR_NOASSOC);
}

}  // namespace
}  // namespace vantrel::platform

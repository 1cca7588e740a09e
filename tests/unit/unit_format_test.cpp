// Unit lines in each output format, and the progress line's text.
#include "cli/unit_format.h"

#include <gtest/gtest.h>

#include "cli/progress_line.h"

namespace vantrel {
namespace {

// Plain returns the line as given; CSV and JSONL split it at the blank into address and MAC and
// rebuild the URL from the address. Only CSV has a header line.
TEST(UnitFormat, EachFormatCarriesAddressMacAndUrl) {
  constexpr const char* kLine = "http://10.77.0.17 0A-1B-2C-3D-4F-09";
  EXPECT_EQ(FormatUnit(OutputFormat::kPlain, kLine), kLine);
  EXPECT_EQ(FormatUnit(OutputFormat::kCsv, kLine),
            "10.77.0.17,0A-1B-2C-3D-4F-09,http://10.77.0.17");
  EXPECT_EQ(FormatUnit(OutputFormat::kJsonl, kLine),
            R"({"address":"10.77.0.17","mac":"0A-1B-2C-3D-4F-09","url":"http://10.77.0.17"})");
  EXPECT_EQ(FormatHeader(OutputFormat::kCsv), "address,mac,url");
  EXPECT_FALSE(FormatHeader(OutputFormat::kJsonl).has_value());
}

// Time left scales elapsed time by the remaining share: 1000 of 65024 after 10 s gives 64024 × 10
// / 1000 = 640.24 s, shown rounded up as 10 min 41 s. The percentage is cut down (1.5% shows 1%),
// one unit is singular, and nothing probed means unknown.
TEST(ProgressText, TimeLeftFollowsThePaceSoFar) {
  using std::chrono::seconds;
  EXPECT_EQ(ProgressText({0, 254, 0}, seconds(0)),
            "Probed 0 of 254 addresses (0%), 0 units found, time left unknown");
  EXPECT_EQ(ProgressText({127, 254, 1}, seconds(3)),
            "Probed 127 of 254 addresses (50%), 1 unit found, 3 s left");
  EXPECT_EQ(ProgressText({1000, 65024, 4}, seconds(10)),
            "Probed 1000 of 65024 addresses (1%), 4 units found, 10 min 41 s left");
}

}  // namespace
}  // namespace vantrel

// The probe's outcome table and MAC text, against a fake link.
#include "scan/check_address.h"

#include <gtest/gtest.h>

#include "fake_link.h"
#include "table_row.h"

namespace vantrel {
namespace {

// Tests CheckAddress through a FakeLink that answers lookups with chosen MAC bytes, and tests
// MacText on its own. Each table row either sets the lookup's answer or leaves it failing, and
// states the expected result, resultText and macText; untouched marks an output that CheckAddress
// must leave alone. Single tests cover address zero, a successful lookup of length zero, and text
// that is no address.
TEST(MacText, WritesEachByteAsTwoUpperCaseDigitsAndADash) {
  const std::vector<std::uint8_t> bytes{0, 9, 10, 15, 16, 255};
  // Every byte, including the last, is followed by a dash, so six bytes give 18 characters; the
  // macText rows below expect the same digits without that final dash.
  EXPECT_EQ(MacText(bytes), "00-09-0A-0F-10-FF-");
}

struct ProbeRow : test::Row {
  const char* ip;
  std::vector<std::uint8_t> mac;  // empty: the lookup fails
  bool result;
  const char* resultText;  // expected resultText ("untouched" keeps the caller's)
  const char* macText;     // expected macText
};

class CheckAddressTable : public ::testing::TestWithParam<ProbeRow> {};

TEST_P(CheckAddressTable, GivesTheOutcomeOfItsRow) {
  const ProbeRow& row = GetParam();
  test::FakeLink link;
  if (!row.mac.empty()) {
    link.Answer(row.ip, row.mac);
  }
  // Seeded so the test can see which outputs CheckAddress writes: only a Match row writes macText,
  // and a false result writes neither output.
  std::string resultText = "untouched";
  std::string macText = "untouched";
  EXPECT_EQ(CheckAddress(row.ip, resultText, macText, link.Lookup()), row.result);
  EXPECT_EQ(resultText, row.resultText);
  EXPECT_EQ(macText, row.macText);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CheckAddressTable,
    ::testing::Values(ProbeRow{"Unit",
                               "10.0.0.5",
                               {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09},
                               true,
                               "Match",
                               "0A-1B-2C-3D-4F-09"},
                      ProbeRow{"UnitLowestFifthByte",
                               "10.0.0.5",
                               {0x0A, 0x1B, 0x2C, 0x3D, 0x40, 0x00},
                               true,
                               "Match",
                               "0A-1B-2C-3D-40-00"},
                      ProbeRow{"FifthByteOtherUpperDigit",
                               "10.0.0.5",
                               {0x0A, 0x1B, 0x2C, 0x3D, 0x5F, 0x09},
                               true,
                               "No",
                               "untouched"},
                      ProbeRow{"FourthByteDiffers",
                               "10.0.0.5",
                               {0x0A, 0x1B, 0x2C, 0x3C, 0x4F, 0x09},
                               true,
                               "No",
                               "untouched"},
                      ProbeRow{"FirstByteDiffers",
                               "10.0.0.5",
                               {0x1A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09},
                               true,
                               "No",
                               "untouched"},
                      ProbeRow{"OrdinaryHost",
                               "10.0.0.5",
                               {0x02, 0x42, 0xAC, 0x11, 0x00, 0x02},
                               true,
                               "No",
                               "untouched"},
                      ProbeRow{"FourByteAnswerNeverMatches",
                               "10.0.0.5",
                               {0x0A, 0x1B, 0x2C, 0x3D},
                               true,
                               "No",
                               "untouched"},
                      ProbeRow{"FirstFourBytesZero",
                               "10.0.0.5",
                               {0, 0, 0, 0, 0x4F, 0x09},
                               false,
                               "untouched",
                               "untouched"},
                      ProbeRow{"NobodyAnswers", "10.0.0.5", {}, false, "untouched", "untouched"},
                      ProbeRow{"AddressZero",
                               "0.0.0.0",
                               {0x0A, 0x1B, 0x2C, 0x3D, 0x4F, 0x09},
                               false,
                               "untouched",
                               "untouched"}),
    test::RowName());

TEST(CheckAddress, AddressZeroMakesNoLookup) {
  test::FakeLink link;
  std::string resultText;
  std::string macText;
  EXPECT_FALSE(CheckAddress("0.0.0.0", resultText, macText, link.Lookup()));
  EXPECT_TRUE(link.Visited().empty());
}

TEST(CheckAddress, ZeroLengthAnswerIsAFailure) {
  std::string resultText = "untouched";
  std::string macText = "untouched";
  const ArpLookup emptyAnswer = [](std::uint32_t, std::uint32_t, void* mac, std::uint32_t* length,
                                   std::stop_token) -> std::uint32_t {
    static_cast<std::uint8_t*>(mac)[0] = 0x0A;  // not all zero, so only the length can refuse
    *length = 0;
    return 0;
  };
  EXPECT_FALSE(CheckAddress("10.0.0.5", resultText, macText, emptyAnswer));
  EXPECT_EQ(resultText, "untouched");
  EXPECT_EQ(macText, "untouched");
}

TEST(CheckAddress, UnreadableTextGoesOnToTheLookupAsAllOnes) {
  std::uint32_t asked = 0;
  const ArpLookup record = [&](std::uint32_t DestIP, std::uint32_t, void*, std::uint32_t*,
                               std::stop_token) -> std::uint32_t {
    asked = DestIP;
    return platform::kErrorInvalidParameter;
  };
  std::string resultText;
  std::string macText;
  EXPECT_FALSE(CheckAddress("not an address", resultText, macText, record));
  // Text that parses as no address reaches the lookup as kInaddrNone; the lookup's error then
  // makes the result false.
  EXPECT_EQ(asked, platform::kInaddrNone);
}

}  // namespace
}  // namespace vantrel

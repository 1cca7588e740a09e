// The console program's command line: options, targets, and the errors that name the argument.
#include "cli/console_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "table_row.h"

namespace vantrel {
namespace {

using Kind = ConsoleRequest::Kind;

// Checks ParseConsoleArguments against a table: each row gives the arguments together with the
// request kind, range, interface, quiet flag, format and error text expected back. Parsing yields
// help, version, the automatic search, a manual range from a start and end address or from a CIDR
// block, or a usage error that names the argument at fault. Fields a row leaves out keep their
// defaults, and those defaults are what a request without that option must hold.
struct ArgumentRow : test::Row {
  std::vector<const char*> args;
  Kind kind;
  const char* start = "";  // for kManual: the range's boxes joined
  const char* end = "";
  const char* interface = "";
  bool quiet = false;
  OutputFormat format = OutputFormat::kPlain;
  const char* error = "";  // for kUsageError
};

class ConsoleArguments : public ::testing::TestWithParam<ArgumentRow> {};

TEST_P(ConsoleArguments, ReadAsTheRowSays) {
  const ArgumentRow& row = GetParam();
  const ConsoleRequest request = ParseConsoleArguments(row.args);
  // The kind is checked first, since it decides which of the other fields matter.
  EXPECT_EQ(request.kind, row.kind);
  // The error is compared in every row, so a row that parses must give an empty error.
  EXPECT_EQ(request.error, row.error);
  // For a usage error, no other field is checked.
  if (row.kind == Kind::kUsageError) {
    return;
  }
  if (row.kind == Kind::kManual) {
    EXPECT_EQ(JoinOctets(request.boxes.start), row.start);
    EXPECT_EQ(JoinOctets(request.boxes.end), row.end);
  }
  // The row defaults (empty interface, not quiet, plain format) are checked for every kind except
  // a usage error, help and version included.
  EXPECT_EQ(request.interface, row.interface);
  EXPECT_EQ(request.quiet, row.quiet);
  // kCsv and kJsonl come from --format, with the value either as the next word or after =.
  EXPECT_EQ(request.format, row.format);
}

constexpr auto kCsv = OutputFormat::kCsv;
constexpr auto kJsonl = OutputFormat::kJsonl;

// Help wins even after targets; a short option takes its value as the next word or attached, and
// -qIeth1 reads as -q followed by -I with eth1; options may follow targets, and -- ends option
// parsing. Only /16 to /30 prefixes are accepted, a CIDR target must stand alone, and a single
// plain target needs an end address. An unknown option is reported even after a valid start
// address, and a third target is named even though the first two are not addresses.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConsoleArguments,
    ::testing::Values(
        ArgumentRow{"NoneIsTheAutomaticSearch", {}, Kind::kAutomatic},
        ArgumentRow{
            "StartEnd", {"10.77.0.1", "10.77.2.254"}, Kind::kManual, "10.77.0.1", "10.77.2.254"},
        ArgumentRow{"HelpShort", {"-h"}, Kind::kHelp},
        ArgumentRow{"HelpWinsOverTargets", {"10.0.0.1", "--help"}, Kind::kHelp},
        ArgumentRow{"VersionShort", {"-V"}, Kind::kVersion},
        ArgumentRow{"VersionLong", {"--version"}, Kind::kVersion},
        ArgumentRow{"Quiet", {"-q"}, Kind::kAutomatic, "", "", "", true},
        ArgumentRow{"QuietLong", {"--quiet"}, Kind::kAutomatic, "", "", "", true},
        ArgumentRow{"InterfaceNext", {"-I", "eth1"}, Kind::kAutomatic, "", "", "eth1"},
        ArgumentRow{"InterfaceAttached", {"-Ieth1"}, Kind::kAutomatic, "", "", "eth1"},
        ArgumentRow{"InterfaceLongEquals", {"--interface=eth1"}, Kind::kAutomatic, "", "", "eth1"},
        ArgumentRow{"ClusterWithInterface", {"-qIeth1"}, Kind::kAutomatic, "", "", "eth1", true},
        ArgumentRow{"FormatCsv", {"--format", "csv"}, Kind::kAutomatic, "", "", "", false, kCsv},
        ArgumentRow{
            "FormatJsonlEquals", {"--format=jsonl"}, Kind::kAutomatic, "", "", "", false, kJsonl},
        ArgumentRow{"OptionsAfterTargets",
                    {"10.0.0.1", "10.0.0.9", "-q"},
                    Kind::kManual,
                    "10.0.0.1",
                    "10.0.0.9",
                    "",
                    true},
        ArgumentRow{"DashDashEndsOptions",
                    {"--", "10.0.0.1", "10.0.0.9"},
                    Kind::kManual,
                    "10.0.0.1",
                    "10.0.0.9"},
        ArgumentRow{"Cidr24", {"10.77.0.0/24"}, Kind::kManual, "10.77.0.1", "10.77.0.254"},
        ArgumentRow{
            "CidrFromAHostAddress", {"10.77.1.77/23"}, Kind::kManual, "10.77.0.1", "10.77.1.254"},
        ArgumentRow{"Cidr30", {"192.168.5.9/30"}, Kind::kManual, "192.168.5.9", "192.168.5.10"},
        ArgumentRow{"Cidr16", {"172.16.4.4/16"}, Kind::kManual, "172.16.0.1", "172.16.255.254"},
        ArgumentRow{"CidrPrefixTooShort",
                    {"10.0.0.0/15"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "the prefix of '10.0.0.0/15' must be /16 to /30"},
        ArgumentRow{"CidrPrefixTooLong",
                    {"10.0.0.0/31"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "the prefix of '10.0.0.0/31' must be /16 to /30"},
        ArgumentRow{"CidrPrefixNotANumber",
                    {"10.0.0.0/x"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "the prefix of '10.0.0.0/x' must be /16 to /30"},
        ArgumentRow{"CidrBadAddress",
                    {"10.0.300.0/24"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "'10.0.300.0/24' is no IPv4 address with a /prefix"},
        ArgumentRow{"CidrWithAnotherTarget",
                    {"10.0.0.0/24", "10.0.0.9"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "the CIDR target '10.0.0.0/24' must stand alone"},
        ArgumentRow{"UnknownShort",
                    {"10.0.0.1", "-x"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "unknown option '-x'"},
        ArgumentRow{"UnknownInCluster",
                    {"-qx"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "unknown option '-x' in '-qx'"},
        ArgumentRow{"UnknownLong",
                    {"--plain"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "unknown option '--plain'"},
        ArgumentRow{"ValueOnAFlag",
                    {"--quiet=yes"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "option '--quiet' takes no value"},
        ArgumentRow{"InterfaceMissing",
                    {"-I"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "option '-I' needs a value"},
        ArgumentRow{"InterfaceEmpty",
                    {"--interface="},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "option '--interface' needs an interface name"},
        ArgumentRow{"FormatUnknown",
                    {"--format", "xml"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "unknown format 'xml' for --format (plain, csv or jsonl)"},
        ArgumentRow{"FormatMissing",
                    {"--format"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "option '--format' needs a value"},
        ArgumentRow{"StartWithoutEnd",
                    {"10.0.0.1"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "an end address must follow the start address '10.0.0.1'"},
        ArgumentRow{"ThirdTarget",
                    {"a", "b", "c"},
                    Kind::kUsageError,
                    "",
                    "",
                    "",
                    false,
                    OutputFormat::kPlain,
                    "unexpected argument 'c'"}),
    test::RowName());

}  // namespace
}  // namespace vantrel

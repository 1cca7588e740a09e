// The console program's command line: options, targets, and errors that name the argument.
#include "cli/console_options.h"

#include <optional>
#include <string_view>
#include <vector>

#include "cli/cidr_target.h"

namespace vantrel {

namespace {

struct Format {
  std::string_view name;
  OutputFormat format;
};
// These are the names --format accepts; FormatNamed matches them exactly, case included.
constexpr Format kFormats[] = {
    {"plain", OutputFormat::kPlain}, {"csv", OutputFormat::kCsv}, {"jsonl", OutputFormat::kJsonl}};

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  for (const Format& format : kFormats) {
    if (format.name == name) {
      return format.format;
    }
  }
  return std::nullopt;
}

// Walks the arguments left to right; the first error ends the walk.
class Parser {
 public:
  explicit Parser(std::span<const char* const> arguments) : arguments_(arguments) {}

  // next_ is a member so that Value can consume the following argument as an option's value. The
  // loop stops at the first refusal. A bare "-", anything not starting with '-', and everything
  // after "--" count as targets.
  ConsoleRequest Parse() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size() && request_.error.empty();) {
      const std::string_view text = arguments_[next_++];
      if (optionsEnded || text == "-" || !text.starts_with('-')) {
        targets_.push_back(text);
      } else if (text == "--") {
        optionsEnded = true;
      } else if (text.starts_with("--")) {
        LongOption(text);
      } else {
        ShortOptions(text);
      }
    }
    // Finish runs only after a clean walk. An error from either the walk or Finish then makes the
    // request kUsageError, even if --help or --version was seen.
    if (request_.error.empty()) {
      Finish();
    }
    if (!request_.error.empty()) {
      request_.kind = ConsoleRequest::Kind::kUsageError;
    }
    return request_;
  }

 private:
  // Only the first error is kept, so a later complaint never hides the one naming the earliest bad
  // argument.
  void Refuse(std::string error) {
    if (request_.error.empty()) {
      request_.error = std::move(error);
    }
  }

  // The value of an option: attached to it, or the next argument.
  std::optional<std::string_view> Value(std::string_view option,
                                        std::optional<std::string_view> attached) {
    // An attached value is returned even when empty (--interface=), so TakeInterface can refuse
    // it. Otherwise the next argument is taken whole, even if it starts with '-'.
    if (attached) {
      return attached;
    }
    if (next_ < arguments_.size()) {
      return arguments_[next_++];
    }
    Refuse("option '" + std::string(option) + "' needs a value");
    return std::nullopt;
  }

  void TakeInterface(std::string_view option, std::optional<std::string_view> attached) {
    if (const auto name = Value(option, attached)) {
      // The empty name is still stored below, but the refusal turns the whole request into a usage
      // error.
      if (name->empty()) {
        Refuse("option '" + std::string(option) + "' needs an interface name");
      }
      request_.interface = *name;
    }
  }

  void TakeFormat(std::string_view option, std::optional<std::string_view> attached) {
    if (const auto name = Value(option, attached)) {
      if (const auto format = FormatNamed(*name)) {
        request_.format = *format;
      } else {
        Refuse("unknown format '" + std::string(*name) + "' for " + std::string(option) +
               " (plain, csv or jsonl)");
      }
    }
  }

  void LongOption(std::string_view text) {
    // Splits at the first '=', so the value may itself hold '='. With no '=', attached stays empty
    // and Value may read the next argument.
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const std::optional<std::string_view> attached =
        equals == std::string_view::npos ? std::nullopt : std::optional(text.substr(equals + 1));
    const bool takesValue = name == "--interface" || name == "--format";
    // This is checked before the name, so --help=x is refused as taking no value. An unknown
    // --bogus=x is refused the same way, not as an unknown option.
    if (attached && !takesValue) {
      Refuse("option '" + std::string(name) + "' takes no value");
    } else if (name == "--help") {
      help_ = true;
    } else if (name == "--version") {
      version_ = true;
    } else if (name == "--quiet") {
      request_.quiet = true;
    } else if (name == "--interface") {
      TakeInterface(name, attached);
    } else if (name == "--format") {
      TakeFormat(name, attached);
    } else {
      Refuse("unknown option '" + std::string(text) + "'");
    }
  }

  // A cluster such as -qV, or -I with its value attached (-Ieth0) or next.
  void ShortOptions(std::string_view text) {
    // Each letter from the second on is one flag. -I ends the cluster because the rest of the
    // argument, if any, is its value: -qIeth0 sets quiet and the interface eth0.
    for (std::size_t i = 1; i < text.size(); ++i) {
      const std::string option{'-', text[i]};
      const std::string_view rest = text.substr(i + 1);
      switch (text[i]) {
        case 'h':
          help_ = true;
          break;
        case 'V':
          version_ = true;
          break;
        case 'q':
          request_.quiet = true;
          break;
        case 'I':
          TakeInterface(option, rest.empty() ? std::nullopt : std::optional(rest));
          return;
        default:
          // The whole cluster is named only when it has more than one letter, e.g. "unknown option
          // '-x' in '-qx'".
          Refuse("unknown option '" + option + "'" +
                 (text.size() > 2 ? " in '" + std::string(text) + "'" : ""));
          return;
      }
    }
  }

  // Help wins over version, and both win over targets, which are then not checked at all. No
  // target leaves the kind at kAutomatic.
  void Finish() {
    if (help_) {
      request_.kind = ConsoleRequest::Kind::kHelp;
      return;
    }
    if (version_) {
      request_.kind = ConsoleRequest::Kind::kVersion;
      return;
    }
    if (targets_.empty()) {
      return;
    }
    // A lone CIDR target becomes range boxes directly. A CIDR standing beside other targets is
    // refused below rather than read as START or END.
    if (targets_.size() == 1 && LooksLikeCidr(targets_[0])) {
      CidrRange cidr = ReadCidr(targets_[0]);
      if (!cidr.boxes) {
        Refuse(std::move(cidr.error));
        return;
      }
      request_.kind = ConsoleRequest::Kind::kManual;
      request_.boxes = std::move(*cidr.boxes);
      return;
    }
    for (const std::string_view target : targets_) {
      if (LooksLikeCidr(target)) {
        Refuse("the CIDR target '" + std::string(target) + "' must stand alone");
        return;
      }
    }
    if (targets_.size() == 1) {
      Refuse("an end address must follow the start address '" + std::string(targets_[0]) + "'");
      return;
    }
    // With three or more targets, the third is named as the first one that has no place.
    if (targets_.size() > 2) {
      Refuse("unexpected argument '" + std::string(targets_[2]) + "'");
      return;
    }
    request_.kind = ConsoleRequest::Kind::kManual;
    // The targets are only split here; whether they form an acceptable range is judged later by
    // CheckManualRange in RunConsoleScan.
    request_.boxes.start = SplitOctets(targets_[0]);
    request_.boxes.end = SplitOctets(targets_[1]);
  }

  std::span<const char* const> arguments_;
  std::size_t next_ = 0;
  ConsoleRequest request_;
  std::vector<std::string_view> targets_;
  bool help_ = false;
  bool version_ = false;
};

}  // namespace

// A Parser holds the state of one walk, so each call makes a fresh one.
ConsoleRequest ParseConsoleArguments(std::span<const char* const> arguments) {
  return Parser(arguments).Parse();
}

std::string ConsoleUsage() {
  return "Usage: vantrel-scan [OPTION]... [START END | A.B.C.D/N]\n"
         "Finds Vantrel units (MAC addresses starting 0A-1B-2C-3D-4) by ARP lookups.\n"
         "\n"
         "Targets:\n"
         "  (none)                 this PC's own /24 (hosts 1 to 254)\n"
         "  START END              START to END, e.g. 10.0.1.1 10.0.3.254; both share\n"
         "                         their first two octets\n"
         "  A.B.C.D/N              the block's first to last host address, N from 16 to 30\n"
         "\n"
         "Options:\n"
         "  -I, --interface IFACE  search from IFACE's address; with no target, its /24\n"
         "  -q, --quiet            no status-log lines and no progress line on stderr\n"
         "      --format FORMAT    unit lines as plain (http://ADDRESS MAC), csv (with a\n"
         "                         header address,mac,url) or jsonl (one object per line)\n"
         "  -h, --help             show this text\n"
         "  -V, --version          show the version\n"
         "\n"
         "Units go to stdout as they are found; the status log goes to stderr, with a\n"
         "progress line when stderr is a terminal. ARP lookups need no extra right on\n"
         "Windows; on Linux they need root or the CAP_NET_RAW capability, which the\n"
         "Debian package gives the program.\n"
         "Exit status: 0 search finished, 2 bad arguments or range, 3 could not search (or\n"
         "lookups stopped being possible during the search), 130 stopped by Ctrl-C or\n"
         "SIGINT, 143 stopped by SIGTERM.\n";
}

}  // namespace vantrel

// ShellExecuteA's "OPEN" for browser links only, and the opener hook behind it.
#include "platform/shell.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <string_view>
#include <utility>

namespace vantrel::platform {
namespace {

// The opener is process-wide: the window installs it once, tests swap it in and out.
std::mutex openerMutex;
LinkOpener linkOpener = SystemLinkOpener();

constexpr std::array<std::string_view, 2> kWebSchemes = {"http://", "https://"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Only web addresses: a file, a program or another scheme must never run from a click.
bool IsWebLink(std::string_view file) {
  const bool printable = std::all_of(file.begin(), file.end(), [](char c) {
    return c > ' ' && c < '\x7F';  // no blanks, control characters or non-ASCII bytes
  });
  return printable && IsWebAddress(file);
}

}  // namespace

bool IsWebAddress(std::string_view text) {
  return std::any_of(kWebSchemes.begin(), kWebSchemes.end(), [text](std::string_view scheme) {
    return text.size() > scheme.size() && EqualsIgnoringCase(text.substr(0, scheme.size()), scheme);
  });
}

void SetLinkOpener(LinkOpener opener) {
  const std::lock_guard lock(openerMutex);
  linkOpener = std::move(opener);
}

HINSTANCE ShellExecuteA(HWND /*hwnd*/, const char* lpOperation, const char* lpFile,
                        const char* /*lpParameters*/, const char* /*lpDirectory*/,
                        int /*nShowCmd*/) {
  const bool open = lpOperation == nullptr || EqualsIgnoringCase(lpOperation, "open");
  if (!open || lpFile == nullptr || !IsWebLink(lpFile)) {
    return SE_ERR_ACCESSDENIED;
  }
  LinkOpener opener;
  {
    const std::lock_guard lock(openerMutex);
    opener = linkOpener;
  }
  // Called outside the lock: a browser start may take its time.
  return opener && opener(lpFile) ? kShellExecuteOk : SE_ERR_NOASSOC;
}

}  // namespace vantrel::platform

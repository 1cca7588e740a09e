// Links that ShellExecuteA hands to the browser, captured; nothing is ever really opened.
#pragma once

#include <string>
#include <vector>

#include "platform/link_opener.h"

namespace vantrel::test {

// Every address ShellExecuteA lets through while this lives lands in `urls`.
class OpenedLinks {
 public:
  OpenedLinks() {
    platform::SetLinkOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~OpenedLinks() { platform::SetLinkOpener(nullptr); }
  OpenedLinks(const OpenedLinks&) = delete;
  OpenedLinks& operator=(const OpenedLinks&) = delete;

  std::vector<std::string> urls;
};

}  // namespace vantrel::test

// An interface the user names (-I): its IPv4 address, or why it cannot serve a search.
#pragma once

#include <string>
#include <string_view>

#include "platform/arp.h"

namespace vantrel::platform {

struct NamedInterface {
  IPAddr address = 0;  // network byte order; 0 when error says why not
  std::string error;
};

NamedInterface FindNamedInterface(std::string_view name);

}  // namespace vantrel::platform

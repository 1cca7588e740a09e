// Choosing the search's interface by name on Linux: its first IPv4 address, if it can serve.
#include "platform/named_interface.h"

#include <net/if.h>

#include "platform/linux/interfaces.h"

namespace vantrel::platform {

NamedInterface FindNamedInterface(std::string_view name) {
  const std::string quoted = "interface '" + std::string(name) + "'";
  const std::string text(name);
  for (const InterfaceAddress& entry : ReadAddresses()) {
    if (entry.link != name) {
      continue;
    }
    if (entry.loopback) {
      return {0, quoted + " is a loopback interface"};
    }
    if (!entry.up) {
      return {0, quoted + " is down"};
    }
    if (!entry.layer || !entry.layer->arpCapable) {
      return {0, quoted + " does not use ARP"};
    }
    return {entry.address, {}};
  }
  if (::if_nametoindex(text.c_str()) == 0) {
    return {0, "no interface named '" + text + "'"};
  }
  return {0, quoted + " has no IPv4 address"};
}

}  // namespace vantrel::platform

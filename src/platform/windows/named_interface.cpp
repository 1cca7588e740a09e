// Choosing the search's interface by name, which the Windows build does not offer.
#include "platform/named_interface.h"

namespace vantrel::platform {

NamedInterface FindNamedInterface(std::string_view name) {
  return {0, "choosing an interface ('" + std::string(name) +
                 "') is not available on Windows; the search uses the default route's"};
}

}  // namespace vantrel::platform

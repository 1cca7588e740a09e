// The hints of a search's lookups, which this platform does not use yet: each lookup resolves
// on its own through IP Helper.
#include "platform/arp.h"

namespace vantrel::platform {

ArpSearch OpenArpSearch() {
  return nullptr;
}

void AnnounceArpTargets(std::span<const IPAddr> /*next*/) {}

}  // namespace vantrel::platform

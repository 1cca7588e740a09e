// Which SendARP results mean that a lookup could not run, on every platform alike.
#include "platform/arp.h"

namespace vantrel::platform {

bool LookupCouldNotRun(ULONG status) {
  return status == kErrorNetworkUnreachable || status == kErrorGenFailure ||
         status == kErrorAccessDenied;
}

}  // namespace vantrel::platform

// IP Helper's own SendARP, which blocks for as long as the system takes to resolve.
#pragma once

#include <stop_token>

#include "platform/arp.h"
#include "platform/windows/local_links.h"

namespace vantrel::platform {

// What SendARP answers where it is only a stub (Wine), at once and without sending anything.
inline constexpr ULONG kErrorNotSupported = 50;

// SendARP's own result, with mac and length filled on kNoError. The call runs on a thread of
// its own: it cannot be interrupted, so a stop returns kErrorCancelled at once and leaves it
// to finish there.
ULONG NativeSendArp(IPAddr dest, IPAddr source, MacAddress& mac, ULONG& length,
                    const std::stop_token& stop);

}  // namespace vantrel::platform

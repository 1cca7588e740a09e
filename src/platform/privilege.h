// Least privilege: the right to send raw ARP is held, but not in force, outside socket opening.
#pragma once

namespace vantrel::platform {

// Call first in main(), before any thread exists (threads start with their creator's
// rights): on Linux it lowers CAP_NET_RAW out of the effective set, keeping it permitted,
// so that only the opening of a packet socket raises it again. Nothing to do on Windows.
void LowerPrivileges();

}  // namespace vantrel::platform

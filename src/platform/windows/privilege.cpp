// Least privilege on Windows: SendARP needs no extra right, so there is nothing to lower.
#include "platform/privilege.h"

namespace vantrel::platform {

void LowerPrivileges() {}

}  // namespace vantrel::platform

// Linux has no system opener of its own: the Qt window brings the desktop's browser.
#include "platform/link_opener.h"

namespace vantrel::platform {

LinkOpener SystemLinkOpener() {
  return {};
}

}  // namespace vantrel::platform

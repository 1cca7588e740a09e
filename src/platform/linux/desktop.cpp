// Message boxes and the time text of a Linux process without a window.
#include "platform/desktop.h"

#include <ctime>

namespace vantrel::platform {

// Headless: the Qt window installs its own boxes.
void SystemMessageBox(const std::string& text, int style, const std::string& title) {
  PrintMessageBox(text, style, title);
}

std::string TimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return {};
  }
  char text[64] = {};
  const std::size_t length = std::strftime(text, sizeof text, "%X", &local);
  return std::string(text, length);
}

}  // namespace vantrel::platform

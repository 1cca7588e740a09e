// What the window tests of every front end share: captured message boxes and a fake PC.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "search/socket_startup.h"

namespace vantrel::test {

struct ShownBox {
  std::string text;
  int style = 0;
  std::string title;
  bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << "{\"" << box.text << "\", " << box.style << ", \"" << box.title << "\"}";
}

// Every platform::MsgBox while it lives lands in `shown` instead of on the screen.
class BoxCapture {
 public:
  BoxCapture() {
    platform::SetMessageBoxHandler(
        [this](const std::string& text, int style, const std::string& title) {
          shown.push_back({text, style, title});
        });
  }
  ~BoxCapture() { platform::SetMessageBoxHandler(nullptr); }
  BoxCapture(const BoxCapture&) = delete;
  BoxCapture& operator=(const BoxCapture&) = delete;

  std::vector<ShownBox> shown;
};

// A PC whose one address is 192.168.0.17.
inline SocketApi FakeSockets() {
  SocketApi api;
  api.WSAStartup = [](std::uint16_t) { return 0; };
  api.gethostname = [](char* name, int length) {
    std::snprintf(name, static_cast<std::size_t>(length), "lab-pc");
    return 0;
  };
  api.gethostbyname = [](const char*) -> const platform::HostEntry* {
    static const platform::HostEntry host{4, {{192, 168, 0, 17}}};
    return &host;
  };
  api.WSAGetLastError = [] { return 0; };
  return api;
}

}  // namespace vantrel::test

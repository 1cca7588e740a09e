// Socket start-up and the PC's own address, found once while the main window loads.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/sockets.h"

namespace vantrel {

struct SearchSettings;
class SearchBoard;

// The socket calls the start-up makes; tests put failing fakes here.
struct SocketApi {
  std::function<int(std::uint16_t)> WSAStartup;
  std::function<int(char*, int)> gethostname;
  std::function<const platform::HostEntry*(const char*)> gethostbyname;
  std::function<int()> WSAGetLastError;
};

SocketApi PlatformSocketApi();

// Starts the socket library for version 1.1; a failure shows an error box.
void SocketStartup(const SocketApi& api);

// Fills LocalIP and LocalPrefix from the first address of the local host and logs it;
// failures show warning boxes and leave both empty.
void FindLocalAddress(const SocketApi& api, SearchSettings& settings, SearchBoard& log);

// Shows the warning box for a socket error number.
void ShowSocketError(std::int32_t code);

}  // namespace vantrel

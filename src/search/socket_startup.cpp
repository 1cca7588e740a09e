// Socket start-up and the PC's own address, found once while the main window loads.
#include "search/socket_startup.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/desktop.h"
#include "platform/winsock_errors.h"
#include "scan/search_board.h"
#include "scan/search_records.h"

namespace vantrel {

namespace {

// The version word WSAStartup is asked for by SocketStartup.
constexpr std::uint16_t kWinsockVersion11 = 0x0101;
// Size of the zeroed buffer that gethostname writes into; HostName never reads beyond it.
constexpr int kHostNameBufferSize = 256;

// Maps a nonzero WSAStartup result to the error box's text; a result not listed here gives an
// empty text, and the box still shows.
std::string StartupErrorText(int result) {
  switch (result) {
    case platform::WSAEINVAL:
      return "The Windows Sockets version specified by the application is not supported by "
             "this DLL.";
    case platform::WSASYSNOTREADY:
      return "The underlying network subsystem is not ready for network communication.";
    case platform::WSAVERNOTSUPPORTED:
      return "The version of Windows Sockets API support requested is not provided by this "
             "particular Windows Sockets implementation.";
    default:
      return {};
  }
}

// Text for ShowSocketError's warning box, chosen from the number WSAGetLastError returned;
// unlisted numbers give an empty text.
std::string SocketErrorText(std::int32_t code) {
  switch (code) {
    case platform::WSANOTINITIALISED:
      return "A successful WSAStartup call must occur before using this function.";
    case platform::WSAENETDOWN:
      return "The network subsystem has failed.";
    case platform::WSAHOST_NOT_FOUND:
      return "Authoritative answer host not found.";
    case platform::WSATRY_AGAIN:
      return "Nonauthoritative host not found, or server failure.";
    case platform::WSANO_RECOVERY:
      return "A nonrecoverable error occurred.";
    case platform::WSANO_DATA:
      return "Valid name, no data record of requested type.";
    case platform::WSAEFAULT:
      return "The name parameter is not a valid part of the user address space.";
    case 0:
      return "A blocking Windows Socket 1.1 call was canceled through WSACancelBlockingCall.";
    default:
      return {};
  }
}

// The buffer's text before its first NUL (or all of it, when the call wrote no NUL),
// without leading and trailing spaces.
std::string HostName(const std::array<char, kHostNameBufferSize>& buffer) {
  // The search stays within the array, so a name that fills all 256 bytes without a NUL is cut at
  // the end rather than read past it.
  const std::string name(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
  const std::size_t first = name.find_first_not_of(' ');
  // An empty or all-space name gives an empty result.
  if (first == std::string::npos) {
    return {};
  }
  // Example: " pc1 " gives first 1 and last 3, so substr(1, 3) is "pc1".
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Binds each member to the platform socket function of the same name.
SocketApi PlatformSocketApi() {
  return SocketApi{platform::WSAStartup, platform::gethostname, platform::gethostbyname,
                   platform::WSAGetLastError};
}

// Only a nonzero result is a failure; the load goes on after the box either way.
void SocketStartup(const SocketApi& api) {
  const int result = api.WSAStartup(kWinsockVersion11);
  if (result != 0) {
    platform::MsgBox(StartupErrorText(result), platform::kMbIconError);
  }
}

void FindLocalAddress(const SocketApi& api, SearchSettings& settings, SearchBoard& log) {
  // Cleared first, so every early return leaves both fields empty.
  settings.LocalIP.clear();
  settings.LocalPrefix.clear();
  std::array<char, kHostNameBufferSize> buffer{};
  // On failure the warning shows and the lookup still runs; a buffer the call never wrote is all
  // zeros and gives an empty name.
  if (api.gethostname(buffer.data(), kHostNameBufferSize) == platform::kSocketError) {
    ShowSocketError(api.WSAGetLastError());
  }
  const std::string name = HostName(buffer);
  const platform::HostEntry* host = api.gethostbyname(name.c_str());
  // A null entry or one with no address ends here, with nothing logged.
  if (host == nullptr || host->h_addr_list.empty()) {
    ShowSocketError(api.WSAGetLastError());
    return;
  }
  const auto& address = host->h_addr_list.front();
  // The byte count is h_length, raised to zero if negative and capped at the first address's size,
  // so the loop stays inside it.
  const std::size_t length =
      std::min(address.size(), static_cast<std::size_t>(std::max<std::int16_t>(host->h_length, 0)));
  std::string ip;
  std::string prefix;
  // Each byte becomes a dotted number, and the prefix takes every byte but the last. Example:
  // bytes 192, 168, 1, 20 give ip "192.168.1.20." and prefix "192.168.1.".
  for (std::size_t i = 0; i < length; ++i) {
    ip += std::to_string(address[i]) + ".";
    if (i + 1 < length) {
      prefix += std::to_string(address[i]) + ".";
    }
  }
  // Drops the trailing dot; with a length of zero both strings stay empty.
  if (!ip.empty()) {
    ip.pop_back();
  }
  settings.LocalIP = ip;
  log.AppendLogLine("PC IP Address is " + settings.LocalIP);
  settings.LocalPrefix = prefix;
}

void ShowSocketError(std::int32_t code) {
  platform::MsgBox(SocketErrorText(code), platform::kMbIconWarning);
}

}  // namespace vantrel

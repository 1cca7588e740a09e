// The Winsock start-up and host-name calls, under their Windows names.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::platform {

inline constexpr int kSocketError = -1;  // SOCKET_ERROR

struct HostEntry {
  std::int16_t h_length = 0;                           // bytes per address, 4 for IPv4
  std::vector<std::vector<std::uint8_t>> h_addr_list;  // network order, first byte first
};

// Starts the socket library for the version word (0x0101 for 1.1): 0 or an error number.
int WSAStartup(std::uint16_t wVersionRequested);

// Fills name with the local host name; kSocketError on failure.
int gethostname(char* name, int namelen);

// The local host name (or an empty name) gives this machine's IPv4 addresses,
// loopback left out, the default route's interface first; null when there are none.
const HostEntry* gethostbyname(const char* name);

// The calling thread's last socket error, as a Winsock error number.
int WSAGetLastError();

}  // namespace vantrel::platform

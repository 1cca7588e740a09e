// Winsock's own start-up and host-name calls, with the host entry copied into our record.
//
// As under Windows, gethostname and gethostbyname fail with WSANOTINITIALISED until
// WSAStartup has succeeded.
#include "platform/sockets.h"

#include <winsock2.h>

namespace vantrel::platform {
namespace {

// Like Winsock's HOSTENT, the result stays valid until the same thread's next lookup.
thread_local HostEntry hostEntry;

}  // namespace

int WSAStartup(std::uint16_t wVersionRequested) {
  WSADATA data;  // not read, as the start-up does not read it
  return ::WSAStartup(wVersionRequested, &data);
}

int gethostname(char* name, int namelen) {
  return ::gethostname(name, namelen);
}

const HostEntry* gethostbyname(const char* name) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): Winsock keeps the entry per thread
  const hostent* host = ::gethostbyname(name);
  if (host == nullptr) {
    return nullptr;
  }
  hostEntry = HostEntry{};
  hostEntry.h_length = host->h_length;
  for (char** address = host->h_addr_list; address != nullptr && *address != nullptr; ++address) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*address);
    hostEntry.h_addr_list.emplace_back(bytes, bytes + host->h_length);
  }
  return &hostEntry;
}

int WSAGetLastError() {
  return ::WSAGetLastError();
}

}  // namespace vantrel::platform

// Linux Winsock start-up and host-name calls, with Winsock error numbers.
//
// Linux sockets need no start-up, so gethostname and gethostbyname work whether or not
// WSAStartup was called first; WSAStartup only checks the version the caller asks for.
#include "platform/sockets.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/winsock_errors.h"

namespace vantrel::platform {
namespace {

constexpr std::uint8_t kLowestMajor = 1;
constexpr std::uint8_t kLowestMinor = 1;

constexpr std::size_t kIpv4Length = 4;

// Winsock keeps the last error per thread.
thread_local int lastError = 0;

// Like Winsock's HOSTENT, the result stays valid until the same thread's next lookup.
thread_local HostEntry hostEntry;

int WinsockErrorFromErrno(int error) {
  switch (error) {
    case EINTR:
      return WSAEINTR;
    case EBADF:
      return WSAEBADF;
    case EACCES:
    case EPERM:
      return WSAEACCES;
    case EFAULT:
      return WSAEFAULT;
    case EINVAL:
      return WSAEINVAL;
    case EMFILE:
    case ENFILE:
      return WSAEMFILE;
    case ENOMEM:
    case ENOBUFS:
      return WSAENOBUFS;
    default:
      return WSAENETDOWN;
  }
}

int WinsockErrorFromGai(int gaiError, int savedErrno) {
  switch (gaiError) {
    case EAI_NONAME:
      return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
      return WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return WSANO_DATA;
    case EAI_MEMORY:
      return WSAENOBUFS;
    case EAI_SYSTEM:
      return WinsockErrorFromErrno(savedErrno);
    default:
      return WSANO_RECOVERY;
  }
}

// The interface of the lowest-metric default route in /proc/net/route; empty when none.
std::string DefaultRouteInterface() {
  std::ifstream routes("/proc/net/route");
  std::string line;
  std::getline(routes, line);  // column titles
  std::string best;
  unsigned long bestMetric = ULONG_MAX;
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string destination;
    std::string gateway;
    unsigned flags = 0;
    unsigned long refcnt = 0;
    unsigned long use = 0;
    unsigned long metric = 0;
    std::string mask;
    fields >> name >> destination >> gateway >> std::hex >> flags >> std::dec >> refcnt >> use >>
        metric >> mask;
    if (!fields || destination != "00000000" || mask != "00000000" || (flags & RTF_UP) == 0) {
      continue;
    }
    if (metric < bestMetric) {
      bestMetric = metric;
      best = name;
    }
  }
  return best;
}

std::string_view LinkName(const char* name) {
  std::string_view view(name);
  return view.substr(0, view.find(':'));
}

bool IsLocalName(const char* name) {
  if (name[0] == '\0') {
    return true;
  }
  char own[HOST_NAME_MAX + 1] = {};
  if (::gethostname(own, sizeof own - 1) != 0) {
    return false;
  }
  return ::strcasecmp(name, own) == 0;
}

void AddAddress(HostEntry& entry, const void* address) {
  std::vector<std::uint8_t> bytes(kIpv4Length);
  std::memcpy(bytes.data(), address, kIpv4Length);
  if (std::find(entry.h_addr_list.begin(), entry.h_addr_list.end(), bytes) ==
      entry.h_addr_list.end()) {
    entry.h_addr_list.push_back(std::move(bytes));
  }
}

// This machine's IPv4 addresses on interfaces that are up, loopback left out, the
// default route's interface first. Debian's hosts file maps the host name to
// 127.0.1.1, which is no use to anyone looking for the PC's address.
const HostEntry* LocalHostEntry() {
  ifaddrs* raw = nullptr;
  if (::getifaddrs(&raw) != 0) {
    lastError = WinsockErrorFromErrno(errno);
    return nullptr;
  }
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
  const std::string firstLink = DefaultRouteInterface();
  hostEntry = HostEntry{};
  hostEntry.h_length = static_cast<std::int16_t>(kIpv4Length);
  for (const bool defaultLink : {true, false}) {
    for (const ifaddrs* it = raw; it != nullptr; it = it->ifa_next) {
      if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET ||
          (it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) {
        continue;
      }
      if ((LinkName(it->ifa_name) == firstLink) != defaultLink) {
        continue;
      }
      sockaddr_in in{};
      std::memcpy(&in, it->ifa_addr, sizeof in);
      AddAddress(hostEntry, &in.sin_addr);
    }
  }
  if (hostEntry.h_addr_list.empty()) {
    lastError = WSANO_DATA;  // the name is ours, but no interface has an IPv4 address
    return nullptr;
  }
  return &hostEntry;
}

const HostEntry* ResolvedHostEntry(const char* name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
  addrinfo* raw = nullptr;
  const int result = ::getaddrinfo(name, nullptr, &hints, &raw);
  const int savedErrno = errno;
  if (result != 0) {
    lastError = WinsockErrorFromGai(result, savedErrno);
    return nullptr;
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(raw, &freeaddrinfo);
  hostEntry = HostEntry{};
  hostEntry.h_length = static_cast<std::int16_t>(kIpv4Length);
  for (const addrinfo* it = raw; it != nullptr; it = it->ai_next) {
    if (it->ai_family == AF_INET && it->ai_addr != nullptr) {
      sockaddr_in in{};
      std::memcpy(&in, it->ai_addr, sizeof in);
      AddAddress(hostEntry, &in.sin_addr);
    }
  }
  if (hostEntry.h_addr_list.empty()) {
    lastError = WSANO_DATA;
    return nullptr;
  }
  return &hostEntry;
}

}  // namespace

int WSAStartup(std::uint16_t wVersionRequested) {
  // The low byte is the major version, the high byte the minor one.
  const auto major = static_cast<std::uint8_t>(wVersionRequested & 0xFF);
  const auto minor = static_cast<std::uint8_t>(wVersionRequested >> 8);
  if (major < kLowestMajor || (major == kLowestMajor && minor < kLowestMinor)) {
    return WSAVERNOTSUPPORTED;
  }
  return 0;
}

int gethostname(char* name, int namelen) {
  if (name == nullptr || namelen <= 0) {
    lastError = WSAEFAULT;
    return kSocketError;
  }
  if (::gethostname(name, static_cast<std::size_t>(namelen)) != 0) {
    // Winsock reports a buffer too small for the name as WSAEFAULT.
    lastError = errno == ENAMETOOLONG || errno == EINVAL ? WSAEFAULT : WinsockErrorFromErrno(errno);
    return kSocketError;
  }
  return 0;
}

const HostEntry* gethostbyname(const char* name) {
  if (name == nullptr || IsLocalName(name)) {
    return LocalHostEntry();
  }
  return ResolvedHostEntry(name);
}

int WSAGetLastError() {
  return lastError;
}

}  // namespace vantrel::platform

// Linux ARP lookup: our own requests on a packet socket per link, interruptible by a stop request.
#include "platform/arp.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/linux/arp_engine.h"
#include "platform/linux/raw_capability.h"

namespace vantrel::platform {

IPAddr inet_addr(const char* cp) {
  if (cp == nullptr) {
    return kInaddrNone;
  }
  return ::inet_addr(cp);
}

// The token comes by value as Windows-shaped calls take their arguments; a copy is cheap.
ULONG SendARP(IPAddr DestIP, IPAddr SrcIP, void* pMacAddr, ULONG* PhyAddrLen,
              std::stop_token stop) {  // NOLINT(performance-unnecessary-value-param)
  if (pMacAddr == nullptr || PhyAddrLen == nullptr || *PhyAddrLen < kMacLength) {
    return kErrorInvalidParameter;
  }
  if (DestIP == 0 || DestIP == kInaddrNone) {
    return kErrorInvalidParameter;
  }
  MacAddress mac{};
  if (const ULONG status = EngineForLookup()->Lookup(DestIP, SrcIP, mac, stop);
      status != kNoError) {
    return status;
  }
  std::memcpy(pMacAddr, mac.data(), kMacLength);
  *PhyAddrLen = kMacLength;
  return kNoError;
}

ArpAccess ArpLookupAccess() {
  const int sock = OpenPacketSocket(SOCK_DGRAM | SOCK_CLOEXEC);
  if (sock >= 0) {
    ::close(sock);
    return ArpAccess::kPermitted;
  }
  return errno == EPERM || errno == EACCES ? ArpAccess::kNotPermitted : ArpAccess::kUnavailable;
}

}  // namespace vantrel::platform

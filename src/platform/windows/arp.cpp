// Windows ARP lookup: IP Helper's SendARP, or where that is only a stub, the neighbour table.
#include "platform/arp.h"

#include <winsock2.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/windows/local_links.h"
#include "platform/windows/native_arp.h"
#include "platform/windows/neighbour_table.h"

namespace vantrel::platform {
namespace {

// Set by the first ERROR_NOT_SUPPORTED: a stub stays a stub for the life of the process.
std::atomic<bool> sendArpIsStub{false};

// SendARP's answers as the Linux lookup gives them. The link was checked before the call,
// so a reply that does not come is no answer, whichever of its two codes says so.
ULONG NativeOutcome(ULONG result) {
  constexpr ULONG kNoReplyBeforeVista = 31;  // ERROR_GEN_FAILURE on Windows Server 2003
  return result == kNoReplyBeforeVista ? kErrorBadNetName : result;
}

ULONG Resolve(IPAddr dest, IPAddr source, MacAddress& mac, ULONG& length,
              const std::stop_token& stop) {
  if (!sendArpIsStub.load()) {
    const ULONG result = NativeSendArp(dest, source, mac, length, stop);
    if (result != kErrorNotSupported) {
      return NativeOutcome(result);
    }
    sendArpIsStub = true;
  }
  length = kMacLength;
  return ResolveThroughNeighbourTable(dest, mac, stop);
}

}  // namespace

IPAddr inet_addr(const char* cp) {
  return cp == nullptr ? kInaddrNone : ::inet_addr(cp);
}

// The token comes by value as Windows-shaped calls take their arguments; a copy is cheap.
ULONG SendARP(IPAddr DestIP, IPAddr SrcIP, void* pMacAddr, ULONG* PhyAddrLen,
              std::stop_token stop) {  // NOLINT(performance-unnecessary-value-param)
  MacAddress mac{};
  if (pMacAddr == nullptr || PhyAddrLen == nullptr || *PhyAddrLen < kMacLength) {
    return kErrorInvalidParameter;
  }
  if (DestIP == 0 || DestIP == kInaddrNone) {
    return kErrorInvalidParameter;
  }
  const auto links = RecentLocalLinks(stop);
  if (stop.stop_requested()) {
    return kErrorCancelled;
  }
  if (!links) {
    return kErrorGenFailure;
  }
  const LinkChoice choice = ChooseLink(*links, DestIP, SrcIP);
  if (choice.status != kNoError) {
    return choice.status;
  }
  mac = choice.link.mac;  // our own address answers without traffic
  ULONG length = kMacLength;
  if (!choice.targetIsUs) {
    if (const ULONG resolved = Resolve(DestIP, SrcIP, mac, length, stop); resolved != kNoError) {
      return resolved;
    }
  }
  std::memcpy(pMacAddr, mac.data(), length);
  *PhyAddrLen = length;
  return kNoError;
}

// SendARP, the table and the datagram need no privilege on Windows.
ArpAccess ArpLookupAccess() {
  return ArpAccess::kPermitted;
}

}  // namespace vantrel::platform

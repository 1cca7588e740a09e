// This PC's IPv4 links from GetAdaptersAddresses, and the choice of a lookup's link.
#include "platform/windows/local_links.h"

// Winsock 2 first: the other SDK headers would bring in the old winsock.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/shared_reads.h"

namespace vantrel::platform {
namespace {

constexpr ::ULONG kFirstBufferSize = 16 * 1024;  // the size Microsoft suggests starting with
constexpr int kBufferTries = 3;                  // adapters may come and go between two calls
// A link that goes down or comes up during a search counts from this long after.
constexpr std::chrono::seconds kLinksFresh{1};

IPAddr NetmaskOfPrefix(unsigned length) {
  const std::uint32_t hostOrder =
      length == 0 ? 0 : ~std::uint32_t{0} << (32 - std::min(length, 32U));
  return htonl(hostOrder);
}

// Host order, for subnet arithmetic.
std::uint32_t HostOrder(IPAddr address) {
  return ntohl(address);
}

std::optional<std::vector<LocalLink>> ReadLocalLinks() {
  constexpr ULONG kFlags =
      GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  std::vector<unsigned char> buffer;
  ::ULONG size = kFirstBufferSize;
  ::ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int tries = 0; tries < kBufferTries && result == ERROR_BUFFER_OVERFLOW; ++tries) {
    buffer.resize(size);
    result = GetAdaptersAddresses(AF_INET, kFlags, nullptr,
                                  reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (result == ERROR_NO_DATA) {
    return std::vector<LocalLink>{};
  }
  if (result != NO_ERROR) {
    return std::nullopt;
  }
  std::vector<LocalLink> links;
  for (const auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
       adapter != nullptr; adapter = adapter->Next) {
    if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) {
      continue;
    }
    MacAddress mac{};
    if (adapter->PhysicalAddressLength == kMacLength) {
      std::memcpy(mac.data(), adapter->PhysicalAddress, kMacLength);
    }
    for (const auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
         unicast = unicast->Next) {
      const SOCKADDR* address = unicast->Address.lpSockaddr;
      if (address == nullptr || address->sa_family != AF_INET) {
        continue;
      }
      sockaddr_in in{};
      std::memcpy(&in, address, sizeof in);
      links.push_back({in.sin_addr.s_addr, NetmaskOfPrefix(unicast->OnLinkPrefixLength), mac});
    }
  }
  return links;
}

// Never destroyed, as their reader thread never ends.
SharedReads<std::vector<LocalLink>>& LinkReads() {
  static auto* reads = new SharedReads<std::vector<LocalLink>>(ReadLocalLinks);
  return *reads;
}

}  // namespace

std::optional<std::vector<LocalLink>> RecentLocalLinks(const std::stop_token& stop) {
  const auto now = std::chrono::steady_clock::now();
  const auto read = LinkReads().After(now - kLinksFresh, now + kReadDeadline, stop);
  return read ? read->value : std::nullopt;
}

LinkChoice ChooseLink(const std::vector<LocalLink>& links, IPAddr dest, IPAddr source) {
  const std::uint32_t destHost = HostOrder(dest);
  const LocalLink* holder = nullptr;
  for (const LocalLink& link : links) {
    if (source != 0 && link.address != source) {
      continue;
    }
    if (link.address == dest) {
      return {kNoError, link, true};
    }
    const std::uint32_t mask = HostOrder(link.netmask);
    if ((destHost & mask) != (HostOrder(link.address) & mask)) {
      continue;
    }
    // /31 and /32 have no broadcast address; every other subnet's all-ones host is one.
    if (~mask > 1U && (destHost | mask) == 0xFFFFFFFFU) {
      return {kErrorInvalidParameter, {}, false};
    }
    if (holder == nullptr) {
      holder = &link;
    }
  }
  if (holder == nullptr) {
    return {kErrorNetworkUnreachable, {}, false};
  }
  return {kNoError, *holder, false};
}

std::vector<LocalSubnet> LocalSubnets() {
  std::vector<LocalSubnet> subnets;
  for (const LocalLink& link : RecentLocalLinks().value_or(std::vector<LocalLink>{})) {
    subnets.push_back({link.address, link.netmask});
  }
  return subnets;
}

std::string LookupFaultText(IPAddr DestIP, ULONG status) {
  const auto links = RecentLocalLinks();
  if (links && ChooseLink(*links, DestIP, 0).status == kErrorNetworkUnreachable) {
    return "no network interface of this PC is on its subnet any more";
  }
  return status == kErrorAccessDenied ? "ARP lookups are not permitted" : "a network call failed";
}

}  // namespace vantrel::platform

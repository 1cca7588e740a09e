// Resolving an address through the neighbour table: one datagram, then a table watch that
// every waiting lookup shares.
#include "platform/windows/neighbour_table.h"

// Winsock 2 first: the other SDK headers would bring in the old winsock.h.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "platform/windows/shared_reads.h"

namespace vantrel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// No answer is a table read that began this long after the datagram and shows no reachable
// row: a give-up counted in reads, not in time alone, as under Wine one read takes 5-150 ms
// and a busy machine makes it slower still (a plain 300 ms give-up missed live units).
constexpr std::chrono::milliseconds kGiveUp{1000};
constexpr u_short kDiscardPort = 9;  // a host that runs no discard service just drops it

static_assert(static_cast<int>(NeighbourState::kStale) == NlnsStale &&
              static_cast<int>(NeighbourState::kReachable) == NlnsReachable &&
              static_cast<int>(NeighbourState::kPermanent) == NlnsPermanent);

std::optional<std::vector<NeighbourRow>> ReadTable() {
  MIB_IPNET_TABLE2* table = nullptr;
  const DWORD result = GetIpNetTable2(AF_INET, &table);
  if (result == ERROR_NOT_FOUND) {
    return std::vector<NeighbourRow>{};  // an empty table
  }
  if (result != NO_ERROR || table == nullptr) {
    return std::nullopt;
  }
  std::vector<NeighbourRow> rows;
  rows.reserve(table->NumEntries);
  for (ULONG i = 0; i < table->NumEntries; ++i) {
    const MIB_IPNET_ROW2& entry = table->Table[i];
    if (entry.Address.si_family != AF_INET) {
      continue;
    }
    NeighbourRow row;
    row.address = entry.Address.Ipv4.sin_addr.s_addr;
    row.state = static_cast<NeighbourState>(entry.State);
    row.length = std::min<ULONG>(entry.PhysicalAddressLength, kMacLength);
    std::memcpy(row.mac.data(), entry.PhysicalAddress, row.length);
    rows.push_back(row);
  }
  FreeMibTable(table);
  return rows;
}

// Process-wide like the table they read; never destroyed, as their reader thread never ends.
SharedReads<std::vector<NeighbourRow>>& TableReads() {
  static auto* reads = new SharedReads<std::vector<NeighbourRow>>(ReadTable);
  return *reads;
}

// Winsock is started once for the datagrams and, like the program's own start-up, not shut down.
bool WinsockStarted() {
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// Sending makes the system resolve dest on its link; the datagram itself carries nothing.
ULONG SendDatagram(IPAddr dest) {
  if (!WinsockStarted()) {
    return kErrorGenFailure;
  }
  const SOCKET sock = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (sock == INVALID_SOCKET) {
    return kErrorGenFailure;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(kDiscardPort);
  to.sin_addr.s_addr = dest;
  const char nothing = 0;
  const int sent =
      ::sendto(sock, &nothing, 0, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  const int error = sent == SOCKET_ERROR ? ::WSAGetLastError() : 0;
  ::closesocket(sock);
  if (sent != SOCKET_ERROR) {
    return kNoError;
  }
  return error == WSAENETUNREACH || error == WSAEHOSTUNREACH || error == WSAENETDOWN
             ? kErrorNetworkUnreachable
             : kErrorGenFailure;
}

}  // namespace

bool IsAnswer(const NeighbourRow& row, IPAddr dest) {
  const bool valid =
      row.state == NeighbourState::kReachable || row.state == NeighbourState::kPermanent;
  return row.address == dest && valid && row.length == kMacLength &&
         std::any_of(row.mac.begin(), row.mac.end(), [](std::uint8_t byte) { return byte != 0; });
}

ULONG ResolveThroughNeighbourTable(IPAddr dest, MacAddress& mac, const std::stop_token& stop) {
  if (const ULONG sent = SendDatagram(dest); sent != kNoError) {
    return sent;
  }
  const Clock::time_point sent = Clock::now();
  Clock::time_point after = sent;
  for (;;) {
    const auto snapshot = TableReads().After(after, after + kReadDeadline, stop);
    if (stop.stop_requested()) {
      return kErrorCancelled;
    }
    if (snapshot == nullptr || !snapshot->value) {
      return kErrorGenFailure;
    }
    const std::vector<NeighbourRow>& rows = *snapshot->value;
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [dest](const NeighbourRow& r) { return IsAnswer(r, dest); });
    if (row != rows.end()) {
      mac = row->mac;
      return kNoError;
    }
    if (snapshot->started >= sent + kGiveUp) {
      return kErrorBadNetName;
    }
    after = snapshot->started;
  }
}

}  // namespace vantrel::platform

// Builds ARP requests and checks ARP replies; bytes only, no sockets.
#include "platform/linux/arp_frame.h"

#include <algorithm>
#include <cstring>

namespace vantrel::platform {
namespace {

constexpr std::uint16_t kHardwareEthernet = 1;
constexpr std::uint16_t kProtocolIpv4 = 0x0800;
constexpr std::uint8_t kIpv4Length = 4;
constexpr std::uint16_t kOpRequest = 1;
constexpr std::uint16_t kOpReply = 2;

// Field offsets in an Ethernet/IPv4 ARP packet.
constexpr std::size_t kHardwareTypeAt = 0;
constexpr std::size_t kProtocolTypeAt = 2;
constexpr std::size_t kHardwareLengthAt = 4;
constexpr std::size_t kProtocolLengthAt = 5;
constexpr std::size_t kOpcodeAt = 6;
constexpr std::size_t kSenderMacAt = 8;
constexpr std::size_t kSenderIpAt = 14;
constexpr std::size_t kTargetMacAt = 18;
constexpr std::size_t kTargetIpAt = 24;

void PutU16(ArpPacket& packet, std::size_t at, std::uint16_t value) {
  packet[at] = static_cast<std::uint8_t>(value >> 8);
  packet[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

std::uint16_t GetU16(std::span<const std::uint8_t> packet, std::size_t at) {
  return static_cast<std::uint16_t>((packet[at] << 8) | packet[at + 1]);
}

}  // namespace

ArpPacket BuildArpRequest(const MacAddress& sender_mac, std::uint32_t sender_ip,
                          std::uint32_t target_ip) {
  ArpPacket packet{};
  PutU16(packet, kHardwareTypeAt, kHardwareEthernet);
  PutU16(packet, kProtocolTypeAt, kProtocolIpv4);
  packet[kHardwareLengthAt] = kMacLength;
  packet[kProtocolLengthAt] = kIpv4Length;
  PutU16(packet, kOpcodeAt, kOpRequest);
  std::copy(sender_mac.begin(), sender_mac.end(), packet.begin() + kSenderMacAt);
  // Network-order values are copied as they lie in memory: first octet first.
  std::memcpy(packet.data() + kSenderIpAt, &sender_ip, kIpv4Length);
  // The target MAC stays zero: it is what we ask for.
  static_assert(kTargetMacAt + kMacLength == kTargetIpAt);
  std::memcpy(packet.data() + kTargetIpAt, &target_ip, kIpv4Length);
  return packet;
}

ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t target_ip) {
  ArpReplyCheck check;
  if (packet.size() < kArpPacketLength) {
    return check;  // kMalformed: no field is read from a short packet
  }
  if (GetU16(packet, kHardwareTypeAt) != kHardwareEthernet ||
      GetU16(packet, kProtocolTypeAt) != kProtocolIpv4) {
    check.verdict = ArpVerdict::kNotOurs;  // ARP for another link or protocol
    return check;
  }
  if (packet[kHardwareLengthAt] != kMacLength || packet[kProtocolLengthAt] != kIpv4Length) {
    return check;  // Ethernet/IPv4 with other address lengths cannot be decoded
  }
  std::uint32_t sender_ip = 0;
  std::memcpy(&sender_ip, packet.data() + kSenderIpAt, kIpv4Length);
  if (GetU16(packet, kOpcodeAt) != kOpReply || sender_ip != target_ip) {
    check.verdict = ArpVerdict::kNotOurs;
    return check;
  }
  check.verdict = ArpVerdict::kAnswer;
  std::copy_n(packet.begin() + kSenderMacAt, kMacLength, check.sender_mac.begin());
  return check;
}

}  // namespace vantrel::platform

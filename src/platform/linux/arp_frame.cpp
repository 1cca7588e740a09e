// Builds and checks ARP requests and replies; bytes only, no sockets.
#include "platform/linux/arp_frame.h"

#include <algorithm>
#include <cstring>
#include <optional>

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

std::uint32_t GetIp(std::span<const std::uint8_t> packet, std::size_t at) {
  std::uint32_t ip = 0;
  std::memcpy(&ip, packet.data() + at, kIpv4Length);
  return ip;
}

ArpPacket Build(std::uint16_t opcode, const MacAddress& senderMac, std::uint32_t senderIp,
                const MacAddress& targetMac, std::uint32_t targetIp) {
  ArpPacket packet{};
  PutU16(packet, kHardwareTypeAt, kHardwareEthernet);
  PutU16(packet, kProtocolTypeAt, kProtocolIpv4);
  packet[kHardwareLengthAt] = kMacLength;
  packet[kProtocolLengthAt] = kIpv4Length;
  PutU16(packet, kOpcodeAt, opcode);
  std::copy(senderMac.begin(), senderMac.end(), packet.begin() + kSenderMacAt);
  // Network-order values are copied as they lie in memory: first octet first.
  std::memcpy(packet.data() + kSenderIpAt, &senderIp, kIpv4Length);
  std::copy(targetMac.begin(), targetMac.end(), packet.begin() + kTargetMacAt);
  std::memcpy(packet.data() + kTargetIpAt, &targetIp, kIpv4Length);
  return packet;
}

// Why the packet's fields cannot be read as Ethernet/IPv4 ARP; nothing when they can.
std::optional<ArpVerdict> Unreadable(std::span<const std::uint8_t> packet) {
  if (packet.size() < kArpPacketLength) {
    return ArpVerdict::kMalformed;  // no field is read from a short packet
  }
  if (GetU16(packet, kHardwareTypeAt) != kHardwareEthernet ||
      GetU16(packet, kProtocolTypeAt) != kProtocolIpv4) {
    return ArpVerdict::kNotOurs;  // ARP for another link or protocol
  }
  if (packet[kHardwareLengthAt] != kMacLength || packet[kProtocolLengthAt] != kIpv4Length) {
    return ArpVerdict::kMalformed;  // Ethernet/IPv4 with other address lengths cannot be decoded
  }
  return std::nullopt;
}

}  // namespace

ArpPacket BuildArpRequest(const MacAddress& senderMac, std::uint32_t senderIp,
                          std::uint32_t targetIp) {
  // The target MAC stays zero: it is what we ask for.
  return Build(kOpRequest, senderMac, senderIp, MacAddress{}, targetIp);
}

ArpPacket BuildArpReply(const MacAddress& senderMac, std::uint32_t senderIp,
                        const MacAddress& targetMac, std::uint32_t targetIp) {
  return Build(kOpReply, senderMac, senderIp, targetMac, targetIp);
}

ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t targetIp) {
  ArpReplyCheck check;
  if (const auto unreadable = Unreadable(packet)) {
    check.verdict = *unreadable;
    return check;
  }
  if (GetU16(packet, kOpcodeAt) != kOpReply || GetIp(packet, kSenderIpAt) != targetIp) {
    check.verdict = ArpVerdict::kNotOurs;
    return check;
  }
  check.verdict = ArpVerdict::kAnswer;
  std::copy_n(packet.begin() + kSenderMacAt, kMacLength, check.senderMac.begin());
  return check;
}

ArpRequestCheck CheckArpRequest(std::span<const std::uint8_t> packet, std::uint32_t targetIp) {
  ArpRequestCheck check;
  if (const auto unreadable = Unreadable(packet)) {
    check.verdict = *unreadable;
    return check;
  }
  if (GetU16(packet, kOpcodeAt) != kOpRequest || GetIp(packet, kTargetIpAt) != targetIp) {
    check.verdict = ArpVerdict::kNotOurs;
    return check;
  }
  check.verdict = ArpVerdict::kAnswer;
  std::copy_n(packet.begin() + kSenderMacAt, kMacLength, check.senderMac.begin());
  check.senderIp = GetIp(packet, kSenderIpAt);
  return check;
}

}  // namespace vantrel::platform

// Builds and checks ARP requests and replies; bytes only, no sockets.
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

std::uint32_t GetIp(std::span<const std::uint8_t> packet, std::size_t at) {
  std::uint32_t ip = 0;
  std::memcpy(&ip, packet.data() + at, kIpv4Length);
  return ip;
}

ArpPacket Build(std::uint16_t opcode, const MacAddress& sender_mac, std::uint32_t sender_ip,
                const MacAddress& target_mac, std::uint32_t target_ip) {
  ArpPacket packet{};
  PutU16(packet, kHardwareTypeAt, kHardwareEthernet);
  PutU16(packet, kProtocolTypeAt, kProtocolIpv4);
  packet[kHardwareLengthAt] = kMacLength;
  packet[kProtocolLengthAt] = kIpv4Length;
  PutU16(packet, kOpcodeAt, opcode);
  std::copy(sender_mac.begin(), sender_mac.end(), packet.begin() + kSenderMacAt);
  // Network-order values are copied as they lie in memory: first octet first.
  std::memcpy(packet.data() + kSenderIpAt, &sender_ip, kIpv4Length);
  std::copy(target_mac.begin(), target_mac.end(), packet.begin() + kTargetMacAt);
  std::memcpy(packet.data() + kTargetIpAt, &target_ip, kIpv4Length);
  return packet;
}

// kAnswer when the packet is Ethernet/IPv4 ARP whose fields may be read, else why not.
ArpVerdict Readable(std::span<const std::uint8_t> packet) {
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
  return ArpVerdict::kAnswer;
}

}  // namespace

ArpPacket BuildArpRequest(const MacAddress& sender_mac, std::uint32_t sender_ip,
                          std::uint32_t target_ip) {
  // The target MAC stays zero: it is what we ask for.
  return Build(kOpRequest, sender_mac, sender_ip, MacAddress{}, target_ip);
}

ArpPacket BuildArpReply(const MacAddress& sender_mac, std::uint32_t sender_ip,
                        const MacAddress& target_mac, std::uint32_t target_ip) {
  return Build(kOpReply, sender_mac, sender_ip, target_mac, target_ip);
}

ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t target_ip) {
  ArpReplyCheck check;
  check.verdict = Readable(packet);
  if (check.verdict != ArpVerdict::kAnswer) {
    return check;
  }
  if (GetU16(packet, kOpcodeAt) != kOpReply || GetIp(packet, kSenderIpAt) != target_ip) {
    check.verdict = ArpVerdict::kNotOurs;
    return check;
  }
  std::copy_n(packet.begin() + kSenderMacAt, kMacLength, check.sender_mac.begin());
  return check;
}

ArpRequestCheck CheckArpRequest(std::span<const std::uint8_t> packet, std::uint32_t target_ip) {
  ArpRequestCheck check;
  check.verdict = Readable(packet);
  if (check.verdict != ArpVerdict::kAnswer) {
    return check;
  }
  if (GetU16(packet, kOpcodeAt) != kOpRequest || GetIp(packet, kTargetIpAt) != target_ip) {
    check.verdict = ArpVerdict::kNotOurs;
    return check;
  }
  std::copy_n(packet.begin() + kSenderMacAt, kMacLength, check.sender_mac.begin());
  check.sender_ip = GetIp(packet, kSenderIpAt);
  return check;
}

}  // namespace vantrel::platform

// Ethernet/IPv4 ARP packets as bytes: the request we send and the check of what comes back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrel::platform {

inline constexpr std::size_t kMacLength = 6;
// hardware type, protocol type, two lengths, opcode, then two MAC and two IPv4 addresses
inline constexpr std::size_t kArpPacketLength = 28;

using MacAddress = std::array<std::uint8_t, kMacLength>;
using ArpPacket = std::array<std::uint8_t, kArpPacketLength>;

// A who-has request for target_ip, as it goes on the wire after the Ethernet header.
// Addresses are in network byte order.
ArpPacket BuildArpRequest(const MacAddress& sender_mac, std::uint32_t sender_ip,
                          std::uint32_t target_ip);

enum class ArpVerdict {
  kAnswer,     // a reply from target_ip; sender_mac is its hardware address
  kNotOurs,    // a valid ARP packet, but not a reply from the host we asked for
  kMalformed,  // too short, or lengths that contradict an Ethernet/IPv4 packet
};

struct ArpReplyCheck {
  ArpVerdict verdict = ArpVerdict::kMalformed;
  MacAddress sender_mac{};  // set only for kAnswer
};

// Looks at bytes received after the Ethernet header (trailing padding allowed).
ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t target_ip);

}  // namespace vantrel::platform

// Ethernet/IPv4 ARP packets as bytes: requests and replies, built and checked.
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

// The is-at reply that the host sender_ip sends back to the asker target_ip.
ArpPacket BuildArpReply(const MacAddress& sender_mac, std::uint32_t sender_ip,
                        const MacAddress& target_mac, std::uint32_t target_ip);

enum class ArpVerdict {
  kAnswer,     // the packet looked for: a reply from target_ip, or a request for it
  kNotOurs,    // a valid ARP packet, but not the one looked for
  kMalformed,  // too short, or lengths that contradict an Ethernet/IPv4 packet
};

struct ArpReplyCheck {
  ArpVerdict verdict = ArpVerdict::kMalformed;
  MacAddress sender_mac{};  // set only for kAnswer
};

// Looks at bytes received after the Ethernet header (trailing padding allowed).
ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t target_ip);

struct ArpRequestCheck {
  ArpVerdict verdict = ArpVerdict::kMalformed;
  MacAddress sender_mac{};      // who asks; set only for kAnswer
  std::uint32_t sender_ip = 0;  // network byte order; set only for kAnswer
};

// Whether the bytes are a who-has request for target_ip, as the host that has it reads them.
ArpRequestCheck CheckArpRequest(std::span<const std::uint8_t> packet, std::uint32_t target_ip);

}  // namespace vantrel::platform

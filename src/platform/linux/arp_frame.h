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

// A who-has request for targetIp, as it goes on the wire after the Ethernet header.
// Addresses are in network byte order.
ArpPacket BuildArpRequest(const MacAddress& senderMac, std::uint32_t senderIp,
                          std::uint32_t targetIp);

// The is-at reply that the host senderIp sends back to the asker targetIp.
ArpPacket BuildArpReply(const MacAddress& senderMac, std::uint32_t senderIp,
                        const MacAddress& targetMac, std::uint32_t targetIp);

enum class ArpVerdict {
  kAnswer,     // the packet looked for: a reply from targetIp, or a request for it
  kNotOurs,    // a valid ARP packet, but not the one looked for
  kMalformed,  // too short, or lengths that contradict an Ethernet/IPv4 packet
};

struct ArpReplyCheck {
  ArpVerdict verdict = ArpVerdict::kMalformed;
  MacAddress senderMac{};  // set only for kAnswer
};

// Looks at bytes received after the Ethernet header (trailing padding allowed).
ArpReplyCheck CheckArpReply(std::span<const std::uint8_t> packet, std::uint32_t targetIp);

struct ArpRequestCheck {
  ArpVerdict verdict = ArpVerdict::kMalformed;
  MacAddress senderMac{};      // who asks; set only for kAnswer
  std::uint32_t senderIp = 0;  // network byte order; set only for kAnswer
};

// Whether the bytes are a who-has request for targetIp, as the host that has it reads them.
ArpRequestCheck CheckArpRequest(std::span<const std::uint8_t> packet, std::uint32_t targetIp);

}  // namespace vantrel::platform

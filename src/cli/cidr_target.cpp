// A CIDR target A.B.C.D/N read as the block's first to last host address.
#include "cli/cidr_target.h"

#include <array>
#include <cstdint>

namespace vantrel {

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFU;

std::optional<std::uint32_t> ReadAddress(std::string_view text) {
  const std::array<std::string, 4> octets = SplitOctets(text);
  std::uint32_t address = 0;
  for (const std::string& octet : octets) {
    const std::optional<std::int32_t> value = OctetValue(octet);
    if (!value || *value > 255) {
      return std::nullopt;
    }
    address = (address << 8U) | static_cast<std::uint32_t>(*value);
  }
  return address;
}

// This is the inverse of ReadAddress: octet i comes from the byte starting at bit 24-8i, so
// 0x0A4D0001 gives "10", "77", "0", "1".
std::array<std::string, 4> OctetsOf(std::uint32_t address) {
  std::array<std::string, 4> octets;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    octets[i] = std::to_string((address >> (24U - 8U * i)) & 0xFFU);
  }
  return octets;
}

// Appended, not concatenated from a literal: GCC 12 at -O3 warns wrongly on "'" + string.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

bool LooksLikeCidr(std::string_view text) {
  return text.find('/') != std::string_view::npos;
}

CidrRange ReadCidr(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::optional<std::uint32_t> address = ReadAddress(text.substr(0, slash));
  if (!address) {
    return {std::nullopt, Quoted(text) + " is no IPv4 address with a /prefix"};
  }
  const std::optional<std::int32_t> prefix = OctetValue(text.substr(slash + 1));
  if (!prefix || *prefix < kShortestCidrPrefix || *prefix > kLongestCidrPrefix) {
    return {std::nullopt, std::string("the prefix of ") + Quoted(text) + " must be /" +
                              std::to_string(kShortestCidrPrefix) + " to /" +
                              std::to_string(kLongestCidrPrefix)};
  }
  const std::uint32_t mask = kAllOnes << static_cast<std::uint32_t>(32 - *prefix);
  const std::uint32_t network = *address & mask;
  const std::uint32_t broadcast = network | ~mask;
  return {RangeBoxes{OctetsOf(network + 1), OctetsOf(broadcast - 1)}, {}};
}

}  // namespace vantrel

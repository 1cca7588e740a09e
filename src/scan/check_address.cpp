// The per-address probe: one ARP lookup, the MAC text, and the unit match.
#include "scan/check_address.h"

#include <array>

#include "platform/arp.h"

namespace vantrel {

namespace {

// Six bytes, one Ethernet address, are offered to the lookup.
constexpr std::size_t kMacBufferSize = 6;
// Six bytes make 18 characters of MacText; the first 17 drop the trailing "-", e.g.
// "0A-1B-2C-3D-4E-5F".
constexpr std::size_t kMacTextLength = 17;

}  // namespace

ArpLookup PlatformArpLookup() {
  return [](std::uint32_t DestIP, std::uint32_t SrcIP, void* pMacAddr, std::uint32_t* PhyAddrLen,
            std::stop_token stop) {
    return platform::SendARP(DestIP, SrcIP, pMacAddr, PhyAddrLen, std::move(stop));
  };
}

// The digits come from the high nibble then the low, so byte 0x0A gives "0A-".
std::string MacText(std::span<const std::uint8_t> bytes) {
  static constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (const std::uint8_t byte : bytes) {
    text += kHexDigits[byte >> 4U];
    text += kHexDigits[byte & 0x0FU];
    text += '-';
  }
  return text;
}

bool CheckAddress(const std::string& ipText, std::string& resultText, std::string& macText,
                  const ArpLookup& lookup, std::stop_token stop, LookupOutcome* outcome) {
  LookupOutcome ignored;
  // Writing through said either way spares a null check at each step when no outcome is wanted.
  LookupOutcome& said = outcome != nullptr ? *outcome : ignored;
  const platform::IPAddr address = platform::inet_addr(ipText.c_str());
  // An address of 0 returns before the lookup, so lookedUp stays false.
  if (address == 0) {
    return false;
  }
  std::array<std::uint8_t, kMacBufferSize> buffer{};
  std::uint32_t length = kMacBufferSize;
  said.lookedUp = true;
  said.status = lookup(address, 0, buffer.data(), &length, std::move(stop));
  if (said.status != 0) {
    return false;
  }
  // An answer whose first four bytes are all zero counts as no host.
  if (buffer[0] == 0 && buffer[1] == 0 && buffer[2] == 0 && buffer[3] == 0) {
    return false;
  }
  if (length == 0) {
    return false;
  }
  // A lookup can never write more than the buffer holds.
  const std::size_t written = length < kMacBufferSize ? length : kMacBufferSize;
  const std::string text = MacText(std::span(buffer).first(written));
  said.answeredBy = text.substr(0, kMacTextLength);
  // The prefix covers four whole bytes and the high digit of the fifth.
  if (text.starts_with(UnitMacPrefix)) {
    resultText = "Match";
    macText = text.substr(0, kMacTextLength);
  } else {
    resultText = "No";
  }
  return true;
}

}  // namespace vantrel

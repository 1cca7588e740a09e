// The per-address probe: one ARP lookup, the MAC text, and the unit match.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view UnitMacPrefix = "0A-1B-2C-3D-4";

// The SendARP contract: destination and source in network byte order, a buffer and
// its length in and the bytes written out; 0 on success.
using ArpLookup =
    std::function<std::uint32_t(std::uint32_t DestIP, std::uint32_t SrcIP, void* pMacAddr,
                                std::uint32_t* PhyAddrLen, std::stop_token stop)>;

// The real lookup of the platform layer.
ArpLookup PlatformArpLookup();

// Each byte as two upper-case hex digits followed by "-", so 6 bytes give 18 characters.
std::string MacText(std::span<const std::uint8_t> bytes);

// What the lookup behind a CheckAddress said, for callers that need more than its result.
struct LookupOutcome {
  bool lookedUp = false;     // 0.0.0.0 is never looked up
  std::uint32_t status = 0;  // the lookup's result
  std::string answeredBy;    // for a true result: the first 17 characters of the MAC text
};

// True when a host answered: resultText becomes "Match" or "No", and macText the first
// 17 characters of the MAC text for a match. False leaves both untouched. outcome, when
// given, tells a lookup that could not run from one that got no answer.
bool CheckAddress(const std::string& ipText, std::string& resultText, std::string& macText,
                  const ArpLookup& lookup, std::stop_token stop = {},
                  LookupOutcome* outcome = nullptr);

}  // namespace vantrel

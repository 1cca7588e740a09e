// The addresses of one walk's share, as text, in the order the walk visits them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class ShareAddresses {
 public:
  // The automatic walk: prefix followed by each host from first to last.
  ShareAddresses(const std::string& prefix, std::int32_t StartHost, std::int32_t EndHost);
  // A manual walk under twoOctets ("x.y."): the single walk when the third octets are equal,
  // else the cross walk (the start's third octet from StartHost, every third octet between
  // from host 1, the end's third octet up to EndHost; hosts up to 254).
  ShareAddresses(const std::string& twoOctets, std::int32_t StartHost, std::int32_t EndHost,
                 std::int32_t StartThird, std::int32_t EndThird);

  // The next address, or nothing once the share is done.
  std::optional<std::string> Next();

 private:
  struct Run {
    std::int32_t third = -1;  // -1: the prefix alone (automatic walk)
    std::int32_t first = 0;
    std::int32_t last = -1;  // empty when last < first
  };

  std::string prefix_;
  std::vector<Run> runs_;
  std::size_t run_ = 0;
  std::int32_t host_ = 0;
};

}  // namespace vantrel

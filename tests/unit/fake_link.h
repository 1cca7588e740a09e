// A table-driven stand-in for the ARP lookup: address text to MAC bytes or a failure.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/arp.h"
#include "scan/check_address.h"

namespace vantrel::test {

class FakeLink {
 public:
  // A host that answers with these bytes (4 bytes make a short answer).
  void Answer(const std::string& ip, std::vector<std::uint8_t> mac) {
    hosts_[ip] = {std::move(mac), 0};
  }
  // An address whose lookup fails with this result.
  void Fail(const std::string& ip, std::uint32_t result) { hosts_[ip] = {{}, result}; }
  // Every lookup of an unknown address waits this long (or until stopped) before failing.
  void SetDeadDelay(std::chrono::milliseconds delay) { deadDelay_ = delay; }

  ArpLookup Lookup() {
    return [this](std::uint32_t DestIP, std::uint32_t, void* pMacAddr, std::uint32_t* PhyAddrLen,
                  std::stop_token stop) -> std::uint32_t {
      const std::string text = DottedText(DestIP);
      {
        std::lock_guard lock(mutex_);
        visited_.emplace_back(text);
      }
      const auto host = hosts_.find(text);
      if (host == hosts_.end()) {
        // Polled, not a stop-token wait: MinGW's stop callbacks lose wake-ups under Wine.
        const auto deadline = std::chrono::steady_clock::now() + deadDelay_;
        while (std::chrono::steady_clock::now() < deadline) {
          if (stop.stop_requested()) {
            return platform::kErrorCancelled;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return platform::kErrorBadNetName;
      }
      if (host->second.result != 0) {
        return host->second.result;
      }
      const auto& mac = host->second.mac;
      std::memcpy(pMacAddr, mac.data(), std::min<std::size_t>(mac.size(), *PhyAddrLen));
      *PhyAddrLen = static_cast<std::uint32_t>(mac.size());
      return 0;
    };
  }

  std::vector<std::string> Visited() const {
    std::lock_guard lock(mutex_);
    return visited_;
  }

  // An address in network byte order (first octet first in memory) as dotted text.
  static std::string DottedText(std::uint32_t address) {
    std::uint8_t bytes[4] = {};
    std::memcpy(bytes, &address, sizeof bytes);
    return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
           std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
  }

  std::vector<std::string> VisitedSorted() const {
    auto visited = Visited();
    std::sort(visited.begin(), visited.end());
    return visited;
  }

 private:
  struct Host {
    std::vector<std::uint8_t> mac;
    std::uint32_t result = 0;
  };
  std::map<std::string, Host> hosts_;
  std::chrono::milliseconds deadDelay_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> visited_;
};

// An address in network byte order as a number that sorts as addresses do.
inline std::uint32_t HostOrder(std::uint32_t address) {
  std::uint8_t bytes[4] = {};
  std::memcpy(bytes, &address, sizeof bytes);
  return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
         (std::uint32_t{bytes[2]} << 8U) | bytes[3];
}

// Every address of a manual range x.y.t.h, in the walker's order, as text.
inline std::vector<std::string> Addresses(const std::string& twoOctets, int third, int firstHost,
                                          int lastHost) {
  std::vector<std::string> out;
  for (int h = firstHost; h <= lastHost; ++h) {
    out.push_back(twoOctets + std::to_string(third) + "." + std::to_string(h));
  }
  return out;
}

}  // namespace vantrel::test

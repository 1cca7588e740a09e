// A table-driven stand-in for the ARP lookup: address text to MAC bytes or a failure.
#pragma once

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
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
      char text[INET_ADDRSTRLEN] = {};
      in_addr address{};
      address.s_addr = DestIP;
      inet_ntop(AF_INET, &address, text, sizeof text);
      {
        std::lock_guard lock(mutex_);
        visited_.emplace_back(text);
      }
      const auto host = hosts_.find(text);
      if (host == hosts_.end()) {
        if (deadDelay_.count() > 0) {
          std::mutex m;
          std::condition_variable_any cv;
          std::unique_lock lock(m);
          cv.wait_for(lock, stop, deadDelay_, [] { return false; });
          if (stop.stop_requested()) {
            return platform::kErrorCancelled;
          }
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

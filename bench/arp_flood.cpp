// A flood of ARP frames for the bench: requests for random lab addresses and gratuitous replies,
// at a steady rate, from a lab host's link.
//
//   arp_flood LINK FRAMES_PER_SECOND SECONDS
//
// Runs only inside a lab host's namespace (bench/measure starts it there), and ends by itself.
#include <arpa/inet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>

#include "platform/linux/arp_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace platform = vantrel::platform;

// Frames leave in batches once a millisecond, so the rate holds without a timer per frame.
constexpr auto kBatchEvery = std::chrono::milliseconds(1);
constexpr long kMaxSeconds = 600;

bool ParseCount(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

std::uint32_t LabAddress(std::mt19937& random) {
  // 10.77.x.y, never the scanner's own 10.77.0.1.
  const std::uint32_t host = 0x0A4D0000U | static_cast<std::uint32_t>((random() % 0xFFFEU) + 2U);
  return htonl(host);
}

}  // namespace

int main(int argc, char** argv) {
  long rate = 0;
  long seconds = 0;
  if (argc != 4 || !ParseCount(argv[2], rate) || !ParseCount(argv[3], seconds) ||
      seconds > kMaxSeconds) {
    std::fputs("usage: arp_flood LINK FRAMES_PER_SECOND SECONDS (at most 600)\n", stderr);
    return 2;
  }
  const unsigned ifindex = if_nametoindex(argv[1]);
  const int sock = ::socket(AF_PACKET, SOCK_DGRAM, htons(ETH_P_ARP));
  if (ifindex == 0 || sock < 0) {
    std::perror("arp_flood");
    return 1;
  }
  ifreq request{};
  std::strncpy(request.ifr_name, argv[1], IFNAMSIZ - 1);
  if (::ioctl(sock, SIOCGIFHWADDR, &request) != 0) {
    std::perror("arp_flood: SIOCGIFHWADDR");
    return 1;
  }
  platform::MacAddress mac{};
  std::memcpy(mac.data(), request.ifr_hwaddr.sa_data, mac.size());
  sockaddr_ll broadcast{};
  broadcast.sll_family = AF_PACKET;
  broadcast.sll_protocol = htons(ETH_P_ARP);
  broadcast.sll_ifindex = static_cast<int>(ifindex);
  broadcast.sll_halen = platform::kMacLength;
  std::memset(broadcast.sll_addr, 0xFF, platform::kMacLength);

  std::mt19937 random(7);
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  long sent = 0;
  for (auto next = start; next < end; next += kBatchEvery) {
    std::this_thread::sleep_until(next);
    const long due =
        rate *
        std::chrono::duration_cast<std::chrono::microseconds>(next - start + kBatchEvery).count() /
        1'000'000;
    for (; sent < due; ++sent) {
      const std::uint32_t address = LabAddress(random);
      // Half requests, half gratuitous replies: neither is addressed to the scanner.
      const platform::ArpPacket frame =
          sent % 2 == 0 ? platform::BuildArpRequest(mac, LabAddress(random), address)
                        : platform::BuildArpReply(mac, address, platform::MacAddress{}, address);
      ::sendto(sock, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&broadcast),
               sizeof broadcast);
    }
  }
  ::close(sock);
  return 0;
}

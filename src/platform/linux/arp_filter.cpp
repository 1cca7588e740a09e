// A kernel socket filter that passes only the ARP replies addressed to one of our addresses.
#include "platform/linux/arp_filter.h"

#include <arpa/inet.h>
#include <linux/filter.h>
#include <sys/socket.h>

#include <array>

namespace vantrel::platform {

namespace {

// Offsets into the ARP packet, which is where a SOCK_DGRAM packet socket's data begins.
constexpr std::uint32_t kHardwareTypeAt = 0;
constexpr std::uint32_t kProtocolTypeAt = 2;
constexpr std::uint32_t kLengthsAt = 4;  // hardware then protocol address length
constexpr std::uint32_t kOpcodeAt = 6;
constexpr std::uint32_t kTargetIpAt = 24;

constexpr std::uint32_t kEthernet = 1;
constexpr std::uint32_t kIpv4 = 0x0800;
constexpr std::uint32_t kMacAndIpv4Lengths = 0x0604;
constexpr std::uint32_t kReply = 2;
constexpr std::uint32_t kWholePacket = 0xFFFF;

constexpr sock_filter Statement(std::uint16_t code, std::uint32_t k) {
  return sock_filter{code, 0, 0, k};
}

// Jumps to the drop at the end unless the loaded value equals k.
constexpr sock_filter DropUnless(std::uint32_t k, std::uint8_t toDrop) {
  return sock_filter{BPF_JMP | BPF_JEQ | BPF_K, 0, toDrop, k};
}

}  // namespace

bool AttachReplyFilter(int sock, IPAddr ours) {
  // Loads are big-endian, as the packet's fields are.
  std::array<sock_filter, 12> program = {{
      Statement(BPF_LD | BPF_H | BPF_ABS, kHardwareTypeAt),
      DropUnless(kEthernet, 9),
      Statement(BPF_LD | BPF_H | BPF_ABS, kProtocolTypeAt),
      DropUnless(kIpv4, 7),
      Statement(BPF_LD | BPF_H | BPF_ABS, kLengthsAt),
      DropUnless(kMacAndIpv4Lengths, 5),
      Statement(BPF_LD | BPF_H | BPF_ABS, kOpcodeAt),
      DropUnless(kReply, 3),
      Statement(BPF_LD | BPF_W | BPF_ABS, kTargetIpAt),
      DropUnless(ntohl(ours), 1),
      Statement(BPF_RET | BPF_K, kWholePacket),
      Statement(BPF_RET | BPF_K, 0),
  }};
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  return ::setsockopt(sock, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0;
}

}  // namespace vantrel::platform

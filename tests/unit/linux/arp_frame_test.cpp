// ARP requests and replies, built and checked against golden packets, without a network.
#include "platform/linux/arp_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An address written a.b.c.d, as a network-order value.
std::uint32_t Ip(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  // Copying the bytes puts a first in memory, which is network order whatever the host's byte
  // order.
  std::uint32_t value = 0;
  const std::uint8_t bytes[4] = {a, b, c, d};
  static_assert(sizeof value == sizeof bytes);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

TEST(ArpRequest, MatchesGoldenBytes) {
  const MacAddress ours = {0x02, 0x77, 0x00, 0x00, 0x00, 0x01};
  const ArpPacket packet = BuildArpRequest(ours, Ip(10, 77, 0, 1), Ip(10, 77, 0, 17));
  // The 28 bytes of an ARP request for IPv4 over Ethernet: types, lengths and opcode, then sender
  // MAC and IP, then target MAC and IP. The target MAC is left zero because it is what the request
  // asks for.
  const Bytes golden = {
      0x00, 0x01,                          // Ethernet
      0x08, 0x00,                          // IPv4
      0x06, 0x04,                          // address lengths
      0x00, 0x01,                          // request
      0x02, 0x77, 0x00, 0x00, 0x00, 0x01,  // our MAC
      0x0a, 0x4d, 0x00, 0x01,              // 10.77.0.1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // unknown target MAC
      0x0a, 0x4d, 0x00, 0x11,              // 10.77.0.17
  };
  EXPECT_EQ(Bytes(packet.begin(), packet.end()), golden);
}

// A reply from 10.77.0.17 (0a:1b:2c:3d:4f:09) to 10.77.0.1, captured on the lab's bridge.
const Bytes kCapturedReply = {
    0x00, 0x01, 0x08, 0x00, 0x06, 0x04, 0x00, 0x02, 0x0a, 0x1b, 0x2c, 0x3d, 0x4f, 0x09,
    0x0a, 0x4d, 0x00, 0x11, 0x02, 0x77, 0x00, 0x00, 0x00, 0x01, 0x0a, 0x4d, 0x00, 0x01,
};
const MacAddress kRepliedMac = {0x0a, 0x1b, 0x2c, 0x3d, 0x4f, 0x09};

// Takes the packet by value and changes one byte of the copy; at() throws for an offset past the
// end instead of writing outside the buffer.
Bytes With(Bytes packet, std::size_t at, std::uint8_t value) {
  packet.at(at) = value;
  return packet;
}

// Ethernet pads a frame to 60 bytes: 46 bytes after the header, the last 18 of them zero.
Bytes Padded(Bytes packet) {
  // Appends 18 zero bytes to the 28-byte packet; the checks must ignore them.
  packet.resize(46);
  return packet;
}

// The first length bytes of the packet: 27 is one byte short of a full ARP packet, and 8 leaves
// only the fixed header.
Bytes Cut(const Bytes& packet, std::size_t length) {
  return {packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(length)};
}

// One reply to judge and the verdict expected for it; PrintTo makes gtest print the row by its
// name.
struct ReplyCase {
  std::string name;
  Bytes packet;
  ArpVerdict expected;
  friend void PrintTo(const ReplyCase& row, std::ostream* os) { *os << row.name; }
};

class ArpReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(ArpReply, IsJudged) {
  const ReplyCase& row = GetParam();
  const ArpReplyCheck check = CheckArpReply(row.packet, Ip(10, 77, 0, 17));
  EXPECT_EQ(check.verdict, row.expected);
  if (row.expected == ArpVerdict::kAnswer) {
    EXPECT_EQ(check.senderMac, kRepliedMac);
  }
}

// Offsets follow the layout above: 0-1 hardware type, 2-3 protocol type, 4 and 5 the address
// lengths, 6-7 opcode, 14-17 sender IP, 24-27 target IP. Wrong lengths or too few bytes make a
// packet malformed. A well-formed packet of another type, opcode or sender is judged not ours.
INSTANTIATE_TEST_SUITE_P(
    Table, ArpReply,
    testing::Values(
        ReplyCase{"CapturedReply", kCapturedReply, ArpVerdict::kAnswer},
        ReplyCase{"PaddedReply", Padded(kCapturedReply), ArpVerdict::kAnswer},
        ReplyCase{"OneByteShort", Cut(kCapturedReply, 27), ArpVerdict::kMalformed},
        ReplyCase{"HeaderOnly", Cut(kCapturedReply, 8), ArpVerdict::kMalformed},
        ReplyCase{"Empty", Bytes{}, ArpVerdict::kMalformed},
        ReplyCase{"RequestOpcode", With(kCapturedReply, 7, 0x01), ArpVerdict::kNotOurs},
        ReplyCase{"RarpReplyOpcode", With(kCapturedReply, 7, 0x04), ArpVerdict::kNotOurs},
        ReplyCase{"OpcodeHighByteSet", With(kCapturedReply, 6, 0x01), ArpVerdict::kNotOurs},
        ReplyCase{"Ieee802HardwareType", With(kCapturedReply, 1, 0x06), ArpVerdict::kNotOurs},
        ReplyCase{"Ipv6ProtocolType", With(With(kCapturedReply, 2, 0x86), 3, 0xdd),
                  ArpVerdict::kNotOurs},
        ReplyCase{"EightByteHardwareLength", With(kCapturedReply, 4, 0x08), ArpVerdict::kMalformed},
        ReplyCase{"SixteenByteProtocolLength", With(kCapturedReply, 5, 0x10),
                  ArpVerdict::kMalformed},
        ReplyCase{"SenderIsAnotherHost", With(kCapturedReply, 17, 0x12), ArpVerdict::kNotOurs},
        ReplyCase{"SenderInAnotherSubnet", With(kCapturedReply, 16, 0x01), ArpVerdict::kNotOurs},
        // Only the sender counts: the target fields say who asked, and any worker may have.
        ReplyCase{"ReplyToAnotherAsker", With(kCapturedReply, 27, 0x63), ArpVerdict::kAnswer}),
    [](const testing::TestParamInfo<ReplyCase>& row) { return row.param.name; });

// Building a reply and checking it in one test shows that what BuildArpReply writes, CheckArpReply
// accepts, with the sender MAC read back.
TEST(ArpReplyBytes, MatchGoldenBytesAndPassTheAskersCheck) {
  const Bytes golden = {
      0x00, 0x01, 0x08, 0x00, 0x06, 0x04, 0x00, 0x02,  // reply
      0x0a, 0x1b, 0x2c, 0x3d, 0x4d, 0x96,              // the answering host's MAC
      0x0a, 0x4d, 0x00, 0x96,                          // 10.77.0.150
      0x02, 0x77, 0x00, 0x00, 0x00, 0x01,              // the asker's MAC
      0x0a, 0x4d, 0x00, 0x01,                          // 10.77.0.1
  };
  const MacAddress host = {0x0a, 0x1b, 0x2c, 0x3d, 0x4d, 0x96};
  const MacAddress asker = {0x02, 0x77, 0x00, 0x00, 0x00, 0x01};
  const ArpPacket packet = BuildArpReply(host, Ip(10, 77, 0, 150), asker, Ip(10, 77, 0, 1));
  EXPECT_EQ(Bytes(packet.begin(), packet.end()), golden);
  const ArpReplyCheck check = CheckArpReply(golden, Ip(10, 77, 0, 150));
  EXPECT_EQ(check.verdict, ArpVerdict::kAnswer);
  EXPECT_EQ(check.senderMac, host);
}

// Our own request for 10.77.0.17, as a host on the link receives it.
const Bytes kRequest = {
    0x00, 0x01, 0x08, 0x00, 0x06, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x00, 0x00, 0x01,
    0x0a, 0x4d, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x4d, 0x00, 0x11,
};

struct RequestCase {
  std::string name;
  Bytes packet;
  ArpVerdict expected;
  friend void PrintTo(const RequestCase& row, std::ostream* os) { *os << row.name; }
};

class ArpRequestSeen : public testing::TestWithParam<RequestCase> {};

TEST_P(ArpRequestSeen, IsJudgedByTheHostAskedFor) {
  const RequestCase& row = GetParam();
  const ArpRequestCheck check = CheckArpRequest(row.packet, Ip(10, 77, 0, 17));
  EXPECT_EQ(check.verdict, row.expected);
  if (row.expected == ArpVerdict::kAnswer) {
    EXPECT_EQ(check.senderMac, (MacAddress{0x02, 0x77, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(check.senderIp, Ip(10, 77, 0, 1));
  }
}

// Offset 27 is the last byte of the target IP, the host asked for; offset 7 is the low byte of the
// opcode.
INSTANTIATE_TEST_SUITE_P(
    Table, ArpRequestSeen,
    testing::Values(RequestCase{"OurRequest", kRequest, ArpVerdict::kAnswer},
                    RequestCase{"PaddedRequest", Padded(kRequest), ArpVerdict::kAnswer},
                    RequestCase{"ForAnotherHost", With(kRequest, 27, 0x12), ArpVerdict::kNotOurs},
                    // A reply names the host in its sender fields, not its target fields.
                    RequestCase{"ReplyOpcode", With(kRequest, 7, 0x02), ArpVerdict::kNotOurs},
                    RequestCase{"OneByteShort", Cut(kRequest, 27), ArpVerdict::kMalformed},
                    RequestCase{"Ipv6ProtocolType", With(With(kRequest, 2, 0x86), 3, 0xdd),
                                ArpVerdict::kNotOurs},
                    RequestCase{"EightByteHardwareLength", With(kRequest, 4, 0x08),
                                ArpVerdict::kMalformed}),
    [](const testing::TestParamInfo<RequestCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vantrel::platform

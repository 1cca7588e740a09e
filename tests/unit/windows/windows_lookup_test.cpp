// The Windows lookup's choices that need no network: which link a target is on, and which
// neighbour-table rows tell its hardware address.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/local_links.h"
#include "platform/windows/neighbour_table.h"
#include "table_row.h"

namespace vantrel::platform {
namespace {

// Dotted text in network byte order, as IP Helper gives addresses.
IPAddr Ip(const char* text) {
  return inet_addr(text);
}

const LocalLink kLab{Ip("10.77.0.1"), Ip("255.255.0.0"), {0x02, 0x77, 0, 0, 0, 1}};
const LocalLink kAux{Ip("10.66.0.1"), Ip("255.255.255.0"), {0x02, 0x66, 0, 0, 0, 1}};
const LocalLink kPair{Ip("10.44.0.0"), Ip("255.255.255.254"), {0x02, 0x44, 0, 0, 0, 1}};
const LocalLink kSingle{Ip("10.33.0.7"), Ip("255.255.255.255"), {0x02, 0x33, 0, 0, 0, 1}};

// The first value in each row's initialiser is the row name held by test::Row, which
// test::RowName() turns into the test's name.
struct LinkRow : test::Row {
  const char* dest;
  const char* source;  // "0.0.0.0": any link
  ULONG status;
  // Compared only when status is kNoError; failing rows give "".
  const char* link;  // the chosen link's address, with kNoError
  // True when the destination is the chosen link's own address, as in the OwnAddress row.
  bool targetIsUs;
};

class ChooseLinkRows : public testing::TestWithParam<LinkRow> {};

TEST_P(ChooseLinkRows, PickTheLinkAsTheLinuxLookupDoes) {
  const LinkRow& row = GetParam();
  const std::vector<LocalLink> links = {kAux, kLab, kPair, kSingle};
  const LinkChoice choice = ChooseLink(links, Ip(row.dest), Ip(row.source));
  EXPECT_EQ(choice.status, row.status);
  // The link and targetIsUs are only meaningful on success, so failing rows check the status
  // alone.
  if (row.status == kNoError) {
    EXPECT_EQ(choice.link.address, Ip(row.link));
    EXPECT_EQ(choice.targetIsUs, row.targetIsUs);
  }
}

// A target on a subnet's broadcast address fails as an invalid parameter, not as unreachable,
// while an address on no subnet is unreachable.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseLinkRows,
    testing::Values(
        LinkRow{"OnTheLabSubnet", "10.77.2.254", "0.0.0.0", kNoError, "10.77.0.1", false},
        LinkRow{"OnTheSecondLink", "10.66.0.7", "0.0.0.0", kNoError, "10.66.0.1", false},
        LinkRow{"OwnAddress", "10.66.0.1", "0.0.0.0", kNoError, "10.66.0.1", true},
        LinkRow{"OffEverySubnet", "10.99.0.1", "0.0.0.0", kErrorNetworkUnreachable, "", false},
        LinkRow{"SubnetBroadcast", "10.77.255.255", "0.0.0.0", kErrorInvalidParameter, "", false},
        LinkRow{"SlashThirtyOneHasNoBroadcast", "10.44.0.1", "0.0.0.0", kNoError, "10.44.0.0",
                false},
        LinkRow{"SlashThirtyTwoHoldsOnlyItself", "10.33.0.8", "0.0.0.0", kErrorNetworkUnreachable,
                "", false},
        LinkRow{"SourceOnAnotherLink", "10.77.0.2", "10.66.0.1", kErrorNetworkUnreachable, "",
                false},
        LinkRow{"SourceOnTheTargetsLink", "10.77.0.2", "10.77.0.1", kNoError, "10.77.0.1", false}),
    test::RowName());

TEST(ChooseLink, NoLinkAtAllIsUnreachable) {
  // With an empty link list and a zero source, every target is unreachable.
  EXPECT_EQ(ChooseLink({}, Ip("10.77.0.2"), 0).status, kErrorNetworkUnreachable);
}

constexpr MacAddress kUnitMac = {0x0A, 0x1B, 0x2C, 0x3D, 0x40, 0x02};

struct NeighbourCase : test::Row {
  const char* address;
  NeighbourState state;
  // The count of valid MAC bytes in the row; only rows with 6 answer.
  ULONG length;
  MacAddress mac;
  bool answers;
};

class NeighbourRows : public testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourRows, AnswerOnlyWhenReachableWithAWholeMac) {
  const NeighbourCase& row = GetParam();
  const NeighbourRow entry{Ip(row.address), row.state, row.length, row.mac};
  EXPECT_EQ(IsAnswer(entry, Ip("10.77.0.2")), row.answers);
}

// Only Reachable and Permanent rows with the asked address, a length of 6 and a non-zero MAC
// answer. A stale row fails even with a whole MAC, and a zero MAC ({}) fails even when reachable.
INSTANTIATE_TEST_SUITE_P(
    Table, NeighbourRows,
    testing::Values(
        NeighbourCase{"Reachable", "10.77.0.2", NeighbourState::kReachable, 6, kUnitMac, true},
        NeighbourCase{"Permanent", "10.77.0.2", NeighbourState::kPermanent, 6, kUnitMac, true},
        NeighbourCase{"DeadAddressLingersStale", "10.77.0.2", NeighbourState::kStale, 6, {}, false},
        NeighbourCase{"FailedKeepsItsOldMac", "10.77.0.2", NeighbourState::kStale, 6, kUnitMac,
                      false},
        NeighbourCase{"Incomplete", "10.77.0.2", NeighbourState::kIncomplete, 6, kUnitMac, false},
        NeighbourCase{"Unreachable", "10.77.0.2", NeighbourState::kUnreachable, 6, kUnitMac, false},
        NeighbourCase{
            "ReachableWithZeroMac", "10.77.0.2", NeighbourState::kReachable, 6, {}, false},
        NeighbourCase{"ShortMac", "10.77.0.2", NeighbourState::kReachable, 4, kUnitMac, false},
        NeighbourCase{"NoMac", "10.77.0.2", NeighbourState::kPermanent, 0, {}, false},
        NeighbourCase{"AnotherAddress", "10.77.0.3", NeighbourState::kReachable, 6, kUnitMac,
                      false}),
    test::RowName());

}  // namespace
}  // namespace vantrel::platform

// The Winsock start-up and host-name calls and the local subnets, in the lab's scanner namespace.
#include <arpa/inet.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab_hosts.h"
#include "platform/arp.h"
#include "platform/sockets.h"

namespace vantrel::lab {
namespace {

using Address = std::vector<std::uint8_t>;

std::vector<Address> Addresses(const platform::HostEntry* entry) {
  return entry == nullptr ? std::vector<Address>{} : entry->h_addr_list;
}

std::string Dotted(platform::IPAddr address) {
  char text[INET_ADDRSTRLEN] = {};
  return ::inet_ntop(AF_INET, &address, text, sizeof text);
}

class HostLookupLab : public LabTest {};

TEST_F(HostLookupLab, LocalNameGivesTheDefaultRouteLinkFirst) {
  // aux0 comes before lab0 in the kernel's list; the default route is on lab0.
  const std::vector<Address> expected = {{10, 77, 0, 1}, {10, 66, 0, 1}};
  char name[256] = {};
  ASSERT_EQ(platform::gethostname(name, sizeof name), 0);
  for (const char* asked : {"", static_cast<const char*>(name)}) {
    SCOPED_TRACE(std::string("name '") + asked + "'");
    const platform::HostEntry* entry = platform::gethostbyname(asked);
    ASSERT_NE(entry, nullptr) << platform::WSAGetLastError();
    EXPECT_EQ(entry->h_length, 4);
    EXPECT_EQ(Addresses(entry), expected);
  }
}

TEST_F(HostLookupLab, LocalSubnetsLeaveOutLoopbackAndLinksThatAreDown) {
  std::vector<std::string> subnets;
  for (const platform::LocalSubnet& subnet : platform::LocalSubnets()) {
    subnets.push_back(Dotted(subnet.address) + "/" + Dotted(subnet.netmask));
  }
  std::sort(subnets.begin(), subnets.end());
  EXPECT_EQ(subnets,
            (std::vector<std::string>{"10.66.0.1/255.255.255.0", "10.77.0.1/255.255.0.0"}));
}

}  // namespace
}  // namespace vantrel::lab

// The lab's host list for tests, and the fixture that skips lab tests run outside the lab.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrel::lab {

enum class HostKind { kUnit, kNear, kZero, kPlain };

struct LabHost {
  std::string ip;  // dotted text, as in hosts.tsv
  std::array<std::uint8_t, 6> mac{};
  HostKind kind = HostKind::kPlain;
};

// Fixed parts of the lab that lab.sh builds besides the hosts.
inline constexpr const char* kScannerIp = "10.77.0.1";
inline constexpr std::array<std::uint8_t, 6> kScannerMac = {0x02, 0x77, 0x00, 0x00, 0x00, 0x01};
inline constexpr const char* kDeadIp = "10.77.0.99";    // no host has it
inline constexpr const char* kOffLinkIp = "10.99.0.1";  // on no subnet of the scanner
inline constexpr const char* kLabBroadcastIp = "10.77.255.255";
inline constexpr const char* kNoArpLinkIp = "10.66.0.7";  // on aux0, a link with ARP off
inline constexpr const char* kAuxIp = "10.66.0.1";        // the scanner's address on aux0
inline constexpr const char* kDownLinkIp = "10.55.0.7";   // on off0, a link that is down
inline constexpr const char* kLabLink = "lab0";

// The host list named by VANTREL_LAB_HOSTS, or null outside the lab.
const char* LabHostsPath();

// Reads hosts.tsv; throws std::runtime_error naming the line that does not parse.
std::vector<LabHost> ReadLabHosts(const std::string& path);

// Bytes as upper-case hex pairs joined by "-", as a result line shows a MAC (no trailing dash,
// unlike the probe's MacText).
std::string ShownMac(std::span<const std::uint8_t> bytes);

// Whether nftables is there to drop replies (the kernel here has no netem).
bool CanSetReplyLoss();

// Drops percent of the host's ARP replies (0 ends the loss); false if lab.sh failed.
bool SetReplyLoss(const std::string& ip, int percent);

// Drops the host's first, third, ... ARP reply: a lookup's first reply is lost for sure
// (SetReplyLoss(ip, 0) ends it).
bool DropEveryOtherReply(const std::string& ip);

// The lab's late-answering hosts (slow_hosts.tsv, beside the host list).
std::vector<LabHost> SlowLabHosts();

// The slow_responder named by VANTREL_LAB_RESPONDER if it is an executable file, else empty.
std::string ResponderBinary();

// Adds the slow hosts to the lab, answered by the slow_responder, or removes them again.
bool SetSlowHosts(bool on);

// The hostile_responder named by VANTREL_LAB_HOSTILE if it is an executable file, else empty.
std::string HostileResponderBinary();

// Starts the hostile hosts of one mode ("claim" or "proxy", see hostile_hosts.tsv), answered by
// the hostile_responder, or ends every one ("off").
bool SetHostileHosts(const std::string& mode);

// Sets the scanner's lab0 "down", "unaddressed" or "restored", as `lab.sh link` does.
bool SetLabLink(const std::string& state);

// The console program named by VANTREL_SCAN if it is an executable file, else empty.
std::string ConsoleBinary();

// Base for lab tests: skips loudly outside the lab, else loads the host list.
class LabTest : public testing::Test {
 protected:
  void SetUp() override;
  std::vector<LabHost> hosts_;
};

}  // namespace vantrel::lab

// A lab host that answers ARP late, as a device in power saving does: our own replies, delayed.
//
//   slow_responder LINK IP DELAY_MS LIFETIME_S
//
// Listens on LINK (whose kernel must not answer ARP itself: `ip link set LINK arp off`), then
// goes to the background, so that the caller knows it listens once this returns. Answers every
// who-has request for IP with LINK's MAC, DELAY_MS after the request came, until LIFETIME_S
// have passed or SIGTERM ends it; the lifetime bounds a responder that nobody ends.
#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string_view>

#include "responder_link.h"

namespace {

using vantrel::lab::Clock;
using vantrel::lab::ResponderLink;
using vantrel::platform::ArpVerdict;
using vantrel::platform::MacAddress;

struct Options {
  std::string_view link;
  std::uint32_t ip = 0;  // network byte order
  std::chrono::milliseconds delay{};
  std::chrono::seconds lifetime{};
};

bool Parse(int argc, char** argv, Options& options) {
  long delay = 0;
  long lifetime = 0;
  in_addr ip{};
  if (argc != 5 || ::inet_pton(AF_INET, argv[2], &ip) != 1 ||
      !vantrel::lab::ParseCount(argv[3], delay) || !vantrel::lab::ParseCount(argv[4], lifetime) ||
      lifetime == 0) {
    return false;
  }
  options = {argv[1], ip.s_addr, std::chrono::milliseconds(delay), std::chrono::seconds(lifetime)};
  return true;
}

struct Due {
  Clock::time_point at;
  MacAddress asker_mac;
  std::uint32_t asker_ip;
};

// Answers until the end; replies leave in the order their requests came, as the delay is one.
void Serve(const ResponderLink& link, const Options& options, Clock::time_point end) {
  std::deque<Due> due;
  std::uint8_t buffer[256];
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    while (!due.empty() && due.front().at <= now) {
      const Due& next = due.front();
      vantrel::lab::SendArp(
          link,
          vantrel::platform::BuildArpReply(link.mac, options.ip, next.asker_mac, next.asker_ip),
          next.asker_mac);
      due.pop_front();
    }
    const auto until = due.empty() ? end : std::min(end, due.front().at);
    const auto request = vantrel::platform::CheckArpRequest(
        vantrel::lab::ReceiveArp(link, until, buffer), options.ip);
    if (request.verdict == ArpVerdict::kAnswer) {
      due.push_back({Clock::now() + options.delay, request.senderMac, request.senderIp});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fputs("usage: slow_responder LINK IP DELAY_MS LIFETIME_S\n", stderr);
    return 2;
  }
  const Clock::time_point end = Clock::now() + options.lifetime;
  const auto link = vantrel::lab::OpenResponderLink("slow_responder", options.link);
  if (!link) {
    return 1;
  }
  return vantrel::lab::ServeInBackground("slow_responder", [&] { Serve(*link, options, end); });
}

// Bench: what one ARP lookup costs for a live and for a dead address, in turn, RUNS times each.
//
//   lookup_cost LIVE_IP DEAD_IP RUNS
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/arp.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Timed {
  std::vector<double> ms;
  int failed = 0;  // a live lookup that found nothing, or a dead one that found something
};

void Print(const char* what, const char* ip, Timed timed) {
  std::sort(timed.ms.begin(), timed.ms.end());
  std::printf("%-12s %-13s median %8.2f ms  min %8.2f  max %8.2f  (%zu runs, %d unexpected)\n",
              what, ip, timed.ms[timed.ms.size() / 2], timed.ms.front(), timed.ms.back(),
              timed.ms.size(), timed.failed);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  const std::string_view runs_text = argc == 4 ? argv[3] : "";
  std::from_chars(runs_text.data(), runs_text.data() + runs_text.size(), runs);
  if (runs < 1) {
    std::fputs("usage: lookup_cost LIVE_IP DEAD_IP RUNS\n", stderr);
    return 2;
  }
  const std::array<const char*, 2> ips = {argv[1], argv[2]};
  std::array<Timed, 2> timed;
  for (int run = 0; run < runs; ++run) {
    for (std::size_t which = 0; which < ips.size(); ++which) {
      std::array<std::uint8_t, 6> mac{};
      vantrel::platform::ULONG length = mac.size();
      const auto start = Clock::now();
      const auto status = vantrel::platform::SendARP(vantrel::platform::inet_addr(ips[which]), 0,
                                                     mac.data(), &length);
      timed[which].ms.push_back(Ms(Clock::now() - start).count());
      const bool should_answer = which == 0;
      timed[which].failed += (status == vantrel::platform::kNoError) != should_answer;
    }
  }
  Print("live lookup", ips[0], timed[0]);
  Print("dead lookup", ips[1], timed[1]);
  return 0;
}

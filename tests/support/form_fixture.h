// A main form on a fake link and a manual event loop, for whole searches without a network.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "fake_link.h"
#include "lines.h"
#include "search/main_form.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"

namespace vantrel::test {

inline SearchServices FakeServices(FakeLink& link) {
  SearchServices services;
  services.lookup = link.Lookup();
  services.timeText = [] { return std::string("12:34:56"); };
  services.arpAccess = [] { return platform::ArpAccess::kPermitted; };
  // 10.0.0.0/8, 192.168.0.0/16 and 172.16.0.0/16 count as local; 172.31.0.0/24 has no ARP.
  services.localSubnets = [] {
    return std::vector<platform::LocalSubnet>{
        {platform::inet_addr("10.0.0.1"), platform::inet_addr("255.0.0.0")},
        {platform::inet_addr("192.168.0.17"), platform::inet_addr("255.255.0.0")},
        {platform::inet_addr("172.16.0.1"), platform::inet_addr("255.255.0.0")},
        {platform::inet_addr("172.31.0.1"), platform::inet_addr("255.255.255.0"), false}};
  };
  services.lookupFaultText = [](platform::IPAddr, platform::ULONG) {
    return std::string("link lab0 is down");
  };
  return services;
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.AutoMode = 1;
    settings.LocalIP = "192.168.0.17";
    settings.LocalPrefix = "192.168.0.";
  }

  void Manual(const std::string& start, const std::string& end) {
    settings.AutoMode = 0;
    settings.StartIP = start;
    settings.EndIP = end;
  }

  // Runs events until every worker has ended and its event was handled.
  void RunSearchToEnd() {
    ASSERT_TRUE(loop.RunUntil([&] { return form.SearchOver(); }, std::chrono::seconds(30)));
    loop.RunPending();
  }

  std::vector<std::string> LogLines() const { return Lines(form.board.Snapshot().MBox3); }

  FakeLink link;
  EventLoop loop;
  SearchSettings settings;
  MainForm form{loop.Poster(), FakeServices(link), settings};
};

}  // namespace vantrel::test

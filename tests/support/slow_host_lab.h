// The lab with its late-answering hosts (slow_hosts.tsv) answering, for the tests that need them.
#pragma once

#include <vector>

#include "lab_hosts.h"

namespace vantrel::lab {

// Starts a slow_responder for each slow host before the test and ends them after it.
class SlowHostLab : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    if (IsSkipped()) {
      return;
    }
    if (ResponderBinary().empty()) {
      GTEST_SKIP() << "VANTREL_LAB_RESPONDER does not name the slow_responder program";
    }
    ASSERT_TRUE(SetSlowHosts(true)) << "lab.sh slow failed";
    started_ = true;
    slow_hosts_ = SlowLabHosts();
    ASSERT_FALSE(slow_hosts_.empty());
  }
  void TearDown() override {
    if (started_) {
      EXPECT_TRUE(SetSlowHosts(false)) << "lab.sh slow off failed";
    }
  }

  std::vector<LabHost> slow_hosts_;

 private:
  bool started_ = false;
};

}  // namespace vantrel::lab

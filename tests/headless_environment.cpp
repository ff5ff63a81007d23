// Every test runs on the headless platform (offscreen target, virtual clock)
// however it is started: from CTest, by hand, or one test alone. The mode is
// set again before each test, so a test that leaves it changed cannot change
// the ones after it.
#include <gtest/gtest.h>

#include "platform/internal.h"

namespace {

class HeadlessBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { PlatformSetHeadless(true); }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new HeadlessBeforeEachTest);
  return true;
}();

}  // namespace

/*
 * Checks the guard that reports global pointers a test leaves set, using two tracked globals made
 * for this purpose. The tests call the guard's hooks by hand in gtest's order and catch the
 * failures it raises.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/singletons.h"
#include "tests/support/singleton_check.h"

namespace {

int* Probe = nullptr;
std::array<int*, 3> ProbeSlots{};
// Tracking happens during static initialisation, before any test runs; the flags give that call a
// place to run.
const bool kTrackedProbe = platform::TrackSingleton("Probe", Probe);
const bool kTrackedProbeSlots =
    platform::TrackSingletonSlots("ProbeSlots", ProbeSlots, [] { ProbeSlots.fill(nullptr); });

const ::testing::TestInfo& ThisTest() {
  return *::testing::UnitTest::GetInstance()->current_test_info();
}

}  // namespace

TEST(SingletonCheck, AGlobalLeftSetFailsTheTestByNameAndIsEmptied) {
  ASSERT_TRUE(kTrackedProbe && kTrackedProbeSlots);
  int object = 0;
  SingletonCheck check;
  check.OnTestStart(ThisTest());
  Probe = &object;
  ProbeSlots[2] = &object;
  EXPECT_NONFATAL_FAILURE(check.OnTestEnd(ThisTest()), "Probe, ProbeSlots");
  EXPECT_EQ(Probe, nullptr);
  EXPECT_EQ(ProbeSlots[2], nullptr);

  // Emptied, the next test starts clean.
  check.OnTestStart(ThisTest());
  check.OnTestEnd(ThisTest());
}

TEST(SingletonCheck, OneHeldFromBeforeTheTestIsTheSuitesToEmpty) {
  int object = 0;
  SingletonCheck check;
  // Set before OnTestStart, the pointer is not blamed on the test, so OnTestEnd neither reports
  // nor clears it.
  Probe = &object;
  check.OnTestStart(ThisTest());
  check.OnTestEnd(ThisTest());
  EXPECT_EQ(Probe, &object);
  EXPECT_NONFATAL_FAILURE(
      check.OnTestSuiteEnd(*::testing::UnitTest::GetInstance()->current_test_suite()), "Probe");
  EXPECT_EQ(Probe, nullptr);
}

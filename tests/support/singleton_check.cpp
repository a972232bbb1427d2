/*
 * Compares the tracked global objects before and after each test, and reports and empties those
 * left behind. The snapshot taken at a test's start separates objects set earlier, for instance by
 * the suite, from the test's own; the suite's end spares none.
 */
#include "tests/support/singleton_check.h"

#include <string>

#include "platform/singletons.h"

namespace {

// Empties every set entry the filter lets through; returns their names.
template <typename Filter>
std::string ForgetSet(Filter&& filter) {
  std::string names;
  const auto& list = platform::TrackedSingletons();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!filter(i) || !list[i].IsSet()) continue;
    names += names.empty() ? "" : ", ";
    names += list[i].Name;
    list[i].Forget();
  }
  return names;
}

}  // namespace

void SingletonCheck::OnTestStart(const ::testing::TestInfo&) {
  const auto& list = platform::TrackedSingletons();
  // Indexed like the tracked list, which must keep its order and size until the test ends.
  setAtStart_.assign(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i)
    setAtStart_[i] = list[i].IsSet();
}

void SingletonCheck::OnTestEnd(const ::testing::TestInfo&) {
  const std::string left = ForgetSet([this](size_t i) { return !setAtStart_[i]; });
  // Runs before the result printer, so the failure is this test's.
  EXPECT_TRUE(left.empty()) << "the test left these global objects set: " << left;
}

void SingletonCheck::OnTestSuiteEnd(const ::testing::TestSuite&) {
  const std::string left = ForgetSet([](size_t) { return true; });
  EXPECT_TRUE(left.empty()) << "the test suite left these global objects set: " << left;
}

// The listener list takes ownership of the object. googletest calls end events in reverse order,
// so being appended last puts this check ahead of the printer.
void InstallSingletonCheck() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SingletonCheck);
}

#pragma once
#include <gtest/gtest.h>

#include <vector>

// Fails a test that ends with one of the program's global objects set which
// was empty when it started, naming the object, and empties it so that the
// next test is not blamed. A suite's set-up may hold one across its tests;
// the suite is failed if it is still set when the suite ends.
class SingletonCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& Test) override;
  void OnTestEnd(const ::testing::TestInfo& Test) override;
  void OnTestSuiteEnd(const ::testing::TestSuite& Suite) override;

 private:
  std::vector<bool> setAtStart_;
};

// Appends the check to the running program's listeners.
void InstallSingletonCheck();

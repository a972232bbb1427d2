#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

// Every test program runs in an empty working folder of its own, made at its
// start and removed at its end. A test that leaves anything there fails,
// naming what it left, which is then removed so the next test is not blamed:
// the program writes only into its installation, never where it was started.
class WorkingFolderCheck : public ::testing::EmptyTestEventListener {
 public:
  explicit WorkingFolderCheck(std::string folder) : folder_(std::move(folder)) {}
  void OnTestEnd(const ::testing::TestInfo& Test) override;

 private:
  std::string folder_;
};

// Makes the working folder, enters it and appends the check to the running
// program's listeners; the folder goes when the program ends. False when the
// folder could not be made or entered.
bool EnterOwnWorkingFolder();

// The main of every test binary: GoogleTest's own, in an empty working folder
// of its own, plus the checks for global objects a test leaves behind and for
// files it leaves in that folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/singleton_check.h"
#include "tests/support/working_folder_check.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  if (!EnterOwnWorkingFolder()) {
    std::fprintf(stderr, "no working folder of its own\n");
    return 1;
  }
  InstallSingletonCheck();
  return RUN_ALL_TESTS();
}

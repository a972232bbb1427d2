// The main of every test binary: GoogleTest's own, plus the check for global
// objects a test leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/singleton_check.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  InstallSingletonCheck();
  return RUN_ALL_TESTS();
}

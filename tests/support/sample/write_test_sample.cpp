// Writes the sample installation that the test programs of one test run link
// their own copies from (tests/support/sample/sample_copy.h): anew each run,
// since the writers may have changed since the last.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/sample_install.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_sample FOLDER\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::remove_all(argv[1], ec);
  if (!PrepareSampleInstallation(argv[1]) ||
      !std::filesystem::exists(std::filesystem::path(argv[1]) / "Sinfo.txt", ec)) {
    std::fprintf(stderr, "cannot write the sample installation into %s\n", argv[1]);
    return 1;
  }
  return 0;
}

/*
 * Ties one temporary directory to the process: a function-local static holds its path and deletes
 * it at exit, while a test listener empties it after each test.
 */
#include "tests/support/working_folder_check.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Removes the folder at the program's end, after leaving it.
struct FolderRemoval {
  std::string Folder;
  ~FolderRemoval() {
    if (Folder.empty()) return;
    // The process must not stand in the folder it deletes; if it cannot leave, the folder stays.
    if (::chdir("/") != 0) return;
    std::error_code ec;
    fs::remove_all(Folder, ec);
  }
};

FolderRemoval& Removal() {
  static FolderRemoval removal;
  return removal;
}

}  // namespace

void WorkingFolderCheck::OnTestEnd(const ::testing::TestInfo&) {
  std::string left;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    left += left.empty() ? "" : ", ";
    left += it->path().filename().string();
    // A separate error code, because a failed removal stored in ec would end the loop early.
    std::error_code ignored;
    fs::remove_all(it->path(), ignored);
  }
  // Runs before the result printer, so the failure is this test's.
  EXPECT_TRUE(left.empty()) << "the test wrote into its working folder: " << left;
}

bool EnterOwnWorkingFolder() {
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "client-work-XXXXXX").string();
  if (ec || !::mkdtemp(folder.data())) return false;
  // Recorded before entering, so the folder is removed even when chdir fails.
  Removal().Folder = folder;
  if (::chdir(folder.c_str()) != 0) return false;
  ::testing::UnitTest::GetInstance()->listeners().Append(new WorkingFolderCheck(folder));
  return true;
}

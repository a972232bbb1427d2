/*
 * Keeps one sample installation per process and hard-links its files into the folders that tests
 * ask for. The first call to either public function finds or writes that sample, stamps its
 * regular files and registers a listener; the listener compares the stamps after each test and
 * fails the one that changed a file.
 */
#include "tests/support/sample/sample_copy.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "app/sample_install.h"

namespace fs = std::filesystem;

namespace {

struct Stamp {
  off_t Size = 0;
  int64_t ModifiedNs = 0;
  bool operator==(const Stamp&) const = default;
};

// Returns false and leaves the stamp alone when the path cannot be examined. lstat looks at a
// symbolic link itself, not at its target.
bool StampOf(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  stamp.Size = st.st_size;
  stamp.ModifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// A sample this program wrote itself, removed when it ends.
struct OwnSample {
  std::string Folder;
  ~OwnSample() {
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ec;
    if (!Folder.empty()) fs::remove_all(Folder, ec);
  }
};

class SampleIntegrityCheck : public ::testing::EmptyTestEventListener {
 public:
  explicit SampleIntegrityCheck(std::map<std::string, Stamp> stamps) : stamps_(std::move(stamps)) {}
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::string changed;
    for (const auto& [path, stamp] : stamps_) {
      Stamp now;
      // A file that has vanished counts as changed too.
      if (StampOf(path, now) && now == stamp) continue;
      changed += changed.empty() ? "" : ", ";
      changed += path;
    }
    // Runs before the result printer, so the failure is this test's.
    EXPECT_TRUE(changed.empty()) << "the test wrote into the shared sample installation "
                                    "(replace a file instead of writing into it): "
                                 << changed;
    // With the stamps kept, the same change would fail all later tests as well; once they are
    // cleared, nothing more is compared.
    if (!changed.empty()) stamps_.clear();  // blamed once
  }

 private:
  std::map<std::string, Stamp> stamps_;
};

struct Shared {
  std::string Folder;
  std::map<std::string, Stamp> Stamps;
};

// Folder stays empty when no temporary folder could be made, and CopySampleInstallation then
// writes a full sample instead.
Shared WriteOrFindShared() {
  Shared shared;
  const char* named = std::getenv("CLIENT_TEST_SAMPLE");
  std::error_code ec;
  // An unset or empty variable, or a folder without Sinfo.txt, leads to a sample of this program's
  // own.
  if (named && *named && fs::exists(fs::path(named) / "Sinfo.txt", ec)) {
    shared.Folder = named;
  } else {
    // Being static, it is destroyed at program exit, after the tests have used the folder. It is
    // set up on this branch only, so a folder named by the environment is not removed.
    static OwnSample own;
    std::string folder = (fs::temp_directory_path(ec) / "client-sample-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the string then holds the real name.
    if (ec || !::mkdtemp(folder.data())) return shared;
    own.Folder = folder;
    WriteSampleInstallation(folder);
    shared.Folder = folder;
  }
  for (fs::recursive_directory_iterator it(shared.Folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    Stamp stamp;
    if (it->is_regular_file(ec) && StampOf(it->path().string(), stamp))
      shared.Stamps[it->path().string()] = stamp;
  }
  return shared;
}

// The static initialiser runs once, so a single listener is added; the listener list owns it.
const Shared& TheShared() {
  static const Shared shared = [] {
    Shared found = WriteOrFindShared();
    ::testing::UnitTest::GetInstance()->listeners().Append(new SampleIntegrityCheck(found.Stamps));
    return found;
  }();
  return shared;
}

}  // namespace

const std::string& SharedSampleInstallation() {
  return TheShared().Folder;
}

void CopySampleInstallation(const std::string& Folder) {
  const Shared& shared = TheShared();
  if (shared.Folder.empty()) {
    WriteSampleInstallation(Folder);
    return;
  }
  std::error_code ec;
  fs::create_directories(Folder, ec);
  const fs::path from(shared.Folder);
  const fs::path to(Folder);
  // The walk yields a directory before its contents, so the target directory exists by the time
  // its files are linked. A file already present in the target is kept, whether the link or the
  // copy meets it.
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().lexically_relative(from);
    std::error_code step;
    if (it->is_directory(step)) {
      fs::create_directory(target, step);
    } else if (::link(it->path().c_str(), target.c_str()) != 0 && errno != EEXIST) {
      // Another file system: a copy of its own.
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, step);
    }
  }
}

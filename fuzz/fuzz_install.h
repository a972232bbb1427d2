#pragma once
// An installation folder of the run's own, made once, for the readers that
// open their file by name: each input is written over the one file it stands
// for, so nothing of an earlier input is left to read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures/fixture_writers.h"
#include "platform/files.h"

// Every input is written over a file; on a disk file system the rewrite of
// a truncated file is flushed when it is closed, which costs far more than
// reading it. The run's folder goes to memory-backed /dev/shm where there is
// one (unless TMPDIR names a place). Called before the folder is made.
inline bool PreferMemoryFolder() {
  std::error_code ec;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec))
    setenv("TMPDIR", "/dev/shm", 0);
  return true;
}

struct FuzzInstall {
  bool inMemory = PreferMemoryFolder();
  fixtures::TempDir dir;

  FuzzInstall() { platform::SetInstallRoot(dir.Path()); }

  // Writes the input as the file at a relative path ('/' separated).
  void Put(const std::string& relative, const uint8_t* data, size_t size) const {
    dir.Write(relative, fixtures::Bytes(data, data + size));
  }
};

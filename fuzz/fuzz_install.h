#pragma once
// An installation folder of the run's own, made once, for the readers that
// open their file by name: each input is written over the one file it stands
// for, so nothing of an earlier input is left to read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixtures/fixture_writers.h"
#include "platform/files.h"

struct FuzzInstall {
  fixtures::TempDir dir;

  FuzzInstall() { platform::SetInstallRoot(dir.Path()); }

  // Writes the input as the file at a relative path ('/' separated).
  void Put(const std::string& relative, const uint8_t* data, size_t size) const {
    dir.Write(relative, fixtures::Bytes(data, data + size));
  }
};

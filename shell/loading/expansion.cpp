/*
 * Derives the content level from the size of one data file and marks the flags from 4 up to that
 * level as installed.
 */
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/installation.h"
#include "shell/main_form.h"

void TForm1::DetectExpansionLevel() {
  ExpansionLevel = 3;
  for (const int flag : {1, 2, 4, 5, 6})
    ExpansionInstalled[flag] = 0;
  const auto path = platform::ResolvePath("jma\\001.jma");
  // Without the file, level 3 stands with its flags cleared.
  if (!path) return;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(*path, error);
  const int64_t bytes = error ? -1 : int64_t(size);
  ExpansionLevel = ExpansionLevelOfSize(bytes);
  for (int flag = 4; flag <= ExpansionLevel; ++flag)
    ExpansionInstalled[flag] = 1;
}

#include "text/startup_helpers.h"

#include <cstring>
#include <string>

#include "platform/display_globals.h"
#include "platform/files.h"
#include "text/helpers.h"

int8_t SystemCursorTable[256] = {};

void FillByteTableFF() {
  std::memset(SystemCursorTable, 0xFF, sizeof SystemCursorTable);
}

bool CreateStartupFolders() {
  bool ok = true;
  for (const char* folder : {"\\Photo", "\\User", "\\Mp3s"}) {
    const std::string path = ExeDir + folder;
    if (!DirExists(path)) ok = platform::CreateDir(path) && ok;
  }
  return ok;
}

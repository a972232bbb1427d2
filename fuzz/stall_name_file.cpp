// The per-character stall-name file: whatever the file holds, loading gives
// a name without a line break or nothing, and a save leaves a file of
// exactly three CR LF lines (a file too large to read is left alone).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/trade/stall_name_file.h"
#include "fuzz/fuzz_install.h"
#include "platform/files.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer player;
  player.CharId = 4242;
  LocalPlayer = &player;
  install.Put("User/VN4242VenderName.txt", data, size);
  platform::ForgetDirectoryCache();
  for (int line = stall_names::kItemStall; line <= stall_names::kFurnitureStall; ++line) {
    const std::optional<std::string> name = stall_names::Load(line);
    if (name && name->find('\n') != std::string::npos) __builtin_trap();
  }
  install.Put("User/VN4242VenderName.txt", data, size);
  stall_names::Save(stall_names::kItemStall, "Fuzz");
  std::vector<uint8_t> saved;
  if (!platform::ReadWholeFile(stall_names::FileName(4242), saved)) __builtin_trap();
  if (size <= 4096) {
    size_t breaks = 0;
    for (const uint8_t b : saved)
      breaks += b == '\n';
    if (breaks != 3 || saved.size() < 6 || saved[saved.size() - 2] != '\r') __builtin_trap();
  }
  return 0;
}

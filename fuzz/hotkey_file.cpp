// The action page's hot-key file: any file loads without throwing, leaves
// only slots the page's tables hold and phrases of at most 29 bytes, and the
// save that follows writes exactly 223 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "features/social/hotkey_file.h"
#include "fuzz/fuzz_install.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  install.Put("user/4242hotkey", data, size);
  platform::ForgetDirectoryCache();
  THotKeySet set;
  LoadHotKeys(4242, set, true);
  for (const THotKeySlot& s : set.Slots) {
    if (s.Number < 0 || s.Number > 24) __builtin_trap();
    if (s.Kind == HotKeyKind::Emotion && s.Number == 0) __builtin_trap();
    if (int32_t(s.Kind) < 0 || int32_t(s.Kind) > 2) __builtin_trap();
  }
  for (const std::string& p : set.Phrases)
    if (p.size() > 29) __builtin_trap();
  if (!SaveHotKeys(4242, set)) __builtin_trap();
  std::vector<uint8_t> saved;
  if (!platform::ReadWholeFile("user\\4242hotkey", saved) || saved.size() != 223) __builtin_trap();
  return 0;
}

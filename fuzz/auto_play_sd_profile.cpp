// The automatic-play sd profile's reader: whatever the file holds, the
// lines decoded never reach past its end and the load applies only whole
// values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/ui/auto_play_form.h"
#include "fuzz/fuzz_install.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer player;
  static TZi_AutoPlayForm form;
  player.Id = 4242;
  LocalPlayer = &player;
  AutoPlayForm = &form;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  for (const std::string& line : auto_play_profile::DecodeLines(bytes))
    total += 1 + line.size();
  if (total > size) __builtin_trap();
  std::string name = auto_play_profile::SdFileName(TZi_AutoPlayForm::ProfileKey(0));
  for (char& c : name)
    if (c == '\\') c = '/';
  install.Put(name, data, size);
  platform::ForgetDirectoryCache();
  form.LoadProfile();
  // Whatever was read, the next save is a whole profile again.
  form.SaveProfile();
  std::vector<uint8_t> saved;
  if (!platform::ReadWholeFile(auto_play_profile::SdFileName(TZi_AutoPlayForm::ProfileKey(0)),
                               saved) ||
      saved.size() != 364)
    __builtin_trap();
  return 0;
}

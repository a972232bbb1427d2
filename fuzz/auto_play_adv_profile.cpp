// The automatic-play adv profile's reader: any file leaves the player's
// records in range, and an entry only reaches a partner that is listed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "actors/follow_npc.h"
#include "battle/ui/auto_play_form.h"
#include "fuzz/fuzz_install.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer player;
  static TZi_AutoPlayForm form;
  player.Id = 4242;
  player.Pets[3]->LookReady = 1;
  player.Pets[3]->ListOrder = 1;
  player.Pets[3]->CharId = 0x01020304;
  LocalPlayer = &player;
  AutoPlayForm = &form;
  std::string name = auto_play_profile::AdvFileName(TZi_AutoPlayForm::ProfileKey(0));
  for (char& c : name)
    if (c == '\\') c = '/';
  install.Put(name, data, size);
  platform::ForgetDirectoryCache();
  form.LoadAdvProfile();
  for (size_t slot = 1; slot < player.AutoBattleRecords.size(); ++slot) {
    const int32_t id = player.AutoBattleRecords[slot].PartnerId;
    if (slot != 3 && id != 0) __builtin_trap();
    if (slot == 3 && id != 0 && id != 0x01020304) __builtin_trap();
  }
  form.SaveAdvProfile();
  return 0;
}

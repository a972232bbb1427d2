// The partners' skill memory file: any file leaves ten entries, and the save
// that follows writes exactly 140 bytes with every used entry's fifth skill
// empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "features/skills/skill_record_form.h"
#include "fuzz/fuzz_install.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzInstall install;
  static TPlayer player;
  static TGy_SkillRecordForm form;
  player.Id = 4242;
  player.Pets[2]->LookReady = 1;
  player.Pets[2]->ListOrder = 1;
  player.Pets[2]->CharId = 0x0304;
  player.CurrentPetSlot = 2;
  LocalPlayer = &player;
  SavedSkillShortcuts() = {};
  install.Put("user/4242NpcSkillMem.Dat", data, size);
  platform::ForgetDirectoryCache();
  form.SyncSkillMemory();
  for (const TPartnerShortcuts& e : TGy_SkillRecordForm::MemoryEntries())
    if (e.PartnerId != 0 && e.PartnerId != 0x0304) __builtin_trap();
  form.SaveSkillMemory();
  std::vector<uint8_t> saved;
  if (!platform::ReadWholeFile("user\\4242NpcSkillMem.Dat", saved) || saved.size() != 140)
    __builtin_trap();
  for (size_t i = 0; i < 10; ++i)
    if ((saved[i * 14] | saved[i * 14 + 1]) != 0 && (saved[i * 14 + 12] | saved[i * 14 + 13]) != 0)
      __builtin_trap();
  return 0;
}

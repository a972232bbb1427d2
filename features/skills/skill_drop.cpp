/*
 * Tells from the dynamic type of the drop target whether it is a hot-key slot or a method key and
 * passes the skill to the window that owns it.
 */
#include "features/skills/skill_drop.h"

#include "battle/ui/auto_battle_settings_form.h"
#include "battle/ui/auto_play_form_plus.h"
#include "battle/ui/method_keys.h"
#include "hud/hotkey_bar.h"
#include "hud/skill_button.h"

bool DropSkillOnKeyTarget(TFq_GrBasic* Target, uint16_t SkillId) {
  if (!Target) return false;
  if (auto* slot = dynamic_cast<THotKeyImage*>(Target)) {
    if (!HotKeyForm) return false;
    const uint8_t n = HotKeyForm->SlotOf(slot);
    return n != 0 && HotKeyForm->PlaceSkill(n, SkillId, true, -1);
  }
  auto* key = dynamic_cast<TKz_MethodKey*>(Target);
  if (!key) return false;
  // Keys of the battle settings need a group from 1 to 3; other keys are addressed by their Tag.
  if (key->OwnedByAutoBattle == 1) {
    if (!AutoBattleSettingsForm || key->Group < 1 || key->Group > 3) return false;
    AutoBattleSettingsForm->DropSkillOnKey(*key, SkillId);
    return true;
  }
  if (!AutoPlayFormPlus) return false;
  AutoPlayFormPlus->DropSkill(uint8_t(key->Tag), SkillId);
  return true;
}

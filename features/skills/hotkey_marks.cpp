/*
 * Once per call, walks the slots of the shown hot-key page and redraws each from its assignment:
 * kind 1 is looked up in the player's bag, kind 2 is tested against the fighter under command. The
 * blocked mark is lowered first and raised again only by a rule that still holds, so it never
 * outlives its cause. The fight may be absent, and the fight rules are then skipped.
 */
#include "features/skills/hotkey_marks.h"

#include <algorithm>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/skills/skill_usability.h"
#include "graphics/pic_db.h"
#include "hud/hotkey_bar.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {

constexpr uint8_t kMarkSealed = 182;

// The fighter whose skills the bar shows: the commanded one (none when it
// has no HP left), else the player's own fighter.
const TFightHum* MarkFighter(const TFightField& field) {
  if (field.CommandedSlot > 0) {
    const TFightHum* f = field.CommandedFighter();
    return f && f->GetAttribute(25) != 0 ? f : nullptr;
  }
  const int8_t own = field.FighterIndexById(uint32_t(LocalPlayer->CharId));
  return own > 0 ? field.Fighter(own) : nullptr;
}

// Clamping comes before the cast: 70000 becomes 65535 instead of wrapping to 4464, and a negative
// value becomes 0.
uint16_t MarkAttribute(const TFightHum& f, int32_t index) {
  return uint16_t(std::clamp(f.GetAttribute(index), 0, 65535));
}

void RefreshItemSlot(TFq_HotKeyForm& bar, uint8_t s, uint16_t id, TFightField* field) {
  const uint8_t p = LocalPlayer->FindItemSlot(id, 0);
  if (p == 0) {
    bar.ClearSlot(s, bar.Page);
    return;
  }
  THotKeyImage& image = *bar.Slots[s];
  // Only the bag's own slots carry the value; an item lying in an extra bag
  // leaves the slot's value as it is.
  if (ItemTable && ItemTable->IsBattleOnly(id) && p >= 1 && p <= 50)
    image.Wear = LocalPlayer->Inventory[p].Wear;
  if (field) {
    const TFightHum* f = field->CommandedFighter();
    if (f && (f->FStatus[3].Class == kMarkSealed || f->FStatus[4].Class == kMarkSealed))
      bar.SetSlotForbidden(s, true);
  }
}

void RefreshSkillSlot(TFq_HotKeyForm& bar, uint8_t s, uint16_t id, uint8_t kind,
                      TFightField* field) {
  bool usable = false;
  const uint8_t role = LocalPlayer->BattleRole;
  // In roles 0 and 4 no energy, SP or fighter test is made, so the icon is always the coloured
  // one.
  if (role == 0 || role == 4) {
    usable = true;
  } else if (const TFightHum* f = field ? MarkFighter(*field) : nullptr) {
    const uint16_t energy = MarkAttribute(*f, 66);
    // The requirement and SP tests take the real id, while the fighter and the field are asked
    // about the placeholder.
    uint16_t use = IsCommandSkillId(id) ? kCommandSkillPlaceholder : id;
    if (MeetsSkillRequirement(energy, id) &&
        HasSkillSp(MarkAttribute(*f, 26), id, MarkAttribute(*f, 206)) &&
        CanUseSkill(*f, use, uint8_t(std::min<uint16_t>(energy, 255)), false) == kSkillUsable) {
      usable = true;
      const uint16_t pet = field->CheckCompanionSkill(field->CommandedSlot, use, false);
      // 255 greys the skill out; 256 keeps it coloured but blocked.
      if (pet == 255) {
        usable = false;
      } else if (pet == 256) {
        bar.SetSlotForbidden(s, true);
      }
      // The field is asked only while a countdown runs; -1 skips the question.
      if (usable && field->CommandCountdown != -1 &&
          !field->IsSkillUsable(field->CommandedSlot, use))
        bar.SetSlotForbidden(s, true);
    }
  }
  const uint16_t icon = SkillTable ? SkillTable->RecordOf(id).U16(tables::skill_field::Icon) : 0;
  // Icon 12 gives "icon_sk12s" when usable and "icon_sk12s_g" when grey.
  const std::string name = "icon_sk" + std::to_string(icon) + (usable ? "s" : "s_g");
  bar.SetSlotContent(s, kind, 0, PicDB ? PicDB->IndexOfName(name) : -1, id);
}

}  // namespace

void RefreshSlotMarks(TFq_HotKeyForm& Bar) {
  if (!LocalPlayer || Bar.Page < 1 || Bar.Page > TFq_HotKeyForm::kPages) return;
  TFightField* field = FightField();
  for (uint8_t s = 1; s <= TFq_HotKeyForm::kSlots; ++s) {
    Bar.SetSlotForbidden(s, false);
    const THotKeyEntry e = Bar.Assignments[Bar.Page][s];
    if (e.Kind == 1) {
      RefreshItemSlot(Bar, s, e.Id, field);
    } else if (e.Kind == 2) {
      RefreshSkillSlot(Bar, s, e.Id, e.Kind, field);
    }
  }
}

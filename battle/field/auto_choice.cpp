#include <algorithm>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/field/fighter_members.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/skill_table.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/auto_play_records.h"
#include "player/player.h"

namespace {

constexpr uint16_t kBasicAttack = 10001;

int32_t MemberOption(int32_t slot, int32_t what) {
  return CommandBarMemberValue(slot, what);
}

// The local player's pet slot of a fighter (0 for the character and
// anyone else's fighters).
uint8_t PetSlotOf(const TFightHum* f) {
  if (!f || !LocalPlayer) return 0;
  if (f->Kind == 4) return LocalPlayer->CurrentPetSlot;
  if (f->Kind == 24) return LocalPlayer->BattlePetSlotById(f->CharId);
  return 0;
}

// Who the player's round targets are kept for: 1 the character, 2 a pet.
uint8_t TargetOwner(const TFightHum& f) {
  return f.Kind == 1 ? 1 : 2;
}

// The spread option: the player's automatic battle is on and the fighter's
// applied record asks to leave the others' targets alone.
bool SpreadOption(const TFightHum& f) {
  if (!LocalPlayer || !LocalPlayer->IsAutoBattle()) return false;
  TAutoBattleRecord record{};
  LocalPlayer->GetAutoBattleRecord(f.Kind == 1 ? 0 : PetSlotOf(&f), true, record);
  return record.Options[5] != 0;
}

}  // namespace

uint16_t TFightField::PickAutoSkill(int32_t slot) {
  const TFightHum* f = slot >= 1 && slot <= 100 ? Fighter(slot) : nullptr;
  if (!f) return kBasicAttack;
  for (int32_t i = 1; i <= 5; ++i) {
    uint16_t skill =
        links::Ask(FightFieldLinks().SavedShortcut, uint16_t(0), uint8_t(f->Kind), f->CharId, i);
    if (skill == 0) continue;  // an empty position
    if (CheckSkillChoice(slot, skill, false) != 0) continue;
    const uint16_t index = SkillTable ? SkillTable->IndexOf(skill) : 0;
    return index >= 1 && index <= SkillTable->RecordCount() ? skill : kBasicAttack;
  }
  return kBasicAttack;
}

bool TFightField::IsEnemyTarget(int32_t actorSlot, int32_t index, bool fighterMode) {
  const TFightHum* a = Fighter(actorSlot);
  if (!a) return false;
  if (fighterMode) {
    const TFightHum* t = index >= 1 && index <= 100 ? Fighter(index) : nullptr;
    if (!t || t->CharId == 0 || t->GetAttribute(attr::kHp) < 1 || t->FJoinPending) return false;
    if (t->FSide == a->FSide || t->FStatus2.Class[7] == 53) return false;
    return !IsOnConditionTarget(index);
  }
  const TFieldElement* e =
      index >= 1 && index < kElements ? Elements[size_t(index)].get() : nullptr;
  return e && e->Shown && !e->Destroyed && !e->Sunk && e->Side != a->FSide;
}

void TFightField::PickAutoTarget(int32_t slot, uint16_t skillId) {
  TFightHum* f = slot >= 1 && slot <= 100 ? Fighter(slot) : nullptr;
  if (!f) return;
  std::vector<int32_t> candidates;
  for (int32_t j = 1; j <= 100; ++j)
    if (IsEnemyTarget(slot, j, true)) candidates.push_back(j);
  // Higher up the screen first; equal heights keep slot order.
  std::stable_sort(candidates.begin(), candidates.end(), [this](int32_t a, int32_t b) {
    return Fighter(a)->ScreenY < Fighter(b)->ScreenY;
  });

  if (MemberOption(slot, 1) != 0) {
    if (f->FAutoFixedDone) return;
    const int32_t kind = MemberOption(slot, 4);
    f->FAutoRouteState = uint8_t(kind);
    if (kind == 1) f->FAutoTargetSlot = MemberOption(slot, 3);
    if (kind == 2) f->FAutoTargetElement = MemberOption(slot, 3);
    if (TryFixedAutoTarget(slot, skillId)) {
      f->FAutoFixedDone = 1;
      return;
    }
    f->FAutoRouteState = 0;
    if (kind == 1) f->FAutoTargetSlot = 0;
    if (kind == 2) f->FAutoTargetElement = 0;
  }

  if (f->FAutoTargetSlot != 0) {
    const TFightHum* t = f->FAutoTargetSlot >= 1 && f->FAutoTargetSlot <= 100
                             ? Fighter(f->FAutoTargetSlot)
                             : nullptr;
    const int32_t level = f->EffectiveSkillLevel(skillId, false);
    if (!t ||
        !IsSkillTargetValid(f->FReach, f->FCellX, f->FCellY, t->FCellX, t->FCellY, skillId, level))
      f->FAutoTargetSlot = 0;
  }

  const uint8_t owner = TargetOwner(*f);
  const uint8_t petSlot = PetSlotOf(f);
  const bool spread = candidates.size() >= 2 && SpreadOption(*f);
  const auto takenByOther = [&](int32_t j) {
    return LocalPlayer && LocalPlayer->IsTargetTaken(owner, uint8_t(j), petSlot);
  };
  if (spread && f->FAutoTargetSlot != 0 && takenByOther(f->FAutoTargetSlot)) f->FAutoTargetSlot = 0;

  int32_t bestDistance = 0;
  const auto choose = [&](int32_t j, int32_t d) {
    bestDistance = d;
    f->FAutoTargetSlot = j;
    if (LocalPlayer) LocalPlayer->SetRoundTarget(owner, j, PetSlotOf(CommandedFighter()));
  };

  if (LocalPlayer && LocalPlayer->IsAutoBattle() && AutoInEffect && SideMode && SkillTable &&
      SkillTable->GetTargetSide(skillId) == 0) {
    if (const int32_t flanked = PickFlankedTarget(candidates)) {
      const TFightHum* t = Fighter(flanked);
      choose(flanked, t ? BattleCellDistance(t->FCellX, t->FCellY, f->FCellX, f->FCellY) : 0);
      return;
    }
  }

  int32_t fallback = 0;
  if (f->FAutoTargetSlot == 0) {
    bool chosen = false;
    for (int32_t j : candidates) {
      if (!IsEnemyTarget(slot, j, true)) continue;
      const TFightHum* t = Fighter(j);
      const int32_t d = BattleCellDistance(t->FCellX, t->FCellY, f->FCellX, f->FCellY);
      if (!chosen) {
        if (spread && takenByOther(j)) {
          if (fallback == 0) fallback = j;
          continue;
        }
        choose(j, d);
        chosen = true;
      } else if (!SideMode && d < bestDistance) {
        choose(j, d);
      }
    }
  }
  if (f->FAutoTargetSlot == 0 && fallback != 0) {
    const TFightHum* t = Fighter(fallback);
    choose(fallback, BattleCellDistance(t->FCellX, t->FCellY, f->FCellX, f->FCellY));
  }
  PickAutoElementTarget(slot, skillId);
}

void TFightField::PickAutoElementTarget(int32_t slot, uint16_t /*skillId*/) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  const int32_t elements = std::min<int32_t>(ElementCount, kElements - 1);
  bool chosen = false;
  int32_t best = 0;
  for (int32_t i = 1; i <= elements; ++i) {
    if (!IsEnemyTarget(slot, i, false)) continue;
    const TFieldElement& e = *Elements[size_t(i)];
    // A neutral element stops the search before it is chosen.
    if (e.Side == 0) return;
    const int32_t d = BattleCellDistance(e.Cells[0][0], e.Cells[0][1], f->FCellX, f->FCellY);
    const bool take = !chosen || d < best || (d == best && Random(100) + 1 > 50);
    if (!take) continue;
    chosen = true;
    best = d;
    f->FAutoTargetElement = i;
  }
}

bool TFightField::TryFixedAutoTarget(int32_t slot, uint16_t skillId) {
  if (MemberOption(slot, 1) == 0) return false;
  const int32_t kind = MemberOption(slot, 4), target = MemberOption(slot, 3);
  if (kind == 1)
    return IsEnemyTarget(slot, target, true) && AutoCheckFighterRoute(slot, skillId, target);
  if (kind == 2)
    return IsEnemyTarget(slot, target, false) && AutoCheckElementRoute(slot, skillId, target);
  return false;
}

bool TFightField::CanUseSkillFrom(int32_t slot, int32_t x, int32_t y, int32_t target, bool useGiven,
                                  uint16_t skillId, TBattleCell& aimed) {
  aimed = {0, 0};
  const TFightHum* f = slot >= 1 ? Fighter(slot) : nullptr;
  if (!f) return false;
  const int32_t t = useGiven && target != 0 ? target : f->FAutoTargetSlot;
  const TFightHum* tf = t >= 1 && t <= 100 ? Fighter(t) : nullptr;
  const int32_t level = f->EffectiveSkillLevel(skillId, false);
  int32_t e = 0;
  if (useGiven)
    e = tf ? ElementIndexAt(tf->FCellX, tf->FCellY) : 0;
  else
    e = f->FAutoTargetElement;
  const TFieldElement* element = e >= 1 && e < kElements ? Elements[size_t(e)].get() : nullptr;
  if (!tf && !element) return false;
  const auto reaches = [&](TBattleCell c, bool) {
    if (!IsSkillTargetValid(f->FReach, x, y, c.X, c.Y, skillId, level)) return false;
    aimed = c;
    return true;
  };
  if (element) {
    const int32_t cells = std::min<int32_t>(element->CellCount, TFieldElement::kMaxCells);
    for (int32_t k = 0; k < cells; ++k)
      if (reaches({element->Cells[size_t(k)][0], element->Cells[size_t(k)][1]}, true)) return true;
    return false;
  }
  return AnyFootprintCell(tf->FReach, tf->FCellX, tf->FCellY, reaches);
}

/*
 * Decides whether a fighter or building may be aimed at. The two IsValid tests answer silently for
 * a battle cell, taking the skill as a table index, while CheckTarget takes a slot or element
 * number, looks up the actor's own FSkillId and shows the refusal as a timed text. All three
 * compare the target's side with the actor's FSide, so each needs an existing actor.
 */
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"

namespace {

namespace sf = tables::skill_field;

tables::RecordView SkillAtIndex(uint16_t index) {
  return SkillTable ? SkillTable->Record(index) : tables::RecordView{};
}

bool IsStatusSkill(uint16_t skillId) {
  return SkillTable && SkillTable->IsByte52Skill(skillId);
}

}  // namespace

bool TFightField::IsValidFighterTarget(uint8_t t, uint8_t e, uint16_t skillIndex, int32_t x,
                                       int32_t y, int32_t actorSlot) {
  if (!IsValidBattleCell(x, y)) return false;
  // Slot 0 from the cell lookup means nobody stands there, so it is turned into null instead of
  // being asked of Fighter.
  const uint8_t slot = FighterAt(x, y);
  const TFightHum* target = slot ? Fighter(slot) : nullptr;
  const TFightHum* actor = Fighter(actorSlot);
  if (!target || !actor) return false;
  // Mode 13 skips the life test; the pending, trap and side tests below still apply.
  if (e != 13) {
    const uint16_t base = SkillAtIndex(skillIndex).U16(sf::Id);
    const int32_t hp = target->GetAttribute(attr::kHp);
    if (base == 14052) {
      if (!target->IsDead()) return false;
    } else if (base == 14060) {
      // A fighter that is not dead passes here unless FShattered is 1, whatever its HP.
      if (!target->IsDead() && target->FShattered == 1) return false;
    } else if (e == 8 ? hp > 0 : hp < 1) {
      return false;
    }
  }
  if (target->FJoinPending || IsTrapCell(x, y)) return false;
  switch (t) {
    case 0:
      return target->FSide != actor->FSide;
    case 1:
      return target->FSide == actor->FSide;
    case 2:
      return true;
    case 3:
      return target == actor;
    case 5:
      return target->FSide == actor->FSide && target != actor;
    default:
      return false;
  }
}

bool TFightField::IsValidBuildingTarget(uint8_t mode, int32_t actorSlot, uint16_t skillIndex,
                                        int32_t x, int32_t y) {
  if (!IsValidBattleCell(x, y)) return false;
  // The map must be built before the lookup below, which reads an element number from it; 0 stands
  // for a cell without an element.
  BuildElementMap();
  const uint8_t e = ElementMap[BattleCellIndex(x, y)];
  const TFieldElement* element = e ? Elements[e].get() : nullptr;
  const TFightHum* actor = Fighter(actorSlot);
  if (!element || !actor) return false;
  const uint16_t base = SkillAtIndex(skillIndex).U16(sf::Id);
  if (mode == 0) return element->Side != actor->FSide && !IsStatusSkill(base);
  if (mode == 1) return element->Side == actor->FSide && base == 20065;
  return false;
}

// The result tells whether a target was there to test, not whether it is allowed: a refusal shows
// its text and still answers true. False comes from a missing actor, target or shown element.
bool TFightField::CheckTarget(int32_t actorSlot, int32_t target, bool fighterFlag) {
  const auto tell = [](const char* text) { ShowTimedMessage(text, 1200); };
  if (actorSlot <= 0) return false;
  if (target == 0) {
    tell("No target available");
    return false;
  }
  const TFightHum* actor = Fighter(actorSlot);
  if (!actor) return false;
  const uint16_t skill = actor->FSkillId;
  const tables::RecordView r =
      SkillTable ? SkillTable->Record(SkillTable->IndexOf(skill)) : tables::RecordView{};
  const uint8_t side = r.U8(sf::TargetSide);
  if (fighterFlag) {
    const TFightHum* t = Fighter(target);
    if (!t) return false;
    const bool same = t->FSide == actor->FSide;
    switch (side) {
      case 0:
        if (same)
          tell(r.U8(sf::TargetMode) == 3 ? "No target available" : "Can't attack this");
        else if (t->FStatus2.Class[7] == 53 && skill != 14012)
          tell("No target available");
        break;
      case 1:
        if (!same) tell("Can't use on foe");
        break;
      case 2:
        break;
      case 3:
        if (t != actor) tell("Can only use on yourself");
        break;
      case 5:
        if (!same || t == actor) tell("Can't use on target");
        break;
      default:
        tell("No target available");
        break;
    }
    return true;
  }
  // The range test has to come first, since the number indexes Elements directly; 0 was already
  // answered above.
  if (target < 1 || target > 200 || !Elements[size_t(target)] || !Elements[size_t(target)]->Shown)
    return false;
  const TFieldElement& b = *Elements[size_t(target)];
  if (side != 0) {
    tell("Cant use on building");
    return true;
  }
  if (b.Side == actor->FSide) tell("Can't attack this");
  if (IsStatusSkill(skill)) tell("Can't use on target");
  return true;
}

/*
 * Looks up a battle fighter's entry in a member table and reads one value from it.
 * CommandBarMemberValue passes the command bar's table to FighterMemberValue, which gets the
 * entry's index from FighterMemberIndex. Index 0 stands for no entry, so a failed lookup ends as
 * the value 0.
 */
#include "battle/field/fighter_members.h"

#include <cstddef>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/battle_member_table.h"

namespace {

const TFightHum* FighterIn(const TFightField& field, int32_t slot) {
  return slot >= 1 && slot <= 100 ? field.Fighter(slot) : nullptr;
}

}  // namespace

int32_t FighterMemberIndex(const TBattleMemberTable& members, int32_t slot) {
  TFightField* field = FightField();
  if (!field || slot <= 0) return 0;
  const TFightHum* f = FighterIn(*field, slot);
  if (f && f->Kind == 32) {
    // A clone with no source slot is looked up by its own kind and row; a source slot without a
    // fighter gives 0.
    const uint8_t source = field->CloneOwnerIndex(slot);
    if (source != 0) f = FighterIn(*field, source);
  }
  if (!f) return 0;
  return members.MemberIndex(f->Kind, f->FPetRow);
}

int32_t FighterMemberValue(const TBattleMemberTable& members, int32_t slot, int32_t what) {
  const int32_t i = FighterMemberIndex(members, slot);
  if (i <= 0) return 0;
  const TBattleMember& m = members.FMembers[size_t(i)];
  switch (what) {
    case 1:
      return m.AutoMode;
    case 2:
      return m.Locked != 0 ? 1 : 0;
    case 3:
      return m.LockTarget;
    case 4:
      return m.LockKind;
    case 5:
      return m.StandMode;
    default:
      return 0;
  }
}

int32_t CommandBarMemberValue(int32_t slot, int32_t what) {
  const TBattleMemberTable* members = CommandBarMembers();
  return members ? FighterMemberValue(*members, slot, what) : 0;
}

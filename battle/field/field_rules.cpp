/*
 * Answers questions about the battle from the field's current state: what sort of battle it is,
 * whether a command still waits for a target or a move, which slot holds a related fighter, and
 * which way fighters face. Most methods only read; ApplyStartFacings turns a fighter and
 * ComputeDefaultFacing stores the direction that DefaultFacingForSide later hands out per side.
 * Slots count from 1, so the slot searches return 0 for no match.
 */
#include <algorithm>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/fight_scene_tables.h"
#include "data/skill_table.h"

bool TFieldCommand::IsCityBattle() const {
  return BattleKind == 5 || BattleKind == 12 || BattleKind == 18;
}

bool TFieldCommand::IsCityWarBattle() const {
  return IsCityBattle() || BattleKind == 13 || BattleKind == 17;
}

// Not the same set as IsCityWarBattle: kind 13 is in that one but not here.
bool TFieldCommand::IsBuildingBattle() const {
  return BattleKind == 5 || BattleKind == 12 || BattleKind == 17 || BattleKind == 18;
}

bool TFightField::IsChoosingTarget() const {
  const TFightFieldLinks& links = FightFieldLinks();
  if (links.PickingTarget && links.PickingTarget()) return false;
  const TFightHum* f = CommandedFighter();
  if (!f) return false;
  // Tested before the skill and command flags, so a set item gives true even when FCommandIssued
  // is set.
  if (f->FItemId != 0) return true;
  if (f->FSkillId == 0 || f->FSkillId == 60021 || f->FSkillId == 60041) return false;
  if (f->FCommandIssued || f->FMoveForAction || f->FWalking) return false;
  if (!SkillTable) return false;
  const int32_t index = SkillTable->IndexOf(f->FSkillId);
  return index > 0 && index <= SkillTable->RecordCount();
}

// An unset MoveButtonEnabled link gives false here, whereas an unset PickingTarget link in
// IsChoosingTarget is simply passed over.
bool TFightField::IsMoveCommandOpen() const {
  if (FixedView) return false;
  const TFightHum* f = CommandedFighter();
  if (!f) return false;
  const TFightFieldLinks& links = FightFieldLinks();
  return f->FPathCount == 0 && f->FMoveForAction && !f->FHasMoved && links.MoveButtonEnabled &&
         links.MoveButtonEnabled();
}

// The fighter matches itself, so a lone one in slot 1 or above gives 1. FShown is not tested.
uint8_t TFieldFighters::CountSameFighter(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return 0;
  uint8_t count = 0;
  for (int32_t s = 1; s < kSlots; ++s) {
    // A slot not yet reached holds a fresh fighter, of id 0.
    const TFightHum* o = f->CharId == 0 ? Fighter(s) : Fighters[s].get();
    if (o && o->CharId == f->CharId && o->FOwnerId == f->FOwnerId && o->FSide == f->FSide) ++count;
  }
  return count;
}

// The partner's owner id must be the actor's CharId. With several matches the lowest slot wins.
uint32_t TFightField::FindJointPartnerSlot(const TFightHum& actor, uint16_t npcId) const {
  for (int32_t s = 1; s < kSlots; ++s) {
    const TFightHum* o = Fighters[s].get();
    if (o && (o->Kind == 4 || o->Kind == 24) && o->CharId == npcId && o->FOwnerId == actor.CharId)
      return static_cast<uint32_t>(s);
  }
  return 0;
}

// Fighters of kind 32 are passed over as sources: one in slot 7 whose id, side and owner match a
// kind 4 fighter in slot 3 gives 3. For a fighter of another kind the result can be its own slot.
uint8_t TFightField::CloneOwnerIndex(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return 0;
  for (int32_t s = 1; s < kSlots; ++s) {
    // A slot not yet reached holds a fresh fighter, of id 0.
    const TFightHum* o = f->CharId == 0 ? Fighter(s) : Fighters[s].get();
    if (o && o->CharId == f->CharId && o->FSide == f->FSide && o->Kind != 32 &&
        o->FOwnerId == f->FOwnerId)
      return static_cast<uint8_t>(s);
  }
  return 0;  // no source on the field
}

void TFightField::ApplyStartFacings(int32_t slot) {
  TFightHum* f = Fighter(slot);
  if (!f) return;
  // There is no break, so the last matching record decides. The fighter's cell must be set before
  // this runs.
  for (const TStartFacing& r : StartFacings) {
    if (r.Id == 0 || r.X != f->FCellX || r.Y != f->FCellY || r.Facing == 0) continue;
    bool turn = false;
    if (f->Kind == 1) {
      turn = r.Kind == 2;
    } else if (f->Kind == 4 || f->Kind == 24) {
      // A record of kind 1 turns only the fighter with its id; other kinds turn whoever stands on
      // the cell.
      turn = r.Kind != 1 || r.Id == f->CharId;
    }
    if (turn) {
      // Side 0 only takes the record's direction.
      f->FrameSet = DirectionToFacing(r.Facing);
      f->FacingDir = f->FrameSet;
    }
  }
}

// Side 2 takes the stored direction and side 1 its opposite, so 2 pairs with 6 and 4 with 8. A
// stored 0 stays 0 for both.
uint8_t TFightField::DefaultFacingForSide(uint8_t side) const {
  if (side == 2) return DefaultFacing;
  if (side != 1) return 0;
  switch (DefaultFacing) {
    case 2:
      return 6;
    case 6:
      return 2;
    case 4:
      return 8;
    case 8:
      return 4;
    default:
      return DefaultFacing;
  }
}

void TFightField::ComputeDefaultFacing() {
  // Leaves the former DefaultFacing in place, whereas missing points below reset it to 0.
  if (EnterIndex == 0) return;
  const TEnterPoint* p = nullptr;
  const TEnterPoint* q = nullptr;
  if (FightEnterTable) {
    const TEnterRecord& record = FightEnterTable->Record(static_cast<uint32_t>(EnterIndex));
    const int32_t count = std::min<int32_t>(record.PointCount, TEnterRecord::kMaxPoints);
    // Points are numbered from 1; the first point of each kind is kept.
    for (int32_t i = 1; i <= count && !(p && q); ++i) {
      const TEnterPoint& c = record.Points[i];
      if (!p && c.Kind == 3) p = &c;
      if (!q && c.Kind == 2) q = &c;
    }
  }
  if (!p || !q) {
    DefaultFacing = 0;
    return;
  }
  const TFieldPixel P = BattleCellToScreen(p->X, p->Y);
  const TFieldPixel Q = BattleCellToScreen(q->X, q->Y);
  // Directions run from the kind 3 point to the kind 2 point in screen pixels: P at (400, 300) and
  // Q at (300, 200) is left and up, giving 8.
  const bool left = Q.X < P.X;
  const bool up = Q.Y < P.Y;
  const bool right = P.X < Q.X;
  const bool down = P.Y < Q.Y;
  if (left && up) {
    DefaultFacing = 8;
  } else if (left && down) {
    DefaultFacing = 6;
  } else if (right && (up || down)) {
    DefaultFacing = up ? 2 : 4;
  } else if (left || up || right || down) {
    // One axis is equal here: straight left or up gives 8, straight right or down gives 4.
    DefaultFacing = (left || up) ? 8 : 4;
  } else {
    DefaultFacing = 8;
  }
}

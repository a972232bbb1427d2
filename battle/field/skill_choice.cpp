/*
 * Decides whether a skill or item can be chosen for a fighter and writes the choice down once it
 * is made. Cost checks read the local player's and the pets' own attributes, while reach checks
 * walk the fighter slots and then the field elements. Because that walk is long, its answer is
 * kept in a memo valid for one slot standing on one cell; a query or store for another slot or
 * cell empties it first. Slot 0 means "none" throughout, so the slot searches start at 1.
 */
#include <algorithm>

#include "actors/follow_npc.h"
#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

// Compared with the item's SubKind in the item table, not with an item id.
constexpr uint8_t kRevivingItem = 118;

// CanAffordSkill and PrepareChosenAction test the same two kinds on their own, so a further
// companion kind has to be added there as well.
bool OwnCompanionKind(uint8_t kind) {
  return kind == 4 || kind == 24;
}

}  // namespace

// A fighter with FShattered equal to 1 is not reported as dead, even at zero HP.
bool TFightHum::IsDead() const {
  return GetAttribute(attr::kHp) <= 0 && FShattered != 1;
}

// Hidden and fallen fighters are counted too, since neither FShown nor HP is looked at.
uint8_t TFieldFighters::CountSide(uint8_t side) const {
  uint8_t n = 0;
  for (int32_t slot = 1; slot < kSlots; ++slot)
    if (const TFightHum* f = Fighter(slot); f && f->FSide == side) ++n;
  return n;
}

// Returns 0 when there is no match, and also while the local player has no battle role. Only shown
// companions of the given owner with HP above zero compete.
uint8_t TFightField::NearestLivingCompanion(int32_t slot, uint32_t ownerId) const {
  const TFightHum* from = Fighter(slot);
  if (!from || !LocalPlayer || LocalPlayer->BattleRole == 0) return 0;
  uint8_t best = 0;
  int32_t bestDistance = 999999;
  for (int32_t i = 1; i < kSlots; ++i) {
    const TFightHum* f = Fighters[size_t(i)].get();
    if (!f || !f->FShown || !OwnCompanionKind(f->Kind) || f->FOwnerId != ownerId ||
        f->GetAttribute(attr::kHp) <= 0)
      continue;
    const int32_t d = BattleCellDistance(from->FCellX, from->FCellY, f->FCellX, f->FCellY);
    // The strict comparison keeps the lowest slot on a tie: with slots 5 and 9 both at distance 3,
    // slot 5 is returned.
    if (d < bestDistance) {
      bestDistance = d;
      best = uint8_t(i);
    }
  }
  return best;
}

// Finds the lowest shown slot of kind 9 or 32 that shares character id, side and owner with the
// given fighter. HP is not checked, so a fallen one is found as well.
uint8_t TFightField::CopySlotOf(int32_t slot) const {
  const TFightHum* of = Fighter(slot);
  if (!of) return 0;
  for (int32_t i = 1; i < kSlots; ++i) {
    const TFightHum* f = Fighters[size_t(i)].get();
    if (f && f->FShown && f->CharId == of->CharId && f->FSide == of->FSide &&
        (f->Kind == 9 || f->Kind == 32) && f->FOwnerId == of->FOwnerId)
      return uint8_t(i);
  }
  return 0;
}

// The result is the index into a fighter's ActionRecords; 0 means the kind has no record, and
// PrepareChosenAction stops on it.
uint8_t TFightField::FighterCategory(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  if (!f) return 0;
  switch (f->Kind) {
    case 1:
      return 1;
    case 4:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

bool TFightField::CanAffordSkill(uint16_t skillId) const {
  const TFightHum* f = CommandedSlot > 0 ? Fighter(CommandedSlot) : nullptr;
  if (!f || !SkillTable || SkillTable->IndexOf(skillId) == 0 || !LocalPlayer) return false;
  const tables::RecordView r = SkillTable->RecordOf(skillId);
  const uint8_t element = r.U8(tables::skill_field::WeaponClass);
  // A skill without a weapon class is free, and this returns before the fighter's kind or its
  // learned skills are examined.
  if (element == 0) return true;
  const auto cost = [&](const THuman& h) {
    // GetSpCost takes a 16-bit maximum, so the value is limited before the cast; 70000 would
    // otherwise arrive as 4464.
    const int32_t maxSp = std::clamp<int32_t>(h.GetAttribute(attr::kMaxSp), 0, 65535);
    return int32_t(SkillTable->GetSpCost(skillId, uint16_t(maxSp)));
  };
  const TPlayer& player = *LocalPlayer;
  switch (f->Kind) {
    case 1:
      // Class 8 skips only the test for a learned skill; the SP must still cover the cost.
      if (element != 8 && player.LearnedSkillIndex(skillId) == 0) return false;
      return player.GetAttribute(attr::kSp) >= cost(player);
    case 4:
    case 24: {
      // Slot 0 means the fighter is not among the player's pets, and the skill is then refused.
      // Both the skill and the SP are read from the pet's own record, not from its fighter.
      const uint8_t petSlot = player.PetSlotById(uint32_t(f->CharId));
      const TFollowNpc* pet = petSlot ? player.Pets[petSlot].get() : nullptr;
      if (!pet || pet->InnateSkillIndex(skillId) == 0) return false;
      return pet->GetAttribute(attr::kSp) >= cost(*pet);
    }
    case 32:
      return true;
    default:
      return false;
  }
}

// An unknown item or an empty cell is refused silently; only a target in the wrong state brings a
// message. A target with FShattered set fails both tests, so neither a reviving item nor another
// one can be used on it.
bool TFightField::CanUseItemOnTarget(uint16_t itemId, int32_t x, int32_t y) const {
  const uint16_t index = ItemTable ? ItemTable->IndexOf(itemId) : 0;
  if (index == 0) return false;
  const TFightHum* target = Fighter(FighterAt(x, y));
  if (!target) return false;
  const bool fallen = target->GetAttribute(attr::kHp) <= 0 && target->FShattered == 0;
  if (ItemTable->Record(index).U8(tables::item_field::SubKind) == kRevivingItem) {
    if (fallen) return true;
    ShowTimedMessage("Can use only on dead", 1200);
    return false;
  }
  if (target->GetAttribute(attr::kHp) > 0 && target->FShattered == 0) return true;
  ShowTimedMessage("Can't use on dead", 1200);
  return false;
}

// --- The usability memo --------------------------------------------------------------

void TFightField::ClearUsabilityMemo() {
  // The tables are allocated by the first StoreUsability, so until then there is nothing to clear.
  if (UsabilityKnown) UsabilityKnown->fill(0);
  if (UsabilityAnswer) UsabilityAnswer->fill(0);
}

// Slot 0 marks the memo as free, which is what lets StoreUsability take it over for the next slot.
void TFightField::ResetUsabilityMemo() {
  UsabilityMemoSlot = 0;
  UsabilityMemoCell = {0, 0};
  ClearUsabilityMemo();
}

void TFightField::ClearUsabilityMemoCell() {
  UsabilityMemoCell = {0, 0};
}

namespace {

std::array<uint8_t, 2> CellOf(const TFightHum* f) {
  return f ? std::array<uint8_t, 2>{f->FCellX, f->FCellY} : std::array<uint8_t, 2>{0, 0};
}

}  // namespace

// Brings the memo to this slot and cell before writing. If slot 3 stored answers on cell (10, 12)
// and now stands on (11, 12), all of them are dropped and the new answer starts a fresh set.
void TFightField::StoreUsability(int32_t slot, uint16_t skillId, uint8_t answer) {
  const TFightHum* f = Fighter(slot);
  if (slot != UsabilityMemoSlot) ResetUsabilityMemo();
  if (CellOf(f) != UsabilityMemoCell) {
    ClearUsabilityMemo();
    ClearUsabilityMemoCell();
  }
  if (UsabilityMemoSlot == 0) UsabilityMemoSlot = slot;
  UsabilityMemoCell = CellOf(f);
  // A skill id has 16 bits, so 65536 entries cover every id without a range check. make_unique
  // zeroes the array, so no skill counts as known at first.
  if (!UsabilityKnown) UsabilityKnown = std::make_unique<std::array<uint8_t, 65536>>();
  if (!UsabilityAnswer) UsabilityAnswer = std::make_unique<std::array<uint8_t, 65536>>();
  // The first answer stands until the memo is cleared; a later store for the same skill changes
  // nothing.
  if ((*UsabilityKnown)[skillId]) return;
  (*UsabilityKnown)[skillId] = 1;
  (*UsabilityAnswer)[skillId] = answer;
}

// This query also changes state: asking about another slot, or after the fighter has moved,
// empties the memo. Only slot and cell are compared, so other changes that affect usability need
// an explicit clear.
bool TFightField::IsUsabilityKnown(int32_t slot, uint16_t skillId) {
  const TFightHum* f = Fighter(slot);
  if (slot != UsabilityMemoSlot) ResetUsabilityMemo();
  if (CellOf(f) != UsabilityMemoCell) {
    ClearUsabilityMemo();
    ClearUsabilityMemoCell();
  }
  // After a reset above, the memo belongs to no slot or no cell, so the answer is unknown until
  // StoreUsability runs again.
  if (slot != UsabilityMemoSlot || CellOf(f) != UsabilityMemoCell) return false;
  return UsabilityKnown && (*UsabilityKnown)[skillId] != 0;
}

// --- Reach of a skill --------------------------------------------------------------------

namespace {

// For these skills IsSkillUsable passes over targets with a status in slots 2 to 4 and does not
// try field elements at all.
bool IsShieldingSkill(uint16_t skillId) {
  return skillId == 14076 || skillId == 14078 || skillId == 25229 || skillId == 25230;
}

// The target's cell, or for a large target any cell of its footprint, lies
// within the actor's reach.
bool ReachesFootprint(const TFightHum& actor, const TFightHum& target, uint16_t skillId,
                      int32_t level) {
  const auto reaches = [&](TBattleCell c) {
    return IsSkillTargetValid(actor.FReach, actor.FCellX, actor.FCellY, c.X, c.Y, skillId, level);
  };
  const int32_t a = target.FReach;
  // An odd FReach is the side length of the footprint and r its half width: 3 gives 1, 5 gives 2.
  // Lengths of 1, even ones and zero give 0, so only the target's own cell is tested.
  const int32_t r = a > 0 && a % 2 == 1 ? (a - 1) / 2 : 0;
  TBattleCell row{target.FCellX, target.FCellY};
  if (r == 0) return reaches(row);
  // Starts at the row r steps toward GridRB and moves one step toward GridLT per turn, testing
  // each row's middle cell and r cells to both sides. A side length of 3 covers 3 rows of 3 cells.
  row = BattleXYStepByCode(row.X, row.Y, r, GridRB);
  for (int32_t i = 0; i < a; ++i) {
    if (reaches(row)) return true;
    for (int32_t t = 1; t <= r; ++t) {
      if (reaches(BattleXYStepByCode(row.X, row.Y, t, GridRT))) return true;
      if (reaches(BattleXYStepByCode(row.X, row.Y, t, GridLB))) return true;
    }
    row = BattleXYStepByCode(row.X, row.Y, 1, GridLT);
  }
  return false;
}

}  // namespace

// Usable means that at least one fighter or standing element is both a valid target and within
// reach; the search stops at the first one.
bool TFightField::IsSkillUsable(int32_t slot, uint16_t skillId) {
  if (slot < 1 || !SkillTable) return false;
  const uint16_t index = SkillTable->IndexOf(skillId);
  const TFightHum* actor = Fighter(slot);
  if (index == 0 || !actor) return false;
  const int32_t level = actor->EffectiveSkillLevel(skillId, false);
  const tables::RecordView r = SkillTable->Record(index);
  const uint8_t side = r.U8(tables::skill_field::TargetSide);
  const uint8_t kind = r.U8(tables::skill_field::ActionKind);
  // In building battles and for action kinds 1, 2, 4 and 5 the stored answer is not read, so the
  // search runs anew on each call.
  const bool memo = !IsBuildingBattle() && !(kind == 1 || kind == 2 || kind == 4 || kind == 5);
  if (memo && IsUsabilityKnown(slot, skillId)) return StoredUsability(skillId) != 0;

  bool usable = false;
  for (int32_t i = 1; i < kSlots && !usable; ++i) {
    const TFightHum* t = Fighter(i);
    if (!t) continue;
    // Skill 21087 can only go to the actor's owner, and reach is not tested for it further down.
    if (skillId == 21087 && t->CharId != actor->FOwnerId) continue;
    if (IsShieldingSkill(skillId) &&
        (t->FStatus[2].Class || t->FStatus[3].Class || t->FStatus[4].Class))
      continue;
    if (!IsValidFighterTarget(side, kind, index, t->FCellX, t->FCellY, slot)) continue;
    usable = skillId == 21087 || ReachesFootprint(*actor, *t, skillId, level);
  }
  // ElementCount is limited to the last index of Elements, so the loop cannot run past the array.
  const int32_t elements = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= elements && !usable && !IsShieldingSkill(skillId); ++i) {
    const TFieldElement* e = Elements[size_t(i)].get();
    if (!e || e->Destroyed || !e->Shown || e->Sunk) continue;
    for (int32_t k = 0; k < TFieldElement::kMaxCells; ++k) {
      const int32_t x = e->Cells[size_t(k)][0], y = e->Cells[size_t(k)][1];
      // The cell (0, 0) marks the end of an element's cell list.
      if (x == 0 && y == 0) break;
      // One cell that is no valid target gives up the whole element, whereas a cell merely out of
      // reach lets the next one be tried.
      if (!IsValidBuildingTarget(side, slot, index, x, y)) break;
      if (IsSkillTargetValid(actor->FReach, actor->FCellX, actor->FCellY, x, y, skillId, level)) {
        usable = true;
        break;
      }
    }
  }
  StoreUsability(slot, skillId, usable ? 1 : 0);
  return usable;
}

// Asks about the local player's fighter alone, which must have at least 1 HP. The usability memo
// is neither read nor written.
bool TFightField::CanUseSkill25012OnPlayer(int32_t slot) {
  constexpr uint16_t kSkill = 25012;
  const TFightHum* actor = slot > 0 ? Fighter(slot) : nullptr;
  const uint16_t index = SkillTable ? SkillTable->IndexOf(kSkill) : 0;
  if (!actor || index == 0 || !LocalPlayer) return false;
  const int8_t p = FighterIndexById(uint32_t(LocalPlayer->CharId));
  const TFightHum* player = p > 0 ? Fighter(p) : nullptr;
  if (!player || player->GetAttribute(attr::kHp) < 1) return false;
  const tables::RecordView r = SkillTable->Record(index);
  if (!IsValidFighterTarget(r.U8(tables::skill_field::TargetSide),
                            r.U8(tables::skill_field::ActionKind), index, player->FCellX,
                            player->FCellY, slot))
    return false;
  return IsSkillTargetValid(actor->FReach, actor->FCellX, actor->FCellY, player->FCellX,
                            player->FCellY, kSkill, actor->EffectiveSkillLevel(kSkill, false));
}

// --- The chosen action ---------------------------------------------------------------------

uint8_t TFightField::PrepareChosenAction(int32_t slot, int32_t target, uint16_t skillId,
                                         uint16_t itemId) {
  TFightHum* actor = slot >= 1 && slot < kSlots ? Fighter(slot) : nullptr;
  const uint32_t player = LocalPlayer ? uint32_t(LocalPlayer->CharId) : 0;
  if (!actor) return 0;
  // Passes only the player's own character and its own companions. A kind 32 fighter has category
  // 4 but is stopped here, so categories 1 to 3 remain.
  const bool own = (actor->Kind == 1 && actor->CharId == player) ||
                   ((actor->Kind == 4 || actor->Kind == 24) && actor->FOwnerId == player);
  if (!own) return 0;
  const uint8_t c = FighterCategory(slot);
  if (c == 0) return 0;
  TFightHum::TActionRecord& mine = actor->ActionRecords[c];
  TFightHum* aimed = target >= 0 && target < kSlots ? Fighter(target) : nullptr;
  // Stands in for the target's record when no fighter is aimed at, so the writes below need no
  // null test.
  TFightHum::TActionRecord none;
  TFightHum::TActionRecord& theirs = aimed ? aimed->ActionRecords[c] : none;
  uint8_t kind = 0;
  try {
    // Both records are emptied before either is filled, because an actor aiming at itself makes
    // them one record. The later writes to theirs touch only kind and id, so the target slot just
    // set in mine survives.
    mine.TargetSlot = 0, mine.ActionId = 0, mine.Extra = 0;
    theirs.TargetSlot = 0, theirs.ActionId = 0, theirs.Extra = 0;
    const uint16_t index = SkillTable ? SkillTable->IndexOf(skillId) : 0;
    // The item counts only if the skill id is unknown; a known skill wins when both are given.
    if (index == 0 && itemId > 0) {
      if (ItemTable && ItemTable->IndexOf(itemId) != 0) {
        mine = {4, uint8_t(target), itemId, 0};
        theirs.Kind = 4;
        theirs.ActionId = itemId;
      }
    } else {
      const tables::RecordView r = SkillTable ? SkillTable->Record(index) : tables::RecordView{};
      switch (r.U8(tables::skill_field::ActionKind)) {
        case 10:
          mine.Kind = 1, mine.ActionId = skillId;
          break;
        case 11:
          mine = {2, uint8_t(target), skillId, 0};
          // The partner is the fighter in PickedTargetSlot, which may differ from target; only its
          // kind is set.
          if (TFightHum* partner = Fighter(PickedTargetSlot)) partner->ActionRecords[c].Kind = 2;
          break;
        case 12:
          mine.Kind = 3, mine.ActionId = skillId;
          break;
        default: {
          // A skill with a weapon class is recorded as kind 7, one without as kind 11.
          const uint8_t k = r.U8(tables::skill_field::WeaponClass) != 0 ? 7 : 11;
          mine = {k, uint8_t(target), skillId, 0};
          theirs.Kind = k;
          theirs.ActionId = skillId;
          links::Call(FightFieldLinks().ShowChosenSkill, skillId, slot);
          break;
        }
      }
    }
  } catch (...) {
  }
  kind = mine.Kind;
  if (c >= 1 && c <= 3) links::Call(FightFieldLinks().SetPickedActionKind, c, kind);
  return kind;
}

// --- Checks of a chosen skill ------------------------------------------------------------

void TFightField::UpdateAutoInEffect() {
  AutoInEffect = 0;
  if (!LocalPlayer) return;
  if (LocalPlayer->IsAutoBattle()) {
    AutoInEffect = 1;
    return;
  }
  const uint32_t player = uint32_t(LocalPlayer->CharId);
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    // Ownership alone is enough here, whatever the fighter's kind, so the player's copies can also
    // switch the flag on.
    if (!f || f->CharId == 0 || !((f->Kind == 1 && f->CharId == player) || f->FOwnerId == player))
      continue;
    if (links::Ask(CommandPhaseLinks().AutoModeOfFighter, uint8_t(0), slot) != 0) {
      AutoInEffect = 1;
      return;
    }
  }
}

// Returns 0 if nothing stands in the way, 255 if the partner is not ready and 256 if it is out of
// reach; 256 is why the result has 16 bits. Skills without a partner pass, as does a commanded
// fighter that is not of kind 1.
uint16_t TFightField::CheckCompanionSkill(int32_t slot, uint16_t skillId, bool showMessage) {
  if (slot < 1 || !SkillTable) return 0;
  const uint16_t d = SkillTable->RecordOf(skillId).U16(tables::skill_field::Partner);
  const TFightHum* c = CommandedSlot > 0 ? Fighter(CommandedSlot) : nullptr;
  if (!c || c->Kind != 1 || d == 0) return 0;
  int32_t e = 0;
  // If the partner is not on the field, e stays 0 and CheckPetReady is asked with that.
  for (int32_t s = 1; s < kSlots && e == 0; ++s) {
    const TFightHum* f = Fighters[size_t(s)].get();
    if (f && f->FShown && OwnCompanionKind(f->Kind) && f->FOwnerId == c->CharId && f->CharId == d)
      e = s;
  }
  if (CheckPetReady(uint32_t(c->CharId), d, true, e, showMessage) == 0) return 255;
  if (!CheckPetInReach(uint32_t(c->CharId), e, showMessage)) return 256;
  return 0;
}

// A result of 0 accepts the skill. The caller's skillId is set to 0 when the fighter is missing or
// the companion check fails, but is left as it was when CanUseSkill refuses.
uint8_t TFightField::CheckSkillChoice(int32_t slot, uint16_t& skillId, bool showMessage) {
  uint8_t result = 0;
  try {
    if (skillId == 0) return 254;
    const TFightHum* f = Fighter(slot);
    if (!f || f->CharId == 0) {
      skillId = 0;
      return 255;
    }
    // A kind 32 fighter is checked through its owner, while the energy below is still its own.
    const int32_t src = f->Kind == 32 ? CloneOwnerIndex(slot) : slot;
    const TFightHum* user = Fighter(src);
    if (!user) return result;
    // Limited before the cast to 8 bits: 300 becomes 255 instead of wrapping to 44.
    const uint8_t energy = uint8_t(std::clamp(f->GetAttribute(66), 0, 255));
    result =
        links::Ask(FightFieldLinks().CanUseSkill, uint8_t(0), *user, skillId, energy, showMessage);
    if (result == 0 && CheckCompanionSkill(src, skillId, showMessage) != 0) {
      skillId = 0;
      result = 255;
    }
  } catch (...) {
  }
  return result;
}

// Returns true only if the skill needs a glaze item and the bag holds none; the chosen action is
// then cancelled, with or without a message. Otherwise FGlazeSlot names the bag slot found, or 0
// for skills that need none.
bool TFightField::LacksGlazeItem(uint16_t skillId, bool showMessage) {
  TFightHum* c = CommandedSlot > 0 ? Fighter(CommandedSlot) : nullptr;
  if (c) c->FGlazeSlot = 0;
  // Searched in this order, so the first id present in the bag is the one used.
  const uint16_t water[] = {33039, 33037, 33034};
  const uint16_t fire[] = {33040, 33038, 33035};
  const bool isWater = skillId >= 12512 && skillId <= 12514;
  const bool isFire = skillId >= 13512 && skillId <= 13514;
  if (!isWater && !isFire) return false;
  if (LocalPlayer) {
    for (uint16_t item : isWater ? water : fire) {
      const uint8_t bagSlot = LocalPlayer->FindItemSlot(item, 0);
      if (bagSlot != 0) {
        if (c) c->FGlazeSlot = bagSlot;
        return false;
      }
    }
  }
  if (showMessage)
    ShowTimedMessage(isWater ? "Cant use without water glaze" : "Cant use without fire glaze",
                     2000);
  CancelChosenAction();
  links::Call(FightFieldLinks().EnableCommandButtons);
  return true;
}

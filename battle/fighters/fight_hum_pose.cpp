/*
 * Picks the frame set, facing and frame hold a fighter is shown in, and keeps its per-round and
 * mouse-over state. The idle and battle choosers pass special cases on to the held stand, lying
 * and dead poses, and the dead pose runs the lying pose first and then overrides it. Those three
 * share one hold, kept in the FrameCap fields, FrameIndex and FrameRange. The field's hover mode
 * cuts each of them short before the hold is touched, so an earlier hold stays as it was. Pointer,
 * building and order checks read the same global field and give a negative answer when there is
 * none.
 */
#include <array>
#include <exception>

#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

bool HoverMode() {
  const TFighterField* field = FighterField();
  return field && field->HoverMode();
}

bool IsPlayer(uint8_t kind) {
  return kind == 1 || kind == 2;
}

bool IsPlayerOrPet(uint8_t kind) {
  return actor_kind::IsPlayer(kind) || kind == actor_kind::kPet || kind == actor_kind::kPartner;
}

tables::RecordView Npc(uint32_t id) {
  return NpcTable ? NpcTable->RecordOf(id) : tables::RecordView{};
}

}  // namespace

// The NPC kinds whose record forbids a held frame get no hold at all.
static bool NoHold(const TFightHum& f) {
  // The range test comes before the cast: an id above 0xFFFF would otherwise be cut to 16 bits and
  // match another NPC's record.
  return !IsPlayer(f.Kind) && NpcTable && f.CharId <= 0xFFFF &&
         NpcTable->HasByte89(uint16_t(f.CharId));
}

// Leaves FrameSet and FrameIndex alone, so the figure keeps the set its caller has just chosen.
static void DropHold(TFightHum& f) {
  f.FrameCapOn = 0;
  f.FrameCapSet = 0;
  f.FrameRange = 0;
}

static void Hold(TFightHum& f, uint8_t set, uint8_t first, uint8_t last) {
  f.FrameCapSet = set;
  f.FrameIndex = first;
  f.FrameRange = last;
  f.FrameCapOn = 1;
}

// The order decides: a shattered body wins over everything, and no HP leads to the lying pose only
// if the first marked skill has a busy kind. Otherwise a fighter without HP still gets a standing
// pose.
void TFightHum::ShowIdlePose() {
  if (FShattered) {
    ShowDeadPose();
    return;
  }
  if (GetAttribute(attr::kHp) <= 0 && SkillTable &&
      SkillTable->GetBusyKind(FShownEffects.Marked[1])) {
    ShowLyingPose();
    return;
  }
  if (HoverMode()) {
    IdlePoseBySide(FSide);
    return;
  }
  if (NeedsPlaceholder() || CharId == 12065 || CharId == 12061 || CharId == 12075 ||
      CharId == 12069) {
    ShowHeldStandPose();
    return;
  }
  FrameSet = DirectedFrameSet(8, FacingDir);
}

void TFightHum::ShowBattlePose() {
  if (FWeaponPose == 3) {
    FrameSet = DirectedFrameSet(8, FacingDir);
  } else if (FWeaponPose == 2 || FWeaponPose == 4) {
    if (NeedsPlaceholder())
      ShowDeadPose();
    else
      FrameSet = DirectedFrameSet(48, FacingDir);
  } else if (NeedsPlaceholder()) {
    ShowLyingPose();
  } else {
    FrameSet = DirectedFrameSet(80, FacingDir);
  }
}

// The hold starts at the current frame rather than a fixed one and ends four later. Facing 5 gives
// index 5 / 2 = 2, so set 13 is capped; from frame 2 the range ends at 6.
void TFightHum::ShowHeldStandPose() {
  FrameSet = DirectedFrameSet(8, FacingDir);
  if (HoverMode()) return;
  if (NoHold(*this)) {
    DropHold(*this);
    return;
  }
  static constexpr std::array<uint8_t, 4> kHeld = {9, 11, 13, 15};
  const uint8_t d = FacingDir % 8;
  Hold(*this, kHeld[d / 2], FrameIndex, uint8_t(FrameIndex + 4));
}

// The side's set, 27 or 26, stands in hover mode and for NPCs without a hold. Otherwise two
// facings share a set: facing 5 gives 26 + 2 = 28.
void TFightHum::ShowLyingPose() {
  FrameSet = FSide == 2 ? 27 : 26;
  if (HoverMode()) return;
  if (NoHold(*this)) {
    DropHold(*this);
    return;
  }
  const uint8_t held = uint8_t(26 + (FacingDir % 8) / 2);
  FrameSet = held;
  Hold(*this, held, 5, 6);
}

void TFightHum::PlayPose(int32_t ActionCode) {
  // FActionBase is a byte, so a code outside 0..255 is refused before anything changes. The step
  // time and base are stored ahead of the try and stay changed even when the action throws.
  if (ActionCode < 0 || ActionCode > 255) return;
  FStepTime = Now();
  FActionBase = uint8_t(ActionCode);
  try {
    SetFighterAction(ActionCode);
  } catch (const std::exception&) {
    // A code that does not fit with the facing keeps the figure's action.
  }
}

void TFightHum::ShowDeadPose() {
  ShowLyingPose();
  if (HoverMode()) return;
  if (NoHold(*this)) {
    DropHold(*this);
    return;
  }
  uint8_t held = uint8_t(26 + (FacingDir % 8) / 2);
  const bool heavyNpc = !IsPlayer(Kind) && Npc(CharId).I32(136) != 0 && FStandBase == 48;
  // Folds the four sets into two: facings 0..3 (26, 27) give 27 and facings 4..7 (28, 29) give 28.
  if (heavyNpc || FShattered) held = held <= 27 ? 27 : 28;
  FrameSet = held;
  Hold(*this, held, 4, 5);
  FrameLoop = 255;
}

// Unlike the other poses this one also sets the facing, and the two agree: 9 is 8 + 1 and 13 is 8
// + 5. A side other than 1, 2 or 4 changes nothing.
void TFightHum::IdlePoseBySide(uint8_t side) {
  const bool placeholder = NeedsPlaceholder();
  if (side == 1) {
    FrameSet = placeholder ? 16 : 9;
    FacingDir = placeholder ? 0 : 1;
  } else if (side == 2 || side == 4) {
    FrameSet = placeholder ? 17 : 13;
    FacingDir = placeholder ? 0 : 5;
  }
}

// The flags are cleared first so that every early return leaves the fighter unmarked. FUnderMouse
// is set as soon as the cell matches, so a fighter refused an outline still counts as under the
// mouse.
void TFightHum::UpdatePointerFlags() {
  FUnderMouse = 0;
  FOutline = 0;
  FModeMark = HoverMode() ? 1 : 0;
  if (FMovePending) return;
  const TFighterField* field = FighterField();
  if ((Kind == 7 && FLookNpcId == 0) || (!IsPlayerOrPet(Kind) && Kind != 7)) {
    const bool watching = LocalPlayer && LocalPlayer->BattleRole == 4;
    if (!watching && !(field && (field->InCommandPhase() || field->FighterActing()))) return;
  }
  if (HoverMode() || !field) return;
  const TFighterField::TPoint cell = field->MouseCell();
  if (field->FighterAt(cell.X, cell.Y) != FSlot) return;
  FUnderMouse = 1;

  // A kind-7 unit shows the NPC of its look.
  const uint32_t npcId = Kind == 7 && FLookNpcId ? FLookNpcId : CharId;
  const tables::RecordView npc = Npc(npcId);
  const uint8_t npcKind = npc.U8(11);
  // The kind grants the outline here; the tests that follow can only take it away.
  bool outline = Kind == 1 || Kind == 2 || Kind == 4 || Kind == 7 || Kind == 24;
  if (outline && NeedsPlaceholder()) outline = false;
  if ((Kind == 4 || Kind == 24) && (npcKind == 11 || npcKind == 12) && npc.U16(122) == 0)
    outline = false;
  if ((IsPlayerOrPet(Kind) || (Kind == 7 && FLookNpcId)) && (FrameSet < 1 || FrameSet > 15))
    outline = false;
  if (Kind == 7 && (npcKind == 11 || npcKind == 12 || npcKind == 4)) outline = false;
  FOutline = outline ? 1 : 0;
}

void TFightHum::ResetRound() {
  FHighlight = 0;
  FHasMoved = 0;
  FHasMoved2 = 0;
  FMovePending = 0;
  FAutoTargetSlot = 0;
  FAutoTargetElement = 0;
  FAutoRouteState = 0;
  FAutoFixedDone = 0;
  FAutoMoveMode = 0;
  FAutoHold = 0;
  FRoundPresentFlags = {};
  FFacingTarget = 0;
  FSecondTarget = 0;
  FRoundFlags = {};
  // The count stops at 254 instead of wrapping to 0.
  if (FRoundsInBattle < 254) ++FRoundsInBattle;
  FRoundBlock = {};
  if (IsPlayer(Kind) && EquipLooks[3].ItemId == 34031) EquipLooks[3].ItemId = 0;
}

bool TFightHum::IsCommandBlocked() const {
  const uint8_t first = FStatus[3].Class;
  const uint8_t second = FStatus[4].Class;
  // Class 0 in status 3 does not block; 1 and 50 both do.
  return (first >= 1 && first <= 50) || second == 173 || second == 174;
}

bool TFightHum::IsKind23Npc() const {
  if (IsPlayerOrPet(Kind)) return false;
  return NpcTable && NpcTable->IsKind23(CharId);
}

bool TFightHum::IsUnitOfBuilding(uint16_t buildingId) const {
  const TFighterField* field = FighterField();
  if (!field || !field->IsCityWarBattle()) return false;
  if (!BuildingTable || BuildingTable->IndexOf(buildingId) == 0) return false;
  if (Kind != 7 || FOwnerId == 0) return false;
  TFBuilding::TBuildingRecord record{};
  BuildingTable->GetRecord(buildingId, record);
  // The unit id is stored low byte first: bytes 0x34, 0x12 give 0x1234.
  const uint16_t unit = uint16_t(record[tables::building_field::Soldier] |
                                 record[tables::building_field::Soldier + 1] << 8);
  return unit == CharId;
}

// True means the request was accepted, even if no OpenArmyOrders handler is set.
bool TFightHum::OpenSoldierOrders() {
  TFighterField* field = FighterField();
  if (!field || !LocalPlayer) return false;
  const uint8_t kind = field->BattleKind();
  if (kind != 5 && kind != 12 && kind != 13 && kind != 17 && kind != 18) return false;
  if (!field->IsSoldier(FSlot)) return false;
  const uint32_t local = LocalPlayer->Id;
  if (FOwnerId != local || CharId == local) return false;
  const TFightHumLinks& links = FightHumLinks();
  // Outside role 4, orders are refused once the commanded fighter has a skill, an item or a move
  // for an action pending; having no commanded fighter does not refuse them. In role 4 the unit
  // must be on the watched side instead.
  if (LocalPlayer->BattleRole != 4) {
    const TFightHum* commanded = field->Fighter(field->CommandedFighter());
    if (commanded &&
        (commanded->FSkillId != 0 || commanded->FItemId != 0 || commanded->FMoveForAction))
      return false;
    if (links.OpenArmyOrders) links.OpenArmyOrders(FSlot);
    return true;
  }
  if (field->WatchedSide() != FSide) return false;
  if (links.OpenArmyOrders) links.OpenArmyOrders(FSlot);
  return true;
}

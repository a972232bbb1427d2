/*
 * Finds the screen point above a figure where its head texts go, and passes it to DrawHeadLines.
 * HeadTextAnchor first leaves for figures that show no texts, then builds the point in steps: some
 * replace y outright, others shift what is there, so their order decides the result. In battle a
 * fighter's y is rebuilt from its battle offsets and may then be scaled for the close-up. The
 * caller's X and Y are written only when the answer is true.
 */
#include "actors/head_text.h"

#include <cmath>
#include <string_view>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/head_text_internal.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "actors/two_entry_table.h"
#include "data/actor_kinds.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace {

using namespace headtext;

// The kind-7 fighters of this Big5 name hide their texts in battle.
constexpr std::string_view kHiddenArmyName{"\xB6\xC2\xAB\xD2\xB4\xB5\xAD\x78", 8};

// Byte56 of 1 takes twice the width metric; with Byte56 of 0, Byte93 picks the base height.
// TopRows 30 gives 76 for Byte93 0 and 136 for 1. TopRows above the base gives a negative height,
// which callers raise to 0.
int32_t HeightByRecord(const THeadNpcRecord& record, const THeadFrameValues& values) {
  if (record.Byte56 == 1) return 2 * values.WidthMetric;
  if (record.Byte56 != 0) return 0;
  if (record.Byte93 == 0) return 106 - values.TopRows;
  if (record.Byte93 == 1) return 166 - values.TopRows;
  return 0;
}

// The head height of a figure drawn from an NPC record; 0 when no rule
// gives a positive value.
int32_t NpcHeadHeight(const THeadNpcRecord& record, uint8_t frameSet) {
  THeadFrameValues values;
  int32_t h = 0;
  if (IsClass4000(record)) {
    const bool four = record.ClassWord / 1000 == 4;
    if (FrameValues(four ? "004" : "005", four ? 4000 : 5000, frameSet, values))
      h = 106 - values.TopRows;
  } else if (FrameValues("001", record.Picture, frameSet, values)) {
    h = HeightByRecord(record, values);
  }
  return h > 0 ? h : 0;
}

// Fixed heights for some transformations, used in place of the measured one; other ids keep h.
int32_t CastleHeight(uint32_t npcId, int32_t h) {
  if (npcId == 20158 || npcId == 20160) return 96;
  if ((npcId >= 12083 && npcId <= 12085) || npcId == 20159) return 126;
  return h;
}

bool OwnerRobotStyleSet(const THuman& pet) {
  const TBasePlayer* local = Local();
  // The local player is tested directly, before the search through the slots for other owners.
  if (local && pet.OwnerId == local->CharId) return local->RobotStyle != 0;
  const THuman* owner = PlayerInSlot(PlayerSlotById(pet.OwnerId));
  return owner && owner->RobotStyle != 0;
}

bool PetIsHidden(const THuman& a) {
  const TBasePlayer* local = Local();
  if (local && a.OwnerId == local->CharId && local->VehicleState == 2) return true;
  const THuman* owner = PlayerInSlot(PlayerSlotById(a.OwnerId));
  // A pet whose owner is in no slot is not hidden.
  if (!owner) return false;
  if (owner->VehicleState == 2) return true;
  return IsInTwoEntryTable(LocalMap(), false, true) && owner->IsRobotStyle() != LocalRobot();
}

// Step C1: the anchor on the map.
int32_t MapAnchorY(const THuman& a, uint32_t npcId) {
  // Players carry their own HeadOffset; other kinds are measured from their NPC record.
  if (a.Kind == 1 || a.Kind == 2) return a.ScreenY - a.HeadOffset - a.Lift;
  const THeadNpcRecord record = NpcRecord(npcId);
  int32_t y = a.ScreenY - NpcHeadHeight(record, a.FrameSet) - a.Lift;
  switch (npcId) {
    case 20405:
    case 17713:
    case 20512:
      y -= 100;
      break;
    case 17765:
      y -= 80;
      break;
    case 20520:
      y -= 50;
      break;
    default:
      break;
  }
  if (npcId == 12066 && (a.Kind == 4 || a.Kind == 24) && OwnerRobotStyleSet(a)) y -= 30;
  if (a.TransformNpcId == 0) return y;
  // The transformation's own record decides again.
  const THeadNpcRecord look = NpcRecord(a.TransformNpcId);
  // Without a usable record or picture the y worked out above stands. Otherwise the last line
  // replaces it in full, including the shifts by id.
  if (!look.Found || look.Picture == 0) return y;
  THeadFrameValues values;
  int32_t h = 0;
  if (FrameValues("001", look.Picture, 0, values)) {
    h = HeightByRecord(look, values);
    if (look.Byte56 == 0 && look.Byte93 == 1) h = CastleHeight(a.TransformNpcId, h > 0 ? h : 0);
  }
  if (h < 0) h = 0;
  // Frame sets above 15 are measured again with the real set, which also drops the fixed heights:
  // 20158 with Byte93 1 gets 96 for sets 0 to 15, but its measured height from 16 on.
  if (a.FrameSet > 15) {
    h = 0;
    if (FrameValues("001", look.Picture, a.FrameSet, values)) h = HeightByRecord(look, values);
    if (h < 0) h = 0;
  }
  return a.ScreenY - h - a.Lift;
}

bool VehicleSeatAnchor(const THuman& a, int32_t& x, int32_t& y) {
  if (a.VehicleSeat == 1) {
    if (!a.Vehicle) return false;
    int32_t sx = a.ScreenX, sy = a.ScreenY;
    WeaponOffset(a.BodyType, a.FrameSet, 1, a.Vehicle->VehicleKind, sx, sy);
    x = sx;
    y = sy - a.HeadOffset - a.Lift;
  } else if (a.VehicleSeat >= 2 && a.VehicleSeat <= 4) {
    const THuman* driver = PassengerDriver(a);
    if (!driver || !driver->Vehicle || !a.Vehicle) return false;
    int32_t sx = driver->ScreenX, sy = driver->ScreenY;
    WeaponOffset(a.BodyType, a.FrameSet, 2, a.Vehicle->VehicleKind, sx, sy);
    x = sx;
    y = sy - a.HeadOffset - a.Lift;
  }
  return true;
}

void RidePetLift(const THuman& a, int32_t& y) {
  if (a.RidingPet != 1 || a.RobotStyle != 0 || a.CastleFigureFlag != 0) return;
  if (a.HasRobotLook() && IsInTwoEntryTable(LocalMap(), false, false)) return;
  if (a.GroundAttr == 8 && a.VehicleState == 0) return;
  const THuman* rider = PlayerById(a.CharId);
  const THuman* pet = RiddenPet(rider);
  if (!pet) return;
  const THeadNpcRecord record = NpcRecord(pet->CharId);
  // With RideHeight 80 the text moves up by 50 here, or down by 18 when Byte93 is 1. Other values
  // of Byte93 leave y alone.
  if (IsClass4000(record) || record.Byte93 == 0)
    y = y - a.RideHeight + 30;
  else if (record.Byte93 == 1)
    y = y - a.RideHeight + 98;
}

void BattleAnchor(const THuman& a, int32_t dx, int32_t dy, uint32_t npcId, int32_t& x, int32_t& y) {
  // Sets y from scratch, so the earlier steps count only for x. The shifts by style and id below
  // match those of DrawHpBar.
  y = a.ScreenY - a.BattleHeadOffset - a.Lift - (a.Lifted ? a.LiftY : 0) - 10;
  const int32_t extra = a.FigureStyle == 2 ? 40 : 0;
  x += dx;
  y += dy + extra;
  if (a.Kind != 1 && a.Kind != 2) {
    if (a.CharId == 20297 || a.CharId == 20306) y += 150;
    if (a.CharId == 20332) y += 30;
    if (a.CharId == 20520) y += 80;
  }
  if (npcId == 12066 && actor_kind::IsCompanion(a.Kind)) {
    if (figure::RobotFlag(a, 1)) y -= 20;
  }
}

// Pushes the texts up with the zoom z, by a smaller share of y the lower the figure stands. For a
// figure that is not tall at ScreenY 400 with y 300 and z 0.5, y loses 150 / 4 = 37 and then 10,
// or 30 if lifted, which leaves 253 or 233. Fighters of side 1 also move right by 15.
void CloseUpAnchor(const THuman& a, double z, int32_t& x, int32_t& y) {
  const bool player = a.Kind == 1 || a.Kind == 2 || a.Kind == 9;
  const bool tall = !player && NpcRecord(a.CharId).Byte56 == 1;
  if (a.ScreenY <= 369) {
    y -= RoundEven(y * z) / 3;
    y -= tall ? RoundEven(40 * z) : RoundEven(10 * z);
  } else if (a.ScreenY <= 412) {
    y -= RoundEven(y * z) / 4;
    if (tall) y -= RoundEven(50 * z);
  } else if (a.ScreenY <= 455) {
    y -= RoundEven(y * z) / 7;
    y -= tall ? RoundEven(30 * z) : RoundEven(20 * z);
  } else {
    y -= RoundEven(y * z) / 10;
    if (player)
      y -= 10 + RoundEven(20 * z);
    else
      y -= tall ? RoundEven(30 * z) : RoundEven(20 * z);
  }
  y -= a.Lifted ? 30 : 10;
  if (links::Ask(HeadTextLinks().FighterSide, uint8_t(0), a.FighterIndex) == 1)
    x += RoundEven(30 * z);
}

}  // namespace

bool HeadTextAnchor(const THuman& a, int32_t Dx, int32_t Dy, int32_t& X, int32_t& Y) {
  const THeadTextLinks& links = HeadTextLinks();
  const TBasePlayer* local = Local();
  // A: exits before the anchor.
  if (a.TrailMode == 9) return false;
  if (links::Ask(links.HumInfoViewerShown, false)) return false;
  const uint8_t starSky = links::Ask(links.StarSkyState, uint8_t(0));
  if (starSky >= 2 && starSky <= 4) return false;
  if (local && local->GuideBookOpen) return false;
  if ((a.Kind == 4 || a.Kind == 24) && PetIsHidden(a)) return false;
  if (a.Kind == 2 && IsInTwoEntryTable(LocalMap(), false, true) && a.IsRobotStyle() != LocalRobot())
    return false;

  // B, C: the anchor.
  const uint32_t npcId = a.TransformNpcId != 0 ? a.TransformNpcId : a.CharId;
  const THeadBattleView battle = BattleView();
  int32_t x = a.ScreenX;
  int32_t y = 0;
  // In battle this is left out, since BattleAnchor sets y for fighters.
  if (!battle.Exists) y = MapAnchorY(a, npcId);
  if (a.BattleState == 5) return false;
  if (a.BattleState != 0 && a.TeamRole == 2) return false;
  if (LocalBattle() != 0 && a.Kind == 7 && a.ForceTexts == 0) {
    if (a.Name == kHiddenArmyName) return false;
    if (battle.HiddenMarkOn && battle.HiddenFighterId == a.CharId) return false;
  }
  if (local && local->BattleState == 0 && local->NormalSpeed == 0)
    y = a.ScreenY - a.HeadOffset / 2 - 10 - a.Lift;
  if (a.Jumping) y = a.LiftedScreenY - a.HeadOffset - a.Lift;
  if (BattleEntryFlag()) return false;
  // Replaces the jump height set above, so Lifted wins when both are set.
  if (a.Lifted) y = a.ScreenY - a.LiftY - a.HeadOffset - a.Lift;
  if (a.VehicleState == 2 && !VehicleSeatAnchor(a, x, y)) return false;
  // Shifts y rather than setting it, so it has to follow the steps that replace y.
  RidePetLift(a, y);
  if (battle.Exists && a.FighterIndex != 0) {
    BattleAnchor(a, Dx, Dy, npcId, x, y);
    // Scales the y that BattleAnchor has just set, so it cannot come first.
    if (battle.CloseUp) CloseUpAnchor(a, battle.Zoom, x, y);
  }

  // D: exits before the lines.
  if ((a.NpcType == 6 || a.NpcType == 8 || a.NpcType == 9) && LocalBattle() == 0) return false;
  if (a.GroundAttr == 2 && a.TeamRole == 2) return false;
  if (a.ShowState == 2 || a.ShowState == 4) return false;
  if (a.Visible == 0) return false;
  X = x;
  Y = y;
  return true;
}

// TFollowNpc overrides this with its owner's rules and calls it once they pass.
void THuman::DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) {
  int32_t x = 0, y = 0;
  if (!HeadTextAnchor(*this, dx, dy, x, y)) return;
  DrawHeadLines(*this, x, y, side);
}

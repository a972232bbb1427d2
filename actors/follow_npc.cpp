/*
 * Moves a player's pets along their paths and draws them with their names, as far as the owner's
 * state, the map and the options allow. Step picks the next destination and facing, then lets
 * THuman::Step act on them. Draw runs the hiding rules first, then the mounted pass, the body pass
 * and, for the local player's working pet, the job panel. The passes share ScreenX, ScreenY and
 * FigureScaleX, so their order counts. DrawHeadTexts has its own, partly stricter copy of the
 * hiding rules; a new rule usually has to go into both.
 */
#include "actors/follow_npc.h"

#include <cmath>
#include <optional>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/craft_panel.h"
#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human_draw.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "actors/two_entry_table.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

TFollowerLinks& FollowerLinks() {
  static TFollowerLinks links;
  return links;
}

namespace {

constexpr uint16_t kPoseMap = 10072;
constexpr uint16_t kGroundOnlyPetMap = 11099;

// States 0 and 4 both count as being out of battle.
bool OwnerInBattle(const THuman& a) {
  return a.BattleState != 0 && a.BattleState != 4;
}

bool AnyStallOpen(const TBasePlayer& p) {
  return p.ItemStallOpen || p.PetStallOpen || p.SecondStallOpen;
}

// Furniture 39105 and the seat-kind furniture hide the pets of their user.
bool UsesPetHidingFurniture(const THuman& a) {
  if (a.FurnitureInUse == 0) return false;
  const std::optional<TFurnitureView> obj =
      links::Ask(FigureLinks().Furniture, std::optional<TFurnitureView>(), a.FurnitureInUse);
  // Furniture that cannot be looked up does not hide the pet.
  if (!obj) return false;
  return obj->ItemId == 39105 || (ItemTable && ItemTable->IsContainerFurniture(obj->ItemId));
}

// Compares ids, not pointers, so a separate figure of the same pet matches too.
bool IsRideFigureOf(const TBasePlayer& owner, const THuman& pet) {
  return owner.RidePetFigure && owner.RidePetFigure->CharId == pet.CharId;
}

bool CastleScene() {
  return links::Ask(PlayerDrawLinks().IsCastleScene, false);
}

bool PetsOption(int32_t n) {
  return links::Ask(HeadTextLinks().Option, true, n);
}

void DrawPetOnHoverMount(THuman& pet) {
  pet.DrawHoverMount();
}

}  // namespace

TFollowNpc::TFollowNpc(int32_t targetId, int32_t ownerSlot)
    : THuman(targetId), OwnerSlot(ownerSlot) {
  // HeadTextAnchor tests for this kind to apply its pet rules.
  Kind = 4;
}

TBasePlayer* TFollowNpc::Owner() const {
  if (OwnerSlot == 0) return LocalActor();
  // The cast gives nullptr for an empty slot as well as for an actor that is not a TBasePlayer, so
  // callers have to check the result.
  if (OwnerSlot >= 1 && OwnerSlot <= kMaxPlayerSlot)
    return dynamic_cast<TBasePlayer*>(OtherPlayerInSlot(OwnerSlot));
  // Figures made outside a player's pet slots know their owner by id only.
  return dynamic_cast<TBasePlayer*>(PlayerById(OwnerId));
}

bool TFollowNpc::IsLocalWorkingPet() const {
  const TBasePlayer* local = LocalActor();
  return local && OwnerId == local->CharId && LocalRecord().WorkingPetId == CharId;
}

void TFollowNpc::Step() {
  const TBasePlayer* local = LocalActor();
  const TLocalRecord record = LocalRecord();
  const bool atDest = PosX == DestX && PosY == DestY;
  // IsLocalWorkingPet is true only with a local player, so local may be used without a check in
  // this branch, but not in the other one.
  if (IsLocalWorkingPet() && record.HouseOwnerId == local->CharId) {
    // Worked out anew each step, so the pet appears or vanishes as the player changes floor or
    // map.
    Visible = record.WorkingPetFloor == local->FloorKind && IsHouseMap(record.MapNo) &&
                      IsKind0156(local->FloorKind)
                  ? 1
                  : 0;
    if (atDest) {
      Idle = 0;
      // Once per arrival: the action keeps playing while the pet stays.
      if (!AtWorkSpot) PlayEmote(46, 255);
      AtWorkSpot = 1;
      FrameSet = DirectionBetween(PosX, PosY, record.WorkingPetSpotX, record.WorkingPetSpotY);
    } else {
      // Cleared while walking, so that the next arrival plays the action again.
      AtWorkSpot = 0;
      FrameSet = DirectionBetween(PosX, PosY, DestX, DestY);
    }
  } else {
    AtWorkSpot = 0;
    // An index equal to the count means the walk has no more points to load. A new walk jumps from
    // 0 straight to point 2: with PathCount 2 that is the whole walk, with PathCount 3 point 3 is
    // loaded on reaching point 2.
    if (PathIndex != PathCount) {
      bool moved = false;
      if (PathIndex == 0) {
        PathIndex = 2;
        moved = true;
      } else if (atDest) {
        ++PathIndex;
        moved = true;
      }
      if (moved) {
        // Checked before the access; the error leaves Step before the actor step runs.
        if (PathIndex < 0 || size_t(PathIndex) >= PathPoints.size()) throw ERangeError();
        DestX = PathPoints[size_t(PathIndex)].X;
        DestY = PathPoints[size_t(PathIndex)].Y;
      }
      Idle = 0;
      FrameSet = DirectionBetween(PosX, PosY, DestX, DestY);
    }
    // The position is compared again because atDest was taken before a new destination may have
    // been loaded. Using it here would hide a returning pet one point too early.
    if (PosX == DestX && PosY == DestY && Returning) {
      Returning = 0;
      Visible = 0;
    }
  }
  // Comes last so that the actor step works with the destination and facing chosen above.
  THuman::Step();
}

void TFollowNpc::PlaceAtOwnerTrail() {
  if (ListOrder > 10) throw ERangeError();
  const TBasePlayer* owner = Owner();
  if (!owner) return;
  const int32_t x = owner->TrailX[ListOrder];
  const int32_t y = owner->TrailY[ListOrder];
  PosX = DestX = x;
  PosY = DestY = y;
  // Step loads point 2 first when a walk begins, so it must hold the new place too, or the pet
  // would head for an old point.
  PathPoints[2] = {x, y};
  Speed = owner->Speed;
  LastStepTick = GetTickCount();
  FrameSet = DirectionBetween(x, y, owner->PosX, owner->PosY);
  if (owner->TeamRole != 0) Visible = 0;
}

uint8_t TFollowNpc::InnateSkillIndex(uint16_t skillId) const {
  if (!NpcTable) return 0;
  const tables::RecordView r = NpcTable->RecordOf(CharId);
  if (!r.Data) return 0;
  // The skills are 16-bit words in a row. A match in the third word, at offset Skills + 4, returns
  // 3, which leaves 0 free for "none".
  for (uint8_t slot = 0; slot < 6; ++slot)
    if (r.U16(uint32_t(tables::npc_field::Skills + 2 * slot)) == skillId) return uint8_t(slot + 1);
  return 0;
}

void TFollowNpc::Draw() {
  // An error of one pet's drawing ends that pet's drawing only.
  try {
    DrawUnguarded();
  } catch (...) {
  }
}

void TFollowNpc::DrawUnguarded() {
  ShadowOn = 1;
  TBasePlayer* local = LocalActor();
  TBasePlayer* owner = Owner();
  const bool working = IsLocalWorkingPet();
  if (!working && owner) {
    if (OwnerSlot == 0) {
      // The owner's ground 8 hides the pets of other players only; the local player's pet stays
      // drawn there, though DrawHeadTexts drops its name.
      if (owner->Bathing || UsesPetHidingFurniture(*owner)) return;
    } else if ((owner->GroundAttr == 8 && owner->VehicleState == 0 && !owner->IsRobotStyle()) ||
               owner->Bathing || UsesPetHidingFurniture(*owner)) {
      return;
    }
  }
  if (owner && OwnerInBattle(*owner)) return;
  // Drawn before the stall, map and option rules, so the rising text still shows when one of those
  // hides the pet.
  DrawRisingText();

  const uint16_t map = LocalMapNumber();
  if (OwnerSlot == 0) {
    if (local) {
      if (OwnerInBattle(*local) && !PreviewFlag) return;
      if (AnyStallOpen(*local)) return;
      if (map == kPoseMap && local->PoseFlag8 && IsRideFigureOf(*local, *this)) return;
      if (CastleScene() && local->CastleFigureFlag) return;
    }
  } else {
    // A figure without an owner in view (a display copy) has no owner rules.
    if (owner) {
      const bool rideFigure = IsRideFigureOf(*owner, *this);
      // The ridden pet stays visible with the option off, since it is part of how its rider looks.
      if (!links::Ask(FollowerLinks().OtherPetsShown, true) && !rideFigure) return;
      if (AnyStallOpen(*owner)) return;
      if (map == kPoseMap && !(rideFigure && !owner->PoseFlag8)) return;
      if (CastleScene() && owner->CastleFigureFlag) return;
    }
    if (MemoryMode == ShortMemory) return;
  }

  // Found by OwnerId, not by slot as above, and may be null; both passes allow for that.
  TBasePlayer* robotOwner =
      local && OwnerId == local->CharId ? local : dynamic_cast<TBasePlayer*>(PlayerById(OwnerId));
  DrawMountedPass(robotOwner);
  DrawBodyPass(robotOwner, working);

  if (working && local && LocalRecord().HouseOwnerId == local->CharId &&
      LocalRecord().WorkingPetFloor == local->FloorKind) {
    const TLocalRecord record = LocalRecord();
    const TCraftJobInputs job{record.CraftJob, record.CraftStart, LocalSkills()};
    DrawCraftPanel(job, ScreenX, ScreenY, false);
  }
}

void TFollowNpc::DrawMountedPass(TBasePlayer* owner) {
  const uint16_t map = LocalMapNumber();
  const bool flightMap = IsInTwoEntryTable(map, false, false);
  const bool ownerMounted = owner && owner->MountedLook;
  if (!flightMap && map != kGroundOnlyPetMap &&
      !(IsInTwoEntryTable(map, false, true) && ownerMounted))
    return;
  const TBasePlayer* local = LocalActor();
  const bool localRobot = local && local->IsRobotStyle();
  const bool ownerRobot = owner && owner->IsRobotStyle();
  // With only one side in robot style the pet is left out, except when the owner counts as a robot
  // while its RobotStyle is 0 and it is mounted. The scale goes back to 100 so that none from an
  // earlier frame remains.
  if (localRobot != ownerRobot) {
    if (owner && owner->RobotStyle == 0 && !localRobot && ownerMounted) DrawPetOnHoverMount(*this);
    FigureScaleX = 100;
    return;
  }
  if (DispatchPaused()) {
    FigureScaleX = 100;
    return;
  }
  const uint32_t now = GetTickCount();
  // Moves 3 pixels at most once per 50 ms. Starting from 0 the offset climbs to 18, turns, falls
  // to -18 and turns again.
  if (double(now) - BobTime > 50) {
    BobTime = now;
    BobOffset += BobDown ? -3 : 3;
  }
  if (BobOffset >= 16) BobDown = 1;
  if (BobOffset < -15) BobDown = 0;
  if (OwnerSlot != 0 && MapNpcLinks().SlantedViewPoint) {
    ScreenX = MapNpcLinks().SlantedViewPoint(TPoint{ScreenX, ScreenY}).X;
    ScreenY = MapNpcLinks().SlantedViewPoint(TPoint{ScreenX, ScreenY}).Y;
  }
  const int32_t y = ScreenY;
  if (!flightMap) {
    ScreenY -= BobOffset;
    if (Visible) DrawPetOnHoverMount(*this);
    ScreenY = y;
    return;
  }
  const int32_t half = int32_t(ScreenHeight) / 2;
  if (ScreenY >= 0 && ScreenY <= 1000 && half > 0) {
    // Pets lower on the screen are drawn larger. With a screen height of 600, ScreenY 300 gives 35
    // + 300 / 5 = 95. A value above 255 does not fit the byte and ends this pet's drawing for the
    // frame.
    const int64_t scale = 35 + int64_t(std::nearbyint(double(ScreenY) / half * 300)) / 5;
    if (scale > 255) throw ERangeError();
    FigureScaleX = uint8_t(scale);
  }
  ScreenY -= BobOffset;
  if (ScreenY > 100 && (Visible || IsRobotStyle())) DrawPetOnHoverMount(*this);
  // The bob is taken back, so it does not add up and the body pass and the panel use the steady
  // position.
  ScreenY = y;
}

void TFollowNpc::DrawBodyPass(TBasePlayer* owner, bool working) {
  const uint16_t map = LocalMapNumber();
  if (GroundAttr == 2 || !Visible || map == kGroundOnlyPetMap) return;
  if (IsInTwoEntryTable(map, true, true)) {
    const TBasePlayer* local = LocalActor();
    const bool localRobot = local && local->IsRobotStyle();
    const bool ownerRobot = owner && owner->IsRobotStyle();
    // On these maps robots and mounted owners are left to the mounted pass; drawing here as well
    // would show the pet twice.
    if (!ownerRobot && !localRobot && !(owner && owner->MountedLook))
      figure::Draw(*this, 1, 1, 255, 0);
    return;
  }
  if (owner && owner->RobotStyle != 0 && CostumeLooks[12].ItemId != 0 && !working &&
      NpcType != 11 && NpcType != 12 && !owner->HasRobotCostume()) {
    figure::DrawRemappedBody(*this);
    return;
  }
  figure::Draw(*this, 1, 1, 255, 0);
}

void TFollowNpc::DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) {
  const TBasePlayer* owner = Owner();
  // Unlike the drawing, which accepts a figure without an owner, the name needs one.
  if (!owner) return;
  if (owner->GroundAttr == 8 && owner->VehicleState == 0 && !owner->IsRobotStyle()) return;
  if (owner->Bathing || UsesPetHidingFurniture(*owner) || OwnerInBattle(*owner)) return;
  const uint16_t map = LocalMapNumber();
  const bool onGround28 = GroundAttr == 2 || GroundAttr == 8;
  if (OwnerSlot == 0) {
    if (!PetsOption(1) || AnyStallOpen(*owner)) return;
    if (map == kPoseMap && owner->PoseFlag8 && IsRideFigureOf(*owner, *this)) return;
    if (CastleScene() && owner->CastleFigureFlag) return;
    const TBasePlayer* local = LocalActor();
    if (onGround28 && !(local && local->IsRobotStyle())) return;
  } else {
    // Names of other players' pets need options 2 and 3 both on; the local player's pets need only
    // option 1.
    if (!PetsOption(2) || !PetsOption(3) || AnyStallOpen(*owner)) return;
    if (map == kPoseMap) return;
    if (CastleScene() && owner->CastleFigureFlag) return;
    if (MemoryMode == ShortMemory) return;
    if (onGround28 && !owner->IsRobotStyle()) return;
  }
  if (Carried) return;
  THuman::DrawHeadTexts(dx, dy, side);
}

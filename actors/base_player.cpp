/*
 * Moves player-type actors and decides which cells they may walk on. Each Step takes the next path
 * point once the last is reached, records the position in a trail, then sends the current pet or
 * the team members to trail points as one-hop paths. The trail has to be updated before the
 * followers are aimed, since they read it. The walk tests turn the actor's vehicle, style and map
 * into a small rule, so one rule can serve many cells.
 */
#include "actors/base_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "actors/stall_sign.h"
#include "actors/traffic_tool.h"
#include "actors/two_entry_table.h"
#include "graphics/mouse_info.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"

TPlayerTypeLinks& PlayerTypeLinks() {
  static TPlayerTypeLinks links;
  return links;
}

namespace {

constexpr int32_t kTrailSpacing = 20;
constexpr int32_t kLastPathPoint = 70;

}  // namespace

// AdvancePath turns index 0 into 2, so the single target sits in point 2 and a count of 2 ends the
// path there. Resetting the index makes the next step take the new target even in mid-walk, which
// lets followers be re-aimed every frame.
void OneHopWalk(THuman& actor, int32_t x, int32_t y) {
  actor.PathPoints[2] = {x, y};
  actor.PathCount = 2;
  actor.PathIndex = 0;
}

TBasePlayer::TBasePlayer(int32_t targetId) : THuman(targetId) {
  StartAppearLight();
  TrainingFigure = std::make_unique<THuman>(-2);
  ResetBubble();
  GodFeather = std::make_unique<TGodFeather>();
  ExtraLight = std::make_unique<TMLight>();
  LeaderMarkTick = GetTickCount();
  HeadOffset = 90;
  PattDigits.fill(4);
  Fishing = 0;
  ToolAction = 0;
  Gathering = 0;
}

TBasePlayer::~TBasePlayer() = default;

void TBasePlayer::StartAppearLight() {
  if (!AppearLight) AppearLight = std::make_unique<TLight>();
  AppearLight->Start("S10882", 200, 1, 15, 15, 2, ScreenX, ScreenY, 8, true, 30, 0, 0, 0.36);
}

void TBasePlayer::ResetBubble() {
  BubbleText.clear();
  BubbleExtraWidth = 0;
  BubbleExtraHeight = 0;
  BubbleTime = 0;
  BubbleColour = 0;
  BubbleBlinkCount = 0;
  BubbleBlinkFrame = 0;
  BubbleLeft = 0;
  HeadTop = 0;
}

void TBasePlayer::ClearSparks() {
  SparkStage.fill(0);
  SparkValue.fill(0);
  for (auto& light : SparkLights)
    light.reset();
}

std::array<uint8_t, TBasePlayer::kSearchGridSize * TBasePlayer::kSearchGridSize>&
TBasePlayer::SearchGrid() {
  // Filled with 99 only when made: later calls return the grid as the last search left it.
  if (!searchGrid_) {
    searchGrid_ = std::make_unique<std::array<uint8_t, kSearchGridSize * kSearchGridSize>>();
    searchGrid_->fill(99);
  }
  return *searchGrid_;
}

// --- Pets ---------------------------------------------------------------------

uint8_t TBasePlayer::PetSlotById(uint32_t id) const {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = Pets[size_t(slot)].get();
    if (pet && pet->LookReady == 1 && pet->CharId == id) return uint8_t(slot);
  }
  return 0;
}

uint8_t TBasePlayer::PetSlotByOrder(uint8_t n) const {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = Pets[size_t(slot)].get();
    if (pet && pet->LookReady != 0 && pet->ListOrder == n) return uint8_t(slot);
  }
  return 0;
}

uint8_t TBasePlayer::FreePetSlot() const {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = Pets[size_t(slot)].get();
    // A free slot is an existing object with LookReady 0; a null entry doesn't count, so an actor
    // without pet objects gets 0.
    if (pet && pet->LookReady == 0) return uint8_t(slot);
  }
  return 0;
}

uint8_t TBasePlayer::MountedPetSlot() const {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = Pets[size_t(slot)].get();
    if (pet && pet->LookReady != 0 && pet->Carried != 0) return uint8_t(slot);
  }
  return 0;
}

TFollowNpc* TBasePlayer::CurrentPet() const {
  // The slot comes from messages: anything above 10 is no pet.
  if (CurrentPetSlot == 0 || CurrentPetSlot > kMaxPetSlot) return nullptr;
  return Pets[CurrentPetSlot].get();
}

// --- Step -----------------------------------------------------------------------

bool TBasePlayer::AdvancePath() {
  // Paths of NPCs and events may claim more points than the table holds: the
  // walk stops at the last one.
  const int32_t last = PathCount < kLastPathPoint ? PathCount : kLastPathPoint;
  // With a PathCount of 4 the index runs 0, 2, 3, 4 and then stops here; point 1 is never a
  // destination. The first target is taken at once, later ones only when the position equals the
  // destination exactly.
  if (PathIndex >= last) return false;
  if (PathIndex == 0) {
    PathIndex = 2;
  } else if (PosX == DestX && PosY == DestY) {
    ++PathIndex;
  } else {
    return false;
  }
  if (PathIndex < 0 || PathIndex > kLastPathPoint) return false;
  DestX = PathPoints[size_t(PathIndex)].X;
  DestY = PathPoints[size_t(PathIndex)].Y;
  Idle = 0;
  FrameSet = DirectionBetween(PosX, PosY, DestX, DestY);
  return true;
}

// A point is added once either axis has moved 20 pixels: from (100, 100), (119, 119) adds nothing
// and (120, 100) does. The 64-bit differences can't overflow for distant coordinates.
void TBasePlayer::PushTrail() {
  const int64_t dx = std::llabs(int64_t(PosX) - TrailX[0]);
  const int64_t dy = std::llabs(int64_t(PosY) - TrailY[0]);
  if (dx < kTrailSpacing && dy < kTrailSpacing) return;
  for (int32_t i = kTrailPoints - 1; i > 0; --i) {
    TrailX[size_t(i)] = TrailX[size_t(i - 1)];
    TrailY[size_t(i)] = TrailY[size_t(i - 1)];
  }
  TrailX[0] = PosX;
  TrailY[0] = PosY;
}

void TBasePlayer::MoveTeamMembers() {
  // TeamSize is a byte from messages; the table has members 1..3.
  const int32_t members = TeamSize < 3 ? TeamSize : 3;
  for (int32_t k = 1; k <= members; ++k) {
    const TTeamMember& member = TeamMembers[size_t(k)];
    // Member k heads for trail point k, which strings the team out behind the leader; with a
    // vehicle they all share the leader's position.
    const int32_t x = VehicleState == 2 ? PosX : TrailX[size_t(k)];
    const int32_t y = VehicleState == 2 ? PosY : TrailY[size_t(k)];
    TBasePlayer* local = LocalActor();
    if (local && member.CharId == local->CharId) {
      OneHopWalk(*local, x, y);
    } else if (TPlayers* player = PlayerInSlot(member.TargetId)) {
      OneHopWalk(*player, x, y);
    }
  }
}

void TBasePlayer::Step() {
  // This has to come first: a new destination clears Idle, which the team branch below tests, so
  // members get their targets in the same frame. An actor whose TeamRole is neither 0 nor 1 moves
  // no pet and no team.
  if (AdvancePath()) PathAdvanced();

  PushTrail();

  if (TeamRole == 0) {
    UpdateFollower();
  } else if (TeamRole == 1 && Idle == 0) {
    MoveTeamMembers();
  }

  THuman::Step();
}

void TBasePlayer::UpdateFollower() {
  TFollowNpc* pet = CurrentPet();
  if (!pet || pet->CharId == 0) return;
  // Here the pet is put straight on the owner's position without a path; with a robot-style owner
  // it still walks to trail point 2.
  if ((GroundAttr == 2 || pet->Carried != 0) && !IsRobotStyle()) {
    pet->PosX = PosX;
    pet->PosY = PosY;
    return;
  }
  OneHopWalk(*pet, TrailX[2], TrailY[2]);
}

// --- Walking over cells ---------------------------------------------------------

TBasePlayer::TCellRule TBasePlayer::CellRule() const {
  return CellRuleOn(LocalMapNumber());
}

TBasePlayer::TCellRule TBasePlayer::CellRuleOn(uint16_t map) const {
  TCellRule rule;
  rule.InVehicle = VehicleState == 2;
  rule.MoveClass = rule.InVehicle ? RiddenMoveClass(*this) : 0;
  rule.Robot = IsInTwoEntryTable(map, false, true) && IsRobotStyle();
  return rule;
}

// Adding 4 acts as a bitwise or, since no mask holds that bit. A walker tests 0x17, so a cell of
// 0x02 stops it, while the robot style tests 0x14 and passes. In a vehicle with the robot style
// either rule can block; the walker mask counts only when neither applies.
bool TBasePlayer::TCellRule::Blocks(uint8_t cell) const {
  if (InVehicle && MoveClass == 2 && cell == 0) return true;
  // Each mask also takes the NPC bit (4): nobody walks through an NPC.
  if (InVehicle && (cell & (CellMasks[std::min<uint8_t>(MoveClass, 3)] + 4)) != 0) return true;
  if (Robot && (cell & (CellMasks[3] + 4)) != 0) return true;
  return !InVehicle && !Robot && (cell & (CellMasks[0] + 4)) != 0;
}

bool TBasePlayer::CellBlocked(uint8_t cell) const {
  return CellRule().Blocks(cell);
}

bool TBasePlayer::LineWalkable(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
  return LineWalkableFor(CellRule(), x0, y0, x1, y1);
}

bool TBasePlayer::LineWalkableFor(const TCellRule& rule, int32_t x0, int32_t y0, int32_t x1,
                                  int32_t y1) const {
  return LineWalkableOn(SceneCells(), rule, x0, y0, x1, y1);
}

bool TBasePlayer::LineWalkableOn(const TSceneCells& cells, const TCellRule& rule, int32_t x0,
                                 int32_t y0, int32_t x1, int32_t y1) {
  if (!cells) return false;
  // Cells off the grid are never walkable; this also bounds the loops.
  const auto onGrid = [](int64_t v) { return v >= 1 && v <= MaxCells; };
  if (!onGrid(x0) || !onGrid(y0) || !onGrid(x1) || !onGrid(y1)) return false;
  const int32_t dx = std::abs(x0 - x1);
  const int32_t dy = std::abs(y0 - y1);
  // The walk starts at the end with the smaller x (on a tie at (x0, y0)).
  const bool swap = x1 < x0;
  const int32_t sx = swap ? x1 : x0;
  const int32_t sy = swap ? y1 : y0;
  const int32_t ey = swap ? y0 : y1;
  const int32_t dir = ey >= sy ? 1 : -1;
  const auto free = [&](int32_t column, int32_t row) {
    return onGrid(column) && onGrid(row) && !rule.Blocks(cells.Cell(column, row));
  };
  // Steps along the longer axis and tests the cells on both sides of the exact line. From (1, 1)
  // to (5, 3) the slope is 2 / 4.01, about 0.499, so column 3 has offset 0.998 and rows 1 and 2
  // are both tested.
  if (dx < dy) {
    const double s = dx / (dy + 0.01);
    for (int32_t i = 0; i <= dy; ++i) {
      const int32_t row = sy + dir * i;
      if (!free(sx + int32_t(std::ceil(i * s)), row) || !free(sx + int32_t(std::floor(i * s)), row))
        return false;
    }
  } else {
    // The 0.01 avoids 0 / 0 when both ends are one cell. It also keeps a diagonal's slope just
    // below 1, so ceil and floor differ and a neighbouring cell is tested along with the diagonal
    // one.
    const double s = dy / (dx + 0.01);
    for (int32_t i = 0; i <= dx; ++i) {
      const int32_t column = sx + i;
      if (!free(column, sy + dir * int32_t(std::ceil(i * s))) ||
          !free(column, sy + dir * int32_t(std::floor(i * s))))
        return false;
    }
  }
  return true;
}

// --- Other players ------------------------------------------------------------------

TPlayers::TPlayers(int32_t targetId) : TBasePlayer(targetId) {
  Kind = 2;
  WalkFacing = 12;  // standing, facing down
  // The pet objects are made up front and marked free, because FreePetSlot passes over null
  // entries.
  for (auto& pet : Pets) {
    pet = std::make_unique<TFollowNpc>(-1, targetId);
    pet->LookReady = 0;
  }
}

void TPlayers::DblClick() {
  const TPlayerTypeLinks& links = PlayerTypeLinks();
  // In battle royale a double click does nothing but call RequestPK, and that only in mouse mode
  // 0; the return leaves the whisper and blacklist targets alone.
  if (links::Ask(links.InBattleRoyale, false)) {
    if (MouseMode == 0) links::Call(links.RequestPK, *this);
    return;
  }
  if (links::Ask(links.DetachedChatShown, false))
    links::Call(links.SetDetachedWhisperTarget, CharId);
  else
    links::Call(links.SetWhisperTarget, CharId);
  if (links::Ask(links.BlacklistShown, false)) links::Call(links.SetBlacklistName, Name);
}

// The condition is read once, here: player_ records that a swap was made, so the destructor undoes
// it even if FurnitureInUse changes meanwhile. The player must outlive the scope.
TFurnitureLookScope::TFurnitureLookScope(TBasePlayer& player) {
  if (player.FurnitureInUse == 0 || player.AltBodyPicture == 0) return;
  player_ = &player;
  Swap();
}

TFurnitureLookScope::~TFurnitureLookScope() {
  if (player_) Swap();
}

// Swapping is its own inverse, so one body serves both ends. In between, the Alt fields hold the
// player's own look, and a second scope on the same player could bring it back too early.
void TFurnitureLookScope::Swap() {
  std::swap(player_->BodyType, player_->AltBodyType);
  std::swap(player_->BodyPicture, player_->AltBodyPicture);
  std::swap(player_->PattDigits, player_->AltPattDigits);
}

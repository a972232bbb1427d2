/*
 * Builds, moves and removes a combatant, and keeps its queue of item tosses. Step advances the
 * figure along its path by elapsed time, while LeaveBattle either winds up the battle for the
 * local player or has the field free the fighter. Other parts of the game are reached through the
 * FightHumLinks slots and the FighterField pointer, both of which may be unset and are tested
 * before use.
 */
#include "battle/fighters/fight_hum.h"

#include <algorithm>
#include <cmath>

#include "actors/light.h"
#include "actors/players_array.h"
#include "actors/two_entry_table.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "graphics/pic_db.h"
#include "items/equip_form.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/recycled_blocks.h"
#include "player/player.h"

namespace {
TFighterField* gFighterField = nullptr;

// The constructor checks the slot before the figure is made.
int32_t CheckedSlot(int32_t slot) {
  // The slot is kept in uint8_t fields, where 256 would turn into 0.
  if (slot < 0 || slot > 255) throw ERangeError();
  return slot;
}
}  // namespace

TFighterField* FighterField() {
  return gFighterField;
}
void SetFighterField(TFighterField* field) {
  gFighterField = field;
}

// A battle makes a whole field of fighters (slots 0..100); their blocks wait
// for the next.
CLIENT_RECYCLED_BLOCKS_DEFINE(TFightHum, 101)

TFightHumLinks& FightHumLinks() {
  static TFightHumLinks links;
  return links;
}

TFightHumDraws DrawFightHum(int32_t slot) {
  // Checked here as well because the draws are made before the delegated constructor runs; a bad
  // slot throws before any random number is used.
  CheckedSlot(slot);
  TFightHumDraws draws;
  draws.FrameIndex = uint8_t(Random(3));
  draws.BlinkInterval = 6000 + Random(2000);
  return draws;
}

TFightHum::TFightHum(int32_t slot) : TFightHum(slot, DrawFightHum(slot)) {}

TFightHum::TFightHum(int32_t slot, const TFightHumDraws& draws) : THuman(CheckedSlot(slot)) {
  FrameIndex = draws.FrameIndex;
  FActionBase = 8;
  Speed = 0.36;
  FSkillId = 10001;
  FSlot = uint8_t(slot);
  FighterIndex = uint8_t(slot);

  FChannelSlot = uint8_t(slot);

  FBattleLook.Digits.fill(4);
  FSpecEffectBg = PicDB ? PicDB->IndexOfName("SpecEffectBg") : -1;

  std::array<TMLight, 6>& lights = FOwnLights;
  FActionLight = &lights[0];
  FDeathLight = &lights[1];
  FDeathLight2 = &lights[2];
  FRaisedLight = &lights[3];
  FLeaveLight = &lights[4];
  FExtraLight = &lights[5];

  FBlinkInterval = draws.BlinkInterval;
  FBlinkTime = Now();
  FBlinking = 0;
}

TFightHum::~TFightHum() {
  ClearResults();
  FNumbers.clear();
  // An exception leaving a destructor would end the program, so a failing toss is swallowed and
  // the rest of the queue is dropped below.
  try {
    FlushItemTosses();
  } catch (...) {
  }
  FTossQueue.clear();
  if (FightHumLinks().SetCommandButtonsEnabled) FightHumLinks().SetCommandButtonsEnabled(false);
  FShownEffects = {};
}

void TFightHum::Assign(const THuman& source) {
  // Cleared first, so a source without a transformation, or whose player is not found, does not
  // keep the look of an earlier one.
  FLookId = 0;
  if (source.Kind == 1 || source.Kind == 2) {
    // The local player when the ids match, else the world player with it.
    const THuman* player = nullptr;
    if (LocalPlayer && source.CharId == LocalPlayer->Id)
      player = LocalPlayer;
    else
      player = PlayerInSlot(PlayerSlotById(source.CharId));
    if (player && player->TransformNpcId) {
      FLookId = player->TransformNpcId;
      FBattleLook.LookByte = player->LookVariant;
      FBattleLook.Digits = player->PattDigits2;
    }
  }
  THuman::Assign(source);
  Kind = source.Kind;
}

void TFightHum::Step() {
  if (PathIndex != PathCount) {
    // A path begins at point 2 and moves on at each point reached. With PathCount 4 the index goes
    // 2, 3, 4; at 4 this block is skipped and the figure finishes its way to PathPoints[4].
    if (PathIndex == 0)
      PathIndex = 2;
    else if (ScreenX == DestX && ScreenY == DestY)
      ++PathIndex;
    if (PathIndex < 0 || PathIndex >= int32_t(PathPoints.size())) throw ERangeError();
    DestX = PathPoints[size_t(PathIndex)].X;
    DestY = PathPoints[size_t(PathIndex)].Y;
    FArrived = 0;
    FrameSet = DirectionBetween(ScreenX, ScreenY, DestX, DestY);
  }
  FArrived = ScreenX == DestX && ScreenY == DestY;
  StepX = 0;
  StepY = 0;

  // The unsigned difference keeps figures moving across the tick count's
  // wrap after 49.7 days.
  const uint32_t now = GetTickCount();
  const uint32_t elapsed = now - LastStepTick;
  LastStepTick = now;
  // Whole pixels for this frame: 16 ms at speed 0.36 is 5.76, rounded to 6.
  const double d = std::nearbyint(double(elapsed) * Speed);

  const double dx = std::fabs(double(DestX) - ScreenX);
  const double dy = std::fabs(double(DestY) - ScreenY);
  // A step longer than both remaining distances would overshoot, so the figure is put on the
  // target. PosX and PosY move by the same difference, which keeps their offset from the screen
  // position.
  if (d > dx && d > dy) {
    PosX += DestX - ScreenX;
    PosY += DestY - ScreenY;
    ScreenX = DestX;
    ScreenY = DestY;
    FArrived = 1;
    Jumping = 0;
    LiftBy(0);
    return;
  }
  // The longer axis gets the full step and the shorter one its share, so the figure walks a
  // straight line. With 30 and 10 pixels left and d = 6, rx is about 3, giving steps of 6 and 2.
  // The 0.001 avoids a division by zero.
  const double rx = dx >= dy ? dx / (dy + 0.001) : 0;
  const double ry = dy > dx ? dy / (dx + 0.001) : 0;
  const auto sign = [](int32_t remaining) { return remaining > 0 ? 1 : remaining < 0 ? -1 : 0; };
  StepX = int32_t(std::nearbyint(std::min(d / (ry + 0.001), d))) * sign(DestX - ScreenX);
  StepY = int32_t(std::nearbyint(std::min(d / (rx + 0.001), d))) * sign(DestY - ScreenY);
  ScreenX += StepX;
  ScreenY += StepY;
  PosX += StepX;
  PosY += StepY;
}

void TFightHum::LeaveBattle() {
  const TFightHumLinks& links = FightHumLinks();
  if (TargetId <= 0) return;
  if (Kind == 2 && links.RemoveTeamRow) links.RemoveTeamRow(CharId);
  if (TargetId == 1 && LocalPlayer && CharId == LocalPlayer->Id) {
    TPlayer& local = *LocalPlayer;
    if (links.SetShellState) links.SetShellState(3);
    // The role must be read before it is set to 0 below.
    if (local.BattleRole == 1 && links.ReleaseEventBattleWait) links.ReleaseEventBattleWait();
    // A failure to hide the map frames must not stop the rest of the leaving.
    try {
      if (links.HideBattleMapFrames) links.HideBattleMapFrames();
    } catch (...) {
    }
    local.BattleRole = 0;
    // The window shows again the member chosen during the battle and forgets
    // it (the role is already 0, so the choice is not taken up again).
    if (EquipForm && EquipForm->Figure) {
      EquipForm->ShowMember(EquipForm->BattleMemberIndex);
      EquipForm->BattleMemberIndex = 0;
    }
    local.RoundMarkers = {};
    const uint8_t kind = links.LeaveTransitionKind ? links.LeaveTransitionKind() : 2;
    if (kind == 2 && links.SetTransitionFlag) links.SetTransitionFlag();
    // A watcher's role, window and markers are reset like a fighter's, but no transition or
    // deferred scene change follows.
    if (local.Watching) return;
    // The table lookup decides about the transition alone; the scene change is deferred either
    // way.
    if (!IsInTwoEntryTable(local.MapNo, true, false) && links.StartTransition)
      links.StartTransition(kind);
    if (links.DeferLeaveBattleScene) links.DeferLeaveBattleScene();
    return;
  }
  // The field frees this fighter: nothing may touch it afterwards.
  if (TFighterField* field = FighterField()) field->RemoveFighter(TargetId);
}

void TFightHum::QueueItemToss(uint8_t targetX, uint8_t targetY, uint16_t itemId) {
  FTossQueue.push_back({targetX, targetY, itemId});
}

// Hands the tosses to the field from the newest to the oldest, starting at this fighter's cell.
// Each is taken off the queue before the call, so one that throws is not tossed again; without a
// field they are simply dropped.
void TFightHum::FlushItemTosses() {
  while (!FTossQueue.empty()) {
    const TItemToss toss = FTossQueue.back();
    FTossQueue.pop_back();
    if (TFighterField* field = FighterField())
      field->TossItem(FCellX, FCellY, toss.ItemId, toss.TargetY, toss.TargetX);
  }
}

// Forgets the waiting tosses without passing them to the field.
void TFightHum::ClearItemTosses() {
  while (!FTossQueue.empty())
    FTossQueue.pop_back();
}

void TFightHum::ClearResults() {
  while (!FResults.empty())
    FResults.pop_back();
}

/*
 * Starts the smoke, result, walker and visitor effects from server messages, and sets up the
 * recruit figures. The handlers prepare lights, figures, modes and start ticks; the smoke, walker
 * and visitor are then advanced and released by the ticks that TPlayer::UpdateAndDraw runs. A
 * result effect can land on another player, while the other messages concern the local player and
 * do nothing without one. RecruitFigures is global: ShowRecruits remakes all its figures and
 * ClearRecruits frees them.
 */
#include "player/player_effect_messages.h"

#include <algorithm>
#include <string>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"

std::array<std::unique_ptr<THuman>, kRecruitFigureCount> RecruitFigures;

namespace {

constexpr const char* kEffectOwner = "player effects";
constexpr uint32_t kSmokeMs = 60'000;
constexpr double kFigureSpeed = 0.36;  // px/ms
constexpr int32_t kFigureLead = 400;   // px to the right of the player
constexpr uint8_t kRecruitFrameSet = 9;

bool EffectMiniGameRunning() {
  return links::Ask(PlayerFrameLinks().MiniGameRunning, false);
}

void StartEffectLight(std::unique_ptr<TLight>& light, const std::string& name, int32_t frameMs,
                      int32_t x, int32_t y) {
  if (!light) light = std::make_unique<TLight>();
  light->Start(name, frameMs, 1, 15, 15, 0, x, y, 8, false, 30, 0, 0, kFigureSpeed);
}

// The figure of the walker or the visitor, set up anew from the NPC record.
THuman& DisplayFigure(std::unique_ptr<THuman>& figure, uint32_t npcId) {
  // A figure still on its way is reused, so a new message takes it over instead of adding a second
  // one.
  if (!figure) figure = std::make_unique<THuman>(-1);
  figure->SetupFromNpcRecord(npcId);
  figure->Speed = kFigureSpeed;
  return *figure;
}

// Mode 1 leaves the player for the map's right edge on its row; the
// others come from 400 px to its right.
void LeaveForTheEdge(TPlayer& p, THuman& figure) {
  WalkDisplayFigure(figure, p.PosX, p.PosY, CurrentMapWidth(), p.PosY);
}
void ComeToThePlayer(TPlayer& p, THuman& figure) {
  WalkDisplayFigure(figure, p.PosX + kFigureLead, p.PosY, p.PosX, p.PosY);
}

}  // namespace

TPlayerEffectLinks& PlayerEffectLinks() {
  // Built on the first call, so the hooks do not depend on the order in which globals are
  // initialised.
  static TPlayerEffectLinks links;
  return links;
}

void RecvSmoke(std::string_view) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  // A second smoke while one runs lasts a minute longer.
  if (!p.SmokeOn) {
    p.SmokeOn = 1;
    p.SmokeStart = GetTickCount();
    p.SmokeTime = kSmokeMs;
  } else {
    // SmokeStart stays as it was and the length grows: a second smoke 20 s into the first makes
    // SmokeTime 120,000 ms, which leaves 100 s to run.
    p.SmokeTime += kSmokeMs;
  }
  if (!p.DefendSmoke) p.DefendSmoke = std::make_unique<TDefendSmoke>();
  p.DefendSmoke->Play("S10703", 10, 1, 100);
}

// Shared by the local player and the others, so it touches nothing that belongs to the local
// player alone. Type 4 starts one rising light and leaves ResultRiseLight2 as it is; the other
// types start both.
void StartResultEffect(TBasePlayer& a, uint8_t type, uint8_t kind) {
  a.ResultEffectActive = 1;
  if (type == 4) {
    StartEffectLight(a.ResultRiseLight, "S40018", 300, a.ScreenX, a.ScreenY - 5);
    a.ResultEffectKind = 1;
  } else {
    StartEffectLight(a.ResultRiseLight, "s51016L", 280, a.ScreenX, a.ScreenY - 5);
    StartEffectLight(a.ResultRiseLight2, "S50616L", 280, a.ScreenX, a.ScreenY - 5);
    a.ResultEffectKind = 0;
  }
  if (!a.ResultBurstLight) a.ResultBurstLight = std::make_unique<TLight>();
  std::string burst;
  a.ResultBurstOffset = 0;
  switch (type) {
    case 1:
      // Kinds 1 and 4 share a burst. A kind outside 1..4 leaves the name empty, and then the burst
      // light exists but is not started here.
      burst = kind == 1 || kind == 4 ? "S40004" : kind == 2 ? "S40002" : kind == 3 ? "S40003" : "";
      break;
    case 3:
      burst = "S40010";
      a.ResultBurstOffset = 100;
      break;
    case 4:
      burst = "S40020";
      break;
    default:
      burst = "S40001";
      a.ResultBurstOffset = 100;
      break;
  }
  if (!burst.empty()) StartEffectLight(a.ResultBurstLight, burst, 100, a.ScreenX, a.ScreenY);
  // Kept in map coordinates, whereas the lights above start at screen coordinates.
  a.ResultEffectX = a.PosX;
  a.ResultEffectY = a.PosY - 50;
}

void RecvResultEffect(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t type = r.u8();
  const uint8_t kind = r.u8();
  // An effect that arrives during the mini-game is dropped, not kept for later.
  if (EffectMiniGameRunning()) return;
  if (LocalPlayer && id == LocalPlayer->CharId) {
    TPlayer& p = *LocalPlayer;
    StartResultEffect(p, type, kind);
    // The busy mark and the closing of the equipment window apply to the local player only;
    // another player gets just the effect and its start tick.
    p.ResultEffectBusy = 1;
    p.ResultEffectStart = GetTickCount();
    links::Call(PlayerEffectLinks().HideEquipForm);
    return;
  }
  TPlayers* other = ::PlayerInSlot(::PlayerSlotById(id));
  if (!other) return;
  StartResultEffect(*other, type, kind);
  other->ResultEffectStart = GetTickCount();
}

void RecvWalker(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t npcId = r.u32();
  const uint8_t mode = r.u8();
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  THuman& figure = DisplayFigure(p.WalkerFigure, npcId);
  // WalkerTick reads the mode when the figure arrives: 2 and 4 send it on to the right edge, any
  // other value frees it.
  p.WalkerMode = mode;
  if (mode == 1) {
    // The pet of that NPC goes with the walker.
    if (const uint8_t slot = p.PetSlotById(npcId)) p.Pets[slot]->Visible = 0;
    LeaveForTheEdge(p, figure);
  } else if (mode >= 2 && mode <= 4) {
    ComeToThePlayer(p, figure);
  }
}

void RecvVisitor(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t npcId = r.u32();
  const uint8_t mode = r.u8();
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  THuman& figure = DisplayFigure(p.VisitorFigure, npcId);
  // The figure drawing sizes only NPC 38021 carrying mark 172 by its scale.
  figure.FigureScaleX = 5;
  figure.ScaleMark = 172;
  // VisitorTick gives modes 1 and 2 a second leg in the opposite sense: after leaving, the figure
  // comes back from the right, and after coming, it leaves by the edge.
  p.VisitorMode = mode;
  if (mode == 1) LeaveForTheEdge(p, figure);
  if (mode == 2) ComeToThePlayer(p, figure);
}

void RecvMovie13034(std::string_view) {
  if (LocalPlayer) LocalPlayer->PlayStoryScene();
}

void TPlayer::PlayStoryScene() {
  if (InBattle() || EffectMiniGameRunning()) return;
  links::Call(PlayerEffectLinks().PlayCutScene, std::string("13034"));
}

uint8_t RecruitProgressOf(int32_t doneCount, uint32_t durationMs) {
  // A job without a duration has made no progress (no division by zero).
  if (durationMs == 0) return 0;
  // Computed in double, so a large count cannot overflow. Three jobs in 600,000 ms give 3 *
  // 1,200,000 / 600,000 = 6; six jobs give 12, which is clamped to 10.
  const double share = double(doneCount) * 1'200'000.0 / double(durationMs);
  return uint8_t(std::clamp(RoundEvenSaturated(share), 0, 10));
}

void TPlayer::ShowRecruits(uint32_t npcId) {
  const TViewFrame view = CurrentViewFrame();
  for (size_t i = 0; i < kRecruitFigureCount; ++i) {
    auto& figure = RecruitFigures[i];
    figure = std::make_unique<THuman>(0);
    figure->SetupFromNpcRecord(npcId);
    const int32_t n = int32_t(i);
    // Figures 0..4 run from (442, 1375) to (202, 1535), and figures 5..9 from (522, 1405) to (282,
    // 1565), each step 60 px left and 40 px down.
    const int32_t x = n <= 4 ? 442 - 60 * n : 822 - 60 * n;
    const int32_t y = n <= 4 ? 1375 + 40 * n : 1205 + 40 * n;
    // The destination equals the position, so the figure has nowhere to walk.
    figure->PosX = figure->DestX = x;
    figure->PosY = figure->DestY = y;
    figure->ScreenX = x - view.ViewX;
    figure->ScreenY = y - view.ViewY;
    figure->FrameSet = kRecruitFrameSet;
  }
  RecruitProgress = RecruitProgressOf(JobDoneCount, JobDuration);
  RecruitTick = GetTickCount();
}

void TPlayer::ClearRecruits() {
  for (auto& object : RecruitObjects)
    object.reset();
  for (auto& figure : RecruitFigures)
    figure.reset();
  RecruitProgress = 0;
}

void RegisterPlayerEffectMessages(net::Dispatcher& handlers) {
  handlers.on(23, 38, RecvSmoke, kEffectOwner);
  handlers.on(23, 148, RecvResultEffect, kEffectOwner);
  handlers.on(25, 21, RecvWalker, kEffectOwner);
  handlers.on(25, 33, RecvVisitor, kEffectOwner);
  handlers.on(23, 151, RecvMovie13034, kEffectOwner);
}

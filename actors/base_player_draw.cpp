/*
 * Draws one player actor for a frame. An outer call that swallows errors runs the steps in a fixed
 * order, from stall signs behind the figure, through the mounted figure and the body, to the
 * marks, sparks and lights on top. The steps share the actor's screen point, so a change the
 * mounted step makes to it moves what is drawn afterwards. The banner, the waiting mark, the
 * sparks and the result effect move on inside the draw calls themselves, by elapsed time or when a
 * light's Number is 0.
 */
#include <cmath>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/looks_effects.h"
#include "actors/map_npc.h"
#include "actors/role_show.h"
#include "actors/two_entry_table.h"
#include "data/map_rules.h"
#include "data/motion_codes.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

TPlayerDrawLinks& PlayerDrawLinks() {
  static TPlayerDrawLinks links;
  return links;
}

namespace {

constexpr uint16_t kGroundOnlyMap = 11099;

// States 0 and 4 both count as out of battle. DrawMounted and DrawBodyOrRemapped compare
// BattleState with 0 directly, so state 4 gives a different answer there.
bool InBattleState(const THuman& a) {
  return a.BattleState != 0 && a.BattleState != 4;
}

void DrawPlainFigure(THuman& a) {
  figure::Draw(a, 1, 1, 255, 0);
}

void DrawOnHoverMount(THuman& a) {
  a.DrawHoverMount();
}

bool VehicleIsFlying(const THuman& a) {
  return a.VehicleItemId != 0 && VehicleClass(VehicleKindOfItem(int32_t(a.VehicleItemId))) == 3;
}

// The hover bob: 3 pixels every 50 ms between -15 and 16.
void AdvanceBob(THuman& a) {
  const uint32_t now = GetTickCount();
  // One call moves the bob by one step at most, however much time has passed, so slow frames slow
  // the bob instead of making it jump.
  if (double(now) - a.BobTime > 50) {
    a.BobTime = now;
    a.BobOffset += a.BobDown ? -3 : 3;
  }
  // The limits turn the direction and do not clamp. From 0 the offset climbs through 15 to 18,
  // turns there, and turns again at -18.
  if (a.BobOffset >= 16) a.BobDown = 1;
  if (a.BobOffset < -15) a.BobDown = 0;
}

// The flight maps' depth scale: 35 at the top of the view, growing downwards.
void ScaleBySlantedDepth(THuman& a) {
  if (a.ScreenY < 0 || a.ScreenY > 1000) return;
  const int32_t half = int32_t(ScreenHeight) / 2;
  if (half <= 0) return;
  // With a view height of 600, half is 300, so a ScreenY of 300 gives 300 here and a scale of 35 +
  // 60 = 95.
  const double scaled = std::nearbyint(double(a.ScreenY) / half * 300);
  const int64_t scale = 35 + int64_t(scaled) / 5;
  // The scale must fit one byte. With a view height of 480 and a ScreenY of 1000 it would be 35 +
  // 250 = 285; the error then reaches Draw, which drops the rest of this actor's frame.
  if (scale > 255) throw ERangeError();
  a.FigureScaleX = uint8_t(scale);
}

void ToSlantedView(THuman& a) {
  const TMapNpcLinks& npcs = MapNpcLinks();
  if (!npcs.SlantedViewPoint) return;
  a.ScreenX = npcs.SlantedViewPoint(TPoint{a.ScreenX, a.ScreenY}).X;
  a.ScreenY = npcs.SlantedViewPoint(TPoint{a.ScreenX, a.ScreenY}).Y;
}

// The mount drawn with the screen point raised by the bob for the call.
void DrawHoverMountRaised(THuman& a) {
  // The marks drawn later are placed from ScreenY, so the raised point must not outlive the
  // mount's drawing or they would bob too.
  const int32_t y = a.ScreenY;
  a.ScreenY -= a.BobOffset;
  DrawOnHoverMount(a);
  a.ScreenY = y;
}

void PlayProgramSound(const char* name) {
  PlaySoundByName(ExeDir + name);
}

}  // namespace

void TBasePlayer::Draw() {
  // A range error of one actor's drawing ends that actor's drawing only.
  try {
    DrawUnguarded();
  } catch (...) {
  }
}

void TBasePlayer::DrawUnguarded() {
  if (!Visible) return;
  if (links::Ask(FigureLinks().ViewerShown, false)) return;
  if (TeamRole == 2 && InBattleState(*this)) return;
  if (Kind == 2) {
    const uint8_t account = AccountKind(int32_t(CharId));
    if (account == 105 || account == 106) return;
  }
  ShadowOn = 1;
  // A picture index of -1 means no sign, and a local battle state other than 0 hides the signs of
  // the players around.
  const bool signsShown = StallSignPicture != -1 && LocalBattleState() == 0;
  if (signsShown) {
    if ((ItemStallOpen || SecondStallOpen) && StallStyle == 3) DrawStallSignPicture();
    // Drawn before the figure, this sign lies behind it. A pet stall's sign is not repeated after
    // the body, unlike that of an item or second stall.
    if (PetStallOpen == 1) DrawStallSignPicture();
  }
  // This may replace ScreenX and ScreenY with the slanted view's point, and they are not put back
  // here, so it has to come before the marks that must follow the figure.
  DrawMounted();
  DrawBodyOrRemapped();
  if (!links::Ask(FigureLinks().BattleShown, false)) {
    DrawFanMark();
    DrawLeaderBanner();
  }
  DrawRisingText();
  if (signsShown && (ItemStallOpen || SecondStallOpen)) DrawStallSignPicture();
  // Most players carry no sparks: asked here, the empty slots cost no call.
  for (uint8_t p = 1; p <= 3; ++p)
    if (SparkLights[p]) DrawSpark(p);
  DrawWaiting();
  DrawAppearLight();
  DrawResultEffect();
  ::DrawGodFeather(*this);
  ::DrawGuildBonusLight(*this);
}

void TBasePlayer::DrawStallSignPicture() {
  TFigurePictures& pics = FigurePictures();
  const int32_t w = pics.PicWidth(StallSignPicture);
  const int32_t h = pics.PicHeight(StallSignPicture);
  pics.DrawToBuffer(StallSignPicture, ScreenX - w / 2, ScreenY - h / 2);
}

// Draws a figure when the actor and the local player are both robots, or when neither is and the
// actor has MountedLook. A mixed pair draws nothing here.
void TBasePlayer::DrawMounted() {
  const uint16_t map = LocalMapNumber();
  const bool flightMap = IsInTwoEntryTable(map, false, false);
  if (!flightMap && map != kGroundOnlyMap && !(IsInTwoEntryTable(map, false, true) && MountedLook))
    return;
  const TBasePlayer* local = LocalActor();
  const bool localRobot = local && local->IsRobotStyle();
  const bool robot = IsRobotStyle();
  if (robot && localRobot) {
    if (DispatchPaused()) {
      FigureScaleX = 100;
      return;
    }
    const bool flying = VehicleIsFlying(*this);
    if (!flying) AdvanceBob(*this);
    if (flightMap) {
      // Other actors' points are converted to the slanted view; the local player's own point is
      // left as it is.
      if (local != this) ToSlantedView(*this);
      ScaleBySlantedDepth(*this);
      if (BattleState != 0 || flying) {
        // Battle and flying vehicles hold the figure level, so the offset restarts from 0 when
        // hovering resumes.
        BobOffset = 0;
        if (ScreenY > 100) DrawPlainFigure(*this);
      } else if (ScreenY > 100) {
        DrawHoverMountRaised(*this);
      }
    } else if (BattleState != 0) {
      BobOffset = 0;
      DrawPlainFigure(*this);
    } else {
      DrawHoverMountRaised(*this);
    }
  } else if (!robot && !localRobot && MountedLook) {
    if (BattleState == 0)
      DrawOnHoverMount(*this);
    else
      DrawPlainFigure(*this);
    FigureScaleX = 100;
  }
}

// The counterpart of DrawMounted: it leaves the ground-only map to that method, and on the maps of
// the table test it draws just the case where neither player is a robot and MountedLook is off.
// Elsewhere it draws the plain or remapped body.
void TBasePlayer::DrawBodyOrRemapped() {
  const uint16_t map = LocalMapNumber();
  if (map == kGroundOnlyMap) return;
  if (IsInTwoEntryTable(map, true, true)) {
    const TBasePlayer* local = LocalActor();
    const bool localRobot = local && local->IsRobotStyle();
    if (!IsRobotStyle() && !localRobot && !MountedLook) DrawPlainFigure(*this);
    return;
  }
  if (RobotStyle != 0 && CostumeLooks[12].ItemId != 0 && BattleState == 0 && !HasRobotCostume()) {
    figure::DrawRemappedBody(*this);
    return;
  }
  DrawPlainFigure(*this);
}

// The top edge shared by the fan mark and the leader banner. With ScreenY 400 and HeadOffset 60, a
// rider gets 400 - 10 - 60 - 17 = 313 at the local player's normal speed, and 400 - 30 - 20 = 350
// without it, since the lift then is 0.
int32_t TBasePlayer::MarkTopY() const {
  const TBasePlayer* local = LocalActor();
  const bool normalSpeed = local && local->NormalSpeed;
  const int32_t lift = OnHorse && normalSpeed && !InBattleState(*local) ? 10 : 0;
  if (normalSpeed) return ScreenY - lift - HeadOffset - 17;
  return ScreenY - lift - HeadOffset / 2 - 20;
}

void TBasePlayer::DrawFanMark() {
  if (!FanMark) return;
  if (TeamRole == 2 && GroundAttr == 2) return;
  const TActorMarkPictures marks = links::Ask(PlayerDrawLinks().MarkPictures, TActorMarkPictures{});
  if (marks.Fan < 0) return;
  FigurePictures().DrawToBuffer(marks.Fan, ScreenX - 10, MarkTopY());
}

void TBasePlayer::DrawLeaderBanner() {
  if (TeamRole != 1) return;
  // The frame moves on before the picture is looked up, so the cycle of six frames keeps running
  // even while no banner picture is available.
  if (TicksPassed(200, LeaderMarkTick)) {
    LeaderMarkFrame = uint8_t((LeaderMarkFrame + 1) % 6);
    LeaderMarkTick = GetTickCount();
  }
  const TActorMarkPictures marks = links::Ask(PlayerDrawLinks().MarkPictures, TActorMarkPictures{});
  if (marks.Banner < 0) return;
  const int32_t h = marks.BannerFrameHeight;
  // The frames are stacked downwards in one picture: with a height of 30, frame 2 covers rows 60
  // to 90.
  const TRect frame{0, LeaderMarkFrame * h, marks.BannerWidth, (LeaderMarkFrame + 1) * h};
  const TBasePlayer* local = LocalActor();
  const int32_t x = local && local->NormalSpeed ? ScreenX - 10 : ScreenX - 7;
  FigurePictures().DrawRectToBuffer(marks.Banner, x, MarkTopY(), frame);
}

void TBasePlayer::StartSpark(uint8_t position, uint8_t value) {
  if (position > 3) return;
  const size_t p = position;
  // Stages 1 to 4 are a spark under way, which a new start must not cut off. Stage 0 and the
  // finished stage 5 accept one.
  if (SparkStage[p] != 0 && SparkStage[p] != 5) return;
  if (!SparkLights[p]) SparkLights[p] = std::make_unique<TLight>();
  SparkValue[p] = value;
  SparkStage[p] = 0;
  // Positions 1, 2 and 3 start from -50, 0 and +50 beside the player, before the random part is
  // added.
  const int32_t x = PosX + 50 * position - 100 + Random(50);
  const int32_t y = PosY + 20 + Random(40);
  const uint16_t offset = uint16_t(30 + Random(30));
  SparkLights[p]->StartNumbered(10251, 40, 1, 4, 20, 2, x, y, 255, true, offset, 0, 0, 0.36);
}

void TBasePlayer::DrawSpark(uint8_t position) {
  if (position < 1 || position > 3) return;
  const size_t p = position;
  TLight* light = SparkLights[p].get();
  if (!light) return;
  try {
    const TViewFrame view = CurrentViewFrame();
    const int32_t mapX = light->GroundX;
    const int32_t mapY = light->GroundY;
    // The light keeps its place on the map, so its screen point is worked out anew for each draw
    // and the spark does not move along with the view.
    light->X = mapX - view.ViewX;
    light->Y = mapY - view.ViewY;
    light->Draw(true);
    // A Number other than 0 means the current burst is still running. Once it is 0, stages 0 to 3
    // start another burst at the same place, stage 4 starts the one showing the value, and stage 5
    // starts nothing.
    if (light->Number != 0) return;
    const uint8_t stage = SparkStage[p];
    if (stage <= 3) {
      static constexpr int32_t kDurations[4] = {20, 20, 40, 60};
      const uint8_t first = uint8_t(5 + Random(7 + stage));
      light->StartNumbered(10251, kDurations[stage], first, 20, 20, 2, mapX, mapY, 255, true, 50, 0,
                           0, 0.36);
    } else if (stage == 4) {
      // A one-shot light: the last burst shows its 4,000 ms and then ends,
      // where a looping standing light would stay for good.
      const uint8_t v = SparkValue[p];
      light->StartNumbered(10252, 4000, v, v, 6, 2, mapX, mapY, 255, true, 50, 0, 0, 0.36);
    }
    if (stage < 5) SparkStage[p] = uint8_t(stage + 1);
  } catch (...) {
    // A broken spark keeps its stage and draws nothing more this frame.
  }
}

void TBasePlayer::StartWaiting() {
  Waiting = 1;
  WaitFrame = 1;
  WaitFrameTime = Now();
}

void TBasePlayer::StopWaiting() {
  Waiting = 0;
}

void TBasePlayer::DrawWaiting() {
  if (!Waiting || InBattleState(*this)) return;
  try {
    if (TimePassed(500, WaitFrameTime)) {
      // The frame runs 1, 2, 3 and back to 1; the rectangle below subtracts 1, so frame 2 shows
      // rows 32 to 64.
      WaitFrame = uint8_t(WaitFrame >= 3 ? 1 : WaitFrame + 1);
      WaitFrameTime = Now();
    }
    TFigurePictures& pics = FigurePictures();
    const int32_t picture = pics.IndexOfName("Waiteven");
    if (picture < 0) return;
    const int32_t f = WaitFrame;
    pics.DrawRectToBuffer(picture, ScreenX + 15, ScreenY - 100, TRect{0, 32 * (f - 1), 32, 32 * f});
  } catch (...) {
    // The waiting mark is decoration only.
  }
}

void TBasePlayer::DrawAppearLight() {
  if (AppearLightDone || !AppearLight) return;
  if (AppearLight->FrameCounter > 15) return;
  // The flag is set before the draw, so an ended light gets one last Draw call and is skipped from
  // the next frame on.
  if (AppearLight->Number == 0) AppearLightDone = 1;
  AppearLight->X = ScreenX;
  AppearLight->Y = ScreenY - 15;
  AppearLight->Draw(true);
}

void TBasePlayer::DrawResultEffect() {
  if (!ResultEffectActive) return;
  TBasePlayer* local = LocalActor();
  // The busy flag lives on the local player, while the other fields belong to the actor showing
  // the effect, so both must be cleared for the effect to end.
  const auto finish = [&](bool freeLights) {
    ResultEffectActive = 0;
    ResultEffectSounded = 0;
    ResultBurstSounded = 0;
    if (local) local->ResultEffectBusy = 0;
    if (freeLights) {
      ResultRiseLight.reset();
      ResultRiseLight2.reset();
      ResultBurstLight.reset();
    }
  };
  if (!ResultRiseLight || !ResultBurstLight) {
    finish(true);
    return;
  }
  TLight& rise = *ResultRiseLight;
  TLight& burst = *ResultBurstLight;
  const double elapsed = double(GetTickCount()) - ResultEffectStart;
  // The limit applies to the rising light alone; once its Number is 0, the burst runs to its own
  // end.
  if (rise.Number != 0 && elapsed > 2800) {
    finish(false);
    return;
  }
  const bool kindOne = ResultEffectKind == 1;
  if (rise.FrameCounter == 0 && ResultEffectSounded == 0) {
    // An effect first drawn late skips the rise: 1500 ms gives 7 steps and goes straight to the
    // burst, while 1300 ms gives 6 and still plays the rising sound.
    const int64_t steps = elapsed < 200 ? 0 : int64_t(elapsed / 200);
    if (steps >= 7) {
      burst.X = rise.X;
      burst.Y = rise.Y + ResultBurstOffset - 21;
      rise.Number = 0;
    } else {
      PlayProgramSound(kindOne ? "Sound\\wav0055.wav" : "Sound\\SEB0077.wav");
    }
    ResultEffectSounded = 1;
  }
  const TViewFrame view = CurrentViewFrame();
  if (rise.Number != 0) {
    // The rise goes by draws, not by time. The height reached stays in ResultEffectY, and the
    // burst is placed from it.
    ResultEffectY -= 3;
    rise.X = ResultEffectX - view.ViewX;
    rise.Y = ResultEffectY - view.ViewY;
    rise.Draw(true);
    if (ResultRiseLight2) {
      ResultRiseLight2->X = rise.X;
      ResultRiseLight2->Y = rise.Y + 2;
      ResultRiseLight2->Draw(true);
    }
    return;
  }
  if (burst.FrameCounter == 0 && !ResultBurstSounded) {
    // Once, where the first frame lasts several draws.
    PlayProgramSound(kindOne ? "Sound\\SEB0155.wav" : "Sound\\SEB0051.wav");
    ResultBurstSounded = 1;
  }
  burst.X = ResultEffectX - view.ViewX;
  burst.Y = ResultEffectY + ResultBurstOffset - view.ViewY;
  burst.Draw(true);
  if (burst.Number == 0) finish(true);
}

void figure::DrawRemappedBody(THuman& actor) {
  const uint8_t saved = actor.FrameSet;
  RemapMotionCode(actor.FrameSet, actor.FrameIndex);
  try {
    DrawBody(actor, TDrawParams{1, 1, 255, 0, 255});
  } catch (...) {
    // One actor's drawing error ends that body only.
  }
  // The remapped code is meant for this drawing only. Errors from DrawBody are caught above, so
  // the actor's own frame set is restored after a failed drawing too.
  actor.FrameSet = saved;
}

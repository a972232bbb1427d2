/*
 * Draws the backdrop of a battle and moves the camera over it. Update draws one frame, either the
 * ground map in mode 1 or the far, middle and near pictures set by SetLayer, placed by the camera,
 * the middle layer's own offset and the field's shake. A scripted camera path is filled by
 * LoadWayPoints, rewound by ResetCameraPath and advanced by CameraPathStep, while FollowStepX and
 * FollowStepY only return the next coordinate to their caller. Both ways of moving share the leg
 * distances measured by SetCameraLeg. The field, the music and the mini map are reached through
 * the hooks in BattleGroundLinks.
 */
#include "battle/presentation/battle_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "battle/rules/motion_skill.h"
#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/map.h"

Pv_TBattleGround* BattleGround = nullptr;

// Defaults until a Pv_TBattleGround is constructed, which overwrites all four from the display;
// ResetLayers sizes the view from them.
int32_t BattleScreenWidth = 800;
int32_t BattleScreenHeight = 600;
int32_t BattleHalfWidth = 400;
int32_t BattleHalfHeight = 300;

// A function-local static is built on first use, so hooks can be filled in during start-up
// whatever the order in which files are initialised.
TBattleGroundLinks& BattleGroundLinks() {
  static TBattleGroundLinks links;
  return links;
}

namespace {

// The picture last loaded for the near and the middle layer (0: none).
int32_t NearLoaded = 0;
// Only pictures that SetLayer loaded itself are remembered here. One already present in PicDB is
// used but never freed by it.
int32_t MiddleLoaded = 0;

// The scene whose far layer stays hidden while the field's scene flag is set.
constexpr uint16_t kHiddenFarScene = 60016;
// The way points' x stays on the ground.
constexpr int32_t kWayMaxX = 864;

uint32_t Ticks() {
  return GetTickCount();
}

TBattleFieldView FieldNow() {
  return links::Ask(BattleGroundLinks().Field, TBattleFieldView{});
}

// `from` moved by `step` toward `to`; true when it reached or passed it.
bool MoveToward(int32_t& value, int32_t to, int32_t step, bool clamp) {
  // Worked in 64 bits, so a step near the int32 limits cannot overflow. From 10 toward 15 with
  // step 8, clamp stops at 15 and without it the value becomes 18; both answer true. Callers
  // passing INT32_MAX or INT32_MIN as the goal use it only as a direction.
  const int64_t moved = to > value ? int64_t(value) + step : int64_t(value) - step;
  const bool passed = to > value ? moved >= to : moved <= to;
  if (passed && clamp) {
    value = to;
    return true;
  }
  value = int32_t(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
  return passed;
}

}  // namespace

Pv_TBattleGround::Pv_TBattleGround(platform::Display* display) {
  BattleScreenWidth = display ? display->Width() : 800;
  BattleScreenHeight = display ? display->Height() : 600;
  BattleHalfWidth = BattleScreenWidth / 2;
  BattleHalfHeight = BattleScreenHeight / 2;
  try {
    // A map that fails to load is not fatal: FMap stays null and mode 1 then draws no ground.
    FMap = std::make_unique<TFightGround>(display, ExeDir);
  } catch (...) {
    FMap.reset();  // the ground draws its layers without a map
  }
  FWayIndex = 1;
  FArriveTime = FTimerX = FTimerY = Ticks();
  FWayMoving = 1;
}

Pv_TBattleGround::~Pv_TBattleGround() {
  try {
    FMap.reset();
  } catch (...) {
  }
}

// Both arguments are ignored; the view always goes back to kStartX, kStartY in mode 0.
void Pv_TBattleGround::Init(int32_t, int32_t) {
  FNearTop = FMiddleTop = 0;
  FMode = 0;
  ResetLayers();
  SetRest(kStartX, kStartY);
}

void Pv_TBattleGround::ResetLayers() {
  FNearRect = Rect(0, 0, FNearWidth, FNearHeight);
  FMiddleRect = Rect(0, 0, FMiddleWidth, FMiddleHeight);
  FViewRect = Rect(kStartX, kStartY, kStartX + BattleScreenWidth, kStartY + BattleScreenHeight);
  FCameraX = kStartX;
  FCameraY = kStartY;
  // The middle layer scrolls by its own offset, not by FCameraX, so it has to be put back together
  // with the camera.
  FMiddleOffset = kStartX;
}

void Pv_TBattleGround::SetLayer(std::string_view name, int32_t kind) {
  // Near and middle differ only in which fields they fill, so references select the set once and
  // the code below serves both.
  if (kind == 1 || kind == 2) {
    int32_t& pic = kind == 1 ? FNearPic : FMiddlePic;
    int32_t& width = kind == 1 ? FNearWidth : FMiddleWidth;
    int32_t& height = kind == 1 ? FNearHeight : FMiddleHeight;
    uint8_t& shown = kind == 1 ? FNearShown : FMiddleShown;
    TRect& rect = kind == 1 ? FNearRect : FMiddleRect;
    int32_t& loaded = kind == 1 ? NearLoaded : MiddleLoaded;
    try {
      pic = PicDB ? PicDB->IndexOfName(name) : -1;
      if (pic < 0 && PicDB) {
        // The previously loaded picture is freed before the new one is read, so each of the two
        // layers holds at most one picture loaded here.
        if (loaded > 0) PicDB->FreePicture(loaded);
        PicDB->LoadFromPacks(name, 0, 0, false);
        pic = PicDB->IndexOfName(name);
        loaded = pic < 0 ? 0 : pic;
      }
      if (pic >= 0) {
        width = PicDB->PicWidth(pic);
        height = PicDB->PicHeight(pic);
        shown = 1;
      } else {
        width = height = 0;
        shown = 0;
      }
      rect = Rect(0, 0, width, height);
    } catch (...) {
      // A failure partway through could leave a valid index with stale sizes, so the whole layer
      // is reset to hidden.
      pic = -1;
      width = height = 0;
      shown = 0;
      rect = TRect{};
    }
  } else if (kind == 3) {
    try {
      FFarPic = PicDB ? PicDB->IndexOfJpg(name) : -1;
      if (FFarPic < 0 && PicDB) {
        PicDB->LoadFromPacks(name, 1, 0, false);
        FFarPic = PicDB->IndexOfJpg(name);
      }
      if (FFarPic >= 0) {
        FFarWidth = PicDB->JpgWidth(FFarPic);
        FFarHeight = PicDB->JpgHeight(FFarPic);
        FFarShown = 1;
      } else {
        FFarWidth = FFarHeight = 0;
        FFarShown = 0;
      }
    } catch (...) {
      FFarPic = -1;
      FFarWidth = FFarHeight = 0;
      FFarShown = 0;
    }
  }
  FLayersSet = 1;
  // Kind 3 also hands all three pictures to the mini map, so the near and middle layers must be
  // set before the far one.
  if (kind == 3) {
    try {
      links::Call(BattleGroundLinks().SetMiniMapPictures, FNearPic, FMiddlePic, FFarPic, name);
    } catch (...) {
    }
  }
}

void Pv_TBattleGround::ResetCameraPath() {
  FWayIndex = 1;
  FArrived = 0;
  FWayMoving = 1;
  // The timers restart now; otherwise the first step would cover all the time since the camera
  // last moved. Clearing FLegSet lets the next SetCameraLeg measure a fresh leg.
  FArriveTime = FTimerX = FTimerY = Ticks();
  FLegSet = 0;
  FGoRest = 0;
  FPathResetNext = 0;
  FPathReset = 1;
}

void Pv_TBattleGround::SetCameraLeg(int32_t fromX, int32_t fromY, int32_t toY, int32_t toX) {
  // CameraPathStep calls this on every tick, but only the first call of a leg counts. The
  // distances must stay those of the whole leg, because the steps take their direction from them.
  if (FLegSet) return;
  FDistX = int32_t(std::min<int64_t>(std::llabs(int64_t(toX) - fromX), INT32_MAX));
  FDistY = int32_t(std::min<int64_t>(std::llabs(int64_t(toY) - fromY), INT32_MAX));
  FLegStartX = fromX;
  FLegStartY = fromY;
  FLegTargetX = toX;
  FLegTargetY = toY;
  FLegLength = RoundEvenSaturated(std::hypot(double(FDistX), double(FDistY)));
  FLegSet = 1;
}

// Advances both axes by the time since the last step. Speed 0 means "use the current way point's
// speed", and only then is a pending return to the rest position taken up.
void Pv_TBattleGround::CameraStep(double speed) {
  const uint32_t now = Ticks();
  const uint32_t elapsedX = now - FTimerX;
  FTimerX = now;
  if (speed == 0) {
    if (FGoRest) {
      FLegTargetX = FRestX;
      FLegTargetY = FRestY;
      FGoRest = 0;
    }
    speed = FWayIndex <= kMaxWayPoints ? FWaySpeeds[FWayIndex] : 0;
  }
  int32_t step = RoundEvenSaturated(double(elapsedX) * speed);
  // The middle layer moves at two thirds of the camera's speed, which gives the impression of
  // depth.
  int32_t parallax = RoundEvenSaturated(double(elapsedX) * speed / 1.5);

  int32_t x = FCameraX;
  // The longer axis gets the full step and the shorter one a share, so both finish together. With
  // distances 300 and 600, 100 ms and speed 0.6, y moves 60, x 30 and the middle layer 20. The
  // 0.0001 guards the division against zero.
  if (FDistX < FDistY) {
    const double share = FDistX / (FDistY + 0.0001);
    step = RoundEvenSaturated(step * share);
    parallax = RoundEvenSaturated(parallax * share);
  }
  if (FLegStartX != FLegTargetX && x != FLegTargetX) {
    const int32_t offsetBefore = FMiddleOffset;
    MoveToward(FMiddleOffset, FLegTargetX > x ? INT32_MAX : INT32_MIN, parallax, false);
    // On the step that reaches the target the camera is cut short, so the middle layer's move for
    // that step is undone.
    if (MoveToward(x, FLegTargetX, step, true)) FMiddleOffset = offsetBefore;
  }

  const uint32_t elapsedY = now - FTimerY;
  FTimerY = now;
  int32_t stepY = RoundEvenSaturated(double(elapsedY) * speed);
  if (FDistX >= FDistY) stepY = RoundEvenSaturated(stepY * (FDistY / (FDistX + 0.0001)));
  int32_t y = FCameraY;
  if (y != FLegTargetY) MoveToward(y, FLegTargetY, stepY, true);
  // Both axes are stored in one call, so the previous position SetCamera keeps is a complete point
  // of the last step.
  SetCamera(x, y);
}

bool Pv_TBattleGround::CameraArrived() const {
  // Only the longer axis is tested. Rounding may leave the shorter one slightly off, and the next
  // leg starts from wherever the camera really is. A leg of no length has arrived at once.
  return FDistX < FDistY ? FCameraY == FLegTargetY : FCameraX == FLegTargetX;
}

// Each way point passes through two states: moving until CameraArrived, then waiting until
// WayWaitOver. A point with no wait can do both in the same call. Past the last point nothing
// happens.
void Pv_TBattleGround::CameraPathStep(int32_t progress) {
  if (FWayIndex > FWayCount || FWayIndex > kMaxWayPoints) return;
  if (FWayMoving) {
    const TPoint& to = FWayPoints[FWayIndex];
    SetCameraLeg(FCameraX, FCameraY, to.Y, to.X);
    CameraStep(0);
    if (CameraArrived()) {
      FArrived = 1;
      FWayMoving = 0;
      // Without this the next way point would keep the finished leg's distances and target.
      FLegSet = 0;
      FArriveTime = Ticks();
    }
  }
  if (FArrived && WayWaitOver(progress)) {
    ++FWayIndex;
    FArrived = 0;
    FWayMoving = 1;
    // The timers stood still during the wait; restarting them keeps that time out of the next
    // leg's first step.
    FTimerX = FTimerY = Ticks();
  }
}

bool Pv_TBattleGround::WayWaitOver(int32_t progress) const {
  const int32_t wait = FWayIndex <= kMaxWayPoints ? FWayWaits[FWayIndex] : 0;
  // One number carries two units: 1 to 100 is a progress to reach, anything else milliseconds
  // since arrival. So 60 waits for progress 60, 150 waits 150 ms, and 0 or less is over at once.
  if (wait >= 1 && wait <= 100) return progress >= wait;
  return int64_t(Ticks() - FArriveTime) >= int64_t(wait);
}

void Pv_TBattleGround::SetCamera(int32_t x, int32_t y) {
  FPrevCameraX = FCameraX;
  FPrevCameraY = FCameraY;
  FCameraX = x;
  FCameraY = y;
}

void Pv_TBattleGround::SetRest(int32_t x, int32_t y) {
  FRestX = x;
  FRestY = y;
}

void Pv_TBattleGround::ParallaxOffset(int32_t factor, TPoint& point) const {
  if (factor == 0) return;
  const TPoint shake = FieldNow().Shake;
  // Integer division drops the fraction: a shake of 9 with factor 2 gives 4. With factor 0 the
  // point is left as the caller set it.
  point = {shake.X / factor, shake.Y / factor};
}

namespace {

// The elapsed time and the two steps of a followed motion or light.
struct FollowSteps {
  int32_t Step = 0;
  int32_t Parallax = 0;
};

// Mode 1 uses the given follow speed; modes 0 and 2 use fixed speeds by class. Held time is taken
// off except in mode 2. With 100 ms elapsed, 20 held, mode 0 and class 0, the step is 80 * 0.6 =
// 48 and the parallax 24. Other combinations give no movement.
FollowSteps FollowStepsOf(double followSpeed, int32_t speedClass, int32_t speedMode, int32_t held,
                          uint32_t timer) {
  int64_t elapsed = int64_t(uint32_t(GetTickCount() - timer));
  if (held > 0 && speedMode != 2) elapsed -= held;
  const double e = double(elapsed);
  if (speedMode == 1)
    return {RoundEvenSaturated(e * followSpeed), RoundEvenSaturated(e * followSpeed / 2)};
  if (speedMode == 0 || speedMode == 2) {
    if (speedClass == 0) return {RoundEvenSaturated(e * 0.6), RoundEvenSaturated(e * 0.3)};
    if (speedClass == 1) return {RoundEvenSaturated(e * 0.8), RoundEvenSaturated(e * 0.4)};
  }
  return {};
}

}  // namespace

// Returns the new x and leaves the camera alone, but does shift FMiddleOffset, so it should be
// called once per step. The timer belongs to the caller and is not restarted here.
int32_t Pv_TBattleGround::FollowStepX(int32_t x, int32_t target, int32_t speedClass,
                                      int32_t speedMode, int32_t held, uint32_t timer) {
  if (x == target) return x;
  FollowSteps s = FollowStepsOf(FFollowSpeed, speedClass, speedMode, held, timer);
  const bool full = FDistX >= FDistY;
  if (!full) {
    const double share = FDistX / (FDistY + 0.0001);
    s.Step = RoundEvenSaturated(s.Step * share);
    s.Parallax = RoundEvenSaturated(s.Parallax * share);
  }
  const int32_t offsetBefore = FMiddleOffset;
  MoveToward(FMiddleOffset, target > x ? INT32_MAX : INT32_MIN, s.Parallax, false);
  // Only a full step stops at the target and gives back its parallax.
  if (MoveToward(x, target, s.Step, full) && full) FMiddleOffset = offsetBefore;
  return x;
}

int32_t Pv_TBattleGround::FollowStepY(int32_t y, int32_t target, int32_t speedClass,
                                      int32_t speedMode, int32_t held, uint32_t timer) const {
  if (y == target) return y;
  FollowSteps s = FollowStepsOf(FFollowSpeed, speedClass, speedMode, held, timer);
  // On equal distances both axes are full and stop exactly at the target. A shorter axis is not
  // clamped and may run past it. Unlike FollowStepX this leaves the middle layer alone, which
  // scrolls sideways only.
  const bool full = FDistY >= FDistX;
  if (!full) s.Step = RoundEvenSaturated(s.Step * (FDistY / (FDistX + 0.0001)));
  MoveToward(y, target, s.Step, full);
  return y;
}

void Pv_TBattleGround::SetWayPoint(int32_t i, TPoint point, double speed, int32_t wait,
                                   uint8_t flag) {
  // Way points count from 1, as FWayIndex does; an index out of range is dropped silently.
  if (i < 1 || i > kMaxWayPoints) return;
  FWayPoints[size_t(i)] = point;
  FWaySpeeds[size_t(i)] = speed;
  FWayWaits[size_t(i)] = wait;
  FWayFlags[size_t(i)] = flag;
}

void Pv_TBattleGround::SetWayCount(int32_t count) {
  FWayCount = uint8_t(std::clamp(count, 0, kMaxWayPoints));
}

void Pv_TBattleGround::LoadWayPoints(const Pv_TMotionInfo_RunTime& m, bool casterOnSide1) {
  const int32_t count = std::min<int32_t>(m.CameraCount, kMaxWayPoints);
  for (int32_t i = 1; i <= count && size_t(i) < m.CameraPoints.size(); ++i) {
    const TMotionPoint& p = m.CameraPoints[size_t(i)];
    // Side 1 gets the mirror image of the other side's path about the current camera x. With the
    // camera at 400 and p.X 300, the plain x is 282 and the mirrored one 518, each 118 away from
    // 400. The camera must therefore be in place before this is called.
    const int64_t x =
        casterOnSide1 ? 2 * int64_t(FCameraX) - (int64_t(p.X) + 32) + 50 : int64_t(p.X) - 18;
    const int64_t y = int64_t(p.Y) + 40;
    SetWayPoint(i, {int32_t(std::clamp<int64_t>(x, 0, kWayMaxX)), platform::Clamp32(y)},
                m.CameraSpeeds[size_t(i)], m.CameraWaits[size_t(i)], m.CameraFlags[size_t(i)]);
  }
  SetWayCount(count);
}

void Pv_TBattleGround::Update() {
  const TBattleFieldView field = FieldNow();
  if (!FMusicStarted) {
    // Set before the conditions are tested, so music is tried on the first frame only, even if
    // sound or the field was not ready then.
    FMusicStarted = 1;
    if (SoundReady && field.Exists) {
      Sleep(50);
      PlayMusic(links::Ask(BattleGroundLinks().FieldMusic, std::string()), false);
    }
  }
  links::Call(BattleGroundLinks().StopCutScene, 1);
  if (LocalPlayer && LocalPlayerInBattle() && field.Exists)
    links::Call(BattleGroundLinks().InputScroll);

  if (FMode == 1) {
    if (FMap) {
      const int64_t dx = int64_t(kStartX) - FCameraX + FMapOffsetX - field.Origin.X;
      const int64_t dy = int64_t(kStartY) - FCameraY + FMapOffsetY - field.Origin.Y;
      try {
        FMap->SetViewOrigin(platform::Clamp32(-dx), platform::Clamp32(-dy));
        FMap->DrawGroundInBattle();
      } catch (...) {
      }
    }
  } else {
    DrawLayers(field);
  }

  // Lays 27 rows of 10 chips over the ground, 100 apart and 25 per row. Odd rows shift by 50, so
  // row 1 starts at (50, 25) and the chips interlock like diamonds.
  if (BattleGroundLinks().DrawChip) {
    for (int32_t r = 0; r < 27; ++r)
      for (int32_t j = 0; j < 10; ++j)
        BattleGroundLinks().DrawChip(100 * j + (r % 2 ? 50 : 0), 25 * r);
  }
}

// Paints back to front, far, middle, then near, so each layer covers the one before it. Nothing is
// drawn without PicDB.
void Pv_TBattleGround::DrawLayers(const TBattleFieldView& field) {
  if (!PicDB) return;
  TPoint nearShake, middleShake;
  if (field.Shaking) {
    ParallaxOffset(1, nearShake);
    // The middle layer takes half of the near layer's shake, so it seems further away.
    ParallaxOffset(2, middleShake);
  }
  // The map-anchored place of modes 2 and 3.
  const int32_t anchoredX =
      platform::Clamp32(int64_t(kStartX) - FCameraX + FMapOffsetX - field.Origin.X);
  const int32_t anchoredY =
      platform::Clamp32(int64_t(kStartY) - FCameraY + FMapOffsetY - field.Origin.Y);

  if (FFarShown) {
    // LocalPlayer is tested before its walk state is read, so the order of these conditions
    // matters. A shaking field shows the far layer even in the hidden scene.
    const bool hidden = !field.Shaking && FMode != 3 && field.SceneFlag && LocalPlayer &&
                        LocalPlayerWalkState()->SceneNumber == kHiddenFarScene;
    if (!hidden) {
      // Only mode 3 ties the far picture to the map; otherwise it stays fixed at the screen's
      // corner.
      if (FMode == 3)
        PicDB->DrawJpg(FFarPic, platform::Clamp32(int64_t(anchoredX) + nearShake.X), anchoredY, 0);
      else
        PicDB->DrawJpg(FFarPic, 0, 0, 0);
    }
  }
  if (FMiddleShown) {
    PicDB->DrawToBuffer(FMiddlePic, platform::Clamp32(int64_t(-FMiddleOffset) + middleShake.X),
                        platform::Clamp32(int64_t(FMiddleTop) - FCameraY + middleShake.Y),
                        FrameBuffer);
  }
  if (FNearShown) {
    int64_t x = FMode == 2 ? anchoredX : 0;
    int64_t y = FMode == 2 ? anchoredY : FNearTop;
    // Keeps the near picture from starting right of the screen's left edge while the scroll flag
    // is set. It comes before the shake is added, so the shake can still move the picture.
    if (!field.Shaking && x > 0 && field.ScrollFlag) x = 0;
    x += nearShake.X;
    y += nearShake.Y;
    PicDB->DrawToBuffer(FNearPic, platform::Clamp32(x), platform::Clamp32(y), FrameBuffer);
  }
}

// Replaces any existing ground, so pointers to the old one are dead after this call. The old one
// is deleted before the new one is built, and BattleGround is null during construction.
Pv_TBattleGround* NewBattleGround(platform::Display* display) {
  FreeBattleGround();
  BattleGround = new Pv_TBattleGround(display);
  return BattleGround;
}

// Can be called repeatedly: deleting null does nothing, and the pointer is cleared after each
// delete.
void FreeBattleGround() {
  delete BattleGround;
  BattleGround = nullptr;
}

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rect.h"

namespace platform {
class Display;
}
class TFightGround;
struct Pv_TMotionInfo_RunTime;

// What the battle ground asks of the battle field while one exists.
struct TBattleFieldView {
  bool Exists = false;
  bool Shaking = false;
  TPoint Shake;   // the shake offset while shaking
  TPoint Origin;  // the field's view origin
  bool ScrollFlag = false;
  bool SceneFlag = false;
};

struct TBattleGroundLinks {
  std::function<TBattleFieldView()> Field;  // neutral: no field
  // The field's scroll by the player's keys and mouse.
  std::function<void()> InputScroll;
  // One grid chip at (x, y) through the field's chip painter.
  std::function<void(int32_t x, int32_t y)> DrawChip;
  std::function<std::string()> FieldMusic;  // neutral: ""
  std::function<void(int32_t kind)> StopCutScene;
  // The mini map's battle pictures: the near, middle and far layer indices
  // and the far layer's name.
  std::function<void(int32_t nearPic, int32_t middlePic, int32_t farPic, std::string_view name)>
      SetMiniMapPictures;
};
TBattleGroundLinks& BattleGroundLinks();

// The display size the ground was made for, and each half of it.
extern int32_t BattleScreenWidth;
extern int32_t BattleScreenHeight;
extern int32_t BattleHalfWidth;
extern int32_t BattleHalfHeight;

// The scenery behind a battle and the battle's camera. The camera is the view
// origin in ground coordinates; every battle drawing subtracts it. Timers are
// tick counts, their differences taken modulo 2^32 so a wrapped tick count
// keeps the camera moving.
class Pv_TBattleGround {
 public:
  static constexpr int32_t kStartX = 1664;
  static constexpr int32_t kStartY = 832;
  static constexpr int32_t kMaxWayPoints = 20;

  // The display gives the screen size (800 x 600 without one).
  explicit Pv_TBattleGround(platform::Display* display);
  ~Pv_TBattleGround();
  Pv_TBattleGround(const Pv_TBattleGround&) = delete;
  Pv_TBattleGround& operator=(const Pv_TBattleGround&) = delete;

  // The battle start's set-up; both arguments are accepted and not used.
  void Init(int32_t groundNumber, int32_t specialEntryId);
  void ResetLayers();
  // Kind 1 near, 2 middle (ordinary pictures), 3 far (a large JPEG).
  void SetLayer(std::string_view name, int32_t kind);
  // Called when a skill starts.
  void ResetCameraPath();
  // The current camera leg, set once until the leg is cleared. Note the
  // order of the target's coordinates.
  void SetCameraLeg(int32_t fromX, int32_t fromY, int32_t toY, int32_t toX);
  // One frame of camera movement on the leg; speed 0 takes the current way
  // point's speed.
  void CameraStep(double speed);
  bool CameraArrived() const;
  // One frame of the camera path at the skill's progress (0..100).
  void CameraPathStep(int32_t progress);
  bool WayWaitOver(int32_t progress) const;
  void SetCamera(int32_t x, int32_t y);
  void SetRest(int32_t x, int32_t y);
  // The field's shake offset divided by factor; nothing for factor 0.
  void ParallaxOffset(int32_t factor, TPoint& point) const;
  // The new coordinate of a followed motion or light when the camera takes
  // its move (speed class 0 or 1; speed mode 0, 1 or 2; held ms).
  int32_t FollowStepX(int32_t x, int32_t target, int32_t speedClass, int32_t speedMode,
                      int32_t held, uint32_t timer);
  int32_t FollowStepY(int32_t y, int32_t target, int32_t speedClass, int32_t speedMode,
                      int32_t held, uint32_t timer) const;
  // Way point i (1..20) and the number of them; a count above 20 runs 20.
  void SetWayPoint(int32_t i, TPoint point, double speed, int32_t wait, uint8_t flag);
  void SetWayCount(int32_t count);
  // The way points of a skill's motion: mirrored about the camera for a
  // caster on side 1, x kept inside 0..864.
  void LoadWayPoints(const Pv_TMotionInfo_RunTime& motion, bool casterOnSide1);
  // Per frame: music on the first call, the field's scroll, the ground (map
  // or layers) and the grid chips.
  void Update();

  // The mode the battle scene set-up chose (0..3): the shell reads it as the
  // ground's state.
  int32_t Mode() const { return FMode; }
  // The ground map of mode 1 (none when it could not be made).
  TFightGround* Map() const { return FMap.get(); }

  // --- State (the field names of the game) ----------------------------------
  TRect FNearRect, FMiddleRect, FViewRect;
  int32_t FNearWidth = 0, FNearHeight = 0, FMiddleWidth = 0, FMiddleHeight = 0;
  int32_t FFarWidth = 0, FFarHeight = 0;
  uint8_t FLayersSet = 0;
  double FFollowSpeed = 0;  // px/ms
  int32_t FCameraX = 0, FCameraY = 0;
  int32_t FDistX = 0, FDistY = 0;
  uint8_t FNearShown = 0, FMiddleShown = 0, FFarShown = 0;
  int32_t FNearPic = -1, FMiddlePic = -1, FFarPic = -1;
  int32_t FRestX = 0, FRestY = 0;
  int32_t FMiddleOffset = 0;
  uint8_t FPathReset = 0;
  uint8_t FPathResetNext = 0;
  std::array<TPoint, kMaxWayPoints + 1> FWayPoints{};
  std::array<double, kMaxWayPoints + 1> FWaySpeeds{};
  std::array<int32_t, kMaxWayPoints + 1> FWayWaits{};
  std::array<uint8_t, kMaxWayPoints + 1> FWayFlags{};
  uint8_t FWayIndex = 1;
  uint8_t FWayCount = 0;
  uint8_t FWayMoving = 1;
  uint32_t FArriveTime = 0, FTimerX = 0, FTimerY = 0;
  uint8_t FLegSet = 0;
  int32_t FLegStartX = 0, FLegStartY = 0, FLegTargetX = 0, FLegTargetY = 0, FLegLength = 0;
  uint8_t FArrived = 0;
  int32_t FNearTop = 0, FMiddleTop = 0;
  int32_t FPrevCameraX = 0, FPrevCameraY = 0;
  int32_t FMode = 0;
  uint8_t FMusicStarted = 0;
  int32_t FMapOffsetX = 0, FMapOffsetY = 0;
  uint8_t FGoRest = 0;

 private:
  void DrawLayers(const TBattleFieldView& field);
  std::unique_ptr<TFightGround> FMap;
};

// The ground of the running battle; null outside battles.
extern Pv_TBattleGround* BattleGround;
// Makes the battle's ground (freeing an earlier one) and frees it.
Pv_TBattleGround* NewBattleGround(platform::Display* display);
void FreeBattleGround();

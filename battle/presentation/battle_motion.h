#pragma once
#include <array>
#include <cstdint>

// Moves one fighter along the path of a skill motion: out to the first path
// point, from point to point holding a pose at each, and back home. The skill
// player fills it from a motion record and drives it once a frame; it writes
// the fighter's position and pose and draws nothing itself. Positions are
// ground pixels; the view origin is the battle camera.
//
// The movement operations answer neutrally until the skill player lands:
// they leave the state as it is.
class Pv_TBattleMotion {
 public:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  // One afterimage of the trail.
  struct TTrailImage {
    int32_t ScreenX = 0;
    int32_t ScreenY = 0;
    uint8_t Pose = 0;
    uint8_t Frame = 0;
    uint8_t Alpha = 200;
    uint8_t FadeStep = 0;
    uint8_t Active = 0;
  };

  // All flags 0, FAirIndex 1, the three timers at the current tick.
  Pv_TBattleMotion();

  // Back to the start of a motion: the leg, step and trail state cleared,
  // FAirIndex 1, the timers at the current tick. The path stays.
  void Reset();
  void SetOrigin(int32_t x, int32_t y) {
    FOriginX = x;
    FOriginY = y;
  }
  void PlaceAt(int32_t sx, int32_t sy) {
    FX = sx + FOriginX;
    FY = sy + FOriginY;
    FScreenX = sx;
    FScreenY = sy;
  }
  // Fixes the current leg unless one is fixed already (note: to-y before
  // to-x, as the skill player passes them).
  void SetLeg(int32_t fromX, int32_t fromY, int32_t toY, int32_t toX);
  int32_t StepX(int32_t x, int32_t tx);
  int32_t StepY(int32_t y, int32_t ty);
  void CheckArrived();
  void MoveOnScreen();
  void MoveWithCamera();
  void HandOverCamera();
  void AdvanceStep();
  void FollowPath();
  void FollowPath2() { FollowPath(); }
  void ShowApproach(bool withPose);
  void ReturnHome(bool withPose);
  void UpdateShadow();
  void UpdateTrail();

  int32_t FScreenX = 0;
  int32_t FScreenY = 0;
  uint8_t FArrived = 0;
  // 0 the camera moved on x this frame; 1 or 2 the fighter did (2: right
  // half of the view). y: 0 camera, 3 or 4 the fighter.
  uint8_t FAxisStateX = 0;
  uint8_t FAxisStateY = 0;
  std::array<int32_t, 101> FStepTime{};  // ms each step is held
  std::array<double, 101> FStepSpeed{};  // px/ms of each step
  double FTimerX = 0;
  double FTimerY = 0;
  double FStepTimer = 0;
  int32_t FSpare1 = 0;
  int32_t FSpare2 = 0;
  int32_t FX = 0;
  int32_t FY = 0;
  int32_t FOriginX = 0;
  int32_t FOriginY = 0;
  int32_t FTargetX = 0;
  int32_t FTargetY = 0;
  int32_t FDistX = 0;
  int32_t FDistY = 0;
  int32_t FPointCount = 0;
  int32_t FPointIndex = 0;
  int32_t FStepCount = 0;
  int32_t FStep = 0;
  int32_t FLegLength = 0;
  uint8_t FLegSet = 0;
  uint8_t FStepsDone = 0;
  uint8_t FPathDone = 0;
  std::array<TPoint, 201> FPoints{};  // 1..FPointCount
  std::array<uint8_t, 101> FStepPose{};
  std::array<uint8_t, 101> FStepFrame{};
  uint8_t FStarted = 0;
  uint8_t FApproachClass = 0;
  uint8_t FReturnClass = 0;
  uint8_t FSpeedMode = 0;  // 0 approach, 1 path steps, 2 return
  float FApproachArc = 0;
  float FReturnArc = 0;
  uint8_t FFollowCamera = 0;
  uint8_t FFighter = 0;  // owner slot 1..100; 0 for the status channels
  int32_t FBaseX = 0;
  int32_t FBaseY = 0;
  uint8_t FShadowMode = 0;
  std::array<TPoint, 201> FTrack{};
  uint8_t FTrackIndex = 0;
  uint8_t FTrackCount = 0;
  std::array<uint8_t, 21> FAirFrom{};
  std::array<uint8_t, 21> FAirTo{};
  uint8_t FAirIndex = 1;
  int32_t FShadowX = 0;
  int32_t FShadowY = 0;
  uint8_t FHolding = 0;
  double FHeldX = 0;
  double FHeldY = 0;
  std::array<TTrailImage, 11> FTrail{};  // 1..10; 0 is never used
  double FTrailTimer = 0;
  int32_t FTrailInterval = 0;
  uint8_t FTrailDue = 0;
  uint8_t FSpareFlag = 0;
  uint8_t FFacing = 0;  // 0..7
};

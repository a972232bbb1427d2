#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "battle/rules/battle_point.h"

class TFightHum;

// The main window's developer switches the camera follow reads.
struct TMotionDevSwitches {
  bool SecFix = true;      // "SecFix"
  bool OldLocate = false;  // "FirstFix"
  bool ThirdFix = true;    // "ThirdFix"
};

// What the motion player asks above the battle.
struct TBattleMotionLinks {
  // The developer switches. Neutral: SecFix and ThirdFix on, FirstFix off.
  std::function<TMotionDevSwitches()> DevSwitches;
};
TBattleMotionLinks& BattleMotionLinks();

// Moves one fighter along the path of a skill motion: out to the first path
// point, from point to point holding a pose at each, and back home. The skill
// player fills it from a motion record and drives it once a frame; it writes
// the fighter's position and pose and draws nothing itself. Positions are
// ground pixels; the view origin is the battle camera.
//
// Elapsed times are tick-count differences modulo 2^32, so a wrapped count
// keeps the motion going. The record's counts go in through the setters,
// which keep them to what the arrays hold.
class Pv_TBattleMotion {
 public:
  using TPoint = TBattlePoint;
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

  static constexpr int32_t kMaxSteps = 100;
  static constexpr int32_t kMaxPoints = 200;
  static constexpr int32_t kMaxAirRanges = 20;
  static constexpr int32_t kTrailImages = 10;

  // All flags 0, FAirIndex 1, the three timers at the current tick.
  Pv_TBattleMotion();

  // --- Filling from a motion record (counts kept to the arrays) -------------
  void SetPointCount(int32_t count);  // 0..200
  void SetStepCount(int32_t count);   // 0..100
  void SetTrackCount(int32_t count);  // 0..200
  // Points 0..200; steps 0..100; an index outside is ignored.
  void SetPoint(int32_t i, TPoint p);
  void SetTrackPoint(int32_t i, TPoint p);
  void SetStep(int32_t i, uint8_t pose, uint8_t frame, double speed, int32_t time);
  // Airborne ranges 1..count (at most 20 used); the ranges after are cleared.
  void SetAirRange(int32_t i, uint8_t from, uint8_t to);
  void SetAirRanges(const uint8_t* from, const uint8_t* to, int32_t count);
  // The classes, arcs, counts, step poses, speeds and times, shadow mode and
  // airborne ranges of a record (its lists hold items 1..n). The path and
  // track points depend on the fighters and are set by the caller.
  template <class Record>
  void FillFromRecord(const Record& m);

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
  // The jump arc of the current leg with a factor, into the fighter.
  void ComputeArc(float factor);
  // The speed of the current move (px/ms) by speed mode and class.
  double MoveSpeed() const;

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

 private:
  TFightHum* Owner() const;
  int32_t StepIndex() const;   // FStep kept to 0..100
  int32_t PointCount() const;  // FPointCount kept to 0..200
  uint8_t FighterMovesX(int32_t cameraX, int32_t nearWidth, bool scrollFlag) const;
  uint8_t FighterMovesY(int32_t cameraY, int32_t nearHeight) const;
  void JumpPose(TFightHum& f) const;
  void MoveHome();
  void ShadowAlong(TPoint from, TPoint to);
};

template <class Record>
void Pv_TBattleMotion::FillFromRecord(const Record& m) {
  FApproachClass = m.ApproachSpeed;
  FReturnClass = m.ReturnSpeed;
  FApproachArc = m.ApproachArc;
  FReturnArc = m.ReturnArc;
  SetPointCount(m.PointCount);
  SetStepCount(m.StepCount);
  for (int32_t i = 1; i <= FStepCount; ++i) {
    const auto at = size_t(i);
    SetStep(i, at < m.StepPose.size() ? m.StepPose[at] : 0,
            at < m.StepFrame.size() ? m.StepFrame[at] : 0,
            at < m.StepSpeed.size() ? m.StepSpeed[at] : 0,
            at < m.StepDuration.size() ? m.StepDuration[at] : 0);
  }
  FShadowMode = m.ShadowMode;
  SetTrackCount(std::min<int32_t>(m.TrackCount, int32_t(m.TrackPoints.size()) - 1));
  const int32_t air =
      std::min<int32_t>({m.AirCount, int32_t(m.AirFrom.size()) - 1, int32_t(m.AirTo.size()) - 1});
  if (air > 0)
    SetAirRanges(m.AirFrom.data() + 1, m.AirTo.data() + 1, air);
  else
    SetAirRanges(nullptr, nullptr, 0);
}

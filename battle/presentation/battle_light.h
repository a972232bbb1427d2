#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

struct Pv_TMotionInfo_RunTime;

// One animated picture of a skill's show: a slash, a bolt flying from the
// caster to the target, a burst looping on the target, a scatter of sparks on
// curves, or a fighter's figure shown for a moment. It waits for its trigger,
// runs its frames by one of four play modes, moves along its path by one of
// seven path modes and ends.
//
// A frame update allocates nothing: sub-lights and their curves are made by
// Scatter only, and every count read from a motion record is clamped to the
// arrays it fills.
class Pv_TLight {
 public:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  // A sub-light's control points or its curve.
  struct TFq_Points {
    std::vector<TPoint> Points;
  };
  enum : uint8_t { kWaiting = 0, kRunning = 1, kFinished = 2 };

  static constexpr int32_t kMaxPathPoints = 200;
  static constexpr int32_t kMaxSubLights = 200;
  static constexpr int32_t kCurvePoints = 20;

  // Intensity 255, no picture, waiting; frames 1, path index 1, loop 1; the
  // timers at the current tick.
  Pv_TLight();
  ~Pv_TLight();
  Pv_TLight(const Pv_TLight&) = delete;
  Pv_TLight& operator=(const Pv_TLight&) = delete;

  // Starts from the position already in FX, FY.
  void Start(uint8_t holdFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t trigger,
             uint8_t playMode, uint8_t pathMode, int32_t frameTime, double speed,
             uint8_t intensity);
  void Start(uint8_t holdFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t trigger,
             uint8_t playMode, uint8_t pathMode, int32_t frameTime, double speed, uint8_t intensity,
             int32_t startX, int32_t startY);
  // Once a frame with the skill's progress 0..100.
  void Update(int32_t progress);
  void Draw(int32_t offsetY);
  // Loop, leg and path back at their start; the timers at the current tick.
  void Restart();
  // Frames, modes, path and points, rectangles, repeats, sub-light count and
  // timers at 0, and not running: a cleared light shows nothing until it is
  // started again. Its name stays.
  void Clear();
  // Makes, fills and starts the sub-lights (and for path mode 6 their
  // curves); after Start, for path modes 5 and 6.
  void Scatter();
  // Fills the light from light step k (1..LightCount) of a motion record for
  // a fighter facing `direction` (0..7) with its base point, starts it and,
  // for path modes 5 and 6, scatters it. Counts go through the clamping
  // setters; false (and nothing changed) for a step or direction the record
  // does not hold.
  bool Fill(const Pv_TMotionInfo_RunTime& motion, int32_t k, int32_t direction, int32_t baseX,
            int32_t baseY, bool casterOnSide1);
  bool Running() const { return FState == kRunning; }
  bool Finished() const { return FState == kFinished; }

  // The fill from a motion record goes through these: counts are clamped
  // to the arrays (path 0..200 points, sub-lights 0..200) and points outside
  // 1..200 are dropped.
  void SetPathCount(int32_t count);
  void SetPathPoint(int32_t index, int32_t x, int32_t y);
  void SetSubCount(int32_t count);
  // Path point i, clamped into 1..200.
  const TPoint& PathAt(int32_t i) const;
  Pv_TLight* SubLight(int32_t i) const {
    return i >= 0 && size_t(i) < FSubLights.size() ? FSubLights[size_t(i)].get() : nullptr;
  }
  // The picture name the last Draw asked for (empty when none).
  const char* DrawnName() const { return FDrawnName.data(); }

  std::array<int32_t, 31> FHeights{};
  std::array<int32_t, 31> FWidths{};
  std::string FName;
  uint8_t FCameraFollow = 0;
  int32_t FPic = -1;
  uint8_t FLegSet = 0;
  int32_t FFrameTime = 0;
  uint8_t FHoldFrame = 1;
  uint8_t FFirstFrame = 1;
  uint8_t FLastFrame = 1;
  uint8_t FFrame = 1;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FScreenX = 0;
  int32_t FScreenY = 0;
  int32_t FOriginX = 0;
  int32_t FOriginY = 0;
  int32_t FStartX = 0;
  int32_t FStartY = 0;
  int32_t FTargetX = 0;
  int32_t FTargetY = 0;
  int32_t FX = 0;
  int32_t FY = 0;
  int32_t FOffsetX = 0;
  int32_t FOffsetY = 0;
  uint8_t FIntensity = 255;
  int32_t FHeight = 0;
  int32_t FWidth = 0;
  uint8_t FPlayMode = 0;  // 1..4
  uint8_t FPathMode = 0;  // 0..6
  TRect FRect{};
  int32_t FAnchorLeft = 0;
  int32_t FAnchorTop = 0;
  int32_t FAnchorRight = 0;
  int32_t FAnchorBottom = 0;
  double FSpeed = 0;  // px/ms
  uint8_t FHasPicture = 0;
  double FFrameTimer = 0;
  double FSpareTimer = 0;
  double FTimerX = 0;
  double FTimerY = 0;
  double FStartTime = 0;
  uint8_t FBackward = 0;
  uint8_t FState = kWaiting;
  int32_t FTrigger = 0;
  int32_t FLegLength = 0;
  int32_t FDistX = 0;
  int32_t FDistY = 0;
  int32_t FLoopNo = 1;
  int32_t FLoops = 0;  // play mode 1: 0 endless
  int32_t FPathCount = 0;
  int32_t FPathIndex = 1;
  uint8_t FSpareByte = 0;
  uint8_t FAdditive = 0;
  std::array<TPoint, 201> FPath{};  // 1..200
  uint8_t FSide = 0;                // picture facing code 0..10
  uint8_t FSpareByte2 = 0;
  uint8_t FAxisStateX = 0;
  uint8_t FAxisStateY = 0;
  int32_t FArc = 0;
  float FArcFactor = 0;
  int32_t FSpareInt = 0;
  uint8_t FArcSign = 0;  // 0 lifts, 1 lowers
  int32_t FDrawX = 0;
  int32_t FDrawY = 0;
  uint16_t FScale = 0;  // percent; 0 is 100
  uint8_t FOwner = 0;   // fighter slots; 0 none
  uint8_t FAimed = 0;
  uint8_t FFigure = 0;
  // Made only when a scatter runs.
  std::vector<std::unique_ptr<Pv_TLight>> FSubLights;
  int32_t FSubCount = 0;
  int32_t FSourceSpread = 0;
  int32_t FTargetSpread = 0;
  int32_t FSpeedMin = 0;  // px per 1000 ms
  int32_t FSpeedMax = 0;
  int32_t FFrameTimeMin = 0;
  int32_t FFrameTimeMax = 0;
  int32_t FDelayMin = 0;
  int32_t FDelayMax = 0;
  uint8_t FScreenFixed = 0;
  std::vector<TFq_Points> FCurveControl;
  std::vector<TFq_Points> FCurves;

 private:
  void AdvanceFrame();
  void Finish();
  void PathStep();
  void StartByTime();
  // Fixes the leg from path point i to i + 1 unless one is fixed.
  void SetLeg(int32_t i);
  int32_t StepAxis(int32_t v, int32_t target, bool mainAxis, double share, double& timer);
  void Fly();
  void FlyWithCamera();
  bool Arrived() const;
  void StraightFlight();
  void DirectionalFlight();
  void ComputeArc();
  void ScreenPlace(int32_t x, int32_t y);
  void Anchor();
  void AimAtTarget(bool skillRule);
  bool CameraFollows() const;
  void DrawFigure();
  // The picture a frame draws, by the mode-6 curve rule or the name rules.
  void FrameName(std::array<char, 32>& name) const;

  // A picture the directional flight chose; drawn in place of the name
  // rules while set.
  std::array<char, 32> FDirPicture{};
  // The last mode-6 curve picture: it stays once the curve is done.
  std::array<char, 32> FCurvePicture{};
  std::array<char, 32> FDrawnName{};
};

// "S" + n (or "AJ" + n - 100000 from 100000 on) + the facing suffix; for a
// facing outside 0..10 the name is left as it was.
void LightBaseName(int32_t number, int32_t facing, std::string& name);
// 8-way direction 0..7 to facing code, and back (8 for codes without one).
uint8_t FacingOfDirection(int32_t direction);
uint8_t DirectionOfFacing(int32_t facing);
// count points of the curve over the control points: the first is the
// first control point, the last the last one.
void BezierPath(const std::vector<Pv_TLight::TPoint>& control, int32_t count,
                std::vector<Pv_TLight::TPoint>& out);

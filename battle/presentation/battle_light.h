#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

// One animated picture of a skill's show: a slash, a bolt flying from the
// caster to the target, a burst looping on the target, a scatter of sparks on
// curves, or a fighter's figure shown for a moment. It waits for its trigger,
// runs its frames by one of four play modes, moves along its path by one of
// seven path modes and ends.
//
// Start, Update and Draw answer neutrally (the light stays waiting and draws
// nothing) until the skill player lands.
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

  // Intensity 255, no picture, waiting; the timers at the current tick.
  Pv_TLight();
  ~Pv_TLight();
  Pv_TLight(const Pv_TLight&) = delete;
  Pv_TLight& operator=(const Pv_TLight&) = delete;

  void Start(uint8_t holdFrame, uint8_t firstFrame, uint8_t lastFrame, int32_t trigger,
             uint8_t playMode, uint8_t pathMode, int32_t frameTime, double speed,
             uint8_t intensity);
  void Update(int32_t progress);
  void Draw(int32_t offsetY);
  // The timers back at the current tick.
  void Restart();
  bool Running() const { return FState == kRunning; }
  bool Finished() const { return FState == kFinished; }

  std::array<int32_t, 31> FHeights{};
  std::array<int32_t, 31> FWidths{};
  std::string FName;
  uint8_t FCameraFollow = 0;
  int32_t FPic = -1;
  uint8_t FLegSet = 0;
  int32_t FFrameTime = 0;
  uint8_t FHoldFrame = 0;
  uint8_t FFirstFrame = 0;
  uint8_t FLastFrame = 0;
  uint8_t FFrame = 0;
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
  int32_t FLoopNo = 0;
  int32_t FLoops = 0;  // play mode 1: 0 endless
  int32_t FPathCount = 0;
  int32_t FPathIndex = 0;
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
};

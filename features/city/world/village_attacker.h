#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/human.h"

// One army of a city or an NPC base marching on the strategic map: it walks
// one step a second from the edge of its home block towards the edge of the
// target block, stands and fights there for a while, then goes idle. The
// server reports the marches; the client only shows them.

// The walking figure of a march: a display-only character (kind 2) in the
// look of its army. Its position, path target, path, frame set and screen
// point are the character's own; Idle is its standing flag.
class TMarchFigure : public THuman {
 public:
  explicit TMarchFigure(uint16_t look);
  uint16_t Look() const { return TransformNpcId; }
  std::array<int32_t, 4> PathCells{};  // position and target, each divided by 20
  bool Standing() const { return Idle != 0; }
  // Walks from (x, y) towards (tx, ty): the two path points on the 20-pixel
  // cells of both ends, the walking pose and the facing of the walk.
  void BeginWalk(int32_t x, int32_t y, int32_t tx, int32_t ty);
  // Draws the figure at its screen point: mode 1 as it stands at its
  // target, 0 over the view. True while the mouse is over it.
  bool DrawAt(uint8_t mode);
};

// The start S and end E of a march between two block corners: from the
// edge of the home block towards the target's, by the eight directions.
// False (nothing set) when both corners are the same block.
bool MarchRouteBetween(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t& startX,
                       int32_t& startY, int32_t& endX, int32_t& endY);

// One step of Speed from (posX, posY) towards (endX, endY), along the
// line's slope. Never leaves a non-finite position.
void MarchStepTowards(double& posX, double& posY, int32_t endX, int32_t endY, double speed);

class TVillageAttacker {
 public:
  static constexpr double kSpeed = 0.8333333333333334;
  static constexpr uint16_t kCityLook = 19043;
  static constexpr uint16_t kBaseLook = 19009;
  static constexpr int32_t kFightFrames = 400;

  TVillageAttacker() = default;
  TVillageAttacker(int32_t source, uint16_t slot, bool fromBase = false);
  TVillageAttacker(TVillageAttacker&&) noexcept = default;
  TVillageAttacker& operator=(TVillageAttacker&&) noexcept = default;

  double Clock = 0;
  uint8_t Finished = 1;
  int32_t Source = 0;
  int32_t Target = 0;
  double Speed = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t EndX = 0;
  int32_t EndY = 0;
  double PosX = 0;
  double PosY = 0;
  // Made on the first start and kept for the next marches.
  std::unique_ptr<TMarchFigure> Figure;
  bool HasFigure() const { return Figure != nullptr; }
  int32_t ScreenX = 0;
  int32_t ScreenY = 0;
  int32_t Frames = 0;
  uint8_t Done = 1;
  int32_t TotalSeconds = 0;
  int32_t ElapsedSeconds = 0;
  uint16_t Slot = 0;
  uint16_t HalfW = 40;
  uint16_t HalfH = 32;
  uint8_t Shown = 0;
  uint8_t Kind = 0;
  uint8_t ToBase = 0;
  uint8_t FromBase = 0;

  // From one block corner to another; KeepStart starts at the home block's
  // centre (a march reported under way) instead of its edge.
  void Start(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t target, uint8_t shown,
             bool keepStart);
  // Once a frame: the arrival display (the figure drawn standing while the
  // map is shown; the fight ends after 400 frames or when the target is
  // marked under attack), then at most one step a second. True while the
  // mouse is over the standing figure.
  bool Tick(bool mapVisible, bool targetAlarm);
  // True, with clock := now, when more than intervalMs passed since clock.
  static bool TickElapsed(double intervalMs, double& clock);
  void Reset();
  // The screen position of a marching figure (cleared when idle).
  void UpdateScreenPos(int32_t windowX, int32_t windowY, int32_t viewLeft, int32_t viewTop);
  std::string RemainingText() const;
};

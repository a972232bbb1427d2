#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"
#include "minigames/frame/base_sport.h"
#include "platform/rect.h"

class THuman;
class TMLight;
class TFq_FixedButton;

// The racing car and boating games: a road (or river) that scrolls past a
// player steered by the mouse, four obstacle slots, the stepped countdown,
// the 30-second clock, three lives, the verdict and the result once. The
// games differ in their direction, speeds, obstacles and collisions.

// Whether Ms milliseconds have passed since Stamp.
bool MsElapsed(uint32_t Ms, double Stamp);
// Whether the tick count is past Stamp and less than Ms after it.
bool MsWithin(uint32_t Ms, double Stamp);
// The corners of B, each moved Margin inwards, that lie inside A shrunk by
// Margin: 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right.
uint8_t CornersInRect(const TRect& A, const TRect& B, int32_t Margin);

// What every moving item of the road keeps: its kind, frames, place and
// crash effect.
class TScrollingRoadItem {
 public:
  TScrollingRoadItem();
  virtual ~TScrollingRoadItem();
  TScrollingRoadItem(const TScrollingRoadItem&) = delete;
  TScrollingRoadItem& operator=(const TScrollingRoadItem&) = delete;

  uint8_t Kind = 0;
  std::array<int32_t, 4> Pictures{-1, -1, -1, -1};  // frames 1..4
  TRect Bounds{};
  uint8_t Frame = 0;
  int32_t CentreX = 0, CentreY = 0;
  int32_t Width = 0, Height = 0;
  uint8_t OwnSpeed = 0;
  std::unique_ptr<TMLight> Effect;
  bool Exploding = false;
  uint8_t Swerves = 0;
  bool Visible = true;
  bool Inactive = true;

  bool Active() const { return !Inactive; }
  // A width or height of 0 keeps the stored one.
  virtual void SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight);
  // The crash effect, at the centre; its end stops the exploding.
  void DrawExplosion();

 protected:
  // A new kind: frame 1, no explosion, no swerves.
  void Restart(uint8_t AKind);
  // The item's one effect, replayed: a spawn allocates nothing more.
  void PlayEffect(const char* Name, int32_t Frames, int32_t Interval);
};

// The game's exit window: no picture, only its Close button at the bottom
// right, so the road stays free for the mouse.
class TScrollingRoadForm : public TFq_FixedForm {
 public:
  TFq_FixedButton* CloseButton = nullptr;
  // Gives the running game up.
  virtual void CloseClick() = 0;

 protected:
  explicit TScrollingRoadForm(const char* AClassTag);
};

// The game side of both.
class TScrollingRoadGame : public TBaseSport {
 public:
  enum : uint8_t { kWaiting = 0, kCountdown = 1, kRacing = 2, kLost = 3, kWon = 4 };
  static constexpr TRect kRoad{170, 0, 590, 600};
  static constexpr int32_t kObstacles = 4;
  // A spawn gives up after this many placements that overlap.
  static constexpr int32_t kPlacementTries = 100;

  int32_t Background = -1, StartBanner = -1, LifePic = -1, TimeDigits = -1;
  uint8_t State = kWaiting;
  double ClockStamp = 0;
  int32_t Countdown = 3;
  double EndStamp = 0, ProgressStamp = 0, SpawnStamp = 0, CrashStamp = 0;
  int32_t Progress = 0;
  int32_t ScreenHeight = 600;
  uint8_t Time = 30;
  uint8_t Lives = 3;
  int32_t Speed = 0;
  // The result goes out once: a game that repeated it every frame would
  // fill the send queue.
  bool Reported = false;
  void PageStart() override;
  void Quit(uint8_t) override;
  // Hides the windows and reports once.
  void Finish(uint8_t Result);
  // The local player's figure at (X, Y) beside the road, as far as the
  // race has come.
  void DrawProgressFigure(int32_t X, int32_t Y);

 protected:
  TScrollingRoadGame(int32_t AProgress, int32_t ASpeed);
  ~TScrollingRoadGame() override;
  virtual TScrollingRoadForm* Window() const = 0;
  // Obstacle slot 1..4.
  virtual TScrollingRoadItem& Obstacle(int32_t Slot) = 0;
  // The countdown's last step: the road starts.
  virtual void RaceStarts() = 0;

  // One step a second: 3, 2, 1, "Go", then the race and its music.
  void CountdownStep();
  // The race's clock, a second at a time.
  void ClockStep();
  // The first free obstacle slot (0 when every slot is taken), and whether
  // an active obstacle of Kind is on the road.
  int32_t FreeSlot(uint8_t Kind, bool& Present);
  // Finds a place for a new obstacle at height Y in the road that overlaps
  // no other active one; false when every try overlapped. From the second
  // try on only the first active other obstacle is compared.
  bool PlaceProbe(TScrollingRoadItem& Probe, int32_t Slot, int32_t Y, int32_t& X);
  // An obstacle that steers at the player 4 pixels a step.
  void SteerAt(TScrollingRoadItem& O, int32_t X, int32_t Y, const TScrollingRoadItem& Player);
  void DrawLivesAndTime();
  void DrawCountdown();
  // "You Lose", "Game Over" or "You Win", and the result 2500 ms after the
  // end.
  void DrawVerdict();

 private:
  std::unique_ptr<THuman> Figure;
};

// The local player's figure beside the road (made in Figure on the first
// call); only the figure kinds 3 and 4 have a pose for it.
void DrawRoadProgressFigure(std::unique_ptr<THuman>& Figure, int32_t X, int32_t Y);

#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/base_sport.h"

class TLight;

// Mini-game type 3: seven holes, creatures and bombs rise out of them, and
// the player hits them with a hammer for 40 seconds. A creature scores one,
// a bomb costs three; 30 points report a win (1), less a loss (0).
class Pv_THitMouseGame : public TBaseSport {
 public:
  static constexpr int32_t kHoles = 7;  // holes 1..7; 0 exists and is unused
  static constexpr int32_t kWinScore = 30;

  enum : uint8_t { kMouse = 0, kRabbit = 1, kTurtle = 2 };
  enum : uint8_t { kCountdown = 0, kPlaying = 1, kTimeUp = 2, kReported = 3 };
  enum : uint8_t { kEmpty = 0, kRising = 1, kSinking = 2, kUp = 3, kHit = 4 };

  explicit Pv_THitMouseGame(uint16_t Param);
  ~Pv_THitMouseGame() override;

  static uint8_t KindOf(uint16_t Param);

  uint8_t Kind = kMouse;
  uint8_t State = kCountdown;
  int32_t TimeLeft = 40;
  int32_t Countdown = 4;
  double ClockTick = 0;
  int32_t Score = 0;
  uint8_t Swing = 0;  // 0 idle, 2 striking, 1 lifting
  double SwingTick = 0;
  uint8_t HitEffect = 0;
  std::unique_ptr<TLight> Light;

  struct THole {
    int32_t X = 0, Y = 0;
    uint8_t State = kEmpty;
    uint8_t Kind = 1;  // 1 creature, 0 bomb
    uint8_t Frame = 0;
    uint8_t HitFrame = 0;
    int32_t UpTime = 0, StepTime = 0;
    double Timer = 0;
  };
  std::array<THole, kHoles + 1> Holes{};

  // Picture indexes (-1 missing) and the strips' sizes.
  int32_t Background = -1, HolePic = -1, CreatureLight = -1, BombLight = -1;
  int32_t TimePic = -1, ScorePic = -1;
  int32_t CreatureStrip = -1, HitStrip = -1, BombStrip = -1;
  int32_t CreatureW = 0, CreatureH = 0, HitW = 0, HitH = 0, BombW = 0, BombH = 0;

  void Update() override;
  void Draw() override;
  bool DrawCoversScreen() const override;
  void MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Quit(uint8_t Result) override;
  int32_t PageVariant() const override { return Kind; }

  // Whether (X, Y) lies in the hit box of a hole's creature or bomb.
  bool HitTest(int32_t Hole, int32_t X, int32_t Y) const;

 private:
  void TickClock();
  void SetPace();
  void Spawn();
  void AnimateHoles();
  void AnimateSwing();
  void CountdownStep();
};

void RegisterSportGame_hitMouse();

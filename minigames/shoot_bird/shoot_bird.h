#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "minigames/frame/base_sport.h"
#include "minigames/frame/timed_countdown.h"
#include "platform/rect.h"

class THuman;
class TMLight;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// Mini-game type 28: the player's figure follows the mouse along the bottom
// and a click throws a bomb straight up; birds fly to and fro along a line
// near the top, five at a time, and a bomb that meets one scores 100. Sixty
// seconds and thirty bombs; 1000 points win. The first fifteen birds' paths
// come from the server (57/13): the countdown waits for them.
class TSportShootBird : public TBaseSport {
 public:
  static constexpr int32_t kBirds = 15;
  static constexpr int32_t kBombs = 30;
  static constexpr int32_t kBirdLine = 150;
  enum TState : int32_t { kCountdown = 0, kPlaying = 1, kLost = 2, kWon = 3 };

  struct TBird {
    int32_t Path = 0;  // 1..150
    bool Alive = true;
    int32_t X = 0, TargetX = 0;
  };
  struct TBomb {
    int32_t X = 0;  // 0: never thrown
    int32_t Y = 0;
  };

  TSportShootBird();
  ~TSportShootBird() override;

  TRect Board{};
  int32_t BombWidth = 0, BombHeight = 0;
  std::unique_ptr<THuman> Player, BirdFigure;
  std::unique_ptr<TMLight> Explosion, Burst, ThrowFlash;
  std::array<TBird, kBirds + 1> Birds{};  // 1..15
  std::array<TBomb, kBombs + 1> Bombs{};  // 1..30
  int32_t Thrown = 0;
  bool InFlight = false;
  double LastThrow = 0;
  int32_t Score = 0;
  int32_t TimeLeft = 60;
  int32_t State = kCountdown;
  int32_t Direction = 3;  // 1 left, 2 right, 3 standing
  int32_t TargetX = 50;
  bool BirdsReceived = false;
  bool Forward = false, FlipGuard = false;
  bool Exploding = false, Bursting = false;
  double ExplosionAt = 0;
  int32_t LastBirdHit = 0;
  double PlayStart = 0, EndAt = 0;
  // The result goes out once: the end sequence and the exit button share it.
  bool Reported = false;
  TTimedCountdown Countdown;

  int32_t Backdrop = -1, Bomb = -1, ScoreLabel = -1, TimeLabel = -1;

  void Update() override;
  void Draw() override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void PageStart() override;
  // Before the countdown has ended it leaves; afterwards the end sequence.
  void Quit(uint8_t) override;
  void ExitLeave() override;

  // The first bird of the five in play (1, 6 or 11, by the score).
  int32_t GroupBase() const { return (Score / 500) % 3 * 5 + 1; }
  void FlyBirds(double Seconds);
  // True when the bomb meets an alive bird of the group (which dies).
  bool HitTest(const TBomb& B);
  // The server's 57/13 (from the minor on): throws at the first missing
  // byte or a path outside 1..150, with the birds not received.
  void Receive(std::string_view Body);
};

// The game while type 28 has one; null otherwise.
TSportShootBird* RunningShootBird();
void RegisterSportGame_shootBird();
// The reply 57/13 and the request 57/13 (the opening and the game's reports).
void RegisterShootBirdMessages(net::Dispatcher& Handlers, net::Composer& Builders);

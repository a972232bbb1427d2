#pragma once
#include <cstdint>
#include <string_view>

// The countdown, the play clock and the verdict of the timed score games
// (lucky, pumpkin, the second claw machine): "3, 2, 1, Go" a second apart,
// play until the time runs out, then the verdict and the reported result.
class TScoreRound {
 public:
  enum : int32_t { kEnded = 0, kCountdown = 2, kPlaying = 3 };
  // The result goes out 3000 ms after the end and then at most once per
  // 3000 ms until the server ends the game.
  static constexpr uint32_t kReportMs = 3000;

  TScoreRound(int32_t Seconds, int32_t FirstCountdown);

  int32_t State = kCountdown;
  int32_t Time = 0;       // seconds of play left
  int32_t Countdown = 0;  // 3..1, 0 "Go", below 0 play
  double Clock = 0;       // tick of the last countdown or clock step
  double EndTime = 0;
  double LastReport = 0;
  uint8_t Reported = 0;

  // State 2 only: one step once 1000 ms have passed (at once below 0).
  void CountdownStep();
  // State 3 only: a second off the time once 1000 ms have passed.
  void ClockStep();
  void End();
  // True on the frames the result is to be reported.
  bool ReportDue();

  // The countdown's number or "Go", centred on (X, Y); nothing else.
  void DrawCountdown(int32_t X, int32_t Y) const;
  static void DrawVerdict(std::string_view Text, int32_t X, int32_t Y);
  // The score and time numbers of the game's top bar.
  static void DrawNumber(int32_t X, int32_t Y, int32_t Value);
};

// The timed score games' countdown, clock and result repeat.
#include "minigames/frame/score_round.h"

#include "graphics/digit_pictures.h"
#include "platform/clock.h"
#include "sound/music.h"
#include "sound/sound_player.h"

namespace {

double RoundNow() {
  return double(GetTickCount());
}

bool RoundPassed(double Since, uint32_t Ms) {
  return TicksSince(Since) >= Ms;
}

}  // namespace

TScoreRound::TScoreRound(int32_t Seconds, int32_t FirstCountdown)
    : Time(Seconds), Countdown(FirstCountdown), Clock(RoundNow()) {}

// From 3, four one-second steps lead through 2, 1 and 0 to -1; the next call starts play without
// waiting.
void TScoreRound::CountdownStep() {
  if (State != kCountdown) return;
  if (!RoundPassed(Clock, 1000) && Countdown >= 0) return;
  if (Countdown < 0) {
    State = kPlaying;
    Sleep(50);
    PlayMusic("sound\\BGM0019.wav", false);
  }
  --Countdown;
  if (Countdown > 0) PlaySoundByName("sound\\wav0145.wav");
  if (Countdown == 0) PlaySoundByName("sound\\wav1610.wav");
  // Also reached on the call that starts play, so the first playing second is measured from that
  // moment.
  Clock = RoundNow();
}

void TScoreRound::ClockStep() {
  if (State != kPlaying || !RoundPassed(Clock, 1000)) return;
  // A late call takes off one second however long the gap was. Time is not stopped at 0; the owner
  // has to call End.
  --Time;
  Clock = RoundNow();
}

void TScoreRound::End() {
  State = kEnded;
  EndTime = RoundNow();
}

// The first report waits kReportMs after End, and repeats follow at the same spacing. Returning
// true stamps LastReport, so the caller must act on it at once.
bool TScoreRound::ReportDue() {
  if (State != kEnded || !RoundPassed(EndTime, kReportMs)) return false;
  if (Reported && !RoundPassed(LastReport, kReportMs)) return false;
  Reported = 1;
  LastReport = RoundNow();
  return true;
}

void TScoreRound::DrawCountdown(int32_t X, int32_t Y) const {
  if (State != kCountdown) return;
  // Values above 3 or below 0 draw nothing.
  if (Countdown == 0)
    DrawVerdict("Go", X, Y);
  else if (Countdown >= 1 && Countdown <= 3)
    DrawNumberByName(X, Y, Countdown, "Num_YellowRed10_2", 5, true, true);
}

void TScoreRound::DrawVerdict(std::string_view Text, int32_t X, int32_t Y) {
  DrawLetterText(X, Y, Text, 0, 1.0f, 80, 0, true, true);
}

void TScoreRound::DrawNumber(int32_t X, int32_t Y, int32_t Value) {
  DrawNumberByName(X, Y, Value, "Num_White5_1", 3, true, true);
}

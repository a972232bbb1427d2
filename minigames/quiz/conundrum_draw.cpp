// The scheduled quiz window's picture: countdown, figures, question and
// answers, portrait, lives, ranking and the result icon.
#include <cmath>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/portrait_draw.h"
#include "graphics/pic_db.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/quiz_common.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

namespace {

// Paints the quiz window from fields that the server's messages and the player's click have set,
// and runs the parts that depend on time. Paint first settles whether the window should still
// show, then draws from back to front. Some drawing steps also change state: DrawAnswers plays the
// result sound once, and DrawResult ends a result after three seconds and decides elimination. A
// result therefore advances only while the window is being painted.
constexpr double kQuizDrawDaySeconds = 86'400.0;
constexpr int32_t kQuizScreenW = 800;

double QuizDrawSince(double Start) {
  return (Now() - Start) * kQuizDrawDaySeconds;
}

// A negative index means the picture was not found; it is left out and the rest of the window
// still draws.
void QuizPicture(int32_t Pic, int32_t X, int32_t Y) {
  if (PicDB && Pic >= 0) PicDB->Draw(Pic, X, Y, true, 0);
}

}  // namespace

void TConundrumGame::Paint() {
  if (!Visible) return;
  LeaveWhenOffMap();
  CheckBattleAndHover();
  // CheckBattleAndHover closes the window once a battle has begun, so visibility is asked again
  // before anything is drawn.
  if (!Visible) return;
  TFq_Form::Paint();
  if (PicDB && Background >= 0) PicDB->DrawJpg(Background, -32, -40, 0);
  DrawCountdown();
  DrawOwnFigure();
  DrawQuestion();
  DrawPortrait();
  DrawLives();
  DrawRanking();
  DrawResult();
}

void TConundrumGame::DrawCountdown() {
  const int32_t left = (kQuizScreenW - 172) / 2;
  QuizPicture(TimerBar, left + 7, 10);
  if (CountdownStart == 0) return;
  const int32_t s = SecondsLeft();
  // s keeps its 0 after the stop, so the tick below can still sound for it. From TickCounter 2 the
  // ticks fall at 2, 1 and 0 seconds; the last one takes the counter from 0 over 3 back to 2. A
  // chosen answer silences them.
  if (s == 0) CountdownStart = 0;
  if (Chosen == 0 && s == TickCounter) {
    PlaySoundByName("sound\\wav0145.wav");
    if (TickCounter == 0) TickCounter = 3;
    --TickCounter;
  }
  for (int32_t i = 0; i < s; ++i)
    QuizPicture(SecondMark, left + 13 + 16 * i, 29);
}

void TConundrumGame::DrawOwnFigure() {
  OwnFigure->FrameSet = ResultKind == 2 || ResultKind == 3 ? 30 : 11;
  OwnFigure->ScreenX = 678;
  OwnFigure->ScreenY = 420;
  if (OwnFigure->BodyType != 0) figure::Draw(*OwnFigure, 0, 1, 255, 0);
}

void TConundrumGame::DrawQuestion() {
  // A click moves the text into PrevQuestion; the fallback keeps it on screen until the result is
  // over.
  const std::string& question = QuestionText.empty() ? PrevQuestion : QuestionText;
  if (!question.empty()) {
    Tju_Chinese::DrawText24(250, 60, 0, 0xFFFF, 0, 144, 24, kQuizAsk);
    Tju_Chinese::DrawText24(334, 60, 0, 0xFFFF, 0, 408, 24, question);
  } else {
    if (QuizDrawSince(DotsStart) >= 0.5) {
      DotsPhase = uint8_t((DotsPhase + 1) % 3);
      DotsStart = Now();
    }
    const std::string dots(size_t(DotsPhase) + 1, '.');
    if (RankingPhase) {
      if (RankingReceived) {
        QuizPicture(NotRanked ? Lost : GotIt, 290, 200);
        return;
      }
      Tju_Chinese::DrawText24(300, 86, 0, 0xFFFF, 0, 384, 24, "Arranging ranks" + dots);
    } else {
      Tju_Chinese::DrawText24(300, 86, 0, 0xFFFF, 0, 432, 24, "Waiting" + dots);
    }
  }
  if (Eliminated == 1) {
    QuizPicture(Lost, 290, 200);
    return;
  }
  DrawAnswers();
}

void TConundrumGame::DrawAnswers() {
  bool firstShown = true;
  for (uint8_t n = 1; n <= 4; ++n) {
    const std::string& answer = AnswerTexts[n].empty() ? PrevAnswers[n] : AnswerTexts[n];
    if (answer.empty()) continue;
    if (Chosen != 0 && Correct == 0) {
      // The frame is drawn on one paint and then held back for 0.1 s, so the chosen row flickers
      // until the result comes. A BlinkStart of 0 lies so far back that the first draw comes at
      // once.
      if (n == Chosen && QuizDrawSince(BlinkStart) > 0.1) {
        QuizPicture(SelectFrame, 240, 106 + 68 * n);
        BlinkStart = Now();
      }
    } else if (Chosen == 0 && n == Hovered) {
      QuizPicture(SelectFrame, 240, 106 + 68 * n);
    }
    Tju_Chinese::DrawText24(250, 116 + 68 * n, 0, 0xFFFFFF, 0, 288, 24,
                            "(" + std::to_string(n) + ") " + answer);
    if (Correct != 0) {
      if (n == Correct) QuizPicture(CorrectMark, 245, 103 + 68 * n);
      if (n == Chosen && ResultKind == 2) QuizPicture(WrongMark, 245, 106 + 68 * n);
      // The sound hangs on the first row that has text, and clearing the flags keeps later paints
      // from repeating it. A gained life replaces the plain sound of a correct answer.
      if (firstShown && ResultKind == 1) {
        if (LifeGained) {
          PlaySoundByName("Sound\\Wav0150.wav");
          LifeGained = 0;
          SoundPending = 0;
        } else if (SoundPending) {
          PlaySoundByName("Sound\\Wav1610.wav");
          SoundPending = 0;
        }
      }
    }
    firstShown = false;
  }
  if (Correct != 0 && (ResultKind == 2 || ResultKind == 3) && SoundPending) {
    PlaySoundByName("Sound\\Wav1609.wav");
    SoundPending = 0;
  }
}

void TConundrumGame::DrawPortrait() {
  THuman& p = *PortraitFigure;
  // Frames 3 and 4 belong to DrawResult and must stay until it ends. Otherwise frame 0 holds for 7
  // s or more and frame 1 for 0.1 s.
  if (p.FrameIndex != 3 && p.FrameIndex != 4 && QuizDrawSince(PortraitStart) > PortraitDelay) {
    if (p.FrameIndex == 1) {
      p.FrameIndex = 0;
      PortraitDelay = 7.0 + double(Random(5));
    } else {
      p.FrameIndex = 1;
      PortraitDelay = 0.1;
    }
    PortraitStart = Now();
  }
  p.ScreenX = 676;
  p.ScreenY = 250;
  if (p.BodyType != 0) DrawHumanPortrait(p, 0, false);
}

void TConundrumGame::DrawLives() {
  for (int32_t i = 0; i < int32_t(Lives) && i < 30; ++i)
    QuizDrawLifeFigure(*LifeFigure, LifeFigureId, 607 + 30 * i, 535);
}

void TConundrumGame::DrawRanking() {
  QuizDrawRanking(RankNames.data(), RankCount, 50, 80, 18);
}

void TConundrumGame::DrawResult() {
  if (!ShowingResult) return;
  // The three seconds count from the first paint of the result, not from the arrival of its
  // message.
  if (ResultStart == 0) ResultStart = Now();
  if (ResultKind == 1) {
    PortraitFigure->FrameIndex = 3;
    QuizPicture(IconO, 615, 185);
  } else {
    PortraitFigure->FrameIndex = 4;
    if (ResultKind == 3)
      QuizPicture(IconMiss, 608, 164);
    else
      QuizPicture(IconX, 629, 199);
  }
  if (QuizDrawSince(ResultStart) <= 3.0) return;
  ResultStart = 0;
  PortraitFigure->FrameIndex = 0;
  ShowingResult = 0;
  ResultKind = 0;
  ClearKept();
  PortraitDelay = 7.0 + double(Random(5));
  PortraitStart = Now();
  BlinkStart = 0;
  // Elimination waits until the last result has been shown, because DrawQuestion leaves out the
  // answer rows once it is set.
  if (Lives == 0) Eliminated = 1;
}

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class THuman;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The scheduled quiz: a full-screen window on the quiz map that the server
// fills with questions, results, rankings and winners (57/8). A question is
// answered by one click within its six seconds; the window lives as long as
// the program and only shows and hides.
class TConundrumGame : public TFq_Form {
 public:
  static constexpr uint16_t kQuizMap = 10079;
  static constexpr int32_t kRanks = 15;
  static constexpr uint8_t kStartLives = 6;
  // Leaving the map asks the server again at most this often while it has
  // not closed the window yet.
  static constexpr uint32_t kLeaveRepeatMs = 1000;

  TConundrumGame();
  ~TConundrumGame() override;

  TFq_FixedButton* ExitButton = nullptr;
  int32_t Background = -1;
  int32_t SecondMark = -1, IconO = -1, IconX = -1, IconMiss = -1, CorrectMark = -1, WrongMark = -1,
          TimerBar = -1, GotIt = -1, Lost = -1, SelectFrame = -1;
  int32_t LifeFigureId = 0;
  std::unique_ptr<THuman> OwnFigure, PortraitFigure, LifeFigure;

  double CountdownStart = 0;  // date-times (days); 0: none
  uint8_t Eliminated = 0;
  uint8_t SoundPending = 0;
  uint8_t ShowingResult = 0;
  uint8_t RankingPhase = 0;
  uint8_t NotRanked = 0;
  uint8_t RankingReceived = 0;
  uint8_t LifeGained = 0;
  double ResultStart = 0;
  double PortraitDelay = 0;  // seconds
  double PortraitStart = 0;
  double BlinkStart = 0;
  double DotsStart = 0;
  uint8_t DotsPhase = 0;
  int32_t TickCounter = 2;
  std::string QuestionText;
  std::array<std::string, 5> AnswerTexts;  // 1..4
  std::string PrevQuestion;
  std::array<std::string, 5> PrevAnswers;         // 1..4
  std::array<std::string, kRanks + 1> RankNames;  // 1..15
  int32_t RankCount = 0;
  uint8_t Lives = kStartLives;
  uint8_t CanAnswer = 0;
  uint8_t Chosen = 0;
  uint8_t Correct = 0;
  uint8_t ResultKind = 0;  // 1 correct, 2 wrong, 3 missed
  uint8_t Hovered = 0;
  uint16_t QuestionNo = 0;
  // When the last leave request went out (tick count); 0: none yet.
  double LeaveSent = 0;
  bool LeaveAsked = false;

  void Show() override;
  void Hide() override;
  void Paint() override;
  // Drawn where it stands: the screen edges' snapping of movable windows
  // would lift the full screen above the bottom band.
  void PaintTree(TFq_HInputDevice& Device) override;
  // The window takes no press of its own: presses reach its exit button.
  bool HitTest(int32_t X, int32_t Y) override;

  // A release anywhere on the screen, from the main window.
  void MouseUpAt(int32_t X, int32_t Y);
  void RequestLeave();
  void Open();
  void Close();
  void Reset();
  void SetupFigures();
  // The answer row (1..4) under a screen point, 0 for none.
  uint8_t HitTestAnswer(int32_t X, int32_t Y);
  void CheckBattleAndHover();

  // 57/8 from the minor on.
  void RevQuizMessage(std::string_view Payload);

  // The seconds of the countdown left now (ceiling), for drawing.
  int32_t SecondsLeft() const;
  uint8_t PortraitFrame() const;

 private:
  void LookUpBackground();
  void KeepCurrentQuestion();
  void ClearKept();
  void RevQuestion(std::string_view Payload);
  void RevRanking(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevWinners(std::string_view Payload);
  void LeaveWhenOffMap();
  void DrawCountdown();
  void DrawOwnFigure();
  void DrawQuestion();
  void DrawAnswers();
  void DrawPortrait();
  void DrawLives();
  void DrawRanking();
  void DrawResult();
};

extern TConundrumGame* ConundrumGame;

// Whether the quiz window shows: the map, head texts, menus, the mall and
// the main window's input all give way to it.
bool QuizWindowShown();

void RegisterWindowClasses_quiz(registration::WindowRegistry& Factories);

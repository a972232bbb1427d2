#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class THuman;

// The quiz-zone overlay: the player walks the quiz-zone map while the
// server asks its questions in the quiz box (57/10); the overlay shows the
// figure with its lives, the countdown and the ranking. Answers are never
// sent: the server judges by where the player stands.
class TWaterMelonGame : public TFq_FixedForm {
 public:
  static constexpr uint16_t kZoneMap = 10095;
  static constexpr int32_t kRanks = 15;
  static constexpr uint32_t kLeaveRepeatMs = 1000;

  TWaterMelonGame();
  ~TWaterMelonGame() override;

  int32_t LifeFigureId = -1;
  double CountdownStart = 0;  // date-time; 0: none
  int32_t TickCounter = 2;
  int32_t Lives = 3;
  std::string QuestionText;
  std::array<std::string, 5> AnswerTexts;         // 1..4
  std::array<std::string, kRanks + 1> RankNames;  // 1..15
  int32_t RankCount = 0;
  std::unique_ptr<THuman> Figure;
  int32_t TopPicture = -1;
  double LeaveSent = 0;  // tick count of the last leave request
  bool LeaveAsked = false;

  void Paint() override;
  bool HitTest(int32_t X, int32_t Y) override;
  void RequestLeave();
  void Open();
  void Close();
  void Reset();
  void SetupFigure();
  // 57/10 from the minor on.
  void RevQuizZoneMessage(std::string_view Payload);

  // The two choice lines of a question's answers, centred in 56 columns.
  static std::array<std::string, 2> ChoiceLines(const std::array<std::string, 5>& Answers);
  // The question centred in 56 columns.
  static std::string CentredQuestion(const std::string& Question);

 private:
  void RevQuestion(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevWinners(std::string_view Payload);
  void RevRanking(std::string_view Payload);
  void DrawCountdown();
  void DrawFigure();
};

extern TWaterMelonGame* WaterMelonGame;

bool QuizZoneShown();

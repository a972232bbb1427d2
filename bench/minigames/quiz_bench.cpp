// The scheduled quiz window's paint at its fullest: the backdrop, the
// countdown's six marks, a question with four answers in the 24-pixel font,
// the blinking selection, the result icon and fifteen ranking rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/jpeg_writers.h"
#include "fixtures/sample_quiz.h"
#include "minigames/quiz/conundrum_game.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

class QuizScreen {
 public:
  QuizScreen() {
    for (const fixtures::NamedPicture& p : fixtures::SampleQuizPictures())
      screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    screen_.Db.AddJpgFromStream(fixtures::MakeJpeg(fixtures::QuizBackdrop()), "Form_Conundrum_1");
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.Name = "Ann";
    player_.MapNo = TConundrumGame::kQuizMap;
    LocalPlayer = &player_;
    quiz_ = std::make_unique<TConundrumGame>();
    quiz_->Visible = true;
    quiz_->QuestionText = "Which fruit grows yellow and bent on the tree?";
    for (size_t n = 1; n <= 4; ++n)
      quiz_->AnswerTexts[n] = "Answer number " + std::to_string(n);
    quiz_->CanAnswer = 1;
    quiz_->Chosen = 2;
    quiz_->RankCount = TConundrumGame::kRanks;
    for (size_t i = 1; i <= TConundrumGame::kRanks; ++i)
      quiz_->RankNames[i] = i % 3 ? "Player" + std::to_string(i) : std::string();
  }
  ~QuizScreen() {
    quiz_.reset();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
  }
  QuizScreen(const QuizScreen&) = delete;
  QuizScreen& operator=(const QuizScreen&) = delete;

  benchsupport::PaintScreen screen_;
  fixtures::TempDir dir_;
  TPlayer player_{0};
  std::unique_ptr<TConundrumGame> quiz_;
};

void BM_QuizWindowPaint(benchmark::State& state) {
  QuizScreen screen;
  for (auto _ : state) {
    // A fresh question each time, so the countdown draws its six marks.
    screen.quiz_->CountdownStart = Now();
    screen.quiz_->ShowingResult = 1;
    screen.quiz_->ResultKind = 1;
    screen.screen_.Clock.Advance(30);
    screen.quiz_->Paint();
  }
  benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 400]);
}
BENCHMARK(BM_QuizWindowPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

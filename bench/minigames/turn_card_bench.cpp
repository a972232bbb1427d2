// The turn-card window in the frame: its drawing under the windows (board,
// twenty cards, six running frames and the lamp) and its overlay of texts
// (six Big5 prize labels, the balance and twenty counts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/paint_screen.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_turn_card.h"
#include "minigames/turn_card/turn_game_form.h"
#include "minigames/turn_card/turn_prizes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

// Sets up a dealt turn-card form on a paint screen, and the two benchmarks each time one of its
// passes: Draw with the clock moving, DrawOverlay with it standing still. The fixture lends its
// font and player to the globals DrawFont and LocalPlayer, so only one instance may live at a
// time.
class TurnCardScreen {
 public:
  TurnCardScreen() {
    for (const fixtures::NamedPicture& p : fixtures::SampleTurnCardPictures())
      screen_.Db.AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.MallPoints = 520;
    LocalPlayer = &player_;
    form_ = std::make_unique<TTurnGameForm>();
    form_->Visible = true;
    form_->State = TTurnGameForm::kDealt;
    // Entry 0 is a filler, because rows count from 1; rows 1 to 6 get one First, two Second and
    // three Third. kRows must not exceed 6.
    const turn_card::TGrade grades[7] = {turn_card::TGrade::None,   turn_card::TGrade::First,
                                         turn_card::TGrade::Second, turn_card::TGrade::Second,
                                         turn_card::TGrade::Third,  turn_card::TGrade::Third,
                                         turn_card::TGrade::Third};
    for (int32_t k = 1; k <= TTurnGameForm::kRows; ++k) {
      form_->Prizes[size_t(k)].Label = turn_card::PrizeLabel(grades[k], "Dragon Cape");
      // The corners lie 4 before and 44 past the card's position: a card at X 100 gets 96 to 144.
      form_->FrameEffects[size_t(k)].Start(
          form_->PrizeFrames[0], {form_->Cards[size_t(k)].X - 4, form_->Cards[size_t(k)].Y - 4},
          {form_->Cards[size_t(k)].X + 44, form_->Cards[size_t(k)].Y + 44}, 0, 0, 30, 4, 1);
    }
    for (int32_t n = 1; n <= TTurnGameForm::kCards; ++n) {
      form_->Cards[size_t(n)].Count = uint8_t(n);
      form_->Cards[size_t(n)].Picture = form_->CardBack;
    }
  }
  // The form goes first, while the font and player behind the globals still exist; member order
  // alone would destroy it after the font.
  ~TurnCardScreen() {
    form_.reset();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
  }
  TurnCardScreen(const TurnCardScreen&) = delete;
  TurnCardScreen& operator=(const TurnCardScreen&) = delete;

  benchsupport::PaintScreen screen_;
  fixtures::TempDir dir_;
  TPlayer player_{0};
  std::unique_ptr<TTurnGameForm> form_;
};

void BM_TurnCardDraw(benchmark::State& state) {
  TurnCardScreen screen;
  for (auto _ : state) {
    // FrameNow is a stored value, so it's taken again after each step; otherwise every pass would
    // draw the same moment.
    screen.screen_.Clock.Advance(30);
    FrameNow = Now();
    screen.form_->Draw();
  }
  // Index 240,400 is the pixel at x 400, y 300 of the 800-wide buffer.
  benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 400]);
}
BENCHMARK(BM_TurnCardDraw)->Unit(benchmark::kMicrosecond);

void BM_TurnCardOverlayTexts(benchmark::State& state) {
  TurnCardScreen screen;
  for (auto _ : state)
    screen.form_->DrawOverlay();
  benchmark::DoNotOptimize(FrameBuffer[300 * 800 + 400]);
}
BENCHMARK(BM_TurnCardOverlayTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

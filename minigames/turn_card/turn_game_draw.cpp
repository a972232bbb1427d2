// The turn-card window's drawing under the windows (cards, frames, lamp,
// lights), its overlay of texts and the mouse's hover.
#include <algorithm>
#include <string>
#include <utility>

#include "actors/light.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/tip_box.h"
#include "gui/widgets/fixed_button.h"
#include "hud/popups/pop_info_form.h"
#include "items/item_icon.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/turn_card/turn_game_form.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/helpers.h"

namespace {

// Draws the board each frame and also drives its animation: the spin, the blinking and the prize
// lights advance only as Draw runs. Draw paints from the background up, and DrawSpin counts
// StepsLeft down and calls EndSpin at zero. DrawOverlay adds the texts and the hover boxes,
// reading the card and prize numbers that TrackMouse stored. Numbers of cards and prize rows start
// at 1; 0 means none.
constexpr TColor kTurnHoverFill = 0xF98B3D;
constexpr TColor kTurnHoverFrame = 0x800000;

void TurnPut(int32_t Pic, int32_t X, int32_t Y) {
  if (PicDB && Pic >= 0) PicDB->DrawToBuffer(Pic, X, Y, nullptr);
}

bool TurnExplainShown() {
  return GameStartForm && GameStartForm->Visible;
}

}  // namespace

void TTurnGameForm::Draw() {
  if (!Visible) return;
  DrawBackground();
  DrawCards();
  if (HalfPrice()) TurnPut(HalfPriceBadge, 630, 461);
  // Before a deal there are only card backs, so the spin, the blinking and the lights stand still
  // too.
  if (State == kOpened) return;
  DrawGreyButtons();
  DrawPrizeHighlight();
  DrawSpin();
  DrawDoubleMark();
  DrawLights();
}

void TTurnGameForm::DrawBackground() {
  TurnPut(Background, X, Y);
}

void TTurnGameForm::DrawCards() {
  for (int32_t n = 1; n <= kCards; ++n) {
    const TTurnCard& c = Cards[size_t(n)];
    // Card backs sit at the place's corner; dealt pictures go 4 pixels in, to (69, 78) for a card
    // at (65, 74).
    const int32_t inset = State == kOpened ? 0 : 4;
    TurnPut(c.Picture, c.X + inset, c.Y + inset);
  }
  CoinButton->SetHint(CoinMode ? "Left-click to cancel" : "Left-click to use");
  // Tested every frame, so coin mode ends by itself once the tokens run short. The limit follows
  // Double: 12 tokens are enough for a single turn but not for a doubled one. A running spin keeps
  // the mode it was started with.
  if (State != kSpinning && !TurnExplainShown()) {
    CoinButton->Visible = HasEnoughTokens();
    if (!CoinButton->Visible) CoinMode = 0;
  }
  if (!TurnExplainShown()) {
    if (CoinMode)
      TurnPut(CoinUse, 722, 99);
    else if (State == kSpinning)
      CoinButton->Visible = false;
    else if (HasEnoughTokens())
      TurnPut(CoinAsk, 730, 99);
  }
  if (CoinMode) TurnPut(CoinBG, 741, 34);
}

void TTurnGameForm::DrawGreyButtons() {
  const std::pair<TFq_FixedButton*, int32_t> greys[] = {
      {FreshButton, FreshGrey}, {DoubleButton, DoubleGrey}, {StartButton, StartGrey}};
  // A hidden button leaves its grey picture in its place, so hiding is also how a button is shown
  // as disabled.
  for (const auto& [button, grey] : greys)
    if (!button->Visible) TurnPut(grey, button->Left, button->Top);
}

void TTurnGameForm::DrawPrizeHighlight() {
  const int32_t p = PrizeCursor;
  if (p < 1 || p > kRows || Background < 0 || State != kDealt || Blink != 0 || !PicDB) return;
  // Rows are 46 pixels apart: row 3 starts at 87 + 92 = 179. The same part of the background is
  // drawn over itself there.
  const int32_t top = 87 + 46 * (p - 1);
  PicDB->DrawAddRectFast(Background, X + 428, Y + top, TRect{428, top, 634, top + 40}, 15);
}

void TTurnGameForm::DrawLampOn(int32_t Card) {
  if (!PicDB || LampPicture < 0 || Card < 1 || Card > kCards) return;
  const TTurnCard& c = Cards[size_t(Card)];
  PicDB->DrawRectToBuffer(LampPicture, c.X - 8, c.Y - 8, TRect{0, 0, 56, 56}, nullptr);
}

void TTurnGameForm::DrawSpin() {
  // Each draw moves a light one pixel, so these run at the frame rate and not by the clock.
  for (int32_t k = 1; k <= kRows; ++k)
    FrameEffects[size_t(k)].Draw();
  if (State == kSpinning) {
    if (TimePassed(uint32_t(StepInterval), LastStep)) {
      PlaySoundByName(ExeDir + "sound\\wav1603.wav");
      LastStep = FrameNow;
      PrizeCursor = PrizeCursor % kRows + 1;
      // The first five steps bring the interval from 500 down to 0, then the lamp moves every
      // frame. The last five add 100 each. A spin has at least 50 steps, so the two phases can't
      // meet.
      if (SpeedUpSteps <= 4) {
        StepInterval = std::max(StepInterval - 100, 0);
        ++SpeedUpSteps;
      } else if (StepsLeft >= 1 && StepsLeft <= 5) {
        StepInterval += 100;
      }
      Lamp = Lamp % kCards + 1;
      if (StepsLeft > 0) --StepsLeft;
      // EndSpin changes State, but the lamp is still drawn this frame because the test above has
      // already passed.
      if (StepsLeft == 0) EndSpin();
    }
    DrawLampOn(Lamp);
  } else if (State == kDealt && Blink == 0) {
    DrawLampOn(Lamp);
  }
  if (TimePassed(uint32_t(BlinkInterval), LastBlink)) {
    LastBlink = FrameNow;
    Blink ^= 1;
  }
}

void TTurnGameForm::DrawDoubleMark() {
  if (Double && Blink == 0) TurnPut(DoubleMark, 187, 293);
}

void TTurnGameForm::DrawLights() {
  if (!LightsOn) return;
  // The stage goes 0, 1, 3, 7, adding one light each time. With the interval starting at 0, the
  // first light comes at once, the second after 200 and the third after a further 400.
  if (LightStage != 7 && TimePassed(uint32_t(LightInterval), LastLightStep)) {
    LastLightStep = FrameNow;
    LightInterval += 200;
    LightStage = uint8_t(LightStage << 1 | 1);
  }
  const struct {
    uint8_t Bit;
    int32_t X, Y;
  } places[] = {{1, 200, 300}, {2, 400, 150}, {4, 600, 450}};
  bool finished = true;
  for (size_t i = 0; i < 3; ++i) {
    TMLight* light = Lights[i + 1].get();
    // A light that was never made doesn't hold up the end of the show.
    if (!light) continue;
    if (LightStage & places[i].Bit) {
      // Centred on the point: the light draws from its box's bottom centre.
      light->Draw(places[i].X, places[i].Y + light->BoxHeight / 2);
      // Each drawn light sounds every frame, as the game always did.
      PlaySoundByName(ExeDir + "Sound\\SEB0051.wav");
    }
    if (!light->IsFinished()) finished = false;
  }
  if (finished) {
    LightStage = 0;
    LightsOn = 0;
  }
}

void TTurnGameForm::DrawOverlay() {
  if (!Visible || (State != kDealt && State != kSpinning)) return;
  for (int32_t k = 1; k <= kRows; ++k)
    Tju_Chinese::DrawText(X + 440, Y + 100 + 46 * (k - 1), 0, 0, 0, 160, 15,
                          Prizes[size_t(k)].Label);
  Tju_Chinese::DrawText(X + 510, Y + 385, 0, 0, 0, 160, 15,
                        std::to_string(LocalPlayer ? LocalPlayer->MallPoints : 0));
  for (int32_t n = 1; n <= kCards; ++n) {
    const TTurnCard& c = Cards[size_t(n)];
    Tju_Chinese::DrawText(c.X, c.Y + 27, 0, 0, 0, 16, 15, std::to_string(c.Count));
  }
  if (HoverCard >= 1 && HoverCard <= kCards) {
    const TTurnCard& c = Cards[size_t(HoverCard)];
    if (FrameBuffer && !platform::IsAppMinimised()) {
      // The width allows 8 pixels for each byte of the name plus 20 of margin: a name of 5 bytes
      // gives 60.
      const int32_t w = 8 * int32_t(c.Name.size()) + 20;
      FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, c.X + 40,
                     c.Y, w, 25, ColorToARGB(200, kTurnHoverFill));
      TRect frame{c.X + 40, c.Y, c.X + 40 + w - 1, c.Y + 24};
      FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, frame, kTurnHoverFrame, 1);
    }
    DrawTipBox(c.X + 50, c.Y + 20, c.Name, 0xFFFFFF, kTurnHoverFill, kTurnHoverFrame);
  }
  if (HoverPrize >= 1 && HoverPrize <= kRows && PopInfoForm && Prizes[size_t(HoverPrize)].Icon)
    PopInfoForm->ShowItemInfo(Prizes[size_t(HoverPrize)].Icon);
}

void TTurnGameForm::TrackMouse(int32_t AX, int32_t AY) {
  // While the first card has no name, as after Reset, both hover numbers keep their last values.
  if (Cards[1].Name.empty()) return;
  HoverCard = 0;
  for (int32_t n = 1; n <= kCards; ++n) {
    const TTurnCard& c = Cards[size_t(n)];
    // The right and bottom edges are outside. Cards are 54 pixels apart and 40 wide, so at most
    // one can match.
    if (AX >= c.X && AX < c.X + 40 && AY >= c.Y && AY < c.Y + 40) HoverCard = n;
  }
  HoverPrize = 0;
  for (int32_t k = 1; k <= kRows; ++k) {
    const TWk_EquipImage* icon = Prizes[size_t(k)].Icon;
    if (!icon) continue;
    const TPoint at = icon->AbsolutePos();
    if (AX >= at.X && AX < at.X + 32 && AY >= at.Y && AY < at.Y + 32) HoverPrize = k;
  }
}

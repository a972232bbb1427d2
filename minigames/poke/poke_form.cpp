// The card game's window: the card buttons, picking, leaving and the hit or
// miss mark.
#include "minigames/poke/poke_form.h"

#include <string>

#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/frame/pic.h"
#include "minigames/poke/poke_game.h"
#include "net/connect.h"
#include "sound/sound_player.h"

TPokeForm* PokeForm = nullptr;

namespace {

constexpr const char* kPokeLeaveQuestion =
    "You still may win!\nLeave game?\n\"Points will be lost\"";

// During the second try, leaving asks for the consolation prize.
void PokeAskLeave(bool Consolation) {
  if (!AskMsgBox) return;
  AskMsgBox->ShowMessageBox(
      kPokeLeaveQuestion, true,
      [Consolation] {
        TPoke* g = RunningPoke();
        if (!g) return;
        if (Consolation)
          g->QuitWithConsolation();
        else
          g->Quit(0);
      },
      [] {}, false);
}

}  // namespace

TPokeForm::TPokeForm() {
  ClassTag = "TPokeForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(832, 640);
  SetBorders(75, 90, 80, 53);
  // No picture: with the pixel test on, the window's own area is never hit,
  // so a press on the table reaches the game.
  PixelHitTest = true;
  ExitPicture = SportPictureOrFile("Poke_Exit_Btn");
  // The button's looks are the picture's thirds (93 x 49 in the game's own
  // picture); the turn-card board cuts the same picture so.
  int32_t exitW = 93;
  int32_t exitH = 49;
  if (ExitPicture >= 0 && PicDB) {
    exitW = PicDB->PicWidth(ExitPicture);
    exitH = PicDB->PicHeight(ExitPicture) / 3;
  }
  CloseButton = NewPictureButton(this, "Poke_Exit_Btn", 696, 597, exitW, exitH);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  for (int32_t i = 1; i <= TPoke::kCards; ++i) {
    TFq_FixedButton* b = NewPictureButton(this, "PokeCardBack", TPoke::CardX(i),
                                          TPoke::CardY(i) - kShownTop, 160, 230);
    b->Tag = i;
    b->OnLeftDown = [this, i] { CardClick(i); };
    CardButtons[size_t(i)] = b;
  }
  Stage = 0;
  Flipping = FlipTurned = false;
  DealtCount = 8;
  Visible = false;
}

TPokeForm::~TPokeForm() {
  if (PokeForm == this) PokeForm = nullptr;
}

void TPokeForm::ShowCards(bool Shown) {
  for (int32_t i = 1; i <= TPoke::kCards; ++i)
    if (CardButtons[size_t(i)]) CardButtons[size_t(i)]->Visible = Shown;
}

void TPokeForm::ClearValues() {
  CardValue.fill(0);
}

void TPokeForm::CardClick(int32_t Tag) {
  TPoke* g = RunningPoke();
  if (!g || Tag < 1 || Tag > TPoke::kCards) return;
  if (g->Busy || Flipping || FlipTurned) return;
  if (Stage == 2) ClearValues();
  if (g->RevealPending || Stage >= 4) return;
  Flipping = true;
  g->ChosenCard = uint8_t(Tag);
  CardButtons[size_t(Tag)]->Visible = false;
  g->Busy = true;
  if (FConnect) FConnect->Send(57, 9, 3);
}

void TPokeForm::CloseClick() {
  TPoke* g = RunningPoke();
  if (!g) return;
  if (!g->Playing) return g->Quit(0);
  if (Stage <= 1) return PokeAskLeave(false);
  if (Stage <= 3) return PokeAskLeave(true);
}

void TPokeForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_Form::PaintTree(Device);
  TPoke* g = RunningPoke();
  if (!Visible || !g || !g->RevealPending) return;
  const int32_t pic = g->Correct ? g->HitPicture : g->MissPicture;
  if (pic >= 0 && PicDB) PicDB->Draw(pic, 308, 250, true, 0);
  if (!g->SoundPending) return;
  PlaySoundByName(g->Correct ? "Sound\\Wav1610.wav" : "Sound\\Wav1609.wav");
  g->SoundPending = false;
}

void RegisterWindowClasses_poke(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPokeForm", registration::WindowClass<TPokeForm>("minigames", {&PokeForm}));
}

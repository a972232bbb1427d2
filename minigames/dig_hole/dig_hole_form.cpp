// The dig-hole game's window: its three buttons and the token switch.
#include "minigames/dig_hole/dig_hole_form.h"

#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/dig_hole/dig_hole_game.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"

// Turns button presses into requests on the running dig-hole game and keeps CoinMode, the choice
// to pay with tokens instead of points. The game reads CoinMode when a dig is armed and when a
// hole is pressed, and its own Update carries out the board change asked for here. Paint checks
// the bag again each time, so the switch disappears and the mode falls back once the tokens run
// short.
TDigHoleForm* DigHoleForm = nullptr;

namespace {

constexpr const char* kDigUse = "Left-click to use";
constexpr const char* kDigCancel = "Left-click to cancel";
constexpr int32_t kDigTokenPrice = 2;

void DigButtonSound() {
  Sleep(50);
  PlaySoundByName("Sound\\wav0154.wav");
}

}  // namespace

TDigHoleForm::TDigHoleForm() {
  ClassTag = "TDigHoleForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(583, 600);
  SetBorders(75, 90, 80, 53);
  // No picture: with the pixel test on, the window's own area is never hit,
  // so presses on the board reach the game.
  PixelHitTest = true;
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 500, 560, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  // The picture is loaded before the button that names it is made.
  if (PicDB && PicDB->IndexOfName("icon_dig_1") < 0) PicDB->LoadFromPacks("icon_dig_1", 0, 0, true);
  NewBoardButton = NewPictureButton(this, "icon_dig_1", -112, 575, 123, 33);
  NewBoardButton->OnLeftDown = [this] { NewBoardClick(); };
  // Starts hidden and without a size; the game's constructor gives it its picture and measures.
  CoinButton = NewPictureButton(this, "", 0, 0, 0, 0);
  CoinButton->OnLeftUp = [this] { CoinClick(); };
  CoinButton->Visible = false;
  CoinButton->SetHint(kDigUse);
  CoinMode = false;
  Visible = false;
}

TDigHoleForm::~TDigHoleForm() {
  if (DigHoleForm == this) DigHoleForm = nullptr;
}

// Both kinds count together, so one of each is enough. Without a local player the answer is no.
bool TDigHoleForm::HasEnoughTokens() const {
  if (!LocalPlayer) return false;
  return LocalPlayer->CountItems(TDigHole::kTokenA) + LocalPlayer->CountItems(TDigHole::kTokenB) >=
         kDigTokenPrice;
}

// Refused while a prize is rising, so the animation and its message are not cut off.
void TDigHoleForm::CloseClick() {
  TDigHole* g = RunningDigHole();
  if (g && g->Digging) return;
  DigButtonSound();
  if (g) g->Quit(0);
}

// Only raises the flag; the board slides in the game's Update, which shows the button again when
// the new board is in place.
void TDigHoleForm::NewBoardClick() {
  if (TDigHole* g = RunningDigHole()) g->RenewBoard = true;
  NewBoardButton->Visible = false;
  DigButtonSound();
}

// Button and hint are settled before the base class paints, so the same frame shows them.
void TDigHoleForm::Paint() {
  const bool enough = HasEnoughTokens();
  CoinButton->Visible = enough;
  if (!enough) CoinMode = false;
  CoinButton->SetHint(CoinMode ? kDigCancel : kDigUse);
  TFq_Form::Paint();
}

void TDigHoleForm::Show() {
  TFq_Form::Show();
  Sleep(50);
  PlayMusic("sound\\BGM0019.wav", false);
}

// Drops the mode, so the window starts with paying by points when shown again.
void TDigHoleForm::Hide() {
  CoinMode = false;
  if (CoinButton) CoinButton->Visible = false;
  TFq_Form::Hide();
}

void TDigHoleForm::CoinClick() {
  if (CoinMode) {
    CoinMode = false;
    return;
  }
  CoinOn();
}

void TDigHoleForm::CoinOn() {
  if (!HasEnoughTokens()) return;
  CoinButton->SetHint(kDigCancel);
  CoinMode = true;
}

void RegisterWindowClasses_digHole(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TDigHoleForm",
                      registration::WindowClass<TDigHoleForm>("minigames", {&DigHoleForm}));
}

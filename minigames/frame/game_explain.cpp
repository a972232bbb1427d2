// The exit panel: the button's picture and place by the game that placed it,
// and giving the game up.
#include "minigames/frame/game_explain.h"

#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/manager/window_registry.h"
#include "minigames/sport_manage.h"

Pv_GameExplain* GameExplain = nullptr;

namespace {

// Left and Top are screen positions, since the panel lies at the origin; the size comes from the
// picture.
struct TExitPlace {
  const char* Picture;
  int32_t Left, Top;
};

// By the type that placed the button; null for a type without a place.
const TExitPlace* ExitPlace(uint8_t Type) {
  // The places are static because the function returns pointers to them, which must stay valid
  // after the call.
  static constexpr TExitPlace kThrow{"ThrowGame_Exit_Btn", 700, 20};
  static constexpr TExitPlace kTopRight{"MiniGame_Exit_Btn", 700, 20};
  static constexpr TExitPlace kHitMouse{"HitMouse_Exit_Btn", 700, 500};
  static constexpr TExitPlace kHunting{"Hunting_Exit_Btn", 700, 40};
  static constexpr TExitPlace kBottomRight{"MiniGame_Exit_Btn", 700, 500};
  static constexpr TExitPlace kCorner{"MiniGame_Exit_Btn", 720, 520};
  static constexpr TExitPlace kUpperRight{"MiniGame_Exit_Btn", 700, 40};
  static constexpr TExitPlace kSnow{"SnowGame_Exit_Btn", 700, 20};
  static constexpr TExitPlace kBeer{"MiniGame_Exit_Btn", 720, 40};
  static constexpr TExitPlace kPuzzle{"MiniGame_Exit_Btn", 430, 520};
  static constexpr TExitPlace kCatAndDog{"btn_Gobang_Exit", 750, 550};
  static constexpr TExitPlace kSki{"MiniGame_Exit_Btn", 700, 520};
  // Several types share a place: 5, 6 and 37 all get the button at (700, 500). A new type needs a
  // case here, or SetExitButton does nothing for it.
  switch (Type) {
    case 1:
      return &kThrow;
    case 2:
      return &kTopRight;
    case 3:
      return &kHitMouse;
    case 4:
      return &kHunting;
    case 5:
    case 6:
    case 37:
      return &kBottomRight;
    case 8:
    case 10:
    case 15:
    case 19:
    case 21:
    case 24:
      return &kCorner;
    case 23:
    case 26:
    case 27:
      return &kUpperRight;
    case 31:
      return &kSnow;
    case 38:
      return &kBeer;
    case 39:
      return &kPuzzle;
    case 42:
      return &kCatAndDog;
    case 43:
      return &kSki;
    default:
      return nullptr;
  }
}

}  // namespace

Pv_GameExplain::Pv_GameExplain() {
  ClassTag = "Pv_GameExplain";
  Movable = false;
  ExitButton = new TFq_Button(this);
  // The picture and place until SetExitButton finds an entry for the game's type.
  ExitButton->SetPicture("Btn_Leave_1", 750, 120, 56, 20, true, 0, 0, 56, 20);
  ExitButton->CloseSound = true;
  ExitButton->OnLeftUp = [this] { LeaveClick(); };
  Visible = false;
}

Pv_GameExplain::~Pv_GameExplain() {
  if (GameExplain == this) GameExplain = nullptr;
}

// GameType must be set before the call. For a type without a place the button keeps the picture
// and position it had, possibly those of an earlier game.
void Pv_GameExplain::SetExitButton() {
  const TExitPlace* place = ExitPlace(GameType);
  if (!place) return;
  int32_t w = 0;
  int32_t h = 0;
  if (PicDB) {
    const int32_t pic = PicDB->IndexOrLoad(place->Picture);
    if (pic >= 0) {
      w = PicDB->PicWidth(pic);
      // The picture holds three button looks one above the other, so a height of 78 gives a button
      // 26 high. If loading fails, width and height stay 0.
      h = PicDB->PicHeight(pic) / 3;
    }
  }
  ExitButton->SetPicture(place->Picture, place->Left, place->Top, w, h, true, 0, 0, w, h);
}

void Pv_GameExplain::LeaveClick() {
  // The game is found again by type at the press; if it no longer runs, nothing happens and the
  // panel stays.
  TBaseSport* game = SportManage ? SportManage->Instance(GameType) : nullptr;
  if (!game) return;
  // The cat-and-dog game asks first and keeps the panel up.
  if (GameType != 42) Hide();
  game->ExitLeave();
}

void RegisterWindowClasses_gameExplain(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Pv_GameExplain",
                      registration::WindowClass<Pv_GameExplain>("minigames", {&GameExplain}));
}

// The machines' button window: handle, star and coin modes and the prize
// icons.
#include "minigames/turn_egg/trun_egg_form.h"

#include <string>

#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "minigames/frame/game_explain.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "player/local_player.h"
#include "player/player.h"

// Lays the handle, star and coin buttons and the prize icons over the running machine, and decides
// when tokens or the star item may be chosen. Clicks on the star and coin buttons flip StarMode or
// CoinMode, while the handle passes the click to the running game object. Paint works out
// visibility and hints anew from the bag and the game's state, so a change in the bag shows
// without a separate event. The egg game reads CoinMode to choose its payment kind and hides some
// of these buttons while the handle turns.
TTrunEggForm* TrunEggForm = nullptr;

namespace {

constexpr const char* kUse = "Left-click to use";
constexpr const char* kCancel = "Left-click to cancel";

// A free, usable bag slot 1..50.
bool SlotUsable(int32_t Slot) {
  // Without a ThingManage every slot counts as usable.
  return !ThingManage ||
         (ThingManage->SlotBusyState(Slot, false, 0) == 0 && ThingManage->CanUseSlot(Slot));
}

uint8_t RunningType() {
  return SportManage ? SportManage->GameType : 0;
}

// The type check also covers a null SportManage, because RunningType then returns 0.
TTrunEggGame* EggGame() {
  const uint8_t type = RunningType();
  if (type != 6 && type != 37) return nullptr;
  return SportManage->Game<TTrunEggGame>(type);
}

// Both sizes stay 0 when the picture can't be found, so callers need no error check of their own.
void PictureSize(const std::string& Name, int32_t& W, int32_t& H) {
  W = H = 0;
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOrLoad(Name);
  if (pic < 0) return;
  W = PicDB->PicWidth(pic);
  H = PicDB->PicHeight(pic);
}

}  // namespace

// A result of 0 marks a type without a token price; HasEnoughTokens refuses it however many tokens
// are held.
int32_t TokenPrice(uint8_t Type) {
  switch (Type) {
    case 6:
    case 37:
      return 20;
    case 8:
      return 5;
    case 10:
      return 3;
    case 19:
      return 10;
    default:
      return 0;
  }
}

int32_t UsableCount(uint16_t Item) {
  if (!LocalPlayer) return 0;
  int32_t count = 0;
  for (int32_t s = 1; s <= 50; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    if (t.ItemId == Item && SlotUsable(s)) count += t.Count;
  }
  return count;
}

TTrunEggForm::TTrunEggForm() {
  ClassTag = "TTrunEggForm";
  Movable = false;
  PlayButton = NewActionButton(this, "Btn_Leave_1", 150, 350, 56, 20, [this] { PlayClick(); });
  PlayButton->ClickSound = 255;
  StarButton = NewPictureButton(this, "", 0, 0, 0, 0);
  StarButton->OnLeftUp = [this] { StarClick(); };
  StarButton->SetHint(kUse);
  StarButton->Visible = false;
  CoinButton = NewPictureButton(this, "", 0, 0, 0, 0);
  CoinButton->OnLeftUp = [this] { CoinClick(); };
  CoinButton->SetHint(kUse);
  CoinButton->Visible = false;
  for (int32_t i = 0; i < kIcons; ++i) {
    auto* icon = new TWk_EquipImage(this);
    icon->Draggable = 0;
    icon->Visible = false;
    PrizeIcons[size_t(i)] = icon;
  }
  Visible = false;
}

// Other code tests TrunEggForm for null before using it, so the pointer must not outlive the
// window. The comparison leaves it alone if it names another instance.
TTrunEggForm::~TTrunEggForm() {
  if (TrunEggForm == this) TrunEggForm = nullptr;
}

// Takes the type from GameExplain, not from SportManage; the egg game's constructor sets it there
// just before calling this.
void TTrunEggForm::LayoutForGame() {
  const uint8_t type = GameExplain ? GameExplain->GameType : 0;
  if (type == 8 || type == 10 || type == 19) return LayoutForSlots(type);
  if (type != 6 && type != 37) return;
  const std::string handle = type == 6 ? "TrunEggButton" : "TrunEgg2Button";
  int32_t w = 0;
  int32_t h = 0;
  PictureSize(handle, w, h);
  // The button shows one eighth of the picture's height, as the states are stacked vertically. The
  // coin picture below is cut into three in the same way.
  PlayButton->SetPicture(handle, 410, 385, w, h / 8, true, 0, 0, w, h / 8);
  StarButton->Visible = false;
  PictureSize("CoinBtn", w, h);
  CoinButton->SetPicture("CoinBtn", 718, 34, w, h / 3, true, 0, 0, w, h / 3);
  for (int32_t i = 1; i <= TTrunEggGame::kPrizes; ++i) {
    TWk_EquipImage* icon = PrizeIcons[size_t(i)];
    const uint16_t id = TTrunEggGame::PrizeItem(type, i);
    icon->ItemId = id;
    // The offset of 6 puts the icon exactly over the item picture that the game draws inside its
    // slot frame.
    icon->SetPosition(TTrunEggGame::SlotX(i) + 6, TTrunEggGame::SlotY(i) + 6);
    icon->SetSize(32, 32);
    icon->Visible = true;
  }
}

void TTrunEggForm::PlayClick() {
  if (TTrunEggGame* game = EggGame()) return game->Play();
  if (TSlotmachGame* slots = RunningSlotmach()) slots->Play();
}

// The two token items are pooled: at a price of 20, 12 of one and 8 of the other are enough.
bool TTrunEggForm::HasEnoughTokens() const {
  const int32_t price = TokenPrice(RunningType());
  return price > 0 && UsableCount(kToken1) + UsableCount(kToken2) >= price;
}

bool TTrunEggForm::HasStarItem() const {
  return UsableCount(kStarItem) > 0;
}

// Switching off needs no token check; switching on goes through CoinOn, which leaves the mode
// unchanged when tokens are short.
void TTrunEggForm::CoinClick() {
  if (CoinMode) {
    CoinMode = false;
    return;
  }
  CoinOn();
}

void TTrunEggForm::CoinOn() {
  if (!HasEnoughTokens()) return;
  CoinButton->SetHint(kCancel);
  CoinMode = true;
}

void TTrunEggForm::StarClick() {
  if (StarMode) {
    StarMode = false;
    return;
  }
  StarOn();
}

void TTrunEggForm::StarOn() {
  if (!HasStarItem()) return;
  StarButton->SetHint(kCancel);
  StarMode = true;
}

void TTrunEggForm::Paint() {
  const uint8_t type = RunningType();
  if (type == 6 || type == 37) {
    const TTrunEggGame* game = EggGame();
    const bool busy = game && (game->Turning || game->Rolling);
    if (game && !game->Turning) PlayButton->Visible = true;
    // While a turn runs the coin button is left as it is. Showing it here would undo the hiding
    // done by the game's Animate.
    if (!busy) {
      CoinButton->Visible = HasEnoughTokens();
      CoinButton->SetHint(CoinMode ? kCancel : kUse);
    }
  }
  if (const TSlotmachGame* slots = RunningSlotmach(); slots && !slots->Spinning) {
    StarButton->Visible = HasStarItem();
    StarButton->SetHint(StarMode ? kCancel : kUse);
    CoinButton->Visible = HasEnoughTokens();
    CoinButton->SetHint(CoinMode ? kCancel : kUse);
  }
  TFq_FixedForm::Paint();
}

// Clears both modes so that the next machine opened doesn't start with a payment choice left from
// this one.
void TTrunEggForm::Hide() {
  TFq_FixedForm::Hide();
  StarMode = false;
  CoinMode = false;
}

void RegisterWindowClasses_trunEgg(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTrunEggForm",
                      registration::WindowClass<TTrunEggForm>("minigames", {&TrunEggForm}));
}

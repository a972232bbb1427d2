/*
 * Checks whether the player may trade, open a stall or drop gold, then hands the action on: trades
 * arm a mouse mode through a link, stalls and the auction show their own windows, and gold goes
 * through the small amount window. The check chains stop at the first refusal, so at most one of
 * their reasons is told. The drop amount is kept nowhere but in the text field: DropGold validates
 * it and sends 23/16, and the builder registered at the end reads the field again to write the
 * body.
 */
#include "features/trade/money_menu.h"

#include "net/game_sockets.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "actors/follow_npc.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "features/trade/auction_manage.h"
#include "features/trade/item_stall_form.h"
#include "features/trade/pet_stall_form.h"
#include "features/trade/utensil_stall_form.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/service_messages.h"
#include "items/equip_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "player/usability_checks.h"
#include "text/chinese.h"
#include "world/world_links.h"

// Both pointers are handed to the window registration at the end, and users here test them for
// null first.
TWk_MoneyMenu* MoneyMenu = nullptr;
TWk_ThrowMoenyMenu* ThrowMoenyMenu = nullptr;

// The links are built on the first call and returned by reference, so a slot can be filled at any
// time, even during static start-up.
TMoneyMenuLinks& MoneyMenuLinks() {
  static TMoneyMenuLinks links;
  return links;
}

namespace {
namespace money_menu {

constexpr std::string_view kOwner = "business menu";
constexpr int32_t kLeastLevel = 10;
// Maps where nothing is traded nor sold; the second list refuses for a time.
constexpr uint16_t kNoTradeMaps[2] = {12064, 100};
constexpr uint16_t kPausedMap = 10701;
constexpr uint8_t kNoStallSceneBit = 0x4;
// The security lock's actions.
constexpr int32_t kLockTrade = 2;
constexpr int32_t kLockStall = 3;
constexpr int32_t kLockDiscard = 5;

void Say(const char* text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

// Without a player the map is 0, which matches none of the map numbers listed above.
uint16_t Map() {
  return LocalPlayer ? LocalPlayer->MapNo : 0;
}

bool NoTradeMap(uint16_t map) {
  return map == kNoTradeMaps[0] || map == kNoTradeMaps[1];
}

// The level and online-time tests every button but the auction starts with.
bool LevelOrTimeRefused() {
  // A missing player counts as refused, without a message. TradeRefused and StallRefused depend on
  // this, as they dereference LocalPlayer later with no test of their own.
  if (!LocalPlayer) return true;
  // Level 9 is refused and level 10 passes.
  if (LocalPlayer->GetAttribute(40) < kLeastLevel) {
    Say("Have to be LV10 to open!", 2000);
    return true;
  }
  if (LocalPlayer->OnlineTimeEnough == 0) {
    Say("Blocked. Online time not enough", 2000);
    return true;
  }
  return false;
}

bool AnyStallOpen(const TPlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

// Off the ridden partner before a stall opens: the pet status window rests
// it.
void LeaveRiddenPartner() {
  TPlayer* p = LocalPlayer;
  if (!p || p->RidingPet == 0) return;
  // A slot above 10 is not looked up in Pets. The link is still called then, with that slot and a
  // list order of 0.
  const TFollowNpc* pet = p->RidePetSlot <= 10 ? p->Pets[size_t(p->RidePetSlot)].get() : nullptr;
  links::Call(PlayerFrameLinks().SetPetState, p->RidePetSlot, pet ? pet->ListOrder : uint8_t(0),
              uint8_t(0));
}

}  // namespace money_menu
}  // namespace

// --- The business menu -------------------------------------------------------

TWk_MoneyMenu::TWk_MoneyMenu() {
  ClassTag = "TWk_MoneyMenu";
  // Placed against the right edge of the screen: at a width of 1024 the left side is 1024 - 303 =
  // 721.
  SetPicture("Form_Business_1", int32_t(ScreenWidth) - kWidth, 180, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  SetBorders(0, 0, 0, 0);
  TopCloseButton = NewPictureButton(this, "Btn_Close_s_1", 281, 23, 17, 17);
  TopCloseButton->OnLeftUp = [this] { Hide(); };
  DropGoldButton = NewPictureButton(this, "Btn_Abandon_1", 201, 65, 88, 25);
  DropGoldButton->OnLeftUp = [this] { DropGoldClick(); };
  ItemTradeButton = NewPictureButton(this, "btn_TradeThing_1", 20, 108, 88, 25);
  ItemTradeButton->OnLeftUp = [this] { ItemTradeClick(); };
  PartnerTradeButton = NewPictureButton(this, "Btn_TradePet_1", 111, 108, 88, 25);
  PartnerTradeButton->OnLeftUp = [this] { PartnerTradeClick(); };
  FurnitureTradeButton = NewPictureButton(this, "Btn_TradeUtensil_1", 201, 108, 88, 25);
  FurnitureTradeButton->OnLeftUp = [this] { FurnitureTradeClick(); };
  ItemStallButton = NewPictureButton(this, "Btn_StallThing_1", 20, 145, 88, 25);
  ItemStallButton->OnLeftUp = [this] { ItemStallClick(); };
  PetStallButton = NewPictureButton(this, "Btn_StallPet_1", 111, 145, 88, 25);
  PetStallButton->OnLeftUp = [this] { PetStallClick(); };
  FurnitureStallButton = NewPictureButton(this, "Btn_StallUtensil_1", 201, 145, 88, 25);
  FurnitureStallButton->OnLeftUp = [this] { FurnitureStallClick(); };
  AuctionButton = NewPictureButton(this, "Btn_AucSys_1", 20, 182, 88, 25);
  AuctionButton->OnLeftUp = [this] { AuctionClick(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", 112, 218, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  Visible = false;
}

void TWk_MoneyMenu::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

void TWk_MoneyMenu::Paint() {
  TFq_Form::Paint();
  if (!Visible || !LocalPlayer) return;
  const TPoint at = AbsolutePos();
  const std::string gold = std::to_string(LocalPlayer->Gold);
  // Each digit is drawn by itself, 8 pixels after the one before, so the spacing does not depend
  // on the font. The third digit starts at 70 + 16 = 86.
  for (size_t i = 0; i < gold.size(); ++i)
    Tju_Chinese::DrawText(at.X + 70 + 8 * int32_t(i), at.Y + 70, 0, 0xFFFFFF, 0, 16, 16,
                          std::string_view(&gold[i], 1));
}

// The order decides which reason the player sees when several apply. The lock comes first, then
// level and online time, then the map, the server and the player's own stalls.
bool TWk_MoneyMenu::TradeRefused() {
  using namespace money_menu;
  if (CheckSecurityLock(kLockTrade, 0)) return true;
  if (LevelOrTimeRefused()) return true;
  const uint16_t map = Map();
  if (NoTradeMap(map)) {
    Say("Can't trade here", 2000);
    return true;
  }
  // An unset link answers false, so the ban check then refuses nothing.
  if (links::Ask(MoneyMenuLinks().CheckTradeBan, false, map)) return true;
  if (IsMapNotAvailable(map)) {
    Say("Can't be used here", 1200);
    return true;
  }
  if (map == kPausedMap) {
    Say("Temporarily unavailable here", 1200);
    return true;
  }
  if (IsInterserverServer(ChosenServerNumber)) {
    Say("No trading this map", 1200);
    return true;
  }
  // A stall of any of the three kinds bars trading, whichever trade button was pressed.
  if (AnyStallOpen(*LocalPlayer)) {
    Say("Can't do. Stall open", 2000);
    return true;
  }
  return false;
}

void TWk_MoneyMenu::TradeClick(uint8_t Mode) {
  if (TradeRefused()) return;
  // Nothing is sent here. The mode is only armed, and the trade goes on from the next click in the
  // main window.
  links::Call(MoneyMenuLinks().SetupMouse, Mode);
  if (MouseInfo) MouseInfo->SetCursorKind(2);
  Hide();
}

// Shares its first tests with TradeRefused but uses the stall's own lock action and ban link. Kind
// matters in two places: which other stalls conflict, and whether the paused map refuses.
bool TWk_MoneyMenu::StallRefused(TStallKind Kind) {
  using namespace money_menu;
  if (CheckSecurityLock(kLockStall, 0)) return true;
  if (LevelOrTimeRefused()) return true;
  const uint16_t map = Map();
  // Without a scene table this test is passed over and the remaining ones decide.
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & kNoStallSceneBit) != 0) {
    Say("Can't use stall", 2000);
    return true;
  }
  if (NoTradeMap(map)) {
    Say("Can't sell here", 2000);
    return true;
  }
  if (links::Ask(MoneyMenuLinks().CheckStallBan, false, map)) return true;
  if (IsMapNotAvailable(map)) {
    Say("Can't be used here", 1200);
    return true;
  }
  // LevelOrTimeRefused has already returned for a missing player, so the reference can be bound
  // here.
  const TPlayer& p = *LocalPlayer;
  if (p.Bathing != 0) {
    Say("Can?t set stall here", 2000);
    return true;
  }
  if (p.TeamRole != 0) {
    Say("Can't use stall", 2000);
    return true;
  }
  // A second press of a kind's own button is no second stall.
  const bool other = Kind == TStallKind::Item  ? p.PetStallOpen != 0 || p.SecondStallOpen != 0
                     : Kind == TStallKind::Pet ? p.ItemStallOpen != 0 || p.SecondStallOpen != 0
                                               : p.ItemStallOpen != 0 || p.PetStallOpen != 0;
  // With the item stall open, the pet button is refused, while the item button passes and its
  // handler can toggle the window again.
  if (other) {
    Say("Can't set two stalls at once", 2000);
    return true;
  }
  // The furniture stall is exempt from the paused map, unlike the other two kinds.
  if (Kind != TStallKind::Furniture && map == kPausedMap) {
    Say("Temporarily unavailable here", 1200);
    return true;
  }
  return false;
}

void TWk_MoneyMenu::ItemStallClick() {
  if (StallRefused(TStallKind::Item)) return;
  // Comes after the checks, so a refused press leaves the player riding.
  money_menu::LeaveRiddenPartner();
  if (ItemStallForm) ItemStallForm->Toggle();
  Hide();
}

void TWk_MoneyMenu::PetStallClick() {
  if (StallRefused(TStallKind::Pet)) return;
  money_menu::LeaveRiddenPartner();
  if (PetStallForm) PetStallForm->ToggleVisible();
  Hide();
}

void TWk_MoneyMenu::FurnitureStallClick() {
  if (StallRefused(TStallKind::Furniture) || !UtensilStallForm) return;
  // Shown before a piece is looked for, because a furniture stall that is already open needs just
  // its window. When there is no piece to sell, the window is hidden again below and the menu
  // stays.
  UtensilStallForm->Show();
  if (LocalPlayer->SecondStallOpen != 0) return Hide();
  // The first bag item that may stand in a furniture stall; none leaves
  // nothing to sell.
  const uint8_t slot = EquipForm ? EquipForm->NextLargeItem(0) : uint8_t(0);
  // Slot 0 means no suitable item, and a missing EquipForm gives the same result.
  if (slot == 0) {
    money_menu::Say("Can't sell furniture", 2000);
    UtensilStallForm->Hide();
    return;
  }
  money_menu::LeaveRiddenPartner();
  // The slot must be set before ShowCurrentPiece, which takes no argument.
  UtensilStallForm->CurrentSlot = slot;
  UtensilStallForm->ShowCurrentPiece();
  Hide();
}

// The one action button with no lock, level or map test; it toggles the auction window and closes
// the menu in either case.
void TWk_MoneyMenu::AuctionClick() {
  if (AuctionManage) {
    if (AuctionManage->Visible)
      AuctionManage->Hide();
    else
      AuctionManage->Show();
  }
  Hide();
}

void TWk_MoneyMenu::DropGoldClick() {
  using namespace money_menu;
  // The security lock is not asked here, since the drop-gold window asks it in its own Show.
  if (LevelOrTimeRefused()) return;
  const uint16_t map = Map();
  if (IsMapNotAvailable(map)) return Say("Can't be used here", 1200);
  if (map == kPausedMap) return Say("Temporarily unavailable here", 1200);
  if (IsHouseMap(map)) return Say("Don't drop in house", 1500);
  if (ThrowMoenyMenu) ThrowMoenyMenu->ToggleVisible();
  Hide();
}

// --- The drop-gold window ----------------------------------------------------

TWk_ThrowMoenyMenu::TWk_ThrowMoenyMenu() {
  ClassTag = "TWk_ThrowMoenyMenu";
  SetPicture("Form_ThrowMoney", 540, 1, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(0, 0, 0, 0);
  AmountField = NewTextField(this, 57, 31, 100, 24);
  AmountField->SetInputFilter(1);
  AmountField->SetAlignment(2);
  // Ten characters are enough for 2147483647, the largest amount that Amount accepts.
  AmountField->SetMaxLength(10);
  AmountField->Focusable = true;
  OkButton = NewPictureButton(this, "btn_ok_s", 34, 65, 67, 25);
  OkButton->OnLeftUp = [this] { DropGold(); };
  CancelButton = NewPictureButton(this, "btn_Cancel_s", 109, 65, 67, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  LessButton = NewPictureButton(this, "Btn_ArrowL_12", 23, 33, 17, 17);
  LessButton->OnLeftUp = [this] { Decrease(); };
  MoreButton = NewPictureButton(this, "Btn_ArrowR_12", 174, 33, 17, 17);
  MoreButton->OnLeftUp = [this] { Increase(); };
  // Typing goes on in the field whatever was pressed.
  for (TFq_FixedButton* b : {OkButton, CancelButton, LessButton, MoreButton})
    b->OnLeftDown = [this] {
      if (InputDevice) InputDevice->FFocusedObject = AmountField;
    };
  Visible = false;
}

void TWk_ThrowMoenyMenu::Show() {
  if (CheckSecurityLock(money_menu::kLockDiscard, 0)) return;
  if (MoneyMenu) SetPosition(MoneyMenu->Left + 10, MoneyMenu->Top + 10);
  TFq_Form::Show();
  // Each showing starts again from 10, whatever was typed before.
  AmountField->SetText("10");
  if (InputDevice) InputDevice->SetFocusObject(AmountField);
}

void TWk_ThrowMoenyMenu::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

// The whole text has to be one number: "12a" leaves a character over and "2147483648" is out of
// range, so both give an empty result. "-5" does parse, which is why DropGold tests the sign
// itself.
std::optional<int64_t> TWk_ThrowMoenyMenu::Amount() const {
  const std::string& text = AmountField->Text;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// 11 goes down to 10 and 10 stays. An empty field becomes "0", and text that is no number is left
// alone.
void TWk_ThrowMoenyMenu::Decrease() {
  if (AmountField->Text.empty()) return AmountField->SetText("0");
  const std::optional<int64_t> amount = Amount();
  if (amount && *amount > kLeastDrop) AmountField->SetText(std::to_string(*amount - 1));
}

void TWk_ThrowMoenyMenu::Increase() {
  // An empty field takes one press to become "0" and a second to become "1".
  if (AmountField->Text.empty()) return AmountField->SetText("0");
  const std::optional<int64_t> amount = Amount();
  // The field holds no more than a 32-bit amount.
  if (amount && *amount < INT32_MAX) AmountField->SetText(std::to_string(*amount + 1));
}

void TWk_ThrowMoenyMenu::DropGold() {
  using namespace money_menu;
  if (!LocalPlayer) return;
  if (links::Ask(MoneyMenuLinks().MiniGameRunning, false)) return Say("Disabled for now", 1200);
  if (links::Ask(world::WorldLinks().ConundrumGameShown, false)) return;
  const uint16_t map = Map();
  // The house and paused-map tests of DropGoldClick are repeated, since the window can stay open
  // while the player changes maps.
  if (IsHouseMap(map)) return Say("Don't drop in house", 1500);
  const std::optional<int64_t> amount = Amount();
  // Unreadable or negative input resets the field to "0" and sends nothing.
  if (!amount || *amount < 0) return AmountField->SetText("0");
  if (*amount > LocalPlayer->Gold) return Say("Not enough gold", 1200);
  if (map == kPausedMap) return Say("Temporarily unavailable here", 1200);
  // Amounts from 0 to 9 end here without a message, and the field keeps its text.
  if (*amount < kLeastDrop) return;
  // The call carries no amount; the builder below supplies it. Gold is not reduced here.
  if (FConnect) FConnect->Send(23, 16, 0);
}

// --- Registration ------------------------------------------------------------

void RegisterMoneyMenuMessages(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      23, 16,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Reads the field anew instead of taking a value from DropGold. A missing window or an
        // unreadable text is written as 0.
        const std::optional<int64_t> amount =
            ThrowMoenyMenu ? ThrowMoenyMenu->Amount() : std::nullopt;
        net::Body body(23, 16);
        out.add(body.u32(uint32_t(amount.value_or(0))));
      },
      money_menu::kOwner);
}

void RegisterWindowClasses_moneyMenu(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_MoneyMenu",
                      registration::WindowClass<TWk_MoneyMenu>("features/trade", {&MoneyMenu}));
  Factories.AddWindow("TWk_ThrowMoenyMenu", registration::WindowClass<TWk_ThrowMoenyMenu>(
                                                "features/trade", {&ThrowMoenyMenu}));
}

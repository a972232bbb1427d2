/*
 * Drives a trade window in which whole inventory slots are marked for the offer. A click goes to
 * the icon, which hands itself to the window, and IconClick applies the trade limits before it
 * flips the mark. Each paint copies the local player's inventory into the own icons, so only the
 * marks are state of that side. OK checks the gold, freezes the marks into OfferSlots, sends 25/2
 * and swaps its button for Trade; Trade and Cancel set Decision and send 25/3. Show brings the
 * window back to the unconfirmed state.
 */
#include "features/trade/trade_menu.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/players_array.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_window_links.h"
#include "net/connect.h"
#include "player/player.h"

TWk_TradeMenu* TradeMenu = nullptr;

namespace {

constexpr uint8_t kSlotTradeMajor = 25;
constexpr uint8_t kGuildOnlyKind = 53;
constexpr uint16_t kNoTradeFlag = 2;
constexpr int32_t kSlotTradeCell = 36;

TFq_FixedButton* SlotTradeButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                 int32_t y, int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  return b;
}

bool SlotTradeStallOpen(const TBasePlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

bool SlotTradeMiniGameRuns() {
  const auto& f = ItemWindowLinks().MiniGameRunning;
  // An unset hook counts as no mini-game running.
  return f && f();
}

}  // namespace

// --- TWk_TradeImage ------------------------------------------------------------------

TWk_TradeImage::TWk_TradeImage(TFq_GrBasic* Parent) : TGy_SelectImage(Parent) {
  ClassTag = "TWk_TradeImage";
}

void TWk_TradeImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // Calls the handler of TWk_ItemImage directly, passing over one in TGy_SelectImage; the mark is
  // left to IconClick.
  TWk_ItemImage::LeftButtonDown(Shift, X, Y);
  // An icon with another parent must not act on this window, so the parent is compared first.
  if (TradeMenu && Parent == TradeMenu) TradeMenu->IconClick(*this);
}

// --- TWk_TradeMenu -------------------------------------------------------------------

TWk_TradeMenu::TWk_TradeMenu() {
  ClassTag = "TWk_TradeMenu";
  SetPicture("Form_Trade", 360, 450, kWidth, kHeight, false, 0, 0, 0, 0);
  SetBorders(64, 38, 14, 44);

  // Starts at 0 so that the index equals the slot number and no array entry is null. Icon 7 lies
  // in column 1, row 1, which puts the own one at x 223 + 36 = 259, y 60 + 36 = 96.
  for (int32_t n = 0; n <= kSlots; ++n) {
    const int32_t column = n == 0 ? 0 : (n - 1) % 5;
    const int32_t row = n == 0 ? 0 : (n - 1) / 5;
    for (const bool own : {false, true}) {
      auto* icon = new TWk_TradeImage(this);
      icon->SourceKind = own ? TWk_TradeImage::kOwnSide : TWk_TradeImage::kPartnerSide;
      icon->SlotNo = n;
      icon->SetPicture("", (own ? 223 : 20) + kSlotTradeCell * column, 60 + kSlotTradeCell * row,
                       32, 32, false, 0, 0, 0, 0);
      icon->Visible = n != 0;
      (own ? OwnIcons : PartnerIcons)[size_t(n)] = icon;
    }
  }
  PartnerName = NewTextField(this, 20, 35, 160, 20, 0xFFFFFF);
  OwnName = NewTextField(this, 220, 35, 160, 20, 0xFFFFFF);
  PartnerGold = NewTextField(this, 45, 242, 128, 24, 0xFFFFFF);
  OwnGold = NewTextField(this, 248, 242, 128, 24, 0xFFFFFF);
  for (TFq_Editor* e : {PartnerGold, OwnGold}) {
    e->SetAlignment(2);
    e->SetInputFilter(1);
  }
  // Leaves OwnGold as the one field the player can type in.
  for (TFq_Editor* e : {PartnerName, OwnName, PartnerGold}) {
    e->Focusable = false;
    e->ReadOnly = true;
  }
  OwnGold->Focusable = true;

  BothOkButton = SlotTradeButton(this, "btn_BothOk", 79, 281, 70, 25);
  BothOkButton->OnLeftUp = [this] { BothOkClick(); };
  TradeButton = SlotTradeButton(this, "btn_Trade", 177, 281, 70, 25);
  TradeButton->OnLeftUp = [this] { TradeClick(); };
  TradeButton->Visible = false;
  CancelButton = SlotTradeButton(this, "btn_Cancel", 275, 281, 70, 25);
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  CloseButton = SlotTradeButton(this, "Btn_Close_s_1", kWidth - 20, 5, 17, 17);
  CloseButton->SetHint("[ESC]");
  CloseButton->ShowHint = true;
  CloseButton->OnLeftUp = [this] { CancelClick(); };
  Visible = false;
}

TWk_TradeMenu::~TWk_TradeMenu() {
  // Clears the global only if it points here, so destroying another instance does not unhook the
  // current window.
  if (TradeMenu == this) TradeMenu = nullptr;
}

void TWk_TradeMenu::Show() {
  TFq_Form::Show();
  PartnerGold->SetText("0");
  OwnGold->SetText("0");
  OwnName->SetText(LocalPlayer ? LocalPlayer->Name : std::string());
  // Own icons lose only their mark, since the next paint refills them from the inventory. Partner
  // icons have no such refill and are emptied here.
  for (int32_t n = 1; n <= kSlots; ++n) {
    PartnerIcons[size_t(n)]->ClearItem();
    OwnIcons[size_t(n)]->Selected = false;
  }
  OwnConfirmed = false;
  BothOkButton->Visible = true;
  TradeButton->Visible = false;
}

void TWk_TradeMenu::RefreshOwnIcons() {
  if (!LocalPlayer) return;
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_TradeImage& icon = *OwnIcons[size_t(n)];
    const TThing& t = LocalPlayer->Inventory[size_t(n)];
    // Saved before the icon is refilled, because Selected is set again from this copy afterwards.
    const bool marked = icon.Selected;
    if (t.ItemId == 0 || t.Count == 0)
      icon.ClearItem();
    else
      icon.SetItem(uint16_t(n), t.ItemId, t.Count, t.Attributes());
    // A used-up slot loses its mark, unless the offer already went out.
    icon.Selected = marked && (OwnConfirmed || t.Count != 0);
  }
}

void TWk_TradeMenu::PaintTree(TFq_HInputDevice& Device) {
  // Refreshing at each paint lets the icons follow inventory changes without being told of them.
  RefreshOwnIcons();
  TFq_Form::PaintTree(Device);
}

void TWk_TradeMenu::SetColor(uint32_t Color) {
  TFq_Form::SetColor(Color);
  for (TFq_Editor* e : {PartnerName, OwnName, PartnerGold, OwnGold})
    e->SetColor(Color);
  for (int32_t n = 0; n <= kSlots; ++n) {
    PartnerIcons[size_t(n)]->SetColor(Color);
    OwnIcons[size_t(n)]->SetColor(Color);
  }
}

void TWk_TradeMenu::IconClick(TWk_TradeImage& Icon) {
  const uint16_t id = uint16_t(Icon.ItemId);
  // An empty icon skips the limits. If an empty own slot gets marked, the next RefreshOwnIcons
  // removes the mark before OK, as its count is 0.
  if (ItemTable && id != 0) {
    if (ItemTable->GetKind(id) == kGuildOnlyKind) {
      const TPlayers* other = PlayerInSlot(TargetSlot);
      // A missing partner counts as guild 0; the item passes when this equals the local player's
      // guild.
      const uint32_t otherGuild = other ? other->GuildId : 0;
      if (!LocalPlayer || otherGuild != LocalPlayer->GuildId) {
        ShowTimedMessage("In-guild trade limit", 1200);
        return;
      }
    }
    if ((ItemTable->GetRestrictFlags(id) & kNoTradeFlag) != 0) {
      ShowTimedMessage("Can't be traded", 1200);
      return;
    }
  }
  // Partner icons can raise the refusal texts above but are never marked. After OK the marks no
  // longer change by clicking.
  if (Icon.SourceKind == TWk_TradeImage::kOwnSide && !OwnConfirmed) Icon.Selected = !Icon.Selected;
}

bool TWk_TradeMenu::StallRefused() const {
  if (LocalPlayer && SlotTradeStallOpen(*LocalPlayer)) {
    ShowTimedMessage("Can't do. Stall open", 2000);
    return true;
  }
  if (const TPlayers* other = PlayerInSlot(TargetSlot); other && SlotTradeStallOpen(*other)) {
    ShowTimedMessage("Target is setting stall", 2000);
    return true;
  }
  return false;
}

void TWk_TradeMenu::BothOkClick() {
  if (OwnGold->Text.empty()) OwnGold->SetText("0");
  const std::string& text = OwnGold->Text;
  uint64_t amount = 0;
  // The whole text must be a number: "12a" stops early and is refused, and a value too large for
  // 64 bits sets the error. Negative gold is raised to 0 before the cast, as -1 would turn into a
  // huge purse that covers any amount.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // Digits beyond any purse count as more than the player holds.
  const bool tooMuch = error != std::errc() || end != text.data() + text.size() ||
                       amount > uint64_t(LocalPlayer ? std::max(LocalPlayer->Gold, 0) : 0);
  if (tooMuch) {
    ShowTimedMessage("Not enough gold", 1200);
    return;
  }
  if (StallRefused()) return;
  // Rebuilt from nothing at each OK; marks on slots 3 and 12 give the two bytes 3 and 12.
  OfferSlots.clear();
  for (int32_t n = 1; n <= kSlots; ++n)
    if (OwnIcons[size_t(n)]->Selected) OfferSlots.push_back(char(n));
  if (FConnect) FConnect->Send(kSlotTradeMajor, 2, 0);
  // From here RefreshOwnIcons keeps marks even on emptied slots. Only Show takes the window back
  // to the unconfirmed state.
  OwnConfirmed = true;
  BothOkButton->Visible = false;
  TradeButton->Visible = true;
}

void TWk_TradeMenu::TradeClick() {
  if (SlotTradeMiniGameRuns()) {
    ShowTimedMessage("Disabled for now", 1200);
    return;
  }
  // Tested again because either side may have opened a stall since OK.
  if (StallRefused()) return;
  Decision = 1;
  if (FConnect) FConnect->Send(kSlotTradeMajor, 3, 0);
}

void TWk_TradeMenu::CancelClick() {
  // No check comes before this, so the player can also back out during a mini-game or with a stall
  // open.
  Decision = 2;
  if (FConnect) FConnect->Send(kSlotTradeMajor, 3, 0);
}

void RegisterWindowClasses_tradeMenu(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_TradeMenu",
                      registration::WindowClass<TWk_TradeMenu>("features/trade", {&TradeMenu}));
}

// The auction window's controls and drawing, the stands' clicks and the
// sell, bid, information and help windows.
#include "features/trade/auction_windows.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "data/attribute_labels.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace {

constexpr uint8_t kAucChosenBusy = 27;  // the bag slot chosen in the sell window
constexpr uint8_t kAucQueueFull = 198;
constexpr uint32_t kAucPriceRefused = 9'999'999;
constexpr uint32_t kAucWhite = 0xFFFFFF;
constexpr uint32_t kAucYellow = 0x00FFFF;
constexpr int32_t kAucStandPitch = 143;

TFq_Editor* AucEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                      bool digits) {
  TFq_Editor* e = NewTextField(parent, x, y, w, h, kAucWhite);
  e->SetAlignment(2);
  e->SetMaxLength(7);
  if (digits) e->SetInputFilter(1);
  e->SetText("0");
  return e;
}

TWk_EquipImage* AucIcon(TFq_GrBasic* parent, int32_t x, int32_t y) {
  auto* icon = new TWk_EquipImage(parent);
  icon->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
  icon->Draggable = 0;
  return icon;
}

void EmptyAucIcon(TWk_EquipImage& icon) {
  icon.ItemId = 0;
  icon.PictureIndex = -1;
  icon.PictureName.clear();
  icon.Count = 0;
  if (!icon.Hint.empty()) icon.SetHint("");
}

// Switches a button's picture by name; the index is looked up again on the
// next paint only when the name changed.
void SetAucButtonPicture(TFq_GrBasic& b, const char* name) {
  if (b.PictureName == name) return;
  b.PictureName = name;
  b.PictureIndex = -1;
}

// The text of an editor as a number; false for an empty or non-numeric text.
bool AucNumber(const std::string& text, uint32_t& out) {
  if (text.empty()) return false;
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > UINT32_MAX) return false;
  out = uint32_t(v);
  return true;
}

std::string AucPadded(int64_t value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string AucItemName(uint16_t id) {
  return ItemTable && id != 0 ? ItemTable->GetName(id) : std::string();
}

void AucText(int32_t x, int32_t y, uint32_t colour, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, 150, 16, text);
}

int32_t SignedModifier(uint8_t nibble) {
  const int32_t magnitude = nibble & 7;
  return (nibble & 8) ? -magnitude : magnitude;
}

// The first child of the main window: it draws what lies over the window's
// controls (icons over the sell buttons, the stands' texts, the bubble).
// It also keeps the four sub-windows until the window manager takes them,
// so a window that is never registered frees them with itself.
class TAucMainOverlay : public TFq_Component {
 public:
  explicit TAucMainOverlay(TOq_AuctionManage* owner) : TFq_Component(owner), owner_(owner) {
    PixelHitTest = false;
  }
  bool HitTest(int32_t, int32_t) override { return false; }
  void Paint() override;

  std::vector<std::unique_ptr<TFq_FixedForm>> SubWindows;

 private:
  TOq_AuctionManage* owner_;
};

TAucMainOverlay* AucOverlayOf(TOq_AuctionManage& m) {
  for (TFq_GrBasic* child : m.Children)
    if (auto* overlay = dynamic_cast<TAucMainOverlay*>(child)) return overlay;
  return nullptr;
}

void DrawAucBubble(int32_t mx, int32_t my) {
  if (FrameBuffer) {
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, mx, my - 20,
                   86, 22, ColorToARGB(PanelAlpha, 0xF98B3D));
    TRect frame{mx, my - 20, mx + 85, my + 1};
    FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, frame, 0xFF0000, 1);
  }
  Tju_Chinese::DrawText(mx + 3, my - 17, 2, kAucWhite, 0, 200, 16, "Is your item");
}

void TAucMainOverlay::Paint() {
  TOq_AuctionManage& m = *owner_;
  const TPoint at = m.AbsolutePos();
  if (PicDB && m.AucIconPic != -1) {
    for (int32_t i = 1; i <= 3; ++i)
      PicDB->Draw(m.AucIconPic, at.X + 179 + kAucStandPitch * (i - 1), at.Y + 405, true, 0);
  }
  const uint32_t own = LocalPlayer ? LocalPlayer->CharId : 0;
  const bool branch1 = TOq_AuctionManage::IsBranch1();
  const int32_t mx = InputDevice ? InputDevice->MouseX : -1;
  const int32_t my = InputDevice ? InputDevice->MouseY : -1;
  bool bubble = false;
  for (int32_t i = 1; i <= 3; ++i) {
    const TOq_AucInlet& s = m.Stands[size_t(i)];
    if (s.Present == 0) continue;
    const int32_t x = at.X + 120 + kAucStandPitch * (i - 1);
    const uint32_t colour = s.OwnQueuePos == 1 ? kAucYellow : kAucWhite;
    const uint16_t id = s.ItemIcon ? uint16_t(s.ItemIcon->ItemId) : 0;
    const uint8_t modifiers = s.ItemIcon ? s.ItemIcon->Attribute3 : 0;
    for (int32_t k = 1; k <= 2; ++k) {
      const std::string line = AuctionBonusLine(id, k, modifiers);
      if (!line.empty())
        AucText(at.X + 157 + kAucStandPitch * (i - 1), at.Y + 70 + 20 * k, colour, line);
    }
    AucText(x, at.Y + 138, colour, AucItemName(id));
    AucText(x, at.Y + 165, colour, AucPadded(s.ItemIcon ? s.ItemIcon->Count : 0, 8));
    AucText(x, at.Y + 192, colour, AucPadded(s.Price, 8));
    std::string bidder;
    if (branch1) {
      if (s.BidderId != 0 && s.BidderId == own && LocalPlayer)
        bidder = LocalPlayer->Name;
      else if (s.BidderId != 0 && WHumManage)
        bidder = WHumManage->NameById(s.BidderId);
    } else {
      bidder = s.BidderName;
    }
    AucText(x, at.Y + 219, colour, bidder);
    AucText(x, at.Y + 246, colour, AucPadded(s.Countdown, 7));
    for (int32_t l = 1; l <= 5; ++l) {
      const std::string name = AucItemName(s.QueuedItems[size_t(l)]);
      if (name.empty()) continue;
      AucText(x, at.Y + 138 + 27 * (l + 4), s.OwnQueuePos - 1 == l ? kAucYellow : kAucWhite, name);
    }
    const auto inLine = [&](int32_t top) {
      return mx >= x && mx < x + 115 && my >= top && my < top + 20;
    };
    if (s.OwnQueuePos == 1 && inLine(at.Y + 138)) bubble = true;
    if (s.OwnQueuePos > 1 && s.OwnQueuePos <= 6 && inLine(at.Y + 138 + 27 * (s.OwnQueuePos + 3)))
      bubble = true;
  }
  AucText(at.X + 103, at.Y + 430, kAucWhite,
          std::to_string(LocalPlayer ? int64_t(LocalPlayer->Gold) : 0));
  if (bubble) DrawAucBubble(mx, my);
}

}  // namespace

// --- Formatting ---------------------------------------------------------------------

std::string AuctionUnitPrice(uint32_t Bid, int32_t Count) {
  const uint64_t count = uint64_t(std::max<int32_t>(Count, 1));
  const uint64_t whole = Bid / count;
  const uint64_t cents = (uint64_t(Bid) % count) * 100 / count;  // cut off, not rounded
  std::string s = std::to_string(whole);
  if (cents == 0) return s;
  s += '.';
  s += char('0' + cents / 10);
  if (cents % 10 != 0) s += char('0' + cents % 10);
  return s;
}

std::string AuctionBonusLine(uint16_t ItemId, int32_t Slot, uint8_t Modifiers) {
  if (!ItemTable || (Slot != 1 && Slot != 2) || ItemTable->IndexOf(ItemId) == 0) return {};
  const TFItem::TEffect effect = ItemTable->GetEffect(ItemId, Slot);
  if (effect.Kind == 73 || effect.Kind == 250) return {};
  if (effect.Value == 0 || effect.Value == 100 || ItemTable->GetBonus25Kind(ItemId) != 0) return {};
  std::string line = AttributeLabel(effect.Kind, AttrLabels::Item);
  if (!line.empty()) line += ": ";
  const uint8_t nibble = Slot == 1 ? uint8_t(Modifiers >> 4) : uint8_t(Modifiers & 0x0F);
  const int64_t value = int64_t(effect.Value) - 100 + (Modifiers == 0 ? 0 : SignedModifier(nibble));
  line += value > 0 ? "+" + std::to_string(value) : value < 0 ? std::to_string(value) : "+0";
  const uint8_t sub = ItemTable->GetSubKind(ItemId);
  if ((sub == 113 && effect.Kind == 36) || (sub == 119 && effect.Kind == 100)) line += "%";
  return line;
}

// --- The main window ------------------------------------------------------------------

TOq_AuctionManage::TOq_AuctionManage() {
  ClassTag = "TOq_AuctionManage";
  SetPicture("Form_AucMain_1", (ScreenWidth - 583) / 2, (ScreenHeight - 487) / 2, 583, 487, true, 0,
             0, 583, 487);
  AucIconPic = PicDB ? PicDB->IndexOrLoad("Icon_Auc_1") : -1;
  // The first child is drawn last, over every control.
  auto* overlay = new TAucMainOverlay(this);
  for (size_t i = 0; i < Stands.size(); ++i)
    Stands[i].Index = uint8_t(i);
  for (int32_t i = 1; i <= 3; ++i) {
    TOq_AucInlet& s = Stands[size_t(i)];
    s.ItemIcon = AucIcon(this, 120 + 144 * (i - 1) - (i == 3 ? 1 : 0), 91);
    s.ItemIcon->SetSourceKind(45, 0);
    s.ItemIcon->Tag = i;
    s.SellButton = NewPictureButton(this, "btn_Auc_1", 179 + kAucStandPitch * (i - 1), 405, 56, 21);
    s.SellButton->SetHint("Sell an item");
    s.SellButton->OnLeftUp = [this, i] { Stands[size_t(i)].SellClick(); };
    s.BidButton = NewPictureButton(this, "btn_Bid_1", 117 + kAucStandPitch * (i - 1), 405, 56, 21);
    s.BidButton->SetHint("Bid to buy");
    s.BidButton->OnLeftUp = [this, i] { Stands[size_t(i)].BidClick(); };
  }
  NewPictureButton(this, "Btn_myAuc_1", 145, 458, 88, 25)->OnLeftUp = [this] {
    if (InfoForm) InfoForm->Show();
  };
  NewPictureButton(this, "Btn_Help_2", 251, 458, 88, 25)->OnLeftUp = [this] {
    if (HelpForm) HelpForm->Show();
  };
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_Close_1", 357, 458, 88, 25),
                                 NewPictureButton(this, "Btn_Close_S_1", 561, 23, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  SellForm = new TOq_AucSellForm();
  BidForm = new TOq_AucBidForm();
  InfoForm = new TOq_AucInfoForm();
  HelpForm = new TOq_AucHelpForm();
  for (TFq_FixedForm* w :
       {static_cast<TFq_FixedForm*>(SellForm), static_cast<TFq_FixedForm*>(BidForm),
        static_cast<TFq_FixedForm*>(InfoForm), HelpForm})
    overlay->SubWindows.emplace_back(w);
  Visible = false;
}

void TOq_AuctionManage::Paint() {
  for (int32_t i = 1; i <= 3; ++i) {
    TOq_AucInlet& s = Stands[size_t(i)];
    if (!s.SellButton) continue;
    TFq_FixedButton& b = *s.SellButton;
    SetAucButtonPicture(b, "btn_Auc_1");
    if (b.Hint != "Sell an item") b.SetHint("Sell an item");
    b.OnLeftUp = [this, i] { Stands[size_t(i)].SellClick(); };
    b.Visible = true;
    if (s.OwnQueuePos == 0) continue;
    if (s.OwnQueuePos == 1 && s.BidderId != 0) {
      b.Visible = false;
      continue;
    }
    SetAucButtonPicture(b, "Btn_Cancel_7");
    b.SetHint("Cancel Sale");
    b.OnLeftUp = [this, i] { Stands[size_t(i)].CancelClick(); };
  }
  TFq_FixedForm::Paint();
}

// --- The stands' clicks -------------------------------------------------------------

void TOq_AucInlet::SellClick() {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || !LocalPlayer) return;
  if (!TOq_AuctionManage::IsBranch1()) return ShowTimedMessage("Go to branch 1 for ", 1000);
  if (LocalPlayer->WeddingInProgress != 0) return ShowTimedMessage("Wedding in progress", 1000);
  if (LocalPlayer->GetAttribute(40) < 10) return ShowTimedMessage("Have to be LV10 to open!", 2000);
  if (LocalPlayer->OnlineTimeEnough == 0)
    return ShowTimedMessage("Blocked. Online time not enough", 2000);
  if (OwnQueuePos != 0) return ShowTimedMessage("Your item on auction", 2000);
  m->CurrentStand = Index;
  if (m->SellForm) m->SellForm->Show();
}

void TOq_AucInlet::BidClick() {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || !LocalPlayer) return;
  if (!TOq_AuctionManage::IsBranch1()) return ShowTimedMessage("Go to branch 1 for ", 1000);
  if (LocalPlayer->WeddingInProgress != 0) return ShowTimedMessage("Wedding in progress", 1000);
  if (Present == 0) return;
  const uint32_t own = LocalPlayer->CharId;
  if (own == SellerId) return ShowTimedMessage("Can't bid on your item", 2000);
  if (own == BidderId) return ShowTimedMessage("You've bid on this item", 2000);
  BidItemId = ItemIcon ? uint16_t(ItemIcon->ItemId) : 0;
  m->CurrentStand = Index;
  if (m->BidForm) m->BidForm->Show();
}

void TOq_AucInlet::CancelClick() {
  AskAuctionCancel(Index);
}

void AskAuctionCancel(int32_t Stand) {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || !MsgBox || Stand < 1 || Stand > 3) return;
  uint16_t id = 0;
  if (m->InfoForm && m->InfoForm->ListingIcons[size_t(Stand)])
    id = uint16_t(m->InfoForm->ListingIcons[size_t(Stand)]->ItemId);
  MsgBox->ShowMessageBoxClose(
      "Cancel [ " + AucItemName(id) + "] auction?", false,
      [Stand] {
        if (AuctionManage) AuctionManage->Stands[size_t(Stand)].SendCancel();
      },
      [] {}, false);
}

// --- The sell window ------------------------------------------------------------------

TOq_AucSellForm::TOq_AucSellForm() {
  ClassTag = "TOq_AucSellForm";
  SetPicture("Form_AucSell_1", (ScreenWidth - 365) / 2, (ScreenHeight - 454) / 2, 365, 454, true, 0,
             0, 365, 454);
  LayoutIcons(178, 80);
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& icon = *Icons[size_t(i)];
    icon.ClassTag = "AucItemImage";
    icon.SetSourceKind(1, 255);
    icon.OnLeftDownTag = [this](int32_t slot) { SetCurrentSlot(slot); };
    icon.OnLeftUpTag = [this](int32_t slot) {
      if (slot == CurrentSlot) ChooseItem(slot);
    };
    icon.OnRightUpTag = [this](int32_t slot) {
      if (slot == ChosenSlotOf() && Icons[size_t(slot)]->ItemId != 0) ClearChoice();
    };
  }
  NewPictureButton(this, "Btn_Close_S_1", 343, 23, 17, 17)->OnLeftUp = [this] { Hide(); };
  NewPictureButton(this, "Btn_OK_2", 69, 425, 67, 25)->OnLeftUp = [this] { OkClick(); };
  NewPictureButton(this, "Btn_Cancel_s", 150, 425, 67, 25)->OnLeftUp = [this] { ClearChoice(); };
  NewPictureButton(this, "Btn_close_2", 231, 425, 67, 25)->OnLeftUp = [this] { Hide(); };
  PriceEdit = AucEditor(this, 98, 114, 62, 12, true);
  Preview = AucIcon(this, 28, 105);
  Preview->ClassTag = "ItemImage";
  Preview->OnRightUp = [this] { ClearChoice(); };
  Visible = false;
}

int32_t TOq_AucSellForm::ChosenSlotOf() const {
  return AuctionManage ? AuctionManage->ChosenSlot : 0;
}

void TOq_AucSellForm::Show() {
  TGy_ItemGridForm::Show();
  ClearChoice();
}

void TOq_AucSellForm::Hide() {
  TGy_ItemGridForm::Hide();
  ClearChoice();
}

void TOq_AucSellForm::PickItem(int32_t Slot) {
  ChooseItem(Slot);
}

void TOq_AucSellForm::SetCurrentSlot(int32_t Slot) {
  CurrentSlot = Slot;
}

void TOq_AucSellForm::ChooseItem(int32_t Slot) {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || !LocalPlayer || !ItemTable || Slot < 1 || Slot > kSlots) return;
  const TThing& thing = LocalPlayer->Inventory[size_t(Slot)];
  const uint16_t id = thing.ItemId;
  if (id == 0) return;
  const std::string name = thing.ItemName();
  if (ItemTable->IsMultiCell(id)) {
    // "不可拍賣": cannot be auctioned.
    std::string text = ItemTable->GetName(id) + "\xA4\xA3\xA5\x69\xA9\xE7\xBD\xE6";
    if (text.size() > 22) text.resize(22);
    return ShowTimedMessage(text, 2000);
  }
  if (id == 34232 && thing.Content != 0) return ShowTimedMessage("Can't trade this", 2000);
  if (ItemTable->GetBonus25Kind(id) != 0 && thing.Value1 != 0)
    return ShowTimedMessage(name + ": can't trade used item!", 2000);
  if (thing.Wear != 0 && ItemTable->GetUseCount(id) != 0)
    return ShowTimedMessage(name + ": durability is low", 2000);
  if (!ThingManage || !ThingManage->CanUseSlot(Slot))
    return ShowTimedMessage("Locked, can't use item", 2000);
  TWk_EquipImage* mark = BagMarkIcon(Slot);
  if (mark && mark->BusyKind != 0 && mark->BusyKind != kAucChosenBusy)
    return ShowTimedMessage("Locked, can't use item", 2000);
  if (TFItem::IsBagItem(id) && thing.ContentFlag != 0) {
    if (MsgBox)
      MsgBox->ShowMessage("Clear and close " + ItemTable->GetName(id), 1500, false, false);
    return;
  }
  if (m->ChosenSlot != 0 && m->ChosenSlot != Slot) {
    TWk_EquipImage* old = BagMarkIcon(m->ChosenSlot);
    if (old && old->BusyKind == kAucChosenBusy) old->BusyKind = 0;
  }
  const auto copy = [&](TWk_EquipImage& to) {
    to.ItemId = id;
    to.PictureIndex = ItemTable->GetPictureIndex(id);
    to.Count = thing.Count;
    to.Wear = thing.Wear;
    to.Attribute1 = thing.Attribute1;
    to.ForgeLevel = thing.ForgeLevel;
    to.Value1 = thing.Value1;
    to.Content = thing.Content;
    to.InsertedItemId = thing.InsertedItemId;
    to.TimeValue = thing.TimeValue;
    to.PlusLevel = thing.PlusLevel;
    to.Attribute3 = thing.Attribute3;
    to.LookItemId = thing.LookItemId;
    to.SetHint(name);
  };
  copy(*Preview);
  const uint8_t stand = m->CurrentStand;
  if (stand >= 1 && stand <= 3 && m->Stands[stand].OwnQueuePos == 0 && m->InfoForm) {
    TWk_EquipImage& listing = *m->InfoForm->ListingIcons[stand];
    copy(listing);
    listing.SetSourceKind(45, 255);
  }
  m->ChosenSlot = uint8_t(Slot);
  if (mark) mark->BusyKind = kAucChosenBusy;
}

void TOq_AucSellForm::ClearChoice() {
  EmptyAucIcon(*Preview);
  PriceEdit->SetText("1");
  TOq_AuctionManage* m = AuctionManage;
  if (!m) return;
  if (TWk_EquipImage* mark = BagMarkIcon(m->ChosenSlot); mark && mark->BusyKind == kAucChosenBusy)
    mark->BusyKind = 0;
  m->ChosenSlot = 0;
}

void TOq_AucSellForm::OkClick() {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || Preview->ItemId == 0) return;
  const uint8_t stand = m->CurrentStand;
  if (stand < 1 || stand > 3) return;
  if (m->Stands[stand].QueueCount == kAucQueueFull)
    return ShowTimedMessage("Max queue. Try again later", 2000);
  uint32_t price = 0;
  if (!AucNumber(PriceEdit->Text, price)) return;
  if (price == 0 || price == kAucPriceRefused) return ShowTimedMessage("Wrong setting", 2000);
  m->SellPrice = price;
  if (FConnect) FConnect->Send(95, 1, 0);
  m->Stands[stand].OwnPrice = price;
  ClearChoice();
}

void TOq_AucSellForm::Paint() {
  TGy_ItemGridForm::Paint();
}

void TOq_AucSellForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TGy_ItemGridForm::PaintTree(Device);
  TOq_AuctionManage* m = AuctionManage;
  if (!m) return;
  const TPoint at = AbsolutePos();
  const uint8_t stand = m->CurrentStand;
  AucText(at.X + 72, at.Y + 59, kAucWhite, std::to_string(stand));
  if (stand <= 3)
    AucText(at.X + 180, at.Y + 59, kAucWhite, AucPadded(m->Stands[stand].QueueCount, 3));
  if (Preview->Count != 0) AucText(at.X + 74, at.Y + 113, kAucWhite, AucPadded(Preview->Count, 2));
  if (m->ChosenSlot != 0) {
    if (const TWk_EquipImage* icon = BagMarkIcon(m->ChosenSlot)) Preview->Count = icon->Count;
  }
}

// --- The bid window -------------------------------------------------------------------

TOq_AucBidForm::TOq_AucBidForm() {
  ClassTag = "TOq_AucBidForm";
  SetPicture("Form_AucBid_1", (ScreenWidth - 209) / 2, (ScreenHeight - 130) / 2, 209, 130, true, 0,
             0, 209, 130);
  NewPictureButton(this, "Btn_OK_2", 34, 110, 67, 25)->OnLeftUp = [this] { OkClick(); };
  NewPictureButton(this, "Btn_Cancel_s", 109, 110, 67, 25)->OnLeftUp = [this] { Hide(); };
  BidEdit = AucEditor(this, 48, 35, 115, 15, true);
  UnitPriceEdit = AucEditor(this, 88, 54, 80, 20, false);
  Visible = false;
}

void TOq_AucBidForm::Show() {
  TFq_FixedForm::Show();
  TOq_AuctionManage* m = AuctionManage;
  if (m && m->CurrentStand <= 3)
    BidEdit->SetText(std::to_string(uint64_t(m->Stands[m->CurrentStand].Price) + 1));
}

void TOq_AucBidForm::RefreshUnitPrice() {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || m->CurrentStand > 3) return;
  TWk_EquipImage* icon = m->Stands[m->CurrentStand].ItemIcon;
  if (icon && icon->Count == 0) icon->Count = 1;
  if (BidEdit->Text.empty()) {
    BidEdit->SetText("0");
    UnitPriceEdit->SetText("0");
  }
  uint32_t bid = 0;
  if (!AucNumber(BidEdit->Text, bid)) return;
  const std::string unit = AuctionUnitPrice(bid, icon ? icon->Count : 1);
  if (UnitPriceEdit->Text != unit) UnitPriceEdit->SetText(unit);
}

void TOq_AucBidForm::Paint() {
  RefreshUnitPrice();
  TFq_FixedForm::Paint();
}

void TOq_AucBidForm::OkClick() {
  TOq_AuctionManage* m = AuctionManage;
  if (!m || !LocalPlayer || m->CurrentStand < 1 || m->CurrentStand > 3) return;
  TOq_AucInlet& s = m->Stands[m->CurrentStand];
  if (LocalPlayer->FreeInventorySlots() == 0)
    return ShowTimedMessage("Make sure to have 1 slot", 1200);
  uint32_t bid = 0;
  if (!AucNumber(BidEdit->Text, bid)) return;
  if (int64_t(LocalPlayer->Gold) < int64_t(bid)) return ShowTimedMessage("Not enough gold", 2000);
  if (s.BidItemId != (s.ItemIcon ? uint16_t(s.ItemIcon->ItemId) : 0)) {
    ShowTimedMessage("Your auction bid ended", 2000);
    Hide();
    return;
  }
  if (bid <= s.Price) return ShowTimedMessage("Can't bid lower", 2000);
  m->BidPrice = bid;
  if (FConnect) FConnect->Send(95, 2, 0);
  Hide();
}

// --- The information window ----------------------------------------------------------

TOq_AucInfoForm::TOq_AucInfoForm() {
  ClassTag = "TOq_AucInfoForm";
  SetPicture("Form_AucInfo_2", (ScreenWidth - 337) / 2, (ScreenHeight - 248) / 2, 337, 248, true, 0,
             0, 337, 248);
  NewPictureButton(this, "Btn_Close_S_1", 314, 23, 17, 17)->OnLeftUp = [this] { Hide(); };
  NewPictureButton(this, "Btn_close_2", 137, 219, 67, 25)->OnLeftUp = [this] { Hide(); };
  ListingsTab = NewPictureButton(this, "Btn_AucInfo_2", 17, 45, 66, 22);
  ListingsTab->OnLeftUp = [this] { ShowListingsPage(); };
  LogTab = NewPictureButton(this, "Btn_AucInfo_1", 82, 45, 66, 22);
  LogTab->OnLeftUp = [this] { ShowLogPage(); };
  for (int32_t i = 1; i <= 3; ++i) {
    TWk_EquipImage* icon = AucIcon(this, 25, 71 + 34 * i);
    icon->ClassTag = "ItemImage";
    icon->Visible = false;
    ListingIcons[size_t(i)] = icon;
    TFq_FixedButton* cancel = NewPictureButton(this, "Btn_Cancel_7", 262, 75 + 34 * i, 56, 21);
    cancel->Tag = i;
    cancel->SetHint("Cancel Sale");
    cancel->Visible = false;
    cancel->OnLeftUp = [this, i] { CancelClick(i); };
    CancelButtons[size_t(i)] = cancel;
  }
  LineButtons[0] = NewPictureButton(this, "Btn_PrePage_1", 67, 190, 67, 25);
  LineButtons[0]->OnLeftUp = [this] { PrevLine(); };
  LineButtons[1] = NewPictureButton(this, "Btn_NextPage_1", 137, 190, 67, 25);
  LineButtons[1]->OnLeftUp = [this] { NextLine(); };
  LineButtons[2] = NewPictureButton(this, "btn_deleteMail_1", 207, 190, 67, 25);
  LineButtons[2]->OnLeftUp = [this] { DeleteLine(); };
  ShowListingsPage();
  Visible = false;
}

void TOq_AucInfoForm::Show() {
  ShowListingsPage();
  TFq_FixedForm::Show();
}

void TOq_AucInfoForm::ShowListingsPage() {
  SetAucButtonPicture(*this, "Form_AucInfo_2");
  ListingsTab->StayDown = true;
  LogTab->StayDown = false;
  for (TFq_FixedButton* b : LineButtons)
    b->Visible = false;
}

void TOq_AucInfoForm::ShowLogPage() {
  SetAucButtonPicture(*this, "Form_AucInfo_1");
  LogTab->StayDown = true;
  ListingsTab->StayDown = false;
  for (TFq_FixedButton* b : LineButtons)
    b->Visible = true;
  LogPos = 0;
}

void TOq_AucInfoForm::NextLine() {
  const int32_t count = AuctionManage ? int32_t(AuctionManage->AuctionLog.size()) : 0;
  LogPos = std::max(0, std::min(LogPos + 1, count - 1));
}

void TOq_AucInfoForm::PrevLine() {
  LogPos = std::max(LogPos - 1, 0);
}

void TOq_AucInfoForm::DeleteLine() {
  if (!AuctionManage || AuctionManage->AuctionLog.empty()) return;
  std::vector<std::string>& log = AuctionManage->AuctionLog;
  const int32_t at = std::max(int32_t(log.size()) - LogPos - 1, 0);
  if (size_t(at) < log.size()) log.erase(log.begin() + at);
  AuctionManage->WriteLog();
  LogPos = 0;
}

std::string TOq_AucInfoForm::ShownLine() const {
  if (!AuctionManage || AuctionManage->AuctionLog.empty()) return {};
  const std::vector<std::string>& log = AuctionManage->AuctionLog;
  const int32_t n = std::max(int32_t(log.size()) - LogPos, 1);
  return log[size_t(std::min<int32_t>(n, int32_t(log.size())) - 1)];
}

void TOq_AucInfoForm::CancelClick(int32_t Row) {
  AskAuctionCancel(Row);
}

void TOq_AucInfoForm::Paint() {
  TFq_FixedForm::Paint();
}

void TOq_AucInfoForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_FixedForm::PaintTree(Device);
  for (int32_t i = 1; i <= 3; ++i) {
    ListingIcons[size_t(i)]->Visible = false;
    CancelButtons[size_t(i)]->Visible = false;
  }
  const TPoint at = AbsolutePos();
  if (LogTab->StayDown) {
    const std::string line = ShownLine();
    if (!line.empty()) Tju_Chinese::DrawText(at.X + 30, at.Y + 90, 0, kAucWhite, 0, 270, 16, line);
  }
  if (!ListingsTab->StayDown || !AuctionManage) return;
  for (int32_t n = 1; n <= 3; ++n) {
    const int32_t y = at.Y + 34 * n + 78;
    AucText(at.X + 194, y, kAucWhite, std::to_string(n));
    const TOq_AucInlet& s = AuctionManage->Stands[size_t(n)];
    if (s.OwnQueuePos == 0) continue;
    CancelButtons[size_t(n)]->Visible = s.OwnQueuePos > 1 || s.BidderId == 0;
    ListingIcons[size_t(n)]->Visible = true;
    AucText(at.X + 65, y, kAucWhite, AucPadded(ListingIcons[size_t(n)]->Count, 2));
    AucText(at.X + 91, y, kAucWhite, AucPadded(s.OwnPrice, 7));
    AucText(at.X + 219, y, kAucWhite, AucPadded(s.OwnQueuePos, 3));
  }
}

// --- The help window ------------------------------------------------------------------

TOq_AucHelpForm::TOq_AucHelpForm() {
  ClassTag = "TOq_AucHelpForm";
  SetPicture("Form_AucHelp_1", (ScreenWidth - 315) / 2, (ScreenHeight - 402) / 2, 315, 402, true, 0,
             0, 315, 402);
  NewPictureButton(this, "Btn_Close_S_1", 293, 23, 17, 17)->OnLeftUp = [this] { Hide(); };
  NewPictureButton(this, "Btn_Close_1", 116, 373, 88, 25)->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

// --- Registration ---------------------------------------------------------------------

void RegisterWindowClasses_auction(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_AuctionManage",
                      registration::WindowClass<TOq_AuctionManage>(
                          "features/trade", {&AuctionManage}, [](TOq_AuctionManage& m, int32_t) {
                            // The sub-windows have no rows of their own: the window manager
                            // takes them (and frees them) with the main window.
                            TAucMainOverlay* overlay = AucOverlayOf(m);
                            if (!UIHandler || !overlay) return;
                            for (std::unique_ptr<TFq_FixedForm>& w : overlay->SubWindows)
                              UIHandler->AddWindow(w.release());
                            overlay->SubWindows.clear();
                          }));
}

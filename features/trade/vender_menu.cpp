/*
 * Runs the seller's item stall window, where bag items are marked, moved to priced places and
 * offered to the server. Clicks on icons only toggle marks; the arrow buttons then act on all
 * marked icons at once. Moving copies an item's data and bag slot number to a place, so the bag is
 * not changed here. KeepStallClick checks the offer, packs it and sends 23/30, while the player's
 * ItemStallOpen, which this code only reads, decides whether the offer may still be edited.
 */
#include "features/trade/vender_menu.h"

#include <charconv>
#include <string>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "features/trade/stall_windows.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"
#include "text/chinese.h"

TWk_VenderMenu* VenderMenu = nullptr;

namespace {

constexpr uint8_t kVenderBodySide = 6;
constexpr uint8_t kVenderPlaceSide = 7;
constexpr uint16_t kVenderNoSaleFlag = 2;
constexpr uint32_t kVenderMarkColour = 0x00016CFF;  // RGB(255, 108, 1) as $00BBGGRR
constexpr uint8_t kVenderBodyAlpha = 120;
constexpr uint8_t kVenderPlaceAlpha = 80;
constexpr int32_t kVenderCell = 36;
constexpr int32_t kVenderCardLevel = 20;
// The card button's text names level 10 while it tests level 20; both stand
// as the game has them.
constexpr const char kVenderCardLevelText[] = "Can't sell below LV10";

// Lays a half-transparent square over a marked icon. The frame buffer has two bytes to a pixel, so
// a row is twice the screen width in bytes.
void VenderCover(const TFq_GrBasic& icon, int32_t size, uint8_t alpha) {
  if (!FrameBuffer) return;
  const TPoint p = icon.AbsolutePos();
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, p.X, p.Y, size,
                 size, ColorToARGB(alpha, kVenderMarkColour));
}

TFq_FixedButton* VenderButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  return b;
}

bool VenderItemStallOpen() {
  return LocalPlayer && LocalPlayer->ItemStallOpen != 0;
}

// The editor's number; empty or unreadable text counts 0.
int64_t VenderPriceOf(const TFq_Editor& editor) {
  const std::string& text = editor.Text;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Unlike a plain prefix read, trailing characters make the whole text count 0, and
  // KeepStallClick then refuses the price.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

void VenderDrawPicture(const char* name, int32_t x, int32_t y) {
  if (PicDB) PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
}

}  // namespace

// --- Icons ---------------------------------------------------------------------------

TWk_VenderBody::TWk_VenderBody(TFq_GrBasic* Parent) : TGy_SelectImage(Parent) {
  ClassTag = "TWk_VenderBody";
  SourceKind = kVenderBodySide;
}

void TWk_VenderBody::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TWk_ItemImage::LeftButtonDown(Shift, X, Y);
  // The base class handles the press first. The parent test passes the click on only for icons
  // that belong to the current stall window.
  if (VenderMenu && Parent == VenderMenu) VenderMenu->BodyClick(*this);
}

void TWk_VenderBody::Paint() {
  TWk_ItemImage::Paint();
  // Drawn after the item so the tint lies on top of it.
  if (Visible && Marked) VenderCover(*this, 34, kVenderBodyAlpha);
}

TWk_VenderImage::TWk_VenderImage(TFq_GrBasic* Parent) : TGy_SelectImage(Parent) {
  ClassTag = "TWk_VenderImage";
  SourceKind = kVenderPlaceSide;
}

void TWk_VenderImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TWk_ItemImage::LeftButtonDown(Shift, X, Y);
  if (VenderMenu && Parent == VenderMenu) VenderMenu->PlaceClick(*this);
}

void TWk_VenderImage::Paint() {
  TWk_ItemImage::Paint();
  if (Visible && Marked) VenderCover(*this, 32, kVenderPlaceAlpha);
}

// --- The window ----------------------------------------------------------------------

TWk_VenderMenu::TWk_VenderMenu() {
  ClassTag = "TWk_VenderMenu";
  SetPicture("Form_KeepItemStall_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, false, 0, 0, 0, 0);
  // Entry 0 is created but hidden, so icon numbers equal bag slot numbers and no entry is null.
  // Five icons make a row: slot 7 has column 1 and row 1 and lands at 276, 97.
  for (int32_t n = 0; n <= kSlots; ++n) {
    auto* icon = new TWk_VenderBody(this);
    const int32_t c = n == 0 ? 0 : (n - 1) % 5;
    const int32_t r = n == 0 ? 0 : (n - 1) / 5;
    icon->SetPicture("", 240 + kVenderCell * c, 61 + kVenderCell * r, 34, 34, false, 0, 0, 0, 0);
    icon->SlotNo = n;
    icon->Visible = n != 0;
    BodyIcons[size_t(n)] = icon;
  }
  // Places follow the same numbering, with a hidden entry 0. Place 1 has its icon at height 96 and
  // its price field at 102.
  for (int32_t n = 0; n <= kPlaces; ++n) {
    auto* icon = new TWk_VenderImage(this);
    icon->SetPicture("", 20, 28 + 68 * n, 32, 32, false, 0, 0, 0, 0);
    icon->Visible = n != 0;
    PlaceIcons[size_t(n)] = icon;
    TFq_Editor* price = NewTextField(this, 58, 32 + 70 * n, 90, 13, 0xFFFFFF);
    price->SetAlignment(2);
    price->SetInputFilter(1);
    // Seven digits reach 9999999 at most, so a price fits the four bytes it gets in the offer.
    price->SetMaxLength(7);
    price->SetText("0");
    price->Focusable = true;
    price->Visible = n != 0;
    PriceEditors[size_t(n)] = price;
  }
  NameEditor = NewTextField(this, 173, 28, 128, 24, 0xFFFFFF);
  NameEditor->SetAlignment(2);
  NameEditor->Focusable = true;

  CloseButton = VenderButton(this, "Btn_Close_s_1", 326, 25, 18, 18);
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  ToPlacesButton = VenderButton(this, "Btn_ArrowL_5", 162, 220, 17, 17);
  ToPlacesButton->OnLeftUp = [this] { MoveToPlaces(); };
  FromPlacesButton = VenderButton(this, "Btn_ArrowR_5", 162, 280, 17, 17);
  FromPlacesButton->OnLeftUp = [this] { MoveFromPlaces(); };
  SignLeft = VenderButton(this, "Arrow_L2", 240, 301, 19, 27);
  SignLeft->OnLeftUp = [this] { PreviousSign(); };
  SignRight = VenderButton(this, "Arrow_R2", 391, 301, 19, 27);
  SignRight->OnLeftUp = [this] { NextSign(); };
  KeepStallButton = VenderButton(this, "Btn_KeepStall_1", 90, 445, 56, 20);
  KeepStallButton->OnLeftUp = [this] { KeepStallClick(); };
  RevokeStallButton = VenderButton(this, "Btn_RevokeStall_1", 160, 445, 56, 20);
  RevokeStallButton->OnLeftUp = [this] { RevokeStallClick(); };
  CancelButton = VenderButton(this, "Btn_Cancel_1", 230, 445, 56, 20);
  CancelButton->OnLeftUp = [this] { CloseClick(); };
  VendCardButton = VenderButton(this, "btn_VendCard", 347, 374, 70, 25);
  VendCardButton->OnLeftUp = [this] { VendCardClick(); };
  Visible = false;
}

TWk_VenderMenu::~TWk_VenderMenu() {
  // Icons and other code test this global, so it is cleared with the window, but only if it still
  // points to this one.
  if (VenderMenu == this) VenderMenu = nullptr;
}

// Empties the places and figures for a new offer. A name already typed is kept; only an empty one
// becomes "Shop".
void TWk_VenderMenu::Reset() {
  if (NameEditor->Text.empty()) NameEditor->SetText("Shop");
  for (int32_t n = 1; n <= kPlaces; ++n)
    EmptyPlace(n);
  Price = Points = Days = Profit = 0;
}

void TWk_VenderMenu::Show() {
  TFq_Form::Show();
  const bool open = VenderItemStallOpen();
  // An open stall keeps its places and figures when the window is shown again; without one, the
  // window starts empty.
  if (!open) Reset();
  KeepStallButton->Visible = !open;
  RevokeStallButton->Visible = open;
}

// Place N must be from 1 to kPlaces. FreePlace and KeepStallClick recognise an empty place by a
// SourceSlot and an ItemId of 0, so clearing the item is what makes it free again.
void TWk_VenderMenu::EmptyPlace(int32_t N) {
  PlaceIcons[size_t(N)]->ClearItem();
  PlaceIcons[size_t(N)]->Marked = false;
  PriceEditors[size_t(N)]->SetText("0");
}

// Returns the lowest empty place, or 0 when all are taken.
int32_t TWk_VenderMenu::FreePlace() const {
  for (int32_t n = 1; n <= kPlaces; ++n)
    if (PlaceIcons[size_t(n)]->SourceSlot == 0) return n;
  return 0;
}

// Toggles the mark of a bag item that may be sold. The inventory is read at the click, so the
// decision does not depend on what the icon last showed.
void TWk_VenderMenu::BodyClick(TWk_VenderBody& Icon) {
  const int32_t slot = Icon.SlotNo;
  if (!LocalPlayer || slot < 1 || slot > kSlots) return;
  const TThing& t = LocalPlayer->Inventory[size_t(slot)];
  if (ItemTable && t.ItemId != 0 && (ItemTable->GetRestrictFlags(t.ItemId) & kVenderNoSaleFlag)) {
    ShowTimedMessage("Can't be sold", 1200);
    return;
  }
  if (t.ItemId == 0 || t.Count == 0) return;
  // A slot that something else holds cannot be marked.
  if (const TWk_EquipImage* bag = BagMarkIcon(slot); bag && bag->SlotHeld()) return;
  Icon.Marked = !Icon.Marked;
}

void TWk_VenderMenu::PlaceClick(TWk_VenderImage& Icon) {
  // Empty places cannot be marked, and an open stall's places cannot be changed.
  if (Icon.SourceSlot != 0 && !VenderItemStallOpen()) Icon.Marked = !Icon.Marked;
}

// Copies marked bag items to free places. The whole selection is counted before anything moves, so
// going over the limit moves nothing.
void TWk_VenderMenu::MoveToPlaces() {
  if (VenderItemStallOpen() || !LocalPlayer) return;
  const uint16_t key = LocalPlayer->LearnedSkillIndex(kBuySellSkill);
  // Index 0 means the skill has not been learned, so it must not be used to look up a grade.
  if (key == 0) {
    ShowTimedMessage("Learn buy-sell first", 1200);
    return;
  }
  // Places in use and newly marked items count together against the limit. At grade 2 the limit is
  // 5, so three filled places and three marks make 6 and are refused.
  const int32_t limit = 3 + LocalPlayer->SkillGrades[key];
  int32_t wanted = 0;
  for (int32_t n = 1; n <= kSlots; ++n)
    if (BodyIcons[size_t(n)]->Marked && LocalPlayer->Inventory[size_t(n)].ItemId != 0) ++wanted;
  for (int32_t n = 1; n <= kPlaces; ++n)
    if (PlaceIcons[size_t(n)]->SourceSlot != 0) ++wanted;
  if (wanted > limit) {
    ShowTimedMessage("Buy-sell few more times", 1200);
    return;
  }
  for (int32_t n = 1; n <= kSlots; ++n) {
    TWk_VenderBody& body = *BodyIcons[size_t(n)];
    if (!body.Marked) continue;
    const int32_t place = FreePlace();
    // When the places run out the remaining marks stay, because the mark is removed only after a
    // place was found.
    if (place == 0) return;
    body.Marked = false;
    const TThing& t = LocalPlayer->Inventory[size_t(n)];
    // A marked slot may have become empty since the click. Its mark is gone by now and no place is
    // used up.
    if (t.ItemId == 0) continue;
    // The bag slot number is stored with the item; it goes into the offer and also marks the place
    // as taken.
    PlaceIcons[size_t(place)]->SetItem(uint16_t(n), t.ItemId, t.Count, t.Attributes());
    PriceEditors[size_t(place)]->SetText("0");
  }
}

void TWk_VenderMenu::MoveFromPlaces() {
  if (VenderItemStallOpen()) return;
  // Only the copy on the place is cleared, as the item itself was not taken out of the bag.
  for (int32_t n = 1; n <= kPlaces; ++n)
    if (PlaceIcons[size_t(n)]->Marked) EmptyPlace(n);
}

void TWk_VenderMenu::NextSign() {
  if (VenderItemStallOpen()) return;
  // Signs run from 1 to kSigns and wrap round, so the one after the last is 1. A number past the
  // end also returns to 1.
  SignNumber = SignNumber >= kSigns ? 1 : SignNumber + 1;
}

void TWk_VenderMenu::PreviousSign() {
  if (VenderItemStallOpen()) return;
  SignNumber = SignNumber <= 1 ? kSigns : SignNumber - 1;
}

// Checks the offer and asks the server to open the stall. ItemStallOpen is not set here, so the
// window does not treat the stall as open just because the request was sent.
void TWk_VenderMenu::KeepStallClick() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.RidingPet != 0) {
    // The slot is checked against 10 before it is used as an index. A higher slot, or one without
    // a pet, leaves the pointer null and passes a list order of 0.
    const TFollowNpc* pet = p.RidePetSlot <= 10 ? p.Pets[size_t(p.RidePetSlot)].get() : nullptr;
    links::Call(PlayerFrameLinks().SetPetState, p.RidePetSlot, pet ? pet->ListOrder : uint8_t(0),
                uint8_t(0));
  }
  const std::string& name = NameEditor->Text;
  if (StallPlaceFlag == 0) return ShowTimedMessage("Can't put here", 1200);
  if (p.TeamRole != 0) return ShowTimedMessage("Can't use in team", 1200);
  if (name.empty()) return ShowTimedMessage("Enter a name", 1200);
  if (!StallNameAccepted(name)) return ShowTimedMessage("Don't swear!", 2000);
  // The length is counted in bytes, and a name of exactly kNameLimit bytes is already too long.
  if (name.size() >= kNameLimit) return ShowTimedMessage("Name is too long", 1200);
  // All prices are checked before packing, so each record made below has a price of at least 1.
  for (int32_t n = 1; n <= kPlaces; ++n)
    if (PlaceIcons[size_t(n)]->ItemId != 0 && VenderPriceOf(*PriceEditors[size_t(n)]) < 1)
      return ShowTimedMessage("Price can't be zero", 1200);
  // Rebuilt at each press, so a press refused further down leaves nothing that could be added to
  // twice.
  Offer.clear();
  for (int32_t n = 1; n <= kPlaces; ++n) {
    const TWk_VenderImage& icon = *PlaceIcons[size_t(n)];
    if (icon.ItemId == 0) continue;
    // A record is the bag slot and the price, low byte first. Slot 12 at 300 becomes 0C 2C 01 00
    // 00, because 300 is 0x12C.
    Offer.push_back(char(icon.SourceSlot));
    const uint32_t price = uint32_t(VenderPriceOf(*PriceEditors[size_t(n)]));
    for (int shift = 0; shift < 32; shift += 8)
      Offer.push_back(char(uint8_t(price >> shift)));
  }
  if (Walking != 0) return ShowTimedMessage("Can't set stall, walking", 1200);
  if (StallLock != 0) return ShowTimedMessage("Can't set stall", 1200);
  if (FConnect) FConnect->Send(23, 30, 0);
}

// Ends the stall on request. Profit keeps its value here and is zeroed by Reset at the next Show
// without an open stall.
void TWk_VenderMenu::RevokeStallClick() {
  if (FConnect) FConnect->Send(23, 31, 0);
  Hide();
  Price = Points = Days = 0;
}

void TWk_VenderMenu::CloseClick() {
  Hide();
  // Closing does not end an open stall; it only hides the window. The revoke request goes out only
  // when there is no open stall but VendingFlag is still set, and clearing the flag keeps a second
  // close from sending it again.
  if (VenderItemStallOpen() || VendingFlag == 0) return;
  VendingFlag = 0;
  Price = Points = Days = Profit = 0;
  if (FConnect) FConnect->Send(23, 31, 0);
}

void TWk_VenderMenu::VendCardClick() {
  if (!LocalPlayer) return;
  if (LocalPlayer->GetAttribute(attr::kEffectiveLevel) < kVenderCardLevel)
    return ShowTimedMessage(kVenderCardLevelText, 1200);
  if (LocalPlayer->OnlineTimeEnough == 0) return ShowTimedMessage("Not enough time online", 1200);
}

// Draws the parts that change over the window's own picture, reading the fields afresh so no
// setter has to trigger a redraw.
void TWk_VenderMenu::Paint() {
  TFq_Form::Paint();
  const TPoint o = AbsolutePos();
  // The sign number is part of the picture's name, so SignNumber 3 draws "Stall3".
  const std::string sign = "Stall" + std::to_string(SignNumber);
  VenderDrawPicture(sign.c_str(), o.X + 310, o.Y + 300);
  VenderDrawPicture("OnePrice", o.X + 89, o.Y + 80);
  VenderDrawPicture("icon_Card", o.X + 227, o.Y + 341);
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    Tju_Chinese::DrawText12(o.X + x, o.Y + y, 0, Color, 0, 0, 0, s);
  };
  // A price of 0 stands for "none" and is shown as N/A.
  text(255, 346, Price == 0 ? std::string("Price: N/A") : "Price:" + std::to_string(Price));
  text(255, 366, "Points:" + std::to_string(Points));
  text(255, 386, "Days:" + std::to_string(Days));
  if (VenderItemStallOpen()) text(238, 248, "Profit" + std::to_string(Profit) + "Yuan");
}

void RegisterWindowClasses_venderMenu(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_VenderMenu",
                      registration::WindowClass<TWk_VenderMenu>("features/trade", {&VenderMenu}));
}

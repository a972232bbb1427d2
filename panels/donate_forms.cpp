/*
 * Runs two windows over the player's bag: one donates gold and items to the guild, the other asks
 * to move weapons between bag and guild stock. While a window is visible, PaintTree calls
 * SyncIcons, which copies bag slots into the icons, and a click flips an icon's Selected. The send
 * buttons pack slot numbers or typed amounts into RequestBody, and the builders registered at the
 * end copy it into 39/15, 39/52 or 39/53. Bag and guild stock are only read here.
 */
#include "panels/donate_forms.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "features/guild/guild_manage.h"
#include "features/trade/partner_trade_menu.h"
#include "features/trade/trade_menu.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/walk_rules.h"
#include "text/chinese.h"

TFq_DonateForm* DonateForm = nullptr;
TFq_ArmyWeaponBank* ArmyWeaponBank = nullptr;

// Row k belongs to DonationWeaponIds[k] for k from 5 to 11. Column 0 is gold and columns 1 to 4 go
// to PreviewResources of the same number, so ten weapons of row 5 are worth 2000 gold, 5000 of
// resource 3 and 1000 of resource 4.
const std::array<std::array<int32_t, 5>, 12> ArmyUnitCosts{{
    {},
    {30, 600, 0, 25, 25},
    {100, 1000, 0, 50, 50},
    {250, 1800, 100, 100, 100},
    {650, 3500, 200, 100, 100},
    {200, 0, 0, 500, 100},
    {300, 0, 0, 1800, 0},
    {500, 0, 0, 1300, 1000},
    {400, 0, 1400, 800, 0},
    {700, 0, 500, 1000, 1000},
    {700, 0, 1400, 1000, 800},
    {1200, 2400, 200, 1000, 400},
}};

// The zeros keep the row numbers equal to those of ArmyUnitCosts; Preview starts at 5 and does not
// compare with them.
const std::array<uint16_t, 12> DonationWeaponIds{0,     0,     0,     0,     0,     53005,
                                                 53006, 53007, 53008, 53009, 53010, 53011};

namespace {
namespace donate_forms {

constexpr const char* kOwner = "guild donation";
constexpr uint8_t kWeaponKind = 53;
constexpr uint16_t kNoDonationScene = 10701;
constexpr int64_t kGuildGoldMost = 2'000'000'000;
constexpr int32_t kShownSlots = 25;
// Entry 0 is unused, as the kinds start at 1; kind 1 gives the picture name icon_36964s.
constexpr std::array<uint16_t, 8> kWeaponPictureNumbers{0,     36964, 36967, 36966,
                                                        36961, 36960, 36963, 36962};

// The Delphi conversion: a signed 32-bit number or nothing; a ten-digit
// entry above the range is no number, never a wrapped one.
std::optional<int32_t> ParseNumber(const std::string& text) {
  int64_t v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes no leading plus, so it is stepped over here.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  // Needs a number with nothing after it: "12a", an empty text and a lone plus all give no number.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return int32_t(v);
}

TFq_Editor* NewAmountEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("editorBG", x, y, w, h, true, 0, 0, w, h);
  e->PixelHitTest = false;
  e->SetColor(0xFFFFFF);
  e->SetAlignment(2);
  e->SetInputFilter(1);
  e->SetMaxLength(10);
  e->SetText("0");
  return e;
}

// Lays the icons out five to a row, 36 pixels apart: slot 7 stands at left + 36, top + 36. Tag is
// the bag slot number, which the click hands to IconClicked, so Icons[i] and Inventory[i] belong
// together.
template <class Form>
void MakeIcons(Form* form, int32_t left, int32_t top) {
  for (int32_t i = 1; i <= Form::kSlots; ++i) {
    auto* icon = new TFq_DonateItem(form);
    icon->SetPicture("", left + (i - 1) % 5 * 36, top + (i - 1) / 5 * 36, 36, 36, true, 0, 0, 32,
                     32);
    icon->Tag = i;
    icon->Draggable = 0;
    icon->OnLeftUpTag = [form](int32_t No) { form->IconClicked(No); };
    // Five rows fit the 325-pixel window; the icons of slots 26..50 would
    // stand below its edge, so they keep their slots' items unseen.
    icon->Visible = i <= kShownSlots;
    form->Icons[size_t(i)] = icon;
  }
}

uint8_t KindOf(uint16_t item) {
  return ItemTable ? ItemTable->GetKind(item) : 0;
}

uint8_t ClassOf(uint16_t item) {
  if (!ItemTable || item == 0) return 0;
  return ItemTable->Record(ItemTable->IndexOf(item)).U8(tables::item_field::Byte44);
}

// An index past the end reads as 0, so the callers need not test the array's length.
template <size_t N>
int32_t GuildValue(const std::array<int32_t, N>& values, size_t k) {
  return k < values.size() ? values[k] : 0;
}

void DrawPicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(name);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}

void DrawBlack(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, 0, 0, 300, 16, text);
}

void BuildBody(net::BodyList& out, uint8_t minor, const std::string& rest) {
  net::Body body(39, minor);
  body.bytes(rest);
  out.add(body);
}

}  // namespace donate_forms
}  // namespace

// --- The icon --------------------------------------------------------------------------

void TFq_DonateItem::Paint() {
  // The green goes down first, so what the base class paints comes over it. The line length is the
  // screen width times 2, as a 16-bit pixel takes two bytes.
  if (Selected && ItemId != 0) {
    const TPoint at = AbsolutePos();
    // Green ($00BBGGRR) at 80 of 255 over the icon's 32 x 32 picture.
    if (FrameBuffer)
      FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, at.X, at.Y,
                     32, 32, ColorToARGB(80, 0x00FF00));
  }
  TWk_ItemImage::Paint();
}

// LocalPlayer must exist and Slot must be a valid bag slot; both SyncIcons test the player before
// calling. Selected is not touched, so the player's choice outlives the sync on each frame.
void TFq_DonateItem::CopySlot(int32_t Slot) {
  const TThing& t = LocalPlayer->Inventory[size_t(Slot)];
  // Picture and name are looked up only when the item changes, as this runs for the shown slots on
  // each frame.
  if (ItemId != t.ItemId) {
    PictureIndex = ItemTable ? ItemTable->GetPictureIndex(t.ItemId) : -1;
    Hint = ItemTable ? ItemTable->GetName(t.ItemId) : std::string();
  }
  ItemId = t.ItemId;
  Count = t.Count;
  Wear = t.Wear;
  Attribute1 = t.Attribute1;
  ForgeLevel = t.ForgeLevel;
}

// Selected has to be dropped too: a slot that has become empty or unfit must not go out with the
// next request.
void TFq_DonateItem::Clear() {
  PictureIndex = -1;
  ItemId = 0;
  Count = 0;
  Hint.clear();
  Wear = 0;
  Selected = 0;
}

// --- The donation window -------------------------------------------------------------

TFq_DonateForm::TFq_DonateForm() {
  using namespace donate_forms;
  ClassTag = "TFq_DonateForm";
  SetPicture("form_Donate", 378, 0, 422, 325, true, 0, 0, 422, 325);
  PixelHitTest = false;
  MakeIcons(this, 223, 60);
  GoldEditor = NewAmountEditor(this, 247, 243, 128, 24);
  GoldEditor->OnChange = [this] { GoldChanged(); };
  NewActionButton(this, "Btn_Close_s_1", 422 - 23, 6, 17, 17, [this] { Hide(); })->CloseSound =
      true;
  OkButton =
      NewActionButton(this, "btn_ok_1", 211 - 56 - 35, 282, 70, 25, [this] { ConfirmClick(); });
  NewActionButton(this, "Btn_cancel", 211 + 56 - 35, 282, 70, 25, [this] { Hide(); })->CloseSound =
      true;
  Visible = false;
}

TFq_DonateForm::~TFq_DonateForm() {
  if (DonateForm == this) DonateForm = nullptr;
}

// Finds the first reason against donating, shows it and returns false. Show asks before opening
// and ConfirmClick asks again before sending, because a battle, stall or trade can begin while the
// window is open.
bool TFq_DonateForm::CanDonate() {
  using namespace donate_forms;
  const TPlayer* p = LocalPlayer;
  const char* refusal = nullptr;
  if (EventManage && EventManage->Running != 0) {
    refusal = "Cant donate now";
  } else if (p && p->BattleRole != 0) {
    refusal = "Cant donate now";
  } else if (p && walkrules::AnyStallOpen(*p)) {
    refusal = "Cant gift now";
  } else if (p && p->MapNo == kNoDonationScene) {
    refusal = "Cant donate now";
  } else if ((TradeMenu && TradeMenu->Visible) || (TradeFNpcMenu && TradeFNpcMenu->Visible)) {
    refusal = "Cant donate now";
  }
  if (!refusal) return true;
  ShowTimedMessage(refusal, 2'000);
  return false;
}

void TFq_DonateForm::Show() {
  if (!CanDonate()) return;
  TFq_FixedForm::Show();
}

// Empties what the player chose, so the next opening starts from nothing. PaintTree does not sync
// a hidden window, so the cleared icons stay cleared.
void TFq_DonateForm::Hide() {
  TFq_FixedForm::Hide();
  for (size_t i = 1; i <= kSlots; ++i)
    Icons[i]->Clear();
  GoldEditor->SetText("0");
  DonateGold = 0;
  PreviewResources = {};
  PreviewItemGold = 0;
  CurrentContribution = 0;
}

void TFq_DonateForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible) SyncIcons();
  TFq_FixedForm::PaintTree(Device);
}

// Shows what may be donated. An ordinary item needs a class of 1 to 8, 10 to 22 or 24 to 36, a
// kind other than 20, 21 and 22, and no stall mark; kind 53 passes by its kind alone. A slot that
// fails is cleared, which also unselects it.
void TFq_DonateForm::SyncIcons() {
  using namespace donate_forms;
  for (int32_t i = 1; i <= kSlots; ++i) {
    TFq_DonateItem* icon = Icons[size_t(i)];
    const TThing* t = LocalPlayer ? &LocalPlayer->Inventory[size_t(i)] : nullptr;
    bool shown = false;
    if (t && t->ItemId != 0) {
      const uint8_t cls = ClassOf(t->ItemId), kind = KindOf(t->ItemId);
      const bool classOk =
          (cls >= 1 && cls <= 8) || (cls >= 10 && cls <= 22) || (cls >= 24 && cls <= 36);
      const bool notStalled = !t->StallMarked && !t->ItemStallMarked;
      shown =
          (classOk && kind != 20 && kind != 21 && kind != 22 && notStalled) || kind == kWeaponKind;
    }
    if (shown) {
      icon->CopySlot(i);
    } else {
      icon->Clear();
    }
  }
}

void TFq_DonateForm::IconClicked(int32_t Index) {
  if (Index < 1 || Index > kSlots) return;
  TFq_DonateItem* icon = Icons[size_t(Index)];
  if (icon->ItemId != 0) icon->Selected = uint8_t(1 - icon->Selected);
  Preview();
}

// Adds up from zero on each click what the selected weapons would bring; other selected items add
// nothing to the preview. The product of count and cost is made in 64 bits.
void TFq_DonateForm::Preview() {
  PreviewResources = {};
  PreviewItemGold = 0;
  for (size_t i = 1; i <= kSlots; ++i) {
    const TFq_DonateItem* icon = Icons[i];
    if (icon->ItemId == 0 || !icon->Selected) continue;
    if (donate_forms::KindOf(uint16_t(icon->ItemId)) != donate_forms::kWeaponKind) continue;
    for (size_t k = 5; k <= 11; ++k) {
      if (DonationWeaponIds[k] != icon->ItemId) continue;
      const int64_t n = icon->Count;
      PreviewItemGold = platform::AddAmount(PreviewItemGold, n * ArmyUnitCosts[k][0]);
      for (size_t r = 1; r <= 4; ++r)
        PreviewResources[r] = platform::AddAmount(PreviewResources[r], n * ArmyUnitCosts[k][r]);
      break;
    }
  }
}

// Checks the gold as it is typed. A text that is no number sets DonateGold to 0; an amount above
// the player's gold or the guild's limit shows a message and leaves DonateGold as it was. With
// 1,999,999,000 in the guild, 1,000 more is accepted and 1,001 is not.
void TFq_DonateForm::GoldChanged() {
  using namespace donate_forms;
  const std::optional<int32_t> number = ParseNumber(GoldEditor->Text);
  if (!number) {
    DonateGold = 0;
    return;
  }
  const int64_t gold = LocalPlayer ? LocalPlayer->Gold : 0;
  const int64_t guildGold = OrganManage ? GuildValue(OrganManage->Resources, 1) : 0;
  if (gold < *number) return ShowTimedMessage("Gold exceeds", 1'200);
  if (guildGold + *number > kGuildGoldMost) return ShowTimedMessage("Gold above limit", 1'200);
  DonateGold = *number;
  const std::string text = std::to_string(*number);
  // Writes the number back in plain form, 007 as 7. The comparison stops a second round should
  // SetText call OnChange.
  if (GoldEditor->Text != text) GoldEditor->SetText(text);
}

void TFq_DonateForm::ConfirmClick() {
  using namespace donate_forms;
  if (!CanDonate()) return;
  // Reads the text again, as DonateGold may still hold an earlier amount. No number counts as 0
  // gold.
  const std::optional<int32_t> number = ParseNumber(GoldEditor->Text);
  int32_t gold = 0;
  if (number) {
    if (!LocalPlayer || LocalPlayer->Gold < *number) return ShowTimedMessage("Gold exceeds", 1'200);
    gold = *number;
  }
  // Gold as four bytes, lowest first, then one byte per selected slot: 1000 gold with slots 3 and
  // 12 gives E8 03 00 00 03 0C.
  RequestBody.assign(4, '\0');
  platform::StoreLE32(reinterpret_cast<uint8_t*>(RequestBody.data()), uint32_t(gold));
  for (size_t i = 1; i <= kSlots; ++i)
    if (Icons[i]->Selected) RequestBody.push_back(char(i));
  if (FConnect) FConnect->Send(39, 15, 0);
  // Send has to build the message before it returns, because RequestBody is emptied right here.
  // Hide comes last, as it clears the selection the loop above reads.
  RequestBody.clear();
  Hide();
}

void TFq_DonateForm::Paint() {
  using namespace donate_forms;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  DrawPicture("icon_Resource", at.X + 15, at.Y + 7);
  DrawPicture("icon_armyWareHouse", at.X + 25, at.Y + 46);
  DrawPicture("icon_ItemGrids", at.X + 219, at.Y + 56);
  const std::array<int32_t, 8> none{};
  const std::array<int32_t, 8>& guild = OrganManage ? OrganManage->Resources : none;
  // Row j shows guild resource j + 1. Row 0 is gold, where typed gold and the weapons' gold are
  // added together; from row 1 on, PreviewResources[j] stands beside Resources[j + 1].
  for (int32_t j = 0; j <= 4; ++j) {
    const int32_t y = at.Y + 80 + 32 * j;
    DrawPicture(("icon_Resource" + std::to_string(j + 1)).c_str(), at.X + 25, y);
    DrawPicture("panel16", at.X + 75, y);
    const int64_t gain =
        j == 0 ? int64_t(DonateGold) + PreviewItemGold : PreviewResources[size_t(j)];
    DrawBlack(at.X + 77, at.Y + 88 + 32 * j,
              std::to_string(GuildValue(guild, size_t(j + 1))) + "+" + std::to_string(gain));
  }
  // The gain shown is a tenth of the gold, rounded down: 1005 gold gives 100. Selected items do
  // not count in this figure.
  DrawBlack(
      at.X + 25, at.Y + 248,
      "Contrib:" + std::to_string(CurrentContribution) + "+" + std::to_string(DonateGold / 10));
}

// --- The weapon bank -----------------------------------------------------------------

TFq_ArmyWeaponBank::TFq_ArmyWeaponBank() {
  using namespace donate_forms;
  ClassTag = "TFq_ArmyWeaponBank";
  SetPicture("form_Donate", 378, 0, 422, 325, true, 0, 0, 422, 325);
  PixelHitTest = false;
  MakeIcons(this, 20, 70);
  for (size_t k = 1; k <= kKinds; ++k) {
    AmountEditors[k] = NewAmountEditor(this, 320, 56 + 30 * int32_t(k - 1), 74, 21);
    // Looked up once here; -1 stands for no picture, and Paint skips it.
    WeaponPictures[k] =
        PicDB ? PicDB->IndexOfName("icon_" + std::to_string(kWeaponPictureNumbers[k]) + "s") : -1;
  }
  NewActionButton(this, "Btn_Close_s_1", 422 - 23, 6, 17, 17, [this] { Hide(); })->CloseSound =
      true;
  TFq_FixedButton* close =
      NewActionButton(this, "Btn_Close_1", (422 - 70) / 2, 325 - 44, 70, 25, [this] { Hide(); });
  close->CloseSound = true;
  close->SetHint("[ESC]");
  WithdrawButton =
      NewActionButton(this, "btn_Bank_Gold_L", 200, 108, 27, 22, [this] { WithdrawClick(); });
  DepositButton =
      NewActionButton(this, "btn_Bank_Gold_R", 200, 182, 27, 22, [this] { DepositClick(); });
  Visible = false;
}

TFq_ArmyWeaponBank::~TFq_ArmyWeaponBank() {
  if (ArmyWeaponBank == this) ArmyWeaponBank = nullptr;
}

void TFq_ArmyWeaponBank::PaintTree(TFq_HInputDevice& Device) {
  if (Visible) SyncIcons();
  TFq_FixedForm::PaintTree(Device);
}

// Offers items of kind 53 only, with no test of class or stall mark.
void TFq_ArmyWeaponBank::SyncIcons() {
  for (int32_t i = 1; i <= kSlots; ++i) {
    const TThing* t = LocalPlayer ? &LocalPlayer->Inventory[size_t(i)] : nullptr;
    if (t && t->ItemId != 0 && donate_forms::KindOf(t->ItemId) == donate_forms::kWeaponKind) {
      Icons[size_t(i)]->CopySlot(i);
    } else {
      Icons[size_t(i)]->Clear();
    }
  }
}

void TFq_ArmyWeaponBank::IconClicked(int32_t Index) {
  if (Index < 1 || Index > kSlots) return;
  TFq_DonateItem* icon = Icons[size_t(Index)];
  if (icon->ItemId != 0) icon->Selected = uint8_t(1 - icon->Selected);
}

// Each row gives three bytes: the kind, then the amount with its low byte first, so 300 of kind 2
// is 02 2C 01. A 0 is in range as well, so rows left untouched go out with amount 0.
void TFq_ArmyWeaponBank::WithdrawClick() {
  RequestBody.clear();
  for (size_t k = 1; k <= kKinds; ++k) {
    const std::optional<int32_t> amount = donate_forms::ParseNumber(AmountEditors[k]->Text);
    // An amount the 16-bit field cannot carry is left out like one that is
    // no number, never sent cut short.
    if (amount && *amount >= 0 && *amount <= 0xFFFF) {
      RequestBody.push_back(char(k));
      RequestBody.push_back(char(*amount & 0xFF));
      RequestBody.push_back(char(*amount >> 8));
    }
    AmountEditors[k]->SetText("0");
  }
  if (!RequestBody.empty() && FConnect) FConnect->Send(39, 52, 0);
}

void TFq_ArmyWeaponBank::DepositClick() {
  RequestBody.clear();
  // Covers the 25 slots whose icons are visible, not all of kSlots.
  for (size_t i = 1; i <= 25; ++i)
    if (Icons[i]->Selected) RequestBody.push_back(char(i));
  if (!RequestBody.empty() && FConnect) FConnect->Send(39, 53, 0);
}

void TFq_ArmyWeaponBank::Paint() {
  using namespace donate_forms;
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  DrawPicture("icon_weaponry", at.X + 15, at.Y + 7);
  DrawPicture("icon_ItemGrids", at.X + 16, at.Y + 66);
  DrawPicture("icon_withDraw", at.X + 16, at.Y + 40);
  for (size_t k = 1; k <= kKinds; ++k) {
    const int32_t row = 30 * int32_t(k - 1);
    if (PicDB && WeaponPictures[k] >= 0)
      PicDB->Draw(WeaponPictures[k], at.X + 230, at.Y + 52 + row, true, 0);
    DrawPicture("panel16", at.X + 262, at.Y + 56 + row);
    // Kind k has its stock in counter 4 + k, so kind 1 reads counter 5.
    const int32_t stock = OrganManage ? GuildValue(OrganManage->GuildCounters, 4 + k) : 0;
    DrawBlack(at.X + 264, at.Y + 58 + row, std::to_string(stock));
  }
}

void RegisterDonateWindows(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TFq_DonateForm", WindowClass<TFq_DonateForm>("panels", {&DonateForm}));
  Factories.AddWindow("TFq_ArmyWeaponBank",
                      WindowClass<TFq_ArmyWeaponBank>("panels", {&ArmyWeaponBank}));
}

void RegisterDonateMessages(net::Dispatcher&, net::Composer& Builders) {
  using namespace donate_forms;
  Builders.on(
      39, 15,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (DonateForm) BuildBody(out, 15, DonateForm->RequestBody);
      },
      kOwner);
  // One builder serves withdrawal (52) and deposit (53). Both clicks share RequestBody and empty
  // it before packing, so it holds the bytes of the latest click.
  Builders.on(
      39, {52, 53},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (ArmyWeaponBank) BuildBody(out, minor, ArmyWeaponBank->RequestBody);
      },
      kOwner);
}

// The mall's gift window: the receiver's name typed or picked from the
// friends' and guild members' names, the quantity, the price in the offer's
// currency with its bonus preview, and the one gift request OK sends.
#include "features/mall/shopping_gift_form.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/activity_manager.h"
#include "features/mall/item_card.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/helpers.h"
#include "world/world_players.h"

THv_ShoppingGiftForm* ShoppingGiftForm = nullptr;

namespace {
namespace gift_form {

namespace f = tables::item_field;

// Colours keep red in the low byte, so 0x0000FF is red.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr int32_t kAskMs = 2'000;
constexpr int32_t kBalanceMs = 1'500;
constexpr const char* kBoxOn = "btn_Check_1";
constexpr const char* kBoxOff = "btn_UnCheck_1";

void GiftTell(const char* text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, ms, false, false);
}

// The editor's digits as a number; an empty editor is 0.
int32_t GiftEditorNumber(const TFq_Editor& e) {
  int32_t v = 0;
  for (const char c : e.Text)
    if (c >= '0' && c <= '9' && v < 100'000) v = v * 10 + (c - '0');
  return v;
}

int32_t PercentOf(uint16_t price, uint8_t percent) {
  // Multiplied before dividing, so the fraction survives until the rounding: 199 at 80 percent is
  // 159.2 before it.
  return RoundHalfUp(double(price) * double(percent) / 100.0);
}

TFq_Editor* GiftEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* e = new TFq_Editor(parent);
  // Framed with the picture's top-left corner only.
  e->SetPicture("editorBG", x, y, w, h, true, 0, 0, 50, 20);
  e->SetColor(kWhite);
  return e;
}

void SetBoxPicture(TFq_FixedButton* box, bool on) {
  if (box) box->SetPicture(on ? kBoxOn : kBoxOff, box->Left, box->Top, 16, 16, true, 0, 0, 16, 16);
}

// The receiver's world slot, 0 when the name names no player online.
int32_t GiftWorldSlot(std::string_view name) {
  if (!WHumManage) return 0;
  const int32_t slot = WHumManage->WorldSlotByName(name);
  // The range is tested before the slot indexes WorldPlayers. A result other than 0 therefore
  // promises an occupied slot, which SendGift relies on.
  if (slot < 1 || slot > kMaxWorldSlot || !WorldPlayers[size_t(slot)]) return 0;
  return slot;
}

void DrawGiftText(int32_t x, int32_t y, uint32_t colour, int32_t wrap, int32_t step,
                  std::string_view text) {
  Tju_Chinese::DrawText(x, y, 0, colour, 0, wrap, step, text);
}

}  // namespace gift_form
}  // namespace

// Builds the window centred and hidden. Both close buttons end in Hide, while OK goes through the
// checks in SendGift.
THv_ShoppingGiftForm::THv_ShoppingGiftForm() {
  using namespace gift_form;
  ClassTag = "THv_ShoppingGiftForm";
  SetPicture("Form_ShopGift", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 143, 416, 67, 25);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewPictureButton(this, "Btn_Ok_2", 47, 416, 67, 25);
  OkButton->CloseSound = true;
  OkButton->OnLeftUp = [this] { SendGift(); };
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 231, 19, 17, 17);
  SmallCloseButton->CloseSound = true;
  SmallCloseButton->OnLeftUp = [this] { Hide(); };

  NameEditor = GiftEditor(this, 108, 148, 86, 19);
  NameEditor->SetMaxLength(10);
  NameEditor->AllowPaste = true;
  QuantityEditor = GiftEditor(this, 95, 65, 42, 20);
  // Three digits allow up to 999; KeepQuantity brings larger entries down to the limit.
  QuantityEditor->SetMaxLength(3);
  QuantityEditor->SetAlignment(2);
  QuantityEditor->SetInputFilter(1);
  QuantityEditor->SetText("1");

  LeftArrow = NewPictureButton(this, "Btn_ArrowL_1", 94, 387, 17, 27);
  LeftArrow->OnLeftUp = [this] { PreviousPage(); };
  RightArrow = NewPictureButton(this, "Btn_ArrowR_1", 150, 387, 17, 27);
  RightArrow->OnLeftUp = [this] { NextPage(); };

  NameList = new TFq_SelectText(this);
  NameList->Color = kWhite;
  NameList->StyledText = false;
  NameList->ShowIcons = false;
  NameList->SetLineHeight(26);
  NameList->SetBounds(28, 194, 194, 186);
  NameList->OnItemClick = [this](int32_t line) { PickName(line); };

  GuildBox = NewPictureButton(this, kBoxOn, 81, 171, 16, 16);
  GuildBox->OnLeftUp = [this] { ToggleGuildNames(); };
  FriendBox = NewPictureButton(this, kBoxOn, 26, 171, 16, 16);
  FriendBox->OnLeftUp = [this] { ToggleFriendNames(); };
  Visible = false;
}

THv_ShoppingGiftForm::~THv_ShoppingGiftForm() {
  // Cleared only when it points to this window, so destroying another instance leaves the pointer
  // alone.
  if (ShoppingGiftForm == this) ShoppingGiftForm = nullptr;
}

// Section decides three things later: the price in UnitPrice, the balance SendGift compares, and
// the request number it sends.
void THv_ShoppingGiftForm::SetItem(const TMallOffer& offer, uint8_t section) {
  Item = offer;
  Section = section;
}

void THv_ShoppingGiftForm::Show() {
  RefreshNames();
  TFq_Form::Show();
}

// Closing by button and closing after a sent gift both end here. It drops the offer so nothing of
// it is painted, unlocks the mall window and puts the quantity back to 1. The receiver's name is
// left in its editor.
void THv_ShoppingGiftForm::Hide() {
  TFq_Form::Hide();
  Item = {};
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
  QuantityEditor->SetText("1");
}

// Rebuilds the list from the two switches, friends first. A name already listed is skipped, so a
// friend who is also in the guild appears once, and n counts only the lines really added.
void THv_ShoppingGiftForm::RefreshNames() {
  using namespace mall_gift;
  NameList->Clear();
  int32_t n = 0;
  const auto add = [&](const std::string& name) {
    if (name.empty() || NameList->IndexOf(name) >= 0) return;
    NameList->AddLine(name, "", "0");
    ++n;
  };
  if (ShowFriendNames) {
    const std::vector<TGiftName> friends = MallFriendNames();
    const size_t count = std::min(friends.size(), size_t(kMaxFriends));
    for (size_t k = 0; k < count; ++k)
      add(friends[k].Name);
  }
  if (ShowGuildNames) {
    // The player's own entry is left out by id. Without a local player this is 0, an id the loop
    // skips anyway.
    const uint32_t self = LocalPlayer ? LocalPlayer->CharId : 0;
    const std::vector<TGiftName> members = MallGuildNames();
    const size_t count = std::min(members.size(), size_t(kMaxGuildMembers));
    for (size_t k = 0; k < count; ++k)
      if (members[k].Id != 0 && members[k].Id != self) add(members[k].Name);
  }
  Page = 1;
  // Rounded up, with at least one page so that an empty list reads 1/1. If a page held 7 lines, 14
  // names would give 2 pages and 15 names 3.
  PageCount = uint8_t(std::max(1, n / kLinesPerPage + (n % kLinesPerPage != 0 ? 1 : 0)));
}

// The list scrolls by itself; Page is a separate counter for the page text, held at PageCount here
// and at 1 in PreviousPage. Both methods must move the two together.
void THv_ShoppingGiftForm::NextPage() {
  NameList->PageDown();
  if (Page < PageCount) ++Page;
}

void THv_ShoppingGiftForm::PreviousPage() {
  NameList->PageUp();
  if (Page > 1) --Page;
}

void THv_ShoppingGiftForm::ToggleGuildNames() {
  ShowGuildNames = !ShowGuildNames;
  // Run after the switch is flipped, because it reads the switch. It also returns the list to page
  // 1.
  RefreshNames();
  gift_form::SetBoxPicture(GuildBox, ShowGuildNames);
}

void THv_ShoppingGiftForm::ToggleFriendNames() {
  ShowFriendNames = !ShowFriendNames;
  RefreshNames();
  gift_form::SetBoxPicture(FriendBox, ShowFriendNames);
}

void THv_ShoppingGiftForm::PickName(int32_t line) {
  std::string name;
  if (!NameList->GetLine(line, name)) return;
  // The lists can hold players who are not online. Such a pick only shows a message and leaves the
  // name editor as it was.
  if (gift_form::GiftWorldSlot(name) == 0) {
    gift_form::GiftTell(mall_gift::kNotOnline, gift_form::kBalanceMs);
    return;
  }
  NameEditor->SetText(name);
}

// Returns the quantity and writes it back to the editor only when it was too high, so a typed 120
// becomes 50. An empty editor gives 0 and stays empty, which lets the player clear it and type
// anew while the window is being painted.
int32_t THv_ShoppingGiftForm::KeepQuantity() {
  int32_t q = gift_form::GiftEditorNumber(*QuantityEditor);
  if (q > mall_gift::kMaxQuantity) {
    q = mall_gift::kMaxQuantity;
    QuantityEditor->SetText(std::to_string(q));
  }
  return q;
}

// The price of one unit in the section's currency: points for 2 and 6, bonus for 3, gold for 4.
// Painting and sending both use it, so the total shown is the total compared with the balance.
int32_t THv_ShoppingGiftForm::UnitPrice() const {
  switch (Section) {
    case 2:
    case 6:
      return ShoppingManager ? ShoppingManager->UnitPrice(0, Item)
                             : gift_form::PercentOf(Item.PointPrice, Item.PricePercent);
    case 3:
      return gift_form::PercentOf(Item.BonusPrice, Item.PricePercent);
    case 4:
      return gift_form::PercentOf(Item.GoldPrice, Item.PricePercent);
    default:
      return 0;
  }
}

// The checks run in order, and the first that fails shows its message and leaves the window open
// with its entries. Only after the last one is the request text built, sent and the window closed.
void THv_ShoppingGiftForm::SendGift() {
  using namespace mall_gift;
  using gift_form::GiftTell;
  const std::string& name = NameEditor->Text;
  if (name.empty()) return GiftTell(kEnterName, gift_form::kAskMs);
  if (LocalPlayer && name == LocalPlayer->Name) return GiftTell(kGiftSelf, gift_form::kAskMs);
  const int32_t slot = gift_form::GiftWorldSlot(name);
  if (slot == 0) return GiftTell(kNoSuchPlayer, gift_form::kAskMs);
  // Tested on the text, since KeepQuantity would turn an empty editor into 0.
  if (QuantityEditor->Text.empty()) return GiftTell(kEnterAmount, gift_form::kAskMs);
  // Held to 50 here too: the editor takes three digits, and a quantity is
  // sent in one byte.
  const int32_t q = KeepQuantity();
  // Worked out in 64 bits, so the product cannot overflow before it is compared.
  const int64_t total = int64_t(q) * UnitPrice();
  if (Section == 2 || Section == 6) {
    // Without a local player the balance counts as 0, so any offer with a price is refused.
    if (total > (LocalPlayer ? LocalPlayer->MallPoints : 0))
      return GiftTell(kNotEnoughPoints, gift_form::kBalanceMs);
  } else if (Section == 3) {
    if (total > (LocalPlayer ? LocalPlayer->MallBonus : 0))
      return GiftTell(kNotEnoughBonus, gift_form::kBalanceMs);
  } else if (Section == 4) {
    if (total > (LocalPlayer ? LocalPlayer->Money : 0))
      return GiftTell(kNotEnoughGold, gift_form::kBalanceMs);
  }
  // The slot was found occupied above, so the pointer is not null.
  ReceiverId = WorldPlayers[size_t(slot)]->Id;
  // One line of the purchase string, after its line count of 1.
  GiftText = TBasicConnect::EncodeDWord(ReceiverId);
  GiftText += char(1);
  GiftText += TBasicConnect::EncodeWord(Item.ItemId);
  GiftText += char(Item.Category);
  GiftText += char(uint8_t(q));
  GiftText += TBasicConnect::EncodeWord(Item.OfferNo);
  // Points gifts go out as 7, gold as 8 and bonus as 9, so sections 3 and 4 do not follow the
  // request order.
  const uint8_t minor = Section == 2 || Section == 6 ? 7 : Section == 4 ? 8 : Section == 3 ? 9 : 0;
  // The builder registered below takes its body from GiftText. The text must be complete before
  // this call and may be cleared only after it, because a builder that finds it empty adds no
  // body.
  if (minor != 0 && FConnect) FConnect->Send(75, minor, 0);
  GiftText.clear();
  if (ShoppingForm) ShoppingForm->SubWindowOpen = false;
  Hide();
  if (ShoppingIndexItemForm) ShoppingIndexItemForm->Hide();
}

// --- Drawing ----------------------------------------------------------------------------

void THv_ShoppingGiftForm::Paint() {
  // The base window is painted first, so the offer and page text lie on top.
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  DrawItem(at.X, at.Y);
  const std::string page = std::to_string(Page) + "/" + std::to_string(PageCount);
  gift_form::DrawGiftText(at.X + 118, at.Y + 393, gift_form::kWhite, 260, 18, page);
}

void THv_ShoppingGiftForm::DrawItem(int32_t x, int32_t y) {
  using namespace gift_form;
  // Nothing is drawn before SetItem has supplied an offer or after Hide has dropped it.
  if (Item.ItemId == 0 || Item.Valid == 0) return;
  // Painting also corrects the editor, so a quantity above the limit is lowered as soon as the
  // window is drawn.
  const int32_t q = KeepQuantity();
  DrawOfferPicture(Item, x + 175, y + 50);
  const int64_t total = int64_t(q) * UnitPrice();
  const std::string totalText = std::to_string(total);
  const int32_t len = int32_t(totalText.size());
  // Keeps the last digit at x + 130, counting 8 pixels a digit: "5" starts at 130, while "1250"
  // starts 24 pixels further left, at 106.
  DrawGiftText(x + 130 - 8 * (len - 1), y + 88, kWhite, 8 * len, 12, totalText);
  // The preview takes a 32-bit total, so a larger one is capped rather than wrapped.
  DrawBonusPreview(x, y, int32_t(std::min<int64_t>(total, INT32_MAX)), q);
  DrawNameLine(x, y);
}

void THv_ShoppingGiftForm::DrawBonusPreview(int32_t x, int32_t y, int32_t total, int32_t q) {
  using namespace gift_form;
  constexpr const char* kNone = "---";
  // Only normal goods have a preview; the saved list shows dashes although it is also paid in
  // points. Dashes also stand for a zero total, pack count or quantity.
  if (Section != 2 || total == 0 || Item.PackCount == 0 || q == 0) {
    DrawGiftText(x + 74, y + 124, kRed, 144, 15, kNone);
    DrawGiftText(x + 200, y + 124, kRed, 144, 15, kNone);
    return;
  }
  DrawMallBonusPreview(MallBonusPreview(total, PercentOf(Item.PointPrice, Item.PricePercent),
                                        Item.PackCount, q, MallBonusDoubled()),
                       x + 97, y + 107, x + 74, y + 124, x + 200, y + 124);
}

void THv_ShoppingGiftForm::DrawNameLine(int32_t x, int32_t y) {
  using namespace gift_form;
  if (!ItemTable) return;
  const uint16_t content = ItemTable->GetBoxContent(Item.ItemId);
  // For a box, the content decides the use-count test and the level requirement, while the name
  // and the use count itself come from the box.
  const uint16_t shown = content != 0 ? content : Item.ItemId;
  const std::string name = ItemTable->GetName(Item.ItemId);
  // The length is in bytes; names over 12 switch to the other text routine.
  if (name.size() > 12)
    Tju_Chinese::DrawText12(x + 24, y + 44, 0, kGreen, 0, 144, 15, name);
  else
    DrawGiftText(x + 22, y + 44, kGreen, 144, 15, name);
  // The note after the name starts 8 pixels on for each byte, so an 8-byte name puts it at x + 86.
  const int32_t after = x + 22 + 8 * int32_t(name.size());
  const tables::RecordView own = ItemTable->Record(ItemTable->IndexOf(Item.ItemId));
  const uint8_t c = Item.Category;
  if (c == 2 || c == 3 || c == 4) {
    const int32_t uses = own.U16(f::UseCount);
    if (uses > 0) DrawGiftText(after, y + 44, kWhite, 144, 15, "(" + std::to_string(uses) + "use)");
    if (ItemTable->IsStackable(Item.ItemId))
      DrawGiftText(after, y + 44, kWhite, 144, 15, "(" + std::to_string(Item.PackCount) + "pcs)");
    // Categories 2 to 4 end here and never show a level requirement.
    return;
  }
  const int32_t uses = ItemTable->TestWord423(shown) ? own.U16(f::UseCount) : 0;
  if (uses > 0) {
    DrawGiftText(after, y + 44, kWhite, 144, 15, "(" + std::to_string(uses) + "use)");
    return;
  }
  const int32_t required = ItemTable->Record(ItemTable->IndexOf(shown)).U8(f::RequiredLevel);
  // Without a local player the level counts as 0, so any requirement is shown.
  const int32_t level = LocalPlayer ? LocalPlayer->GetAttribute(35) : 0;
  // Shown only when the player's level is too low; an equal level is enough. It stands 22 pixels
  // above the name line.
  if (required > level)
    DrawGiftText(after, y + 22, kRed, 144, 15, "Req. LV:" + std::to_string(required));
}

// --- Requests and registration ----------------------------------------------------------

void RegisterMallGiftRequests(net::Composer& builders) {
  // One builder serves all three request numbers, because their bodies are laid out alike and only
  // the number tells the currency.
  builders.on(
      75, {7, 8, 9},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!ShoppingGiftForm || ShoppingGiftForm->GiftText.empty()) return;
        net::Body body(75, minor);
        body.bytes(ShoppingGiftForm->GiftText);
        out.add(body);
      },
      "features/mall gift");
}

void RegisterWindowClasses_shoppingGiftForm(registration::WindowRegistry& Factories) {
  // The constructor does not set ShoppingGiftForm, so the pointer's address is handed over here
  // with the class.
  Factories.AddWindow("THv_ShoppingGiftForm", registration::WindowClass<THv_ShoppingGiftForm>(
                                                  "features/mall", {&ShoppingGiftForm}));
}

// The mall's item info card: a front-page offer as one whole card at a fixed
// place, its buy and gift buttons, the egg or pack contents behind its
// picture, and the special offer's allowance the server keeps telling.
#include "features/mall/shopping_index_item_form.h"

#include <array>
#include <charconv>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/item_card.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_manager.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"
#include "text/helpers.h"

// Draws one copied mall offer on top of a fixed window and routes the clicks made on it. SetItem
// stores the offer and Show opens the window and asks the server for the allowance. Each PaintTree
// then checks the mall's tab, paints the window and lets DrawCard lay pictures, prices and texts
// over it. Buying goes through the cart or the quantity window and gifting through the gift
// window, all in the section the mall currently shows. The global pointer below is how message
// handlers and the mouse hook reach the card, and they do nothing while it is null.
THv_ShoppingIndexItemForm* ShoppingIndexItemForm = nullptr;

namespace {
namespace info_card {

namespace f = tables::item_field;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
constexpr int32_t kCardMessageMs = 2'000;
// Equal in value to kCardSpecialBadge but compared with another field: this one with Category, the
// badge one with BadgeKind.
constexpr uint8_t kCardSpecialCategory = 8;
constexpr uint8_t kCardLimitedBadge = 4;
constexpr uint8_t kCardSpecialBadge = 8;
// The front page's lower row describes these two by their plain text.
constexpr uint16_t kPlainDescribed1 = 34270;
constexpr uint16_t kPlainDescribed2 = 34292;

// Picture indices looked up by name, where -1 means no picture and Draw skips it. The two arrays
// start as zeros, which Draw would accept as a real index, so LoadPictures has to fill them with
// -1.
struct TInfoPictures {
  uint64_t Db = 0;  // the serial of the store the indices came from
  int32_t Frame = -1, Price = -1, Bonus = -1, Gold = -1, OnSale = -1, NotThis = -1;
  int32_t OnSaleMark = -1, SoldOut = -1, TimeLimit = -1, New = -1, Hot = -1, Limit = -1;
  int32_t ReducePrice = -1, OneDollar2 = -1, OneDollar3 = -1, ShopBuy2 = -1;
  std::array<int32_t, 10> Abate{};     // [1..9]
  std::array<int32_t, 51> Quantity{};  // [1..20], [50]
};

TInfoPictures& Pictures() {
  static TInfoPictures pictures;
  return pictures;
}

void LoadPictures() {
  TInfoPictures& p = Pictures();
  p = {};
  // The serial is stored before the early return, so with no store Db is 0, which Pics() also
  // expects, and the lookup is not repeated on every call.
  p.Db = PicDB ? PicDB->Serial : 0;
  p.Abate.fill(-1);
  p.Quantity.fill(-1);
  if (!PicDB) return;
  const auto find = [](std::string_view name) { return PicDB->IndexOfName(name); };
  p.Price = find("Icon_Shop_Price");
  p.OnSale = find("Icon_OnSale");
  p.OnSaleMark = find("Icon_OnSaleMark");
  p.NotThis = find("Icon_NotThis");
  p.Hot = find("Icon_Hot");
  p.New = find("Icon_New");
  p.OneDollar2 = find("Icon_OneDollar2");
  p.OneDollar3 = find("Icon_OneDollar3");
  p.ShopBuy2 = find("btn_ShopBuy2");
  p.Frame = find("Icon_ShoppingItem");
  for (int32_t k = 1; k <= 9; ++k)
    p.Abate[size_t(k)] = find("Icon_Abate_" + std::to_string(k));
  p.TimeLimit = find("Icon_TimeLimit");
  p.Limit = find("Icon_Limit");
  p.SoldOut = find("Icon_SoldOut");
  p.ReducePrice = find("Icon_ReducePrice");
  for (int32_t q = 1; q <= 20; ++q)
    p.Quantity[size_t(q)] = find("Icon_Quantity" + std::to_string(q));
  p.Quantity[50] = find("Icon_Quantity50");
  p.Gold = find("Icon_Shop_Gold");
  p.Bonus = find("Icon_Shop_Bonus");
}

// Use this rather than Pictures() when drawing: it looks the names up again when the store's
// serial has changed, since the old indices belong to the former store.
const TInfoPictures& Pics() {
  if (Pictures().Db != (PicDB ? PicDB->Serial : 0)) LoadPictures();
  return Pictures();
}

void Draw(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->Draw(index, x, y, true, 0);
}

uint8_t MallSection() {
  return ShoppingForm ? ShoppingForm->CurrentSection : 0;
}

// Section 6 and a missing mall window (section 0) both give 0, which DrawCard takes as nothing to
// draw.
int32_t SectionPrice(const TMallOffer& offer, uint8_t section) {
  switch (section) {
    case 2:
      return offer.PointPrice;
    case 3:
      return offer.BonusPrice;
    case 4:
      return offer.GoldPrice;
    default:
      return 0;
  }
}

// Right-aligns by counting 8 pixels per character: 1234 with right = 128 starts at 128 - 32 = 96.
// The buffer of 16 holds any 32-bit value, sign included.
void DrawNumberRight(int32_t value, int32_t right, int32_t y) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  const int32_t len = int32_t(r.ptr - buf);
  Tju_Chinese::DrawText(right - 8 * len, y, 0, kWhite, 0, 8 * len, 12,
                        std::string_view(buf, size_t(len)));
}

void DrawBracketed(int32_t x, int32_t y, int32_t n, std::string_view unit) {
  std::string text = "(" + std::to_string(n);
  text += unit;
  text += ')';
  Tju_Chinese::DrawText(x, y, 0, kWhite, 0, 144, 15, text);
}

// The badge at (x, y); the special offer's follows the allowance.
void DrawBadge(const TMallOffer& offer, int32_t ax, int32_t ay, int32_t y, int32_t allowance) {
  const TInfoPictures& pics = Pics();
  switch (offer.BadgeKind) {
    case 1:
      // These two items carry two marks, spread around the usual height: with y = 18 one sits at
      // ay + 8 and the other at ay + 28.
      if (offer.ItemId == 34602 || offer.ItemId == 34622) {
        Draw(pics.New, ax + 133, ay + y - 10);
        Draw(pics.TimeLimit, ax + 143, ay + y + 10);
      } else {
        Draw(pics.New, ax + 133, ay + y);
      }
      break;
    case 2:
      Draw(pics.Hot, ax + 133, ay + y);
      break;
    case 3:
      Draw(pics.TimeLimit, ax + 133, ay + y);
      break;
    case kCardLimitedBadge:
      Draw(pics.Limit, ax + 133, ay + y);
      // Drawn at the card's corner, not in the badge's place, so it appears together with the
      // limit mark.
      if (offer.StockLeft == 0) Draw(pics.SoldOut, ax, ay);
      break;
    case 5:
      Draw(pics.ReducePrice, ax + 133, ay + y);
      break;
    case kCardSpecialBadge:
      if (allowance < 1) {
        Draw(pics.OneDollar3, ax + 133, ay + y);
        // With the card anchor at (18, 49) this lands at (213, 59) in the window, over the place
        // of the buy button at (212, 57), which SyncButtons hides for the special category at the
        // same allowance.
        Draw(pics.ShopBuy2, ax + 195, ay + 10);
      } else {
        Draw(pics.OneDollar2, ax + 133, ay + y);
      }
      break;
    default:
      // 6 and 7 have no pictures on this card; 0 and above 8 none at all.
      break;
  }
}

// The range test also guards the array, which ends at 50. Counts such as 0, 21 or 49 give -1, so
// nothing is drawn for them.
int32_t QuantityMark(int32_t q) {
  if ((q >= 1 && q <= 20) || q == 50) return Pics().Quantity[size_t(q)];
  return -1;
}

// Needs a non-null ItemTable, which DrawCard has checked. For a box, the use count and required
// level come from the item inside it, while the name and stackability stay those of the offered
// item.
void DrawNameLines(const TMallOffer& offer, int32_t ax, int32_t ay) {
  const uint16_t content = ItemTable->GetBoxContent(offer.ItemId);
  const uint16_t shown = content != 0 ? content : offer.ItemId;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(shown));
  const int32_t uses = ItemTable->TestWord423(shown) ? r.U16(f::UseCount) : 0;
  const int32_t q = offer.PackCount;
  const bool stackable = ItemTable->IsStackable(offer.ItemId);
  Tju_Chinese::DrawText(ax + 71, ay + 4, 0, kGreen, 0, 144, 15, ItemTable->GetName(offer.ItemId));
  const uint8_t c = offer.Category;
  // These categories show uses and pieces and return before the level line. A stackable item with
  // 3 uses sold by 10 reads "(3use)" and "(10pcs)" side by side.
  if (c == 2 || c == 3 || c == 4 || c == 7 || c == 8 || c == 9) {
    if (uses > 0) {
      DrawBracketed(ax + 71, ay + 20, uses, "use");
      if (stackable) {
        if (q == 5) Draw(Pics().Quantity[5], ax + 43, ay + 45);
        if (q == 10) Draw(Pics().Quantity[10], ax + 34, ay + 45);
        DrawBracketed(ax + 109, ay + 20, q, "pcs");
      }
    } else if (stackable) {
      // A single piece gets no quantity picture, though its "(1pcs)" text is still written.
      if ((q >= 2 && q <= 20) || q == 50) Draw(QuantityMark(q), ax + 34, ay + 45);
      DrawBracketed(ax + 71, ay + 20, q, "pcs");
    }
    return;
  }
  if (uses > 0) DrawBracketed(ax + 71, ay + 20, uses, "use");
  const int32_t required = r.U8(f::RequiredLevel);
  // With no local player the level counts as 0, so any requirement above 0 is shown in red.
  // Otherwise the line appears only while the requirement exceeds the level: 30 against 25 shows
  // it, 30 against 30 does not.
  const int32_t level = LocalPlayer ? LocalPlayer->GetAttribute(35) : 0;
  if (required > level) {
    Tju_Chinese::DrawText12(ax + 6, ay + 65, 0, kRed, 0, 0, 0,
                            "Req. LV:" + std::to_string(required));
  }
}

bool PlainDescribed(const TMallOffer& offer) {
  return offer.ItemId == kPlainDescribed1 || offer.ItemId == kPlainDescribed2;
}

// The front page's lower row's rule for two items: their plain description.
std::string PlainDescription(const TMallOffer& offer) {
  const uint16_t content = ItemTable->GetBoxContent(offer.ItemId);
  const uint16_t shown = content != 0 ? content : offer.ItemId;
  std::string text =
      ItemTable->Record(ItemTable->IndexOf(shown)).Str(f::Description, f::DescriptionCapacity);
  // The trade flag is read from the offered item, not from the box content whose description is
  // used.
  if (ItemTable->GetRestrictFlags(offer.ItemId) & 2) text.insert(0, "(Can't be traded)");
  return text;
}

TFq_FixedButton* CardButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                            int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->CloseSound = true;
  return b;
}

}  // namespace info_card
}  // namespace

THv_ShoppingIndexItemForm::THv_ShoppingIndexItemForm() {
  using namespace info_card;
  ClassTag = "THv_ShoppingIndexItemForm";
  // Centred once, from the screen size at construction: on 1024 by 768 the corner is (376, 294).
  SetPicture("Form_ShopItemInfo", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Movable = false;
  CloseButton = CardButton(this, "Btn_Close_1", 94, 150, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = CardButton(this, "Btn_Close_S_1", 250, 23, 17, 17);
  SmallCloseButton->SetHint("Turn off");
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  BuyButton = CardButton(this, "btn_ShopBuy", 212, 57, 44, 25);
  BuyButton->OnLeftUp = [this] { BuyClick(); };
  GiftButton = CardButton(this, "btn_GiveGift", 212, 88, 44, 25);
  GiftButton->OnLeftUp = [this] { GiftClick(); };
  LoadPictures();
  Visible = false;
}

THv_ShoppingIndexItemForm::~THv_ShoppingIndexItemForm() {
  // The pointer is cleared only when it still names this object, so destroying one card cannot
  // unhook another that has taken its place.
  if (ShoppingIndexItemForm == this) ShoppingIndexItemForm = nullptr;
}

void THv_ShoppingIndexItemForm::SetItem(const TMallOffer& offer) {
  // Item is held by value, so the card keeps showing the offer as it was when set. A later change
  // to the source, such as its remaining stock, needs another SetItem.
  Item = offer;
}

void THv_ShoppingIndexItemForm::Show() {
  TFq_FixedForm::Show();
  // The answer arrives later through RevAllowance. Until then the card works with the previous
  // allowance, or the starting 10 if none has come.
  RequestAllowance();
}

void THv_ShoppingIndexItemForm::Hide() {
  TFq_FixedForm::Hide();
}

void THv_ShoppingIndexItemForm::RequestAllowance() {
  if (FConnect) FConnect->Send(75, 12, 0);
}

void THv_ShoppingIndexItemForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Checked on every paint before anything is drawn, so the card closes by itself without the mall
  // window having to tell it.
  if (!ShoppingForm || ShoppingForm->CurrentTab != 1 || Item.ItemId == 0) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
  DrawCard();
}

void THv_ShoppingIndexItemForm::SyncButtons() {
  using namespace info_card;
  // A special offer cannot be gifted from here, and with an allowance of 0 it loses the buy button
  // as well. Other categories show both buttons whatever the allowance.
  const bool special = Item.Category == kCardSpecialCategory;
  GiftButton->Visible = !special;
  BuyButton->Visible = !(special && Allowance < 1);
}

void THv_ShoppingIndexItemForm::DrawCard() {
  using namespace info_card;
  SyncButtons();
  const uint8_t section = MallSection();
  const int32_t price = SectionPrice(Item, section);
  // Leaving here skips only the card's contents. The window and its buttons were already handled
  // by the base PaintTree.
  if (price == 0 || Item.ItemId == 0 || Item.Valid == 0 || !ItemTable) return;
  const TInfoPictures& pics = Pics();
  Draw(pics.Frame, Left + kPictureX, Top + kPictureY);
  DrawOfferPicture(Item, Left + kPictureX, Top + kPictureY, kPictureSize);

  const int32_t ax = Left + kCardX;
  const int32_t ay = Top + kCardY;
  // The badge and the discount mark share this height: 8 for a week-top or buy-two-get-one offer,
  // 18 for the rest.
  const int32_t markY = IsWeekTopOffer(Item) || Item.BuyTwoGetOne != 0 ? 8 : 18;
  DrawBadge(Item, ax, ay, markY, Allowance);
  // The price: the points picture under the section's, the special offer's
  // sale mark over both.
  Draw(pics.Price, ax + 71, ay + 35);
  Draw(section == 3 ? pics.Bonus : section == 4 ? pics.Gold : pics.Price, ax + 71, ay + 35);
  if (Item.Category == kCardSpecialCategory) Draw(pics.OnSale, ax + 71, ay + 35);
  DrawNumberRight(price, ax + 128, ay + 35);
  // PricePercent is the part still paid, so 100 means no discount. A price of 150 at 85 gives
  // 127.5 and is shown as 128, on a second line below the crossed-out original.
  if (Item.PricePercent < 100) {
    Draw(pics.NotThis, ax + 96, ay + 37);
    Draw(pics.OnSale, ax + 71, ay + 49);
    DrawNumberRight(RoundHalfUp(double(Item.PricePercent) * double(price) / 100.0), ax + 128,
                    ay + 49);
    // The discount mark uses the same spot as DrawBadge, so it is drawn only when the offer has no
    // badge. 80 picks Abate[8], while 85 or 5 has no picture of its own and gets the general sale
    // mark.
    if (Item.BadgeKind == 0) {
      const uint8_t pp = Item.PricePercent;
      Draw(pp >= 10 && pp <= 90 && pp % 10 == 0 ? pics.Abate[pp / 10] : pics.OnSaleMark, ax + 133,
           ay + markY);
    }
  }
  DrawOfferBadge(Item, TRect{ax, ay, ax, ay}, section);
  DrawNameLines(Item, ax, ay);
  const TRect line{Left + 23, Top + 121, Left + 23 + 231, Top + 121 + 21};
  if (PlainDescribed(Item))
    DrawItemCardLine(PlainDescription(Item), ax, ay, line);
  else
    DrawItemCardLine(Item, ax, ay, line);
}

void THv_ShoppingIndexItemForm::BuyClick() {
  using namespace info_card;
  if (IsSecurityLocked(true)) return;
  if (ShoppingForm && ShoppingForm->SubWindowOpen) {
    ShowTimedMessage("Close shopping interface first", kCardMessageMs);
    return;
  }
  if (!ShoppingManager || !ShoppingForm) return;
  // Emptying the cart first means the payment below covers this offer alone. It happens before the
  // stock test, so lines gathered earlier are gone even when the purchase is then refused.
  ShoppingManager->ClearCart();
  const uint8_t section = ShoppingForm->CurrentSection;
  if (section == 2 && Item.BadgeKind == kCardLimitedBadge && Item.StockLeft == 0) {
    ShowTimedMessage("Items are sold out?", kCardMessageMs);
    return;
  }
  // Points purchases go through the quantity window. SubWindowOpen makes the test above turn away
  // further buy clicks until it is reset. Every other section puts the offer in the cart and goes
  // straight to payment.
  if (section == 2) {
    if (!ShoppingCountForm) return;
    ShoppingCountForm->SetItem(Item);
    ShoppingForm->SubWindowOpen = true;
    return;
  }
  ShoppingForm->AddToCart(Item);
  if (ShoppingCarForm) ShoppingCarForm->PayClick();
}

void THv_ShoppingIndexItemForm::GiftClick() {
  if (IsSecurityLocked(true)) return;
  if (!ShoppingGiftForm) return;
  // The section goes along with the offer because the gift window takes its currency and unit
  // price from it.
  ShoppingGiftForm->SetItem(Item, info_card::MallSection());
  ShoppingGiftForm->Show();
}

void THv_ShoppingIndexItemForm::PictureClick() {
  if (!MouseInfo || !ItemTable) return;
  const int32_t x = MouseInfo->x - Left;
  const int32_t y = MouseInfo->y - Top;
  // The far edges are excluded: x from 24 to 83 and y from 53 to 112 count as inside.
  if (x < kPictureX || x >= kPictureX + kPictureSize || y < kPictureY ||
      y >= kPictureY + kPictureSize)
    return;
  const uint16_t item = Item.ItemId;
  uint8_t minor = 0;
  // The order decides the request: an item that meets both tests is asked for with minor 10. One
  // that meets neither sends nothing and leaves BoxQueryItem untouched.
  if (ItemTable->GetWord425(item) != 0)
    minor = 10;
  else if (ItemTable->IsKind26(item))
    minor = 11;
  else
    return;
  // The rows of the item menu's and the stall's queries send it.
  if (ShoppingForm) ShoppingForm->BoxQueryItem = item;
  if (FConnect) FConnect->Send(75, minor, item);
}

void THv_ShoppingIndexItemForm::RevAllowance(std::string_view payload) {
  net::Reader r(payload);
  // A short body leaves the allowance as it was.
  r.need(4);
  // The value is signed. Zero and negative amounts act alike, because the card tests for less than
  // 1.
  Allowance = r.i32();
}

void THv_ShoppingIndexItemForm::RevOfferReplaced(std::string_view) {
  // The payload is ignored and only a notice is shown. The card's own offer and allowance stay as
  // they are.
  ShowTimedMessage("Repalce Special Offer", info_card::kCardMessageMs);
}

void ShoppingIndexItemMouseUp(bool leftButton) {
  THv_ShoppingIndexItemForm* card = ShoppingIndexItemForm;
  // No position is tested here; PictureClick does that itself from the current mouse coordinates.
  if (leftButton && card && card->Visible && card->Enabled) card->PictureClick();
}

void RegisterWindowClasses_shoppingIndexItemForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("THv_ShoppingIndexItemForm",
                      registration::WindowClass<THv_ShoppingIndexItemForm>(
                          "features/mall", {&ShoppingIndexItemForm}));
}

void RegisterShoppingIndexItemMessages(net::Dispatcher& handlers, net::Composer&) {
  constexpr const char* kCardOwner = "item mall card";
  handlers.on(
      75, 12,
      [](std::string_view payload) {
        // The pointer is read when the message arrives, not at registration, so handlers may be
        // registered before the card exists and a reply without a card is dropped.
        if (ShoppingIndexItemForm) ShoppingIndexItemForm->RevAllowance(payload);
      },
      kCardOwner);
  handlers.on(
      75, 13,
      [](std::string_view payload) {
        if (ShoppingIndexItemForm) ShoppingIndexItemForm->RevOfferReplaced(payload);
      },
      kCardOwner);
}

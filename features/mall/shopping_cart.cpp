/*
 * Prices, pays for and maintains the mall cart, from the click on pay to the server's replies.
 * MallPaymentStep picks the currency from the shop section and calls PriceLastLine, which sets the
 * CartTotal that the payment compares with the balance. Gold and bonus are settled at once from
 * LocalPlayer, while points set PointPurchasePending, ask for a balance and go on in
 * RevPointBalance. SendPurchase then packs the lines, and RevLineResult removes a bought one when
 * its answer comes. Cart and CartQty are parallel arrays counted from 1 to CartCount and must
 * change together.
 */
#include <string>

#include "data/item_table.h"
#include "features/mall/cart_messages.h"
#include "features/mall/mall_links.h"
#include "features/mall/obt_item_form.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_log.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "player/layouts.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kCartRefusalMs = 1'500;
constexpr int32_t kUnitsPerLine = 250;

void Tell(const std::string& text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, ms, false, false);
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// Lines of the purchase confirmation go to the chat log as the player's own.
void OwnChatLine(const std::string& text) {
  if (!TalkMsgForm) return;
  TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->CharId : 0, text, 0, 255, 0);
}

int32_t StoreFreeSlots() {
  return ObtItemForm ? ObtItemForm->FreeSlotCount() : 0;
}

void SendRequest(uint8_t major, uint8_t minor, uint32_t arg) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

}  // namespace

void TKz_ShoppingManager::ClearCart() {
  Cart.fill(TMallOffer{});
  CartQty.fill(0);
  CartTop = 0;
  CartCount = 0;
}

int32_t TKz_ShoppingManager::LineTotal(int32_t priceKind, int32_t line) const {
  if (line < 1 || line > kCartLines) throw net::RangeError("cart line out of range");
  return CheckedMul32(UnitPrice(priceKind, Cart[size_t(line)]), CartQty[size_t(line)]);
}

// Only the line at CartCount is priced, and an empty cart gives a total of 0. This must run before
// a payment, since Pay reads CartTotal as it stands.
void TKz_ShoppingManager::PriceLastLine(int32_t priceKind) {
  if (CartCount < 1 || CartCount > kCartLines) {
    CartTotal = 0;
    return;
  }
  const size_t last = CartCount;
  const int32_t pack = Cart[last].PackCount;
  // The quantity is cut so that the pieces fit the limit: with packs of 20 and quantity 20, 400
  // pieces exceed 250, so the quantity becomes 250 / 20 = 12, which is 240 pieces. The pack > 0
  // test comes first and keeps the division from meeting a zero.
  if (pack > 0 && CartQty[last] * pack > kUnitsPerLine)
    CartQty[last] = uint8_t(kUnitsPerLine / pack);
  CartTotal = LineTotal(priceKind, CartCount);
}

// Returns 0 when the cart fits, 1 when the bag cannot take a line and 2 when the house has no free
// record. An invalid catalogue also gives 0.
int32_t TKz_ShoppingManager::CheckCartSpace() const {
  if (!CatalogueValid) return 0;
  // Scratch copies: the lines are placed one after another as the server
  // would, and nothing of the player's own state changes.
  TGY_ItemGrid* bag = ThingManage ? ThingManage->InventoryGrid : nullptr;
  TGY_ItemGrid grid = bag ? *bag : TGY_ItemGrid(nullptr, 50, 0);
  TGY_FurnitureMng house =
      LocalPlayer && LocalPlayer->HomeLayout ? *LocalPlayer->HomeLayout : TGY_FurnitureMng{};
  for (int32_t k = 1; k <= CartCount && k <= kCartLines; ++k) {
    const TMallOffer& offer = Cart[size_t(k)];
    if (offer.ItemId == 0 || offer.ItemId == 0xFFFF) continue;
    const uint8_t placeKind = ItemTable ? ItemTable->GetFurniturePlaceKind(offer.ItemId) : 255;
    if (placeKind != 0) {
      const int32_t units = int32_t(offer.PackCount) * CartQty[size_t(k)];
      if (units == 0) continue;
      // AddItem takes the units as one byte, so a larger number is refused before the cast could
      // cut it down: 300 would arrive as 44.
      if (!bag || units > 255) return 1;
      uint8_t cell = 0;
      if (grid.AddItem(offer.ItemId, uint8_t(units), cell) < units) return 1;
    } else {
      const int32_t record = house.FreeSlot();
      if (record == 0) return 2;
      TFurnitureRec taken;
      taken.ItemId = offer.ItemId;
      house.PutRecord(uint32_t(record), taken);
    }
  }
  return 0;
}

namespace {

void Pay(TKz_ShoppingManager& m, int64_t balance, const char* refusal, int32_t code) {
  // Cleared before the tests, so a refused payment also ends the wait and the next click can ask
  // for a balance again.
  m.PointPurchasePending = 0;
  if (balance < m.CartTotal) return Tell(refusal, kCartRefusalMs);
  // A cart that does not fit is still sent when ObtItemForm has a free slot; the refusal needs
  // both places to fail.
  if (m.CheckCartSpace() == 0 || StoreFreeSlots() != 0) return m.SendPurchase(code);
  Tell("No space in Extra", kCartRefusalMs);
}

}  // namespace

void TKz_ShoppingManager::PayWithPoints() {
  Pay(*this, PointBalance, "Insufficient points!", 1);
}

void TKz_ShoppingManager::PayWithGold() {
  Pay(*this, LocalPlayer ? LocalPlayer->Money : 0, "Not enough Gold coins", 2);
}

void TKz_ShoppingManager::PayWithBonus() {
  Pay(*this, LocalPlayer ? LocalPlayer->MallBonus : 0, "Not enough Bonus points", 3);
}

void TKz_ShoppingManager::SendPurchase(int32_t code) {
  PurchaseText.clear();
  for (int32_t k = 1; k <= CartCount && k <= kCartLines; ++k) {
    const uint8_t qty = CartQty[size_t(k)];
    if (qty == 0) continue;
    const TMallOffer& offer = Cart[size_t(k)];
    PurchaseText += TBasicConnect::EncodeWord(offer.ItemId);
    PurchaseText += char(offer.Category);
    PurchaseText += char(qty);
    PurchaseText += TBasicConnect::EncodeWord(offer.OfferNo);
  }
  if (PurchaseText.empty()) return;
  // The count byte counts every line, those of quantity 0 included.
  PurchaseText.insert(PurchaseText.begin(), char(CartCount));
  // Codes 1, 2 and 3, for points, gold and bonus, become requests 75/1, 75/5 and 75/6.
  // PurchaseText is not an argument of the request, so it stays filled until the call returns and
  // is cleared only then.
  const uint8_t minor = code == 1 ? 1 : code == 2 ? 5 : code == 3 ? 6 : 0;
  if (minor != 0) SendRequest(75, minor, 0);
  PurchaseText.clear();
}

// Rebuilds the cart against the Points lists, so it has to run after ParseCatalogue has filled
// them. A line stays if its own list still has the item at the same point price and percentage; it
// then takes the fresh offer but keeps its quantity. Lines of categories outside 1 to 5 are
// dropped.
void TKz_ShoppingManager::RecheckCart() {
  const uint8_t before = CartCount;
  std::array<TMallOffer, kCartLines + 1> kept{};
  std::array<uint8_t, kCartLines + 1> keptQty{};
  uint8_t count = 0;
  for (int32_t k = 1; k <= CartCount && k <= kCartLines; ++k) {
    const TMallOffer& line = Cart[size_t(k)];
    if (line.Category < 1 || line.Category > 5) continue;
    const int32_t list = line.Category;
    for (int32_t n = 1;
         n <= PointOffers.Count[size_t(list)] && n <= TOfferSet::kCapacity[size_t(list)]; ++n) {
      const TMallOffer* fresh = PointOffers.At(list, n);
      if (!fresh || fresh->ItemId != line.ItemId || fresh->Category != line.Category ||
          fresh->PointPrice != line.PointPrice || fresh->PricePercent != line.PricePercent)
        continue;
      ++count;
      kept[count] = *fresh;
      keptQty[count] = CartQty[size_t(k)];
      break;
    }
  }
  Cart = kept;
  CartQty = keptQty;
  CartCount = count;
  if (CartCount == 0)
    CartTop = 0;
  else if (CartTop == 0 || CartTop > CartCount)
    CartTop = 1;
  if (CartCount != before) Tell("Cart has been updated", kCartRefusalMs);
  CartChanged = 1;
}

void TKz_ShoppingManager::RevPurchaseDone(std::string_view payload) {
  if (TalkMsgForm && TalkMsgForm->CongratulationSeen) {
    TalkMsgForm->CongratulationSeen = false;
    return;
  }
  net::Reader r(payload);
  const int32_t points = r.i32();
  const int32_t spent = r.i32();
  const uint16_t item = r.u16();
  const uint8_t count = r.remaining() ? r.u8() : 0;
  PointBalance = points;
  if (spent == 0) return;
  const std::string text = PurchaseLine(ItemName(item), count, spent);
  const bool furniture = ItemTable && ItemTable->GetFurniturePlaceKind(item) == 0;
  if (furniture) PlaySoundByName("sound\\wav0152.wav");
  OwnChatLine(text);
  if (furniture) OwnChatLine("Furniture is in House pickup");
  OwnChatLine("Points:" + std::to_string(points));
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, 3'000, false, false);
}

void TKz_ShoppingManager::RevLineResult(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t item = r.u16();
  const uint8_t category = r.u8();
  const uint8_t qty = r.u8();
  const uint8_t result = r.u8();
  if (item == 0 || qty == 0) return;
  if (result == 0) return Tell("buys [" + ItemName(item) + "] failed", kCartRefusalMs);
  for (int32_t k = 1; k <= CartCount && k <= kCartLines; ++k) {
    if (Cart[size_t(k)].ItemId != item || Cart[size_t(k)].Category != category ||
        CartQty[size_t(k)] != qty)
      continue;
    // Closes the gap by moving later lines down one, then blanks the old last slot. With lines A,
    // B, C and B bought, C moves to 2 and slot 3 is cleared. The return after it means one answer
    // removes one line, even if two are alike.
    for (int32_t j = k; j < CartCount && j < kCartLines; ++j) {
      Cart[size_t(j)] = Cart[size_t(j + 1)];
      CartQty[size_t(j)] = CartQty[size_t(j + 1)];
    }
    Cart[CartCount] = TMallOffer{};
    CartQty[CartCount] = 0;
    --CartCount;
    if (CartCount == 0)
      CartTop = 0;
    else if (CartTop > CartCount)
      CartTop = CartCount;
    CartChanged = 1;
    return;
  }
}

void TKz_ShoppingManager::RevRefused(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t code = r.u8();
  if (code != 1 && code != 2) return;
  Tell(code == 1 ? "Server is busy" : "New Year only. Cant buy", kCartRefusalMs);
  // Ends the wait for a balance, as otherwise the next click on pay in the Points section would
  // send nothing.
  PointPurchasePending = 0;
}

void TKz_ShoppingManager::RevGiftNotice(std::string_view payload) {
  net::Reader r(payload);
  const std::string name = r.pstr();
  const uint16_t item = r.u16();
  const uint8_t count = r.u8();
  Tell(JoinWords({"Gift for " + name + ":", std::to_string(count), "pcs", ItemName(item)}), 2'000);
}

void TKz_ShoppingManager::RevGiftNoSpace(std::string_view payload) {
  net::Reader r(payload);
  const std::string name = r.pstr();
  Tell(JoinWords({name, "has no space for gifts"}), 2'000);
}

// A waiting purchase goes through here, with the CartTotal set at the click and the balance just
// received. With none waiting, the balance is kept only while the shop window is visible.
void TKz_ShoppingManager::RevPointBalance(int32_t points) {
  if (PointPurchasePending) {
    PointBalance = points;
    PayWithPoints();
  } else if (ShoppingForm && ShoppingForm->Visible) {
    PointBalance = points;
  }
}

bool MallPaymentStep() {
  if (MallMiniGameRunning() || MallQuizVisible()) return false;
  TKz_ShoppingManager* m = ShoppingManager;
  if (!m) return true;
  const uint8_t section = ShoppingForm ? ShoppingForm->CurrentSection : 2;
  try {
    if (section == 2 || section == 6) {
      if (!m->PointPurchasePending) {
        m->PriceLastLine(0);
        const TMallOffer* last =
            m->CartCount >= 1 && m->CartCount <= TKz_ShoppingManager::kCartLines
                ? &m->Cart[m->CartCount]
                : nullptr;
        if (last && last->Category == 8 && last->PointPrice == 0) {
          Tell("Repalce Special Offer", 2'000);
          return false;
        }
        // The flag is set before the request goes out, because RevPointBalance pays only when it
        // finds it set.
        m->PointPurchasePending = 1;
        SendRequest(34, 1, 1);
      }
    } else if (section == 4) {
      m->PriceLastLine(1);
      m->PayWithGold();
    } else if (section == 3) {
      m->PriceLastLine(2);
      m->PayWithBonus();
    }
  } catch (const EIntOverflow&) {
    // A line total past 32 bits buys nothing.
    return true;
  }
  return true;
}

void TKz_ShoppingCarForm::PayClick() {
  if (MallPaymentStep()) Hide();
}

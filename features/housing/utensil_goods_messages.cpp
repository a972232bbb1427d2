// The server's word on the goods in the house's furniture and on the prize
// machines: goods put on sale, taken off, bought, the refusals, and the
// prize machines' stock, price, prizes won and counter.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/egg_machine_forms.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/vending_forms.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {
namespace goods_messages {

// The lock flag of a bag icon that keeps an item on sale from being used.
constexpr size_t kSaleLock = 4;

// Goes from furniture number to manager slot to drawable object. The result can be null, so the
// callers here test it before use.
TGdUtensil* PieceOf(uint32_t n) {
  return UtensilManage ? UtensilManage->At(UtensilManage->IndexOfUtensil(n)) : nullptr;
}

bool LocalSeller(uint32_t seller) {
  return LocalPlayer && seller == LocalPlayer->Id;
}

// Slot 0 stands for no bag slot. It and a slot beyond the icons are ignored, since the value comes
// from a message.
void SetSaleLock(uint8_t slot, uint8_t value) {
  if (!EquipForm || slot == 0 || slot >= EquipForm->Icons.size()) return;
  if (TWk_EquipImage* icon = EquipForm->Icons[slot]) icon->LockFlags[kSaleLock] = value;
}

// A good taken off its piece (the object of Number).
void ClearGood(TStallInFurItem& good, uint32_t number, bool localSeller) {
  // Position and FurnitureNo are left as they were: TakeOffSale still compares the good's Position
  // with the open purchase after this call.
  good.PictureIndex = -1;
  good.ItemId = 0;
  good.Price = 0;
  good.Count = 0;
  if (TGdUtensil* piece = PieceOf(number); piece && good.Position >= 1 && good.Position <= 10)
    piece->Contents[good.Position] = 0;
  // Only the seller's own bag holds the locked item. The lock has to go before OwnerSlot is
  // zeroed, because SetSaleLock does nothing for slot 0.
  if (localSeller) {
    SetSaleLock(good.OwnerSlot, 0);
    good.OwnerSlot = 0;
  }
}

// Reads the layout record, not the drawable object, so PutOnSale can tell the kind of a piece that
// has a record but no object. TakeOffSale and Bought ask the object instead.
uint16_t ItemOfNumber(uint32_t n) {
  const TGY_FurnitureMng* layout = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
  return layout ? layout->ItemOf(n) : uint16_t(0);
}

// The table of goods a piece's item keeps: 1 sale goods, 2 vending goods,
// 0 none.
int32_t GoodsKind(uint16_t item) {
  if (!ItemTable || item == 0) return 0;
  if (ItemTable->IsSaleFurniture(item) == 1) return 1;
  return ItemTable->IsSubKind111(item) != 0 ? 2 : 0;
}

// Indexes are one-based. A kind other than 1 falls through to the vending goods, so callers drop
// kind 0 before they come here. A bad index throws before the array is touched.
TStallInFurItem& Good(int32_t kind, uint32_t k) {
  TUtensilGoods& g = UtensilGoods();
  const uint32_t top = kind == 1 ? TUtensilGoods::kSaleItems : TUtensilGoods::kVendItems;
  if (k < 1 || k > top) throw net::RangeError("goods index out of range");
  return kind == 1 ? g.SaleItems[k] : g.VendItems[k];
}

bool InHouse() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind);
}

void PutOnSale(net::Reader& r) {
  const uint32_t seller = r.u32();
  const uint16_t k = r.u16();
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint8_t slot = r.u8();
  const uint8_t count = r.u8();
  const int32_t price = r.i32();
  r.need(50);
  const std::string record(r.bytes(50));
  const int32_t kind = GoodsKind(ItemOfNumber(n));
  if (kind == 0) return;
  if (p < 1 || p > 10) throw net::RangeError("content slot out of range");
  TStallInFurItem& good = Good(kind, k);
  // The item id is the two-byte word at offsets 1 and 2 of the record.
  good.ItemId = TBasicConnect::DecodeWord(record.substr(1, 2));
  good.Price = price;
  good.Count = count;
  for (size_t i = 0; i < good.ItemData.size(); ++i)
    good.ItemData[i] = uint8_t(record[i]);
  // PutSaleItem is given neither count nor price, so both are written again once it has run.
  // Vending goods are tied to their piece by hand: the good keeps number, index and position, the
  // piece's content slot keeps the index.
  if (kind == 1) {
    PutSaleItem(n, p, record, k);
    good.Count = count;
    good.Price = price;
  } else {
    good.FurnitureNo = n;
    good.Index = k;
    good.Position = p;
    if (TGdUtensil* piece = PieceOf(n)) piece->Contents[p] = uint8_t(k);
  }
  if (LocalSeller(seller)) {
    good.OwnerSlot = slot;
    SetSaleLock(slot, 1);
  }
}

void TakeOffSale(net::Reader& r) {
  const uint32_t seller = r.u32();
  const uint16_t k = r.u16();
  const uint16_t n = r.u16();
  const TGdUtensil* piece = PieceOf(n);
  const int32_t kind = GoodsKind(piece ? piece->ItemId : uint16_t(0));
  if (kind == 0) return;
  TStallInFurItem& good = Good(kind, k);
  // A sale good is cleared from the piece it remembers, a vending good from the piece named in the
  // message.
  ClearGood(good, kind == 1 ? good.FurnitureNo : n, LocalSeller(seller));
  const TUtensilGoods& g = UtensilGoods();
  TZi_BuyitemFOrm* dialog = BuyItemForm;
  // A visitor who has this very good open for purchase is told and the dialog closes; the seller
  // gets no such notice.
  if (!LocalSeller(seller) && dialog && dialog->Visible && g.BuyFurnitureNo == n &&
      g.BuyPosition == good.Position) {
    ShowTimedMessage("Player removed items", 2000);
    dialog->Hide();
  }
}

void Bought(net::Reader& r) {
  const uint32_t seller = r.u32();
  const uint16_t k = r.u16();
  const uint8_t sold = r.u8();
  const uint16_t n = r.u16();
  const TGdUtensil* piece = PieceOf(n);
  const int32_t kind = GoodsKind(piece ? piece->ItemId : uint16_t(0));
  if (kind == 0) return;
  TStallInFurItem& good = Good(kind, k);
  // With 5 in stock, 2 sold leaves 3. Selling 5 or more clears the good instead, so the unsigned
  // count can't wrap below zero.
  if (sold < good.Count)
    good.Count = uint8_t(good.Count - sold);
  else
    ClearGood(good, n, LocalSeller(seller));
}

void Refused(net::Reader& r) {
  static const char* const kTexts[] = {"Machine sales has reached limit",
                                       "No eggs remaining",
                                       "Seller changed amount",
                                       "Machine suspended",
                                       "Cabinet is full",
                                       "Bed is full",
                                       "Garage is full, can't store"};
  const uint8_t code = r.u8();
  if (code >= 1 && code <= 7) ShowTimedMessage(kTexts[code - 1], 2000);
}

void PrizeStocked(net::Reader& r) {
  const uint32_t owner = r.u32();
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  const uint16_t item = r.u16();
  const uint8_t count = r.u8();
  const uint8_t b = r.u8();
  if (!InHouse() || !UtensilManage || owner != UtensilManage->OwnerId || n == 0 || p < 1 ||
      p > 10 || item == 0 || count == 0)
    return;
  // An item that doesn't stack must come with a count of exactly 1. With no item table loaded,
  // every item is treated that way.
  if (!(ItemTable && ItemTable->IsStackable(item)) && count != 1) return;
  if (b < 1 || b > TUtensilGoods::kEggPrizes) throw net::RangeError("prize record out of range");
  // The prize is stored under record b and the piece's content slot keeps that b, which is how
  // PrizeWon finds the prize again.
  UtensilGoods().EggPrizes[b] = {n, p, item, count, 0};
  if (TGdUtensil* piece = PieceOf(n)) piece->Contents[p] = b;
}

void PrizePrice(net::Reader& r) {
  const uint16_t n = r.u16();
  const int32_t price = r.i32();
  if (TGdUtensil* piece = PieceOf(n)) piece->EggPrice = price;
  EggMachinePriceChanged(n, price);
}

void PrizeWon(net::Reader& r) {
  const uint16_t n = r.u16();
  const uint8_t p = r.u8();
  if (!UtensilManage || !LocalPlayer || UtensilManage->OwnerId != LocalPlayer->Id) return;
  TGdUtensil* piece = PieceOf(n);
  if (!piece) return;
  if (p < 1 || p > 10) throw net::RangeError("content slot out of range");
  const uint8_t b = piece->Contents[p];
  if (b < 1 || b > TUtensilGoods::kEggPrizes) throw net::RangeError("prize record out of range");
  TUtensilGoods::TEggPrize& prize = UtensilGoods().EggPrizes[b];
  if (piece->EggPrice >= 1) {
    // A running machine with nothing left to win: a malformed message.
    if (prize.Count == 0) throw net::RangeError("prize already gone");
    --prize.Count;
  }
  // A win at a price of 1 or more takes one off: 3 becomes 2 and the slot stays, 1 becomes 0 and
  // the slot is freed. At price 0 nothing is counted down and the whole record goes at once.
  if (prize.Count == 0 || piece->EggPrice == 0) {
    piece->Contents[p] = 0;
    prize = {};
  }
}

}  // namespace goods_messages
}  // namespace

void RecvGoodsMessage(std::string_view Payload) {
  namespace g = goods_messages;
  // The handlers take the reader by reference and go on reading right after the minor number.
  // Minor numbers not listed are ignored.
  net::Reader r(Payload);
  switch (r.minor()) {
    case 21:
      return g::PutOnSale(r);
    case 22:
      return g::TakeOffSale(r);
    case 24:
      return g::Bought(r);
    case 25:
      return g::Refused(r);
    case 31:
      return g::PrizeStocked(r);
    case 32:
      return g::PrizePrice(r);
    case 33:
      return g::PrizeWon(r);
    case 34: {
      const uint16_t n = r.u16();
      const uint8_t counter = r.u8();
      if (TGdUtensil* piece = g::PieceOf(n)) piece->EggCount = counter;
      return;
    }
    default:
      return;
  }
}

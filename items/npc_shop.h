#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "items/item_grid_form.h"

class TFq_FixedButton;
class TGy_ImgListItem;
class TWk_ItemImage;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Shop coins are two inventory items: item 30000 counts 1, item 30328 50.
inline constexpr uint16_t kShopCoin = 30000;
inline constexpr uint16_t kShopCoin50 = 30328;
inline constexpr uint16_t kDiscountCard = 34205;
int64_t ShopCoinsHeld();

// The short text of a goods row: the item's bonuses ("ATK: +5, DEF: -3"),
// for equipment in the equipment store its level limit, else its
// description.
std::string GoodsBonusText(uint16_t itemId, bool equipmentStore);

// The shop window an NPC's event opens: up to ten goods with price and bonus
// text, a cart of up to ten entries, the total and the coins held. The
// equipment store (kind 1) takes one piece per entry; the goods store
// (kind 2) stacks one item per entry below 50 pieces.
class TGy_NpcStoreForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kEntries = 10;

  TGy_NpcStoreForm();

  uint8_t StoreKind = 0;
  std::array<uint8_t, kEntries + 1> EntryRows{};  // goods row 1.., 0 free
  std::array<TWk_ItemImage*, kEntries + 1> CartIcons{};
  // The icon of each goods row (1..10), over the row's picture place: the
  // item pop-up shows while the pointer rests on it.
  std::array<TWk_ItemImage*, kEntries + 1> GoodsIcons{};
  uint8_t EntryCount = 0;
  // Summed in 64 bits: 32-bit prices times counts may pass 2^31.
  int64_t Total = 0;
  uint8_t LastRow = 0;
  bool Pressed = false;
  TShiftState PressShift = 0;
  std::string BuyString;        // the body of 27/1 after its codes
  std::vector<uint16_t> Goods;  // the item of each goods row
  TGy_ImgListItem* GoodsList = nullptr;
  TFq_FixedButton* BuyButton = nullptr;

  void SetStoreType(uint8_t Kind);
  void AddGoods(uint16_t ItemId);
  void AddToCart(uint16_t ItemId, int32_t Count);
  void RemoveEntry(int32_t Entry);
  void ClearCart();
  void RowClicked(int32_t Row);
  void Buy();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  int32_t CartX0() const { return StoreKind == 2 ? 96 : 64; }
  int32_t ChooseEntry(uint16_t ItemId, int32_t Count) const;
};

// The window in which the player sells bag items to an NPC buyer: buyer
// kind 0 takes equipment only, kind 1 everything else. Marked slots carry
// busy kind 3 on the status window's icons until they are sold or the
// window closes.
class TGy_SaleToNpcForm : public TGy_ItemGridForm {
 public:
  static constexpr uint8_t kSaleBusy = 3;

  TGy_SaleToNpcForm();

  uint8_t BuyerKind = 0;
  uint8_t MarkedCount = 0;
  std::string SaleBody;  // the whole 27/2 request, codes included

  void SetBuyerKind(uint8_t Kind);
  void ToggleMark(int32_t Slot);
  void UnmarkSlot(int32_t Slot);
  void Sell();
  void ReleaseMarks();
  // The sale value of the marked slots, in 64 bits.
  int64_t SaleValue() const;

  void Hide() override;
  void Paint() override;
};

extern TGy_NpcStoreForm* NpcStoreForm;
extern TGy_SaleToNpcForm* SaleToNpcForm;

// Major 27: the buy and sell requests and their results, and the two
// replies that open the sell window.
void RegisterNpcShopMessages(net::Dispatcher& handlers, net::Composer& builders);
void RevBuyResult(std::string_view payload);   // 27/1
void RevSellResult(std::string_view payload);  // 27/2

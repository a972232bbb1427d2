#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/trade/stall_goods_text.h"
#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}
class TFq_FixedButton;
class TGy_ImgListItem;
class TGy_SelectImage;

// The buyer's view of another player's item stall: up to five goods lines,
// a basket of five, one purchase request.
class TGy_BuyItemStallForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 537;
  static constexpr int32_t kHeight = 459;
  static constexpr int32_t kLines = 5;
  static constexpr int32_t kBasketSlots = 5;
  static constexpr int32_t kSlotPieces = 50;
  static constexpr uint8_t kCardSlot = 99;
  static constexpr uint16_t kCardItem = 65535;

  TGy_BuyItemStallForm();
  ~TGy_BuyItemStallForm() override;

  // The stall owner the window shows; 0 none.
  uint32_t OwnerId = 0;
  uint16_t CardDays = 0;
  uint16_t CardPoints = 0;
  int32_t CardPrice = 0;
  // The window's copies of the goods; Mode 1 unit price, 2 lot price.
  std::array<stall_goods::GoodsRecord, kLines> Lines{};
  int32_t LineCount = 0;
  // Basket slots 1..5: the line each holds goods of, -1 none.
  std::array<int32_t, kBasketSlots + 1> BasketLine{};
  int32_t PendingLine = -1;  // the line the count dialog buys from
  bool ClickArmed = false;
  uint8_t PressShift = 0;    // the modifier state of the last press on the list
  std::string PurchaseText;  // the purchase body after major and minor

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TGy_ImgListItem* GoodsList = nullptr;
  std::array<TGy_SelectImage*, kBasketSlots + 1> Basket{};  // 1..5
  TGy_SelectImage* HoverIcon = nullptr;

  void Show() override;
  // Hides the count dialog of a purchase from this window too.
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // Reply 23/33 (the body after the minor): shows the window filled with
  // the stall's goods.
  void RevStallGoods(std::string_view body);
  void ResetContent();
  void SyncStockNumbers();

  bool CanBuy(int32_t Line, int32_t Count);
  int32_t PutIntoBasket(int32_t BasketSlot, int32_t Count, int32_t Line);
  void ReturnBasketSlot(int32_t BasketSlot);
  int32_t FreeBasketSlot() const;
  int32_t BasketSlotOfGoods(uint8_t SellerSlot) const;
  // The cost of the basket in gold, summed wide: five full slots of the
  // dearest goods pass 32 bits.
  int64_t BasketCost() const;

  void BuyClick();
  void BasketClick(int32_t BasketSlot);
  void ListLeftDown(uint8_t Shift);
  void ListClick(int32_t Line);
  void ListRightUp(int32_t Line);

 private:
  void AddGoodsLine(int32_t Line);
  void AddCardLine();
};

extern TGy_BuyItemStallForm* BuyItemStallForm;

void RegisterWindowClasses_buyItemStall(registration::WindowRegistry& Factories);

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
// Reply 23/33 and the requests 23/33 (purchase) and 75/11 (mall query by
// kind).
void RegisterBuyItemStallMessages(net::Dispatcher& handlers, net::Composer& builders);

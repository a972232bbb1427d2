#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "items/item_icon.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The player market: TWk_SaleMenu is the account (bag on the right, the
// market list of ten on the left, gold on both sides, arrows that move gold
// and items between them); TWk_SaleNetMenu lists the ten entries as the
// server reports them (for sale, competing, sold) with tick boxes to
// collect. Every request waits for 23/65 before the next one.

// A bag or market-list icon that a press selects; drawn with a green cover
// while selected.
class TWk_SaleIcon : public TWk_ItemImage {
 public:
  using TWk_ItemImage::TWk_ItemImage;
  bool Selected = false;
  bool IsBagIcon = false;  // a bag slot (TWk_SaleBody), else a list entry (TWk_SaleItem)
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint() override;
};

class TWk_SaleMenu : public TFq_Form {
 public:
  static constexpr int32_t kMinLevel = 20;

  TWk_SaleMenu();

  std::array<TWk_SaleIcon*, 51> BagIcons{};   // 1..50
  std::array<TWk_SaleIcon*, 11> ListIcons{};  // 1..10
  TFq_Editor* MarketEditor = nullptr;         // left: gold out of the market
  TFq_Editor* GoldEditor = nullptr;           // right: gold into the market
  std::string Selection;                      // the body of 23/40 or 23/41
  uint32_t Amount = 0;                        // the body of 26/3 or 26/4

  void GoldIn();                    // 26/3
  void GoldOut();                   // 26/4
  void ItemsIn();                   // 23/40
  void ItemsOut();                  // 23/41
  void ListRequest(uint8_t minor);  // 23/42 or 23/44
  void OpenWebPage();
  // The four arrows: +1 / -1 of the left and right editors.
  void Arrow(bool left, bool up);
  void CloseMarket();
  void RevSaleWebResult(std::string_view payload);  // 23/67

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

 private:
  // The level gate of every request button: true when refused.
  bool BelowLevel() const;
  bool SendGold(TFq_Editor& editor, uint8_t minor);
};

class TWk_SaleNetMenu : public TFq_Form {
 public:
  TWk_SaleNetMenu();

  std::array<TWk_ItemImage*, 11> EntryIcons{};  // 1..10
  std::array<TFq_ItemImage*, 11> TickBoxes{};
  // 0 not ticked, 1 ticked, 2 for sale, 3 competing.
  std::array<uint8_t, 11> States{};
  int32_t ListGold = 0;
  TFq_Editor* AmountEditor = nullptr;
  std::string CollectString;  // the body of 23/43

  void RevSaleNet(std::string_view payload);  // 23/63
  void Tick(int32_t entry);
  void Collect();
  void Arrow(bool up);

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

 private:
  void SetTick(int32_t entry, uint8_t state);
};

extern TWk_SaleMenu* SaleMenu;
extern TWk_SaleNetMenu* SaleNetMenu;

// The market's requests 26/3, 26/4, 23/40-23/44 and replies 23/63-23/65,
// 23/67.
void RegisterMarketMessages(net::Dispatcher& handlers, net::Composer& builders);

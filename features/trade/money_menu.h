#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The business menu: the way into the three kinds of trade, the three kinds
// of stall, the auction and dropping gold. Every button first asks whether
// the local player may do that here and now; a refusal is a timed message
// and changes nothing.
class TWk_MoneyMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 303;
  static constexpr int32_t kHeight = 247;
  // The main window's mouse modes that wait for a click on a player.
  static constexpr uint8_t kItemTradeMode = 9;
  static constexpr uint8_t kPartnerTradeMode = 10;
  static constexpr uint8_t kFurnitureTradeMode = 19;

  TWk_MoneyMenu();

  TFq_FixedButton* TopCloseButton = nullptr;
  TFq_FixedButton* DropGoldButton = nullptr;
  TFq_FixedButton* ItemTradeButton = nullptr;
  TFq_FixedButton* PartnerTradeButton = nullptr;
  TFq_FixedButton* FurnitureTradeButton = nullptr;
  TFq_FixedButton* ItemStallButton = nullptr;
  TFq_FixedButton* PetStallButton = nullptr;
  TFq_FixedButton* FurnitureStallButton = nullptr;
  TFq_FixedButton* AuctionButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void ToggleVisible();
  // The gold in white over the panel.
  void Paint() override;

  void DropGoldClick();
  void ItemTradeClick() { TradeClick(kItemTradeMode); }
  void PartnerTradeClick() { TradeClick(kPartnerTradeMode); }
  void FurnitureTradeClick() { TradeClick(kFurnitureTradeMode); }
  void ItemStallClick();
  void PetStallClick();
  void FurnitureStallClick();
  void AuctionClick();

  // The checks of the trade and the stall buttons: true after telling the
  // refusal (or after the check that tells its own).
  static bool TradeRefused();
  enum class TStallKind : uint8_t { Item, Pet, Furniture };
  static bool StallRefused(TStallKind Kind);

 private:
  void TradeClick(uint8_t Mode);
};

// The drop-gold window: an amount, the arrows, OK sending 23/16. The dice
// game's stake window builds on it (its controls, Show and the arrows).
class TWk_ThrowMoenyMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 94;
  // Less than this is never dropped, nor lowered to by the less arrow.
  static constexpr int64_t kLeastDrop = 10;

  TWk_ThrowMoenyMenu();

  TFq_Editor* AmountField = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* LessButton = nullptr;
  TFq_FixedButton* MoreButton = nullptr;

  // Refused (hidden) while the security lock bars discarding; else beside
  // the business menu with the amount 10.
  void Show() override;
  void ToggleVisible();
  void Decrease();
  void Increase();
  // The window stays open whatever happens.
  void DropGold();

  // The amount the field holds: empty when it is no 32-bit number.
  std::optional<int64_t> Amount() const;
};

extern TWk_MoneyMenu* MoneyMenu;
extern TWk_ThrowMoenyMenu* ThrowMoenyMenu;

// What the business menu reaches above this floor; an unset slot answers
// neutrally.
struct TMoneyMenuLinks {
  // TForm1.SetupMouse: the main window's next click waits in this mode;
  // neutral: nothing.
  std::function<void(uint8_t mode)> SetupMouse;
  // TCastleManage.CheckTradeBan / CheckStallBan (map): true after telling
  // the refusal; neutral: false.
  std::function<bool(uint16_t map)> CheckTradeBan;
  std::function<bool(uint16_t map)> CheckStallBan;
  // A mini-game runs; neutral: false.
  std::function<bool()> MiniGameRunning;
};
TMoneyMenuLinks& MoneyMenuLinks();

// Request 23/16: the drop-gold window's amount (32-bit).
void RegisterMoneyMenuMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_moneyMenu(registration::WindowRegistry& Factories);

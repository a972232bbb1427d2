#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "items/item_grid_form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The trade of furniture, vehicles and other large items between two
// players: the partner's offer on a 5 x 10 grid on the left, the own bag on
// the right. Marked slots carry busy kind 2 on the status window's icons;
// OK sends the offer (25/41), Trade accepts and Close cancels (25/42); the
// server's 25/42 ends the trade.
class TGy_TradeUtensilForm : public TGy_ItemGridForm {
 public:
  static constexpr uint8_t kTradeBusy = 2;

  TGy_TradeUtensilForm();
  ~TGy_TradeUtensilForm() override;

  std::array<TWk_EquipImage*, kSlots + 1> PartnerIcons{};
  TFq_Editor* PartnerName = nullptr;
  TFq_Editor* OwnName = nullptr;
  TFq_Editor* PartnerGold = nullptr;
  TFq_Editor* OwnGold = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* TradeButton = nullptr;
  int32_t PartnerSlot = 0;
  uint8_t MarkedCount = 0;
  std::string OfferBody;   // the whole 25/41 request, codes included
  uint8_t AnswerByte = 0;  // 1 accept, 2 cancel
  std::unique_ptr<TGY_ItemGrid> PartnerGrid;

  void RevTradeUtensil(std::string_view payload);  // 25/40, 25/41, 25/42
  void ToggleMark(int32_t Slot);
  void OkClick();
  void TradeClick();
  void CancelTrade();
  void ResetTrade();
  void ReleaseMarks();

  void Show() override;
  void Hide() override;
  void Paint() override;

 private:
  // The stall and vehicle refusals shared by OK and Trade; true when refused.
  bool StallRefused() const;
  bool VehicleRefused() const;
  int32_t okGray_ = -1;
  int32_t tradeGray_ = -1;
};

extern TGy_TradeUtensilForm* TradeUtensilForm;

void RegisterTradeUtensilMessages(net::Dispatcher& handlers, net::Composer& builders);

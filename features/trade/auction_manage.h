#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"

class TWk_EquipImage;
class TFq_FixedButton;
class TOq_AucSellForm;
class TOq_AucBidForm;
class TOq_AucInfoForm;
class TFq_FixedForm;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// One auction stand: the item on auction now, its price and bidder, the
// items waiting behind it and where the player's own item stands.
struct TOq_AucInlet {
  uint8_t Index = 0;
  uint32_t Present = 0;
  uint32_t SellerId = 0;
  uint32_t Price = 0;
  uint32_t BidderId = 0;
  std::string BidderName;  // at most 14 bytes
  uint8_t Countdown = 0;
  uint8_t QueueCount = 0;                 // 198: the queue is full
  std::array<uint16_t, 6> QueuedItems{};  // 1..5, the next one first
  TWk_EquipImage* ItemIcon = nullptr;
  TFq_FixedButton* SellButton = nullptr;
  TFq_FixedButton* BidButton = nullptr;
  uint8_t OwnQueuePos = 0;  // 0 none, 1 on auction now, n waiting at place n
  uint8_t AcceptedSlot = 0;
  uint32_t AcceptedPrice = 0;
  uint32_t OwnPrice = 0;
  uint16_t BidItemId = 0;

  // Everything but OwnPrice and BidItemId.
  void Clear();
  // A listing (95/0) after the stand and present bytes.
  void ReadListing(std::string_view Fields, bool Branch1);
  void SendCancel() const;  // 95/3
  // The stand's clicks (the auction windows).
  void SellClick();
  void BidClick();
  void CancelClick();
};

// The auction window: the three stands side by side, and the model the
// server's messages of major 95 keep current. Stand 0 is a spare no message
// names.
class TOq_AuctionManage : public TFq_FixedForm {
 public:
  TOq_AuctionManage();
  ~TOq_AuctionManage() override;

  // --- the model and the protocol ---
  std::array<TOq_AucInlet, 4> Stands{};
  uint8_t CurrentStand = 0;
  uint8_t ChosenSlot = 0;  // bag slot 1..50 chosen in the sell window
  std::vector<std::string> AuctionLog;
  std::string LogLine;
  double ResultTime = 0;

  void Show() override;  // security lock, 95/0 with 1, the log loaded
  void Hide() override;  // 95/0 with 0, the log written
  void ClearStands();
  void RevAuction(std::string_view Payload);  // major 95, from the minor on
  // Whether selling and bidding work here: the server number's branch is 1.
  static bool IsBranch1();

  // --- the windows ---
  TOq_AucSellForm* SellForm = nullptr;
  TOq_AucBidForm* BidForm = nullptr;
  TOq_AucInfoForm* InfoForm = nullptr;
  TFq_FixedForm* HelpForm = nullptr;
  int32_t AucIconPic = -1;
  uint32_t SellPrice = 0;
  uint32_t BidPrice = 0;
  void Paint() override;
};

extern TOq_AuctionManage* AuctionManage;

void RegisterAuctionMessages(net::Dispatcher& handlers, net::Composer& builders);

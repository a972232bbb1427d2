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
  // A listing (95/0) after the stand and present bytes. Branch 1 servers
  // send the own queue position, the seller and the bidder's id; the others
  // the bidder's name. A field missing at the end raises net::RangeError
  // with what came before kept.
  void ReadListing(std::string_view Fields, bool Branch1);
  // Nothing on auction here any more (95/0 without a listing): like Clear,
  // but QueueCount and AcceptedSlot stay.
  void EmptyListing();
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
  // The prices the sell and bid windows' OK take from their editors; the
  // requests 95/1 and 95/2 send them.
  uint32_t SellPrice = 0;
  uint32_t BidPrice = 0;

  void Show() override;  // security lock, 95/0 with 1, the log loaded
  void Hide() override;  // 95/0 with 0, the log written
  void ClearStands();
  void RevAuction(std::string_view Payload);  // major 95, from the minor on
  // Whether selling and bidding work here: the server number's branch is 1.
  static bool IsBranch1();
  // "User\<id>Auc.Dat" of the local player; empty without one.
  static std::string LogFileName();
  // The log keeps its newest kMaxLogLines lines. Past them the oldest lines
  // go down to nine tenths of the cap at once, so a full log is rewritten
  // once per a hundred results, not on every one.
  static constexpr size_t kMaxLogLines = 1000;
  // The log of the local player from its file (empty when there is none),
  // its newest kMaxLogLines lines.
  void LoadLog();
  // The whole log into its file, through a temporary file. A log not yet
  // loaded for this player is loaded first, so no earlier line is lost.
  void WriteLog();
  // A result's line at the end of the log. The file gets the line appended
  // while it holds the log as it is; the whole log is written when lines
  // were dropped or the file differs.
  void AppendLogLine(const std::string& Line);

  // --- the windows ---
  TOq_AucSellForm* SellForm = nullptr;
  TOq_AucBidForm* BidForm = nullptr;
  TOq_AucInfoForm* InfoForm = nullptr;
  TFq_FixedForm* HelpForm = nullptr;
  int32_t AucIconPic = -1;
  void Paint() override;

 private:
  void RevListing(std::string_view Payload);
  void RevSellAnswer(std::string_view Payload);
  void RevNewBid(std::string_view Payload);
  void RevResult(std::string_view Payload);
  bool LogHeldForLocalPlayer() const;
  // The player whose file AuctionLog holds; a log that could not be read is
  // never written back over its file.
  uint32_t logOwner_ = 0;
  bool logLoaded_ = false;
  bool logUnreadable_ = false;
  // The file holds AuctionLog line for line, each ended: a line can be
  // appended to it.
  bool fileInStep_ = false;
};

// The date and time of an auction log line: "yyyy/mm/dd  hh:mm:ss".
std::string AuctionLogTime(double When);
// The full-width comma of the chat lines (Big5).
inline constexpr const char* kBig5FullComma = "\xA1\x41";

extern TOq_AuctionManage* AuctionManage;

void RegisterAuctionMessages(net::Dispatcher& handlers, net::Composer& builders);

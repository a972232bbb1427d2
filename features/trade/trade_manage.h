#pragma once
#include <cstdint>
#include <string_view>

class TPlayers;

// The three trade kinds each remember whom the player last asked; the
// requests run the client's checks on the player selected on the map and
// ask the server (25/1 items, 25/10 partners, 25/40 furniture). A request
// acts only under its own mouse mode (9, 10, 19) and uses the mode up.
//
// RequestTrade takes the player selected on the map (the right-clicked one
// of the player popup); RequestTradeWith the clicked player itself. A
// refusal shows its text (or only closes that kind's window) and sends
// nothing.
//
// The reply handlers take the payload from the minor on. A field cut by the
// end of the body raises net::RangeError; what was applied before stays.
struct TTradeManage {
  uint32_t TargetId = 0;
  void RequestTrade();
  void RequestTradeWith(TPlayers* Target);

  // 25/1: u32 id of the other player: the item trade window opens for him.
  void RevTradeAsk(std::string_view Payload);
  // 25/2: u8 result code: its text, then the item trade window closes.
  void RevTradeResult(std::string_view Payload);
  // 25/3: u32 gold, then 28-byte item records: the partner's offer fills
  // the partner set of the local player and the window's 5 x 4 grid. An item
  // larger than the grid ends the trade; the records before it stay.
  void RevTradeOffer(std::string_view Payload);
};

struct TTradeFNpcManage {
  uint32_t TargetId = 0;
  void RequestTrade();
  void RequestTradeWith(TPlayers* Target);

  // 25/10: u32 id: the partner trade window opens for him.
  void RevTradeAsk(std::string_view Payload);
  // 25/11: u8 result code: its text, then the window hides (nothing sent).
  void RevTradeResult(std::string_view Payload);
};

struct TTradeUtensilManage {
  uint32_t TargetId = 0;
  void RequestTrade();
  void RequestTradeWith(TPlayers* Target);
};

// 25/43: u8 reason of a trade the server refused; reasons 1..4 have texts.
void RevTradeRefused(std::string_view Payload);

// The texts of the trade results, shown for ResultMs; 25/2 (item trade)
// and 25/11 (partner trade). Code 3 depends on the window being shown.
struct TTradeResultText {
  const char* Text;
  int32_t Ms;
};
TTradeResultText ItemTradeResultText(uint8_t Code, bool WindowShown);
TTradeResultText PartnerTradeResultText(uint8_t Code, bool WindowShown);

// The trade replies are held while a mini-game runs or the player's trade
// switch (settings switch 6) is off.
bool TradeRepliesHeld();

extern TTradeManage* TradeManage;
extern TTradeFNpcManage* TradeFNpcManage;
extern TTradeUtensilManage* TradeUtensilManage;

namespace registration {
class StartupRegistry;
}
// The start-up rows that create and free the three managers.
void RegisterStartup_tradeManage(registration::StartupRegistry& tables);

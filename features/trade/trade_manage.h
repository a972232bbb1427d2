#pragma once
#include <cstdint>

// The three trade kinds each remember whom the player last asked; the
// requests run the client's checks on the player selected on the map and
// ask the server (25/1 items, 25/10 partners, 25/40 furniture). A request
// acts only under its own mouse mode (9, 10, 19) and uses the mode up.
struct TTradeManage {
  uint32_t TargetId = 0;
  void RequestTrade();
};
struct TTradeFNpcManage {
  uint32_t TargetId = 0;
  void RequestTrade();
};
struct TTradeUtensilManage {
  uint32_t TargetId = 0;
  void RequestTrade();
};

extern TTradeManage* TradeManage;
extern TTradeFNpcManage* TradeFNpcManage;
extern TTradeUtensilManage* TradeUtensilManage;

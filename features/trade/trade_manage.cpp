#include "features/trade/trade_manage.h"

TTradeManage* TradeManage = nullptr;
TTradeFNpcManage* TradeFNpcManage = nullptr;
TTradeUtensilManage* TradeUtensilManage = nullptr;

void TTradeManage::RequestTrade() {}
void TTradeFNpcManage::RequestTrade() {}
void TTradeUtensilManage::RequestTrade() {}

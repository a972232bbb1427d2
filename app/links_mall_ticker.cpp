#include <string>

#include "app/links.h"
#include "features/events/event_links.h"
#include "features/mall/cost_money_manager.h"
#include "features/mall/mall_links.h"
#include "features/mall/shop_sys_msg_form.h"
#include "hud/chat_links.h"
#include "shell/world/game_control.h"

// The chat log and the event announcements feed the shop ticker, the chat
// log's clear empties it, a full view mode holds it; the NPC talk's paid
// choices go to the EXP bonus.
void WireMallTickerLinks() {
  ChatLinks().ClearShopMessages = [] {
    if (ShopSysMsgForm) ShopSysMsgForm->Clear();
  };
  ChatLinks().AddBannerLine = [](const std::string& text, uint8_t kind) {
    if (ShopSysMsgForm) ShopSysMsgForm->AddLine(text, kind);
  };
  EventLinks().AddBannerLine = [](const std::string& line) {
    if (ShopSysMsgForm) ShopSysMsgForm->AddLine(line, 0);
  };
  MallLinks().ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  EventLinks().CostMoneyTakesChoice = [](int32_t choice) {
    return CostMoneyDoFuncManager && CostMoneyDoFuncManager->OfferExpBonus(choice);
  };
  EventLinks().CostMoneyChoices = [](uint32_t npcId, const std::string& choices) {
    return CostMoneyDoFuncManager ? CostMoneyDoFuncManager->RelabelChoices(npcId, choices)
                                  : choices;
  };
}

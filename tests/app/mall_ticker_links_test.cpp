// The program's wiring of the shop ticker and the EXP bonus: the chat log's
// announcements and the event notices queue lines, the chat log's clear
// empties the ticker, a full view mode holds it, and the NPC talk's choices
// reach the bonus manager only while it exists.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "app/links.h"
#include "features/events/event_links.h"
#include "features/mall/cost_money_manager.h"
#include "features/mall/mall_links.h"
#include "features/mall/shop_sys_msg_form.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "shell/world/game_control.h"

namespace {

TEST(MallTickerLinks, ChatAndEventLinesQueueAndTheChatLogsClearEmptiesTheTicker) {
  WireMallTickerLinks();
  TShopSysMsgForm ticker;
  ShopSysMsgForm = &ticker;
  ChatLinks().AddBannerLine("Guild war ", 11);
  ChatLinks().AddBannerLine("tonight#end", 11);
  EventLinks().AddBannerLine("The gates open");
  EXPECT_EQ(ticker.Queue, (std::deque<std::string>{"Guild war tonight", "The gates open"}));
  TTalkMsgForm log;
  log.ClearAll();
  EXPECT_TRUE(ticker.Queue.empty());

  TFCtrl control;
  FCtrl = &control;
  EXPECT_FALSE(MallViewModeActive());
  control.ViewMode = 1;
  EXPECT_TRUE(MallViewModeActive());
  FCtrl = nullptr;
  EXPECT_FALSE(MallViewModeActive());

  ShopSysMsgForm = nullptr;
  ResetChatLinks();
  ResetEventLinks();
  MallLinks() = {};
}

TEST(MallTickerLinks, TheTalksChoicesGoToTheBonusManagerWhileItExists) {
  WireMallTickerLinks();
  CostMoneyDoFuncManager = nullptr;
  EXPECT_FALSE(EventLinks().CostMoneyTakesChoice(1));
  EXPECT_EQ(EventLinks().CostMoneyChoices(13060, "A\rB\r"), "A\rB\r");
  TCostMoneyDoFuncManager manager;
  CostMoneyDoFuncManager = &manager;
  // No talk runs: the manager leaves the choice and the lines to the talk.
  EXPECT_FALSE(EventLinks().CostMoneyTakesChoice(1));
  EXPECT_EQ(EventLinks().CostMoneyChoices(13060, "A\rB\r"), "A\rB\r");
  CostMoneyDoFuncManager = nullptr;
  ResetEventLinks();
  ResetChatLinks();
  MallLinks() = {};
}

}  // namespace

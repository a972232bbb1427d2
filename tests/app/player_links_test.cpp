// The shared checks' questions to the guilds, the ride messages' world
// list and the chat bans' chat log, as the program wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/links.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/chat_ban_messages.h"
#include "player/ride_pet_messages.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"
#include "world/world_players.h"

namespace {

TEST(PlayerLinks, TeleportsAreRefusedOnTheBattleRoyaleSceneOnly) {
  WirePlayerLinks();
  EXPECT_TRUE(IsTeleportBlockedMap(10072));
  EXPECT_FALSE(IsTeleportBlockedMap(10071));
  EXPECT_FALSE(IsTeleportBlockedMap(10001)) << "the castle war vetoes no scene";
  UsabilityLinks() = {};
  WalkLinks() = {};
  EXPECT_FALSE(IsTeleportBlockedMap(10072));
}

TEST(PlayerLinks, TheRideMessagesKeepCompanionColoursInTheWorldList) {
  WirePlayerLinks();
  const TRidePetLinks& ride = RidePetLinks();
  int32_t number = 5;
  EXPECT_FALSE(ride.WorldCompanionColour(900, number)) << "no world list";
  ride.SetWorldCompanionColour(900, 1);

  TWHumManage list;
  WHumManage = &list;
  CreateWorldPlayers();
  const int32_t slot = list.FindWorldSlot(900);
  WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
  WorldPlayers[size_t(slot)]->Id = 900;
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  EXPECT_EQ(number, int32_t(kUnshiftedColours));
  ride.SetWorldCompanionColour(900, 123'456'789);
  ride.SetWorldCompanionColour(901, 7);  // not listed: nothing
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  EXPECT_EQ(number, 123'456'789);
  EXPECT_FALSE(ride.WorldCompanionColour(901, number));

  FreeWorldPlayers();
  WHumManage = nullptr;
  RidePetLinks() = {};
  UsabilityLinks() = {};
  WalkLinks() = {};
}

TEST(PlayerLinks, ChatBanNoticesAreSystemLinesOfTheChatLog) {
  WirePlayerLinks();
  ChatBanLinks().AddSystemLine("Lift ban");  // no chat log: lost
  TTalkMsgForm chat;
  TalkMsgForm = &chat;
  ChatBanLinks().AddSystemLine("Lift ban");
  TalkMsgForm = nullptr;
  ASSERT_EQ(chat.ChatList->Store.size(), 1u);
  EXPECT_NE(chat.ChatList->Store.front().Text.find("Lift ban"), std::string::npos);
  ChatBanLinks() = {};
  UsabilityLinks() = {};
  WalkLinks() = {};
}

}  // namespace

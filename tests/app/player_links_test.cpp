// The shared checks' questions to the guilds, the ride messages' world
// list and the chat bans' chat log, as the program wires them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/follow_npc.h"
#include "app/links.h"
#include "battle/fighters/fight_hum.h"
#include "fixtures/frame_writer.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/chat_ban_messages.h"
#include "player/player.h"
#include "player/ride_pet_messages.h"
#include "player/status_messages.h"
#include "player/usability_checks.h"
#include "player/walk_requests.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "world/world_players.h"

namespace {

// While fighting, the maxima the character recomputes from its own status
// reply reach its fighter on the field.
TEST(PlayerLinks, OwnStatusRepliesReachTheLocalFighter) {
  WirePlayerLinks();
  nettest::NetSession session({RegisterStatusMessages});
  TPlayer me;
  me.Id = 42;
  me.BattleRole = 1;
  me.BattleState = 1;
  me.SetAttribute(205, 900);
  LocalPlayer = &me;
  {
    fixtures::FightFieldBuilder battle;
    TFightHum& fighter = battle.Place({.Slot = 2, .Id = 42, .Kind = 1});
    // The fighter starts at 12345 and the player at 900, so the two values differ until the reply
    // is handled.
    fighter.SetAttribute(205, 12345);
    const std::string maxHpInputs = fixtures::BodyWriter(8, 1).u8(207).u8(1).u32(1).u32(0).take();
    EXPECT_TRUE(session.Connect.DispatchBody(maxHpInputs));
    // The body carries no 205 value; the player works it out anew. Ruling out 12345 here means the
    // equality below fails if the fighter was left untouched.
    EXPECT_NE(me.GetAttribute(205), 12345);
    EXPECT_EQ(fighter.GetAttribute(205), me.GetAttribute(205));
  }
  LocalPlayer = nullptr;
  // The link table is global, so it is emptied to keep this test's hooks out of later ones.
  StatusLinks() = {};
}

// A partner's status reply reaches the fighter of that partner kind and id
// whose owner is the local player, not another player's pet of the same kind.
TEST(PlayerLinks, PartnerStatusRepliesReachTheOwnPetsFighter) {
  WirePlayerLinks();
  nettest::NetSession session({RegisterStatusMessages});
  TPlayer me;
  me.Id = 42;
  me.BattleRole = 1;
  me.BattleState = 1;
  me.Pets[3] = std::make_unique<TFollowNpc>(7001, 3);
  TFollowNpc& partner = *me.Pets[3];
  partner.CharId = 7001;
  partner.LookReady = 1;
  partner.SetAttribute(205, 900);
  LocalPlayer = &me;
  {
    fixtures::FightFieldBuilder battle;
    // The two fighters share Id 7001 and Kind 4 and differ in Owner, 99 against 42. A lookup by
    // kind and id alone could settle on slot 4 and change the wrong pet.
    TFightHum& other = battle.Place({.Slot = 4, .Id = 7001, .Kind = 4, .Owner = 99});
    TFightHum& own = battle.Place({.Slot = 5, .Id = 7001, .Kind = 4, .Owner = 42});
    other.SetAttribute(205, 12345);
    own.SetAttribute(205, 12345);
    const std::string maxHpInputs =
        fixtures::BodyWriter(8, 2).u8(4).u16(3).u8(207).u8(1).u32(1).u32(0).take();
    EXPECT_TRUE(session.Connect.DispatchBody(maxHpInputs));
    EXPECT_NE(partner.GetAttribute(205), 12345);
    EXPECT_EQ(own.GetAttribute(205), partner.GetAttribute(205));
    // Still the starting value, so the reply did not spill over to the pet of player 99.
    EXPECT_EQ(other.GetAttribute(205), 12345);
  }
  LocalPlayer = nullptr;
  StatusLinks() = {};
}

TEST(PlayerLinks, TeleportsAreRefusedOnTheBattleRoyaleSceneOnly) {
  WirePlayerLinks();
  EXPECT_TRUE(IsTeleportBlockedMap(10072));
  EXPECT_FALSE(IsTeleportBlockedMap(10071));
  EXPECT_FALSE(IsTeleportBlockedMap(10001)) << "the castle war vetoes no scene";
  // The links are emptied before the last check on purpose: scene 10072 must be refused with no
  // hook in place.
  UsabilityLinks() = {};
  WalkLinks() = {};
  EXPECT_TRUE(IsTeleportBlockedMap(10072)) << "the scene is a map rule, not a link";
}

TEST(PlayerLinks, TheRideMessagesKeepCompanionColoursInTheWorldList) {
  WirePlayerLinks();
  const TRidePetLinks& ride = RidePetLinks();
  int32_t number = 5;
  EXPECT_FALSE(ride.WorldCompanionColour(900, number)) << "no world list";
  // Without a world list this call has nowhere to store the colour and must simply return.
  ride.SetWorldCompanionColour(900, 1);

  TWHumManage list;
  WHumManage = &list;
  CreateWorldPlayers();
  // The list is asked where id 900 belongs before that player exists; the new entry goes into that
  // slot so that later lookups by id find it.
  const int32_t slot = list.FindWorldSlot(900);
  WorldPlayers[size_t(slot)] = std::make_unique<TWorldPlayer>();
  WorldPlayers[size_t(slot)]->Id = 900;
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  // A newly made player reports the unshifted value, which also shows that the colour 1 sent
  // before the list existed was not kept for later.
  EXPECT_EQ(number, int32_t(kUnshiftedColours));
  ride.SetWorldCompanionColour(900, 123'456'789);
  ride.SetWorldCompanionColour(901, 7);  // not listed: nothing
  ASSERT_TRUE(ride.WorldCompanionColour(900, number));
  EXPECT_EQ(number, 123'456'789);
  // Setting a colour for 901 must not have created an entry, so the question still fails for that
  // id.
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
  // The assertion below leaves the test at once when it fails, so the global is cleared first and
  // cannot keep pointing at the local chat window.
  TalkMsgForm = nullptr;
  // Two lines were sent but one is stored: the line sent without a chat log was dropped, not held
  // back until the window came.
  ASSERT_EQ(chat.ChatList->Store.size(), 1u);
  // The text is searched rather than compared whole, so the chat log may add something around the
  // notice.
  EXPECT_NE(chat.ChatList->Store.front().Text.find("Lift ban"), std::string::npos);
  ChatBanLinks() = {};
  UsabilityLinks() = {};
  WalkLinks() = {};
}

}  // namespace

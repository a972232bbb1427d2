// The client as the program builds it, headless, from the server list into
// the world against the scripted server on 127.0.0.1: after the character is
// chosen the server sends the own character's record; the client fills the
// local player, enters the world on the sample map, writes the welcome line,
// sends the world entry's requests in order and draws its first world frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actors/map_npc.h"
#include "data/item_table.h"
#include "features/events/event_manage.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "shell/world/game_control.h"
#include "shell/world/world_entry.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/enter_world_messages.h"
#include "world/map.h"

namespace {

using e2e::B;
using e2e::CharacterRecord;
using e2e::kAccountNumber;
using e2e::kMask;

constexpr uint16_t kSword = 1001;  // worn in position 3 (sample item table)
constexpr uint16_t kCap = 1002;    // worn in position 1

using E2eWorld = e2e::ClientFixture;

TEST_F(E2eWorld, CharacterDataEntersTheWorld) {
  fixtures::CharacterRecordBuilder own;
  own.Id = kAccountNumber;
  own.Map = 100;
  own.X = 420;
  own.Y = 330;
  own.Worn = {kSword, kCap};
  own.Name = "Ann";
  own.SecondText = "Hello";
  Start();
  ASSERT_TRUE(LocalPlayer);
  ASSERT_TRUE(FCtrl);
  ASSERT_TRUE(SceneMap);
  ASSERT_TRUE(ClientSocket1);

  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptRoadIntoWorld(server, own.Body());
  server.Start();
  WalkRoadIntoWorld(server);
  EXPECT_EQ(ChosenServerName, "Test");
  // The first frame drawn wholly in the world after the entry's fade-in (its
  // last step still lays a light shade over the frame it ends in).
  Frame();
  FramesUntilTransitionEnds();
  EXPECT_EQ(form_->TransKind, 0);
  Frame();
  auto* display = dynamic_cast<platform::NullDisplay*>(form_->DXDraw1);
  ASSERT_TRUE(display);
  const std::vector<uint16_t> firstFrame = ShownFrame();

  // The state: connected, in the world, the player filled and placed, the
  // sample map loaded and centred on the player.
  EXPECT_EQ(FCtrl->LoggedIn, 1);
  EXPECT_EQ(FCtrl->ConnectionLost, 0);
  EXPECT_EQ(LocalPlayer->Id, kAccountNumber);
  EXPECT_EQ(LocalPlayer->AccountNumber, kAccountNumber);
  EXPECT_EQ(LocalPlayer->SceneNumber, 100);
  EXPECT_EQ(LocalPlayer->X, 420);
  EXPECT_EQ(LocalPlayer->Y, 330);
  EXPECT_EQ(LocalPlayer->LastMap, 100);
  EXPECT_EQ(LocalPlayer->Name, "Ann");
  EXPECT_EQ(OwnCharacter().SecondText, "Hello");
  EXPECT_EQ(LocalPlayer->EquipLooks[3].ItemId, kSword);
  EXPECT_EQ(LocalPlayer->EquipLooks[1].ItemId, kCap);
  EXPECT_EQ(SceneMap->Width, 1'200);
  EXPECT_EQ(SceneMap->Height, 900);
  EXPECT_EQ(SceneMap->ViewX, 420 - 400);
  EXPECT_EQ(SceneMap->ViewY, 330 - 300);
  // Placed again after the view was centred: mid-screen.
  EXPECT_EQ(LocalPlayer->ScreenX, 400);
  EXPECT_EQ(LocalPlayer->ScreenY, 300);
  // The scene's events started: the sample scene's two map NPCs are placed.
  ASSERT_TRUE(EventManage);
  EXPECT_EQ(EventManage->Tables.RoleCount(), 2);
  EXPECT_TRUE(MapNpcs[1]);
  EXPECT_TRUE(MapNpcs[2]);
  EXPECT_FALSE(MapNpcs[3]);
  // The welcome line, once, from the local player, in the chat log.
  ASSERT_TRUE(TalkMsgForm);
  ASSERT_TRUE(TalkMsgForm->ChatList);
  const TFq_CharMsg& log = *TalkMsgForm->ChatList;
  std::vector<std::string> chat;
  for (const Tfq_MsgData& message : log.Store)
    if (message.Text.find("Welcome") != std::string::npos)
      chat.push_back(std::to_string(message.SenderId) + " " + message.Text);
  EXPECT_EQ(chat, (std::vector<std::string>{std::to_string(kAccountNumber) +
                                            " Welcome to [Test] Server"}));
  EXPECT_EQ(LocalPlayer->WelcomeLine, 0);
  bool shown = false;
  for (int32_t i = 0; i < int32_t(log.LineSenders.size()); ++i)
    shown = shown || log.GetMessageText(i).find("Welcome to [Test] Server") != std::string::npos;
  EXPECT_TRUE(shown);

  // The requests, byte for byte and in order.
  ASSERT_TRUE(Pump([&] { return server.Done(); }));
  EXPECT_TRUE(server.Wait()) << (server.Failures().empty() ? "" : server.Failures()[0]);
  const std::vector<std::string> received = server.Received();
  ASSERT_GE(received.size(), 8u);
  EXPECT_EQ(received[2], e2e::EnteringBody());
  EXPECT_EQ(received[3], e2e::WorldPlayersBody());
  EXPECT_EQ(received[4], e2e::OnlineStateRequest());
  EXPECT_EQ(received[5], B({23, 66}));
  EXPECT_EQ(received[6], B({23, 52}));
  EXPECT_EQ(received[7], B({23, 54}));
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;

  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/first_world_frame.png", firstFrame, 800, 600),
            "");
}

}  // namespace

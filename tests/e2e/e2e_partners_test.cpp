// The client as the program builds it, headless, against the scripted
// server, with partners, a ride and a team: after the world entry the
// server gives the character its riding skill and two partners, Mira
// following and the pony waiting (15/8, 19/1). Ann walks and Mira follows
// her with her name over her head. The walk's answer brings the pony out in
// Mira's place (19/1) and names Mira the current partner (19/4), which her
// loyalty of 0 refuses: the client asks for no partner (19/2) and the pony
// stays out, no longer the current partner. A click on the pony asks "Want
// to ride?" and OK asks for the ride (15/4 with the pony's id); the mount
// (15/16) seats Ann on it and Mira follows again (19/1), and the answer to
// Ann's next walk ends the ride (15/17). A right click on Ben and the popup's team button walk Ann
// to him and ask to join his team (13/1); the team (13/5) makes him its leader and her its member,
// with the team mark on her (13/11) and the welcome text, and her leaving (13/4) ends the team. The
// demo server plays the same steps (fixtures/demo_rules.h, --demo-partners).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "app/demo_server_start.h"
#include "fixtures/character_record_writer.h"
#include "fixtures/demo_rules.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/partner_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "panels/player_rb_form.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::PartnerScene;

constexpr uint8_t kMiraSlot = 1, kPonySlot = 2;
// The ground points of Ann's two walks, open and clear of every actor: the
// first takes her right of where she enters, the second back left.
constexpr int32_t kFirstWalkX = 540, kFirstWalkY = 330;
constexpr int32_t kSecondWalkX = 440, kSecondWalkY = 380;

size_t CountRequests(const fixtures::FakeGameServer& server, uint8_t major, uint8_t minor) {
  const std::vector<std::string> received = server.Received();
  return size_t(std::count_if(received.begin(), received.end(), [&](const std::string& b) {
    return b.size() >= 2 && uint8_t(b[0]) == major && uint8_t(b[1]) == minor;
  }));
}

TPlayers* Ben(uint32_t id) {
  const int32_t slot = HumManage ? HumManage->PlayerSlotById(id) : 0;
  return slot >= 1 ? PlayersArray[size_t(slot)].get() : nullptr;
}

TFollowNpc& Partner(uint8_t slot) {
  return *LocalPlayer->Pets[slot];
}

bool Standing(const THuman& actor) {
  return actor.Idle != 0 && actor.PosX == actor.DestX && actor.PosY == actor.DestY;
}

// The chat log holds this line.
bool ChatHolds(const std::string& text) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return false;
  const auto& store = TalkMsgForm->ChatList->Store;
  return std::any_of(store.begin(), store.end(),
                     [&](const Tfq_MsgData& m) { return m.Text.find(text) != std::string::npos; });
}

class E2ePartners : public e2e::InputClientFixture {
 protected:
  // Pets scatter around the player at random when the world is entered:
  // fixed numbers keep Mira's trail, and so the frame, the same every run.
  E2ePartners() { platform::SetRng(&rng_); }
  ~E2ePartners() override { platform::SetRng(nullptr); }
  platform::ScriptedRng rng_;

  // A click on the map point (x, y); the walk request it sends leaves, and
  // the server's held answer is taken in before the frame after.
  bool WalkAnswered(fixtures::FakeGameServer& server, int32_t x, int32_t y) {
    const size_t walks = CountRequests(server, 6, 1);
    bool answered = false;
    return Run("2 click " + ScreenText(x, y) + "\n",
               AnswerWhenLeft(
                   server, [&] { return CountRequests(server, 6, 1) > walks; }, answered),
               [&] { return answered; });
  }

  // Frames until Ann and her shown partner stand and the view rests.
  bool UntilAllStand() {
    if (!Run("", nullptr, [] {
          const TFollowNpc* pet = LocalPlayer->CurrentPet();
          return Standing(*LocalPlayer) && (!pet || !pet->Visible || Standing(*pet));
        }))
      return false;
    return WaitForViewAtRest();
  }
};

TEST_F(E2ePartners, AFollowerAPonyToRideAndATeamWithBen) {
  const fixtures::DemoWorld world = fixtures::PartnersWorld();
  Start();
  fixtures::FakeGameServer::Options options;
  options.Timeout = std::chrono::seconds(120);
  fixtures::FakeGameServer server(options);
  e2e::ScriptDemoWorldEntry(server, world);
  const std::string ride = fixtures::BodyWriter(15, 4).u32(Scene::kRidePetId).take();
  const std::string join = fixtures::BodyWriter(13, 1).u32(world.OtherId).take();
  for (const std::string& body : fixtures::PartnerEntryBodies())
    server.Send(body);
  server
      .Hold()
      // The first walk; its answer comes once Mira has been seen following.
      .Expect(6, 1)
      .Hold();
  for (const std::string& body : fixtures::PonyOutBodies())
    server.Send(body);
  // Mira refuses: no current partner.
  server.ExpectBody(e2e::B({19, 2})).ExpectBody(ride).Hold();
  for (const std::string& body : fixtures::MountBodies(world))
    server.Send(body);
  // The walk while riding ends the ride.
  server.Expect(6, 1)
      .Hold()
      .Send(fixtures::RideEndBody(world))
      // Joining Ben: the walk to him, then the request.
      .Expect(6, 1)
      .ExpectBody(join)
      .Hold();
  for (const std::string& body : fixtures::TeamBodies(world))
    server.Send(body);
  server.Hold().Send(fixtures::LeaveTeamBody(world));
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SceneMap && LocalPlayer && HumManage && TalkMsgForm);
  e2e::StartSessionClock(session_.Clock());
  std::vector<std::string> shown;
  const fixtures::RecordingTimedMsgBox timedBox(
      [&](const std::string& text, int32_t) { shown.push_back(text); });

  // The partners and Ben come in once the world entry's requests have left.
  ASSERT_TRUE(RunUntilReleased(
      server, [&] { return Ben(world.OtherId) && LocalPlayer->CurrentPetSlot != 0; }));
  ASSERT_EQ(LocalPlayer->PetCount, 2);
  TFollowNpc& mira = Partner(kMiraSlot);
  TFollowNpc& pony = Partner(kPonySlot);
  EXPECT_EQ(mira.CharId, Scene::kFollowerId);
  EXPECT_EQ(mira.Name, "Mira");
  EXPECT_EQ(pony.CharId, Scene::kRidePetId);
  EXPECT_EQ(pony.Name, "Pony");
  EXPECT_EQ(pony.NpcType, 9);
  EXPECT_EQ(LocalPlayer->CurrentPetId, Scene::kFollowerId);
  EXPECT_EQ(LocalPlayer->CurrentPetSlot, kMiraSlot);
  EXPECT_EQ(mira.Visible, 1);
  EXPECT_EQ(pony.Visible, 0);
  EXPECT_TRUE(LocalPlayer->HasRidingSkill());

  // Ann walks; Mira follows her. The server holds the walk's answer.
  ASSERT_TRUE(Run("2 click " + ScreenText(kFirstWalkX, kFirstWalkY) + "\n", nullptr, [&] {
    return CountRequests(server, 6, 1) == 1;
  })) << e2e::FirstFailure(server);
  ASSERT_TRUE(UntilAllStand());
  EXPECT_EQ(mira.Visible, 1);
  EXPECT_LT(mira.PosX, LocalPlayer->PosX);  // behind her, on the side she came from
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partners_frame.png", ShownFrame(), 800, 600),
            "");

  // The walk's answer: the pony comes out and Mira, named the current
  // partner, refuses; 19/2 goes out and the pony stays.
  bool answered = false;
  ASSERT_TRUE(Run("",
                  AnswerWhenLeft(
                      server, [] { return true; }, answered),
                  [&] { return answered && LocalPlayer->CurrentPetSlot == kPonySlot; }))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->CurrentPetId, Scene::kFollowerId);
  EXPECT_EQ(pony.Visible, 1);
  ASSERT_TRUE(UntilAllStand());
  EXPECT_EQ(mira.Visible, 0);  // walked back to Ann and vanished

  // A click on the pony asks to ride it; OK sends 15/4 with its id.
  const std::optional<e2e::ScreenPoint> onPony = PointOver(
      pony.PosX - SceneMap->ViewX, pony.PosY - SceneMap->ViewY, [](const TTargetRecord& t) {
        return t.Active && t.Kind == kDepthPet && t.Index == kPonySlot;
      });
  ASSERT_TRUE(onPony) << "no point of the screen hovers the pony";
  ASSERT_TRUE(MsgBox);
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(onPony->X) + " " + std::to_string(onPony->Y) + "\n", nullptr,
      [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }, 60));
  EXPECT_NE(MsgBox->Text.find("Want to ride?"), std::string::npos) << MsgBox->Text;
  const TPoint ok = MsgBox->OkButton->AbsolutePos();
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(ok.X + MsgBox->OkButton->Width / 2) + " " +
          std::to_string(ok.Y + MsgBox->OkButton->Height / 2) + "\n",
      AnswerWhenLeft(
          server, [&] { return CountRequests(server, 15, 4) == 1; }, answered),
      [&] { return answered && LocalPlayer->RidingPet == 1; }, 60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->RidePetSlot, kPonySlot);
  ASSERT_TRUE(LocalPlayer->RidePetFigure);
  EXPECT_EQ(LocalPlayer->RidePetFigure->CharId, Scene::kRidePetId);
  EXPECT_EQ(LocalPlayer->RidePetFigure->Carried, 1);
  EXPECT_EQ(pony.Carried, 1);
  EXPECT_EQ(LocalPlayer->ShadowOn, 0);
  EXPECT_EQ(LocalPlayer->CurrentPetSlot, kMiraSlot);
  EXPECT_EQ(mira.Visible, 1);

  // The next walk's answer ends the ride.
  ASSERT_TRUE(WalkAnswered(server, kSecondWalkX, kSecondWalkY)) << e2e::FirstFailure(server);
  EXPECT_EQ(LocalPlayer->RidingPet, 0);
  EXPECT_EQ(LocalPlayer->RidePetSlot, 0);
  EXPECT_FALSE(LocalPlayer->RidePetFigure);
  EXPECT_EQ(pony.Carried, 0);
  EXPECT_EQ(LocalPlayer->ShadowOn, 1);
  ASSERT_TRUE(UntilAllStand());
  EXPECT_EQ(pony.Visible, 0);  // no longer the current partner since Mira came back
  EXPECT_EQ(mira.Visible, 1);

  // A right click on Ben and the popup's team button: Ann walks to him and
  // asks to join; the team comes with the mark on her and the welcome.
  TPlayers* ben = Ben(world.OtherId);
  ASSERT_TRUE(ben);
  const int32_t benSlot = HumManage->PlayerSlotById(world.OtherId);
  const std::optional<e2e::ScreenPoint> onBen = PointOver(
      ben->PosX - SceneMap->ViewX, ben->PosY - SceneMap->ViewY, [benSlot](const TTargetRecord& t) {
        return t.Active && t.Kind == kDepthPlayer && t.Index == benSlot;
      });
  ASSERT_TRUE(onBen) << "no point of the screen hovers Ben";
  ASSERT_TRUE(PlayerRBForm);
  ASSERT_TRUE(Run(
      "2 rclick " + std::to_string(onBen->X) + " " + std::to_string(onBen->Y) + "\n", nullptr,
      [] { return PlayerRBForm->Visible && PlayerRBForm->Buttons[3]->Visible; }, 10));
  EXPECT_EQ(PlayerRBForm->MenuKind, 1);
  const TFq_FixedButton& team = *PlayerRBForm->Buttons[3];
  const TPoint teamAt = team.AbsolutePos();
  ASSERT_TRUE(Run(
      "2 click " + std::to_string(teamAt.X + team.Width / 2) + " " +
          std::to_string(teamAt.Y + team.Height / 2) + "\n",
      AnswerWhenLeft(
          server, [&] { return CountRequests(server, 13, 1) == 1; }, answered),
      [&] { return answered && LocalPlayer->FanMark == 1; }, 60))
      << e2e::FirstFailure(server);
  EXPECT_EQ(ben->TeamRole, 1);
  EXPECT_EQ(ben->TeamLeaderId, world.OtherId);
  EXPECT_EQ(ben->TeamSize, 1);
  EXPECT_EQ(ben->TeamMembers[1].CharId, world.AccountNumber);
  EXPECT_EQ(LocalPlayer->TeamLeaderId, world.OtherId);
  EXPECT_EQ(LocalPlayer->TeamSize, 1);
  EXPECT_EQ(LocalPlayer->TeamMembers[1].CharId, world.AccountNumber);
  EXPECT_EQ(LocalPlayer->FanMark, 1);
  EXPECT_EQ(ben->FanMark, 0);
  EXPECT_EQ(LocalPlayer->PosX, ben->PosX);
  EXPECT_EQ(LocalPlayer->PosY, ben->PosY);
  EXPECT_EQ(mira.Visible, 0);  // a team member shows no partner
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Welcome[Ann] joined team"), shown.end());
  EXPECT_TRUE(ChatHolds("Welcome[Ann] joined team"));

  // Leaving ends the team for both: the mark goes and Mira is back.
  ASSERT_TRUE(Run("",
                  AnswerWhenLeft(
                      server, [] { return true; }, answered),
                  [&] { return answered && LocalPlayer->TeamRole == 0; }))
      << e2e::FirstFailure(server);
  EXPECT_TRUE(server.Wait()) << e2e::FirstFailure(server);
  EXPECT_EQ(ben->TeamRole, 0);
  EXPECT_EQ(ben->TeamSize, 0);
  EXPECT_EQ(LocalPlayer->TeamLeaderId, 0u);
  EXPECT_EQ(LocalPlayer->FanMark, 0);
  EXPECT_EQ(mira.Visible, 1);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Ann left team"), shown.end());
  EXPECT_TRUE(ChatHolds("Ann left team"));

  // Every request after the world entry but the walks, byte for byte.
  std::vector<std::string> requests;
  for (const std::string& body : server.Received())
    if (body.size() >= 2 && body[0] != 6 && uint8_t(body[0]) != 201) requests.push_back(body);
  // The world entry ends by asking for the guild battle table.
  const auto entered = std::find(requests.begin(), requests.end(), e2e::B({39, 61, 0}));
  ASSERT_NE(entered, requests.end());
  EXPECT_EQ(std::vector<std::string>(entered + 1, requests.end()),
            (std::vector<std::string>{e2e::B({19, 2}), ride, join}));
  // The walks go to the two ground points, then to Ben's cell.
  std::vector<std::pair<int32_t, int32_t>> walkedTo;
  for (const std::string& body : server.Received()) {
    if (body.size() < 7 || body[0] != 6 || body[1] != 1) continue;
    const auto byte = [&body](size_t i) { return int32_t(uint8_t(body[i])); };
    walkedTo.emplace_back((byte(3) | byte(4) << 8) / 20, (byte(5) | byte(6) << 8) / 20);
  }
  EXPECT_EQ(walkedTo,
            (std::vector<std::pair<int32_t, int32_t>>{{kFirstWalkX / 20, kFirstWalkY / 20},
                                                      {kSecondWalkX / 20, kSecondWalkY / 20},
                                                      {world.OtherX / 20, world.OtherY / 20}}));
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

// The demo server of --demo-partners: the first character enters the
// sample map with Mira following and Ben a short walk away.
TEST_F(E2ePartners, TheDemoServerGivesThePartnersAndAnswersTheRideAndTheTeam) {
  const fixtures::DemoWorld world = fixtures::PartnersWorld();
  const ServerChoice choice("", true, {.Partners = true});
  fixtures::FakeGameServer* demo = choice.Demo();
  ASSERT_TRUE(demo);
  Start();
  EnterDemoWorld();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([&] { return Ben(world.OtherId) && LocalPlayer->CurrentPetSlot != 0; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(LocalPlayer->PosX, world.X);
  EXPECT_EQ(LocalPlayer->PosY, world.Y);
  EXPECT_EQ(Ben(world.OtherId)->PosX, world.OtherX);
  EXPECT_EQ(Ben(world.OtherId)->PosY, world.OtherY);
  ASSERT_EQ(LocalPlayer->PetCount, 2);
  EXPECT_EQ(Partner(kMiraSlot).CharId, Scene::kFollowerId);
  EXPECT_EQ(Partner(kPonySlot).CharId, Scene::kRidePetId);
  EXPECT_EQ(LocalPlayer->CurrentPetSlot, kMiraSlot);
  EXPECT_TRUE(LocalPlayer->HasRidingSkill());

  // Its rules, by requests written straight to the connection (the clicks
  // that send them are the scripted test's), in this order: a walk brings
  // the pony out (and the client asks for no partner), the ride request
  // mounts it, the next walk ends the ride and the one after brings the
  // pony out again; the join request makes the team, the leave request
  // ends it.
  const std::string walk = fixtures::BodyWriter(6, 1).u8(0).u16(500).u16(330).take();
  const auto ponyOut = [] {
    return LocalPlayer->CurrentPetSlot == kPonySlot &&
           LocalPlayer->CurrentPetId == Scene::kFollowerId;
  };
  struct Case {
    const char* What;
    std::string Request;
    std::function<bool()> Done;
  } cases[] = {
      {"the first walk", walk, ponyOut},
      {"the ride", fixtures::BodyWriter(15, 4).u32(Scene::kRidePetId).take(),
       [] { return LocalPlayer->RidingPet == 1 && LocalPlayer->CurrentPetSlot == kMiraSlot; }},
      {"a walk while riding", walk, [] { return LocalPlayer->RidingPet == 0; }},
      {"the walk after", walk, ponyOut},
      {"the join", fixtures::BodyWriter(13, 1).u32(world.OtherId).take(),
       [] { return LocalPlayer->TeamRole == 2 && LocalPlayer->FanMark == 1; }},
      {"the leave", fixtures::BodyWriter(13, 4).u32(world.OtherId).take(),
       [] { return LocalPlayer->TeamRole == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(net::Wk_AddSedQueue(c.Request));
    ASSERT_TRUE(Pump(c.Done)) << e2e::FirstFailure(*demo);
  }
  EXPECT_EQ(Ben(world.OtherId)->TeamRole, 0);
  EXPECT_EQ(CountRequests(*demo, 19, 2), 2u);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
  EXPECT_TRUE(boxes_.Log.empty()) << boxes_.Log[0].Text;
}

}  // namespace

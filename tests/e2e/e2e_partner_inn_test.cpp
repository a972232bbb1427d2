// The client as the program builds it, headless, against the demo server of
// --demo-partner-inn (fixtures/demo_partner_inn.h), played by requests
// written straight to the connection as the partner menus, the team
// window, the inn, the event code window and the EXP-bonus list would send
// them: the partners and the ranking pages at the entry, the partner
// requests, the inn keeper's store and take-back with the partner order,
// the guard's event code and the list's pages; and played by hand through
// clicks, keys and typed text: Ann enters with her two partners; Ctrl+P
// and Mira's line open the command menu, whose Fight withdraws her; a
// click on the walking merchant stores the pony at the inn, reading his
// line brings it back and the team window (Ctrl+T) shows the order; the
// GPS from her bag opens the GPS list, whose EXP button opens the
// EXP-bonus list; a click on the guard opens the event code window,
// "get code" shows the code, closing the window hands the event back once;
// the chat line "ranking" shows the ranking pages sorted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "data/calculator.h"
#include "features/events/collection_form.h"
#include "features/events/event_manage.h"
#include "features/events/forum_form.h"
#include "features/events/galaxy_rank.h"
#include "features/events/scene_exp_form.h"
#include "features/events/serial_number_form.h"
#include "features/events/spa_form.h"
#include "features/events/star_system.h"
#include "features/pets/inn_form.h"
#include "features/social/partner_menus.h"
#include "features/social/team_form.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/map_frame.h"
#include "fixtures/demo_partner_inn.h"
#include "fixtures/demo_partner_inn_extras.h"
#include "fixtures/event_code_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/inn_writers.h"
#include "fixtures/news_writers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "login/role_viewer.h"
#include "platform/browser.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Scene = fixtures::PartnerInnScene;
using fixtures::BodyWriter;
using fixtures::PartnerScene;

// Both partners listed, Mira following.
bool MiraFollows() {
  return LocalPlayer && LocalPlayer->PetCount == 2 &&
         LocalPlayer->PetSlotById(PartnerScene::kFollowerId) == Scene::kMiraSlot &&
         LocalPlayer->CurrentPet() != nullptr;
}

// Where `run` starts as consecutive bodies in `all`; all.size() when nowhere.
size_t FindRun(const std::vector<std::string>& all, const std::vector<std::string>& run) {
  const auto at = std::search(all.begin(), all.end(), run.begin(), run.end());
  return size_t(at - all.begin());
}

struct Case {
  const char* What;
  std::string Request;
  std::vector<std::string> Answers;
  // The client's own requests may follow the answers (a window that hides
  // hands the event back).
  bool ThenMore = false;
};

class E2ePartnerInn : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), MiraFollows, "the partners");
  }
  // Plays the cases in order and returns what the demo server printed.
  std::string PlayCases(fixtures::FakeGameServer& server, const std::vector<Case>& cases) {
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.What);
      ExpectAnswers(server, c.Request, c.Answers, c.ThenMore);
    }
    std::string log = testing::internal::GetCapturedStdout();
    // The failures of the cases were printed into the captured text.
    if (HasFailure()) std::fputs(log.c_str(), stdout);
    return log;
  }
  static void ExpectPrinted(const std::string& log, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      EXPECT_NE(log.find("demo server: " + line + "\n"), std::string::npos) << line;
  }
};

std::string Bytes(std::initializer_list<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(E2ePartnerInn, TheEntryBringsThePartnersAndTheRankingAndThePartnerRequestsAreAnswered) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  const fixtures::DemoWorld world = fixtures::PartnerInnWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  Settle(*server);

  // --- The world entry ---
  const std::vector<std::string> entry = fixtures::PartnerInnEntryBodies();
  const std::vector<std::string> answered = server->Answered();
  ASSERT_LT(FindRun(answered, entry), answered.size());
  EXPECT_EQ(std::count(answered.begin(), answered.end(), entry[1]), 1);
  EXPECT_EQ(LocalPlayer->PetSlotById(PartnerScene::kRidePetId), Scene::kPonySlot);
  // Server 3's PVP page with three entries of 72 bytes, keys 3, 1, 2; the
  // first entry: four unread bytes, its server, the name's length byte and
  // 14 bytes, the key.
  const std::string page = entry[3];
  ASSERT_EQ(page.size(), 2u + 4 + 3 * 72);
  EXPECT_EQ(fixtures::Hex(page.substr(0, 6 + 21)),
            "24 09 03 01 03 00 00 00 00 00 03 03 54 6F 6D 00 00 00 00 00 00 00 00 00 00 00 03");
  EXPECT_EQ(page.substr(6 + 72 + 20, 1), Bytes({1}));
  EXPECT_EQ(page.substr(6 + 144 + 20, 1), Bytes({2}));

  // --- The partner menus and the team window ---
  const uint32_t mira = PartnerScene::kFollowerId, pony = PartnerScene::kRidePetId;
  const std::string log = PlayCases(
      *server,
      {
          {"Play on the pony",
           BodyWriter(19, 1).u32(pony).take(),
           {BodyWriter(19, 1).u32(pony).take()}},
          {"Play on the pony again", BodyWriter(19, 1).u32(pony).take(), {}},
          {"Play on a stranger", BodyWriter(19, 1).u32(12'999).take(), {}},
          {"Play cut short", BodyWriter(19, 1).u16(1).take(), {}},
          {"Fight on the follower", BodyWriter(19, 2).take(), {BodyWriter(19, 2).take()}},
          {"Fight without a follower", BodyWriter(19, 2).take(), {}},
          {"Mira into the line-up",
           BodyWriter(19, 4).u16(uint16_t(mira)).take(),
           {BodyWriter(19, 8).u16(uint16_t(mira)).take()}},
          {"Mira into the line-up again", BodyWriter(19, 4).u16(uint16_t(mira)).take(), {}},
          {"Mira out of the line-up",
           BodyWriter(19, 5).u16(uint16_t(mira)).take(),
           {BodyWriter(19, 10).u16(uint16_t(mira)).take()}},
          {"the pony out, never in", BodyWriter(19, 5).u16(uint16_t(pony)).take(), {}},
          {"the ride question's OK",
           BodyWriter(15, 4).u32(pony).take(),
           {fixtures::MountBodies(world)[0]}},
          {"riding Mira", BodyWriter(15, 4).u32(mira).take(), {}},
          {"off the pony", BodyWriter(15, 5).take(), {fixtures::RideEndBody(world)}},
          {"off again", BodyWriter(15, 5).take(), {}},
          {"Leave on Mira",
           BodyWriter(15, 2).u8(Scene::kMiraSlot).take(),
           {BodyWriter(15, 2).u32(world.AccountNumber).u8(Scene::kMiraSlot).take()}},
          {"Leave on the empty slot", BodyWriter(15, 2).u8(Scene::kMiraSlot).take(), {}},
          {"Leave on slot 11", BodyWriter(15, 2).u8(11).take(), {}},
      });
  ExpectPrinted(log, {"Pony called out to follow", "Pony withdrawn into the battle line-up",
                      "Mira put into the battle line-up", "Mira taken out of the battle line-up",
                      "Ann rides the pony", "Ann gets off the pony", "Mira (slot 1) dismissed"});
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 7) << log;
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2ePartnerInn, TheInnTheEventCodeTheExpListAndTheRankingAreAnswered) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  Settle(*server);

  const std::string keeper = BodyWriter(20, 1).u16(Scene::kInnKeeper).take();
  const std::string guard = BodyWriter(20, 1).u16(Scene::kCodeNpc).take();
  const std::string code = fixtures::EventCodeRequest(0);
  const std::string end = BodyWriter(20, 8).take();
  const std::string log = PlayCases(
      *server,
      {
          // The inn: the pony stored, the merchant's line, read: the pony back.
          {"the merchant clicked", keeper, fixtures::InnKeeperBodies(fixtures::PartnerInnWorld())},
          {"his line read", fixtures::EventGoOnRequest(),
           fixtures::InnTakeBackBodies(fixtures::PartnerInnWorld())},
          {"the partner order after 31/12",
           BodyWriter(15, 20).bytes(Bytes({1, 2, 0, 0, 0, 0, 0, 0, 0, 0})).take(),
           {}},
          {"an order cut short", BodyWriter(15, 20).bytes(Bytes({1, 2})).take(), {}},
          {"read once more", fixtures::EventGoOnRequest(), {end}},
          // The event code.
          {"a code asked outside the guard's talk", code, {}},
          {"the guard clicked", guard, {fixtures::EventCodeOpenBody("0")}},
          {"get code", code, {fixtures::EventCodeBody(std::string(Scene::kEventCode))}},
          {"the window closed", fixtures::EventGoOnRequest(), {end}},
          {"a code asked after the close", code, {}},
          {"the guard again", guard, {fixtures::EventCodeOpenBody("0")}},
          // Already received: the window hides and hands the event back.
          {"get code again", code, {fixtures::EventCodeTakenBody(), end}, true},
          {"another NPC", BodyWriter(20, 1).u16(7).take(), {end}},
          // The EXP-bonus list: twelve maps, three pages.
          {"page 1", BodyWriter(97, 0).u32(1).take(), {fixtures::PartnerInnExpPage(1)}},
          {"page 3", BodyWriter(97, 0).u32(3).take(), {fixtures::PartnerInnExpPage(3)}},
          {"page 4", BodyWriter(97, 0).u32(4).take(), {}},
          {"page 0", BodyWriter(97, 0).u32(0).take(), {}},
          // The ranking window.
          {"the word",
           BodyWriter(2, 2).bytes(Scene::kRankingWord).take(),
           {BodyWriter(36, 10).take()}},
          {"another line", BodyWriter(2, 2).bytes("hello").take(), {}},
      });
  ExpectPrinted(log, {"inn: the pony stored in entry 2", "inn: the pony taken back from entry 2",
                      "partner order: 1 2 0 0 0 0 0 0 0 0", "event code window opened",
                      "event code handed out", "event code window closed", "EXP-bonus page 1 of 3",
                      "EXP-bonus page 3 of 3", "ranking shown"});
  // The code is the player's: the server does not print it.
  EXPECT_EQ(log.find(Scene::kEventCode), std::string::npos);

  // The pages' bodies: the total and the rows, the last page has two.
  const std::string first = fixtures::PartnerInnExpPage(1);
  EXPECT_EQ(fixtures::Hex(first.substr(0, 6 + 6)), "61 0C 00 00 00 05 01 64 00 00 00 00");
  const std::string last = fixtures::PartnerInnExpPage(3);
  EXPECT_EQ(uint8_t(last[5]), 2);
  // The inn block: one record of 111 bytes and its name, loyalty before
  // attributes 67 and 66.
  const std::string block = fixtures::InnKeeperBodies(fixtures::PartnerInnWorld())[0];
  ASSERT_EQ(block.size(), 2u + 111 + 3);
  EXPECT_EQ(fixtures::Hex(block.substr(2 + 24, 12)), "01 00 00 46 00 00 00 00 00 00 00 03");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand, as a person plays the demo of --demo-partner-inn: what the
// program's windows reach so far.
TEST_F(E2ePartnerInn, AClickOnTheGuardHandsOutTheEventCodeAndTheCloseEndsTheTalkOnce) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(Pump([] { return MapNpcs[Scene::kCodeNpc] != nullptr; }));
  ASSERT_TRUE(WaitForViewAtRest());
  // Her two partners, Mira following.
  EXPECT_EQ(LocalPlayer->PetSlotById(PartnerScene::kRidePetId), Scene::kPonySlot);
  ASSERT_TRUE(LocalPlayer->CurrentPet());
  EXPECT_EQ(LocalPlayer->CurrentPetSlot, Scene::kMiraSlot);

  // The click on the guard: the window opens with its get-code button.
  const TMapNpc& guard = *MapNpcs[Scene::kCodeNpc];
  const std::optional<e2e::ScreenPoint> onGuard = PointOver(
      guard.X - SceneMap->ViewX, guard.Y - SceneMap->ViewY,
      [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Scene::kCodeNpc; });
  ASSERT_TRUE(onGuard) << "no point of the screen hovers the guard";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(onGuard->X, onGuard->Y)), nullptr, [] {
    return GetSerialNumberForm->Visible && GetSerialNumberForm->GetCodeButton->Visible;
  })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(GetSerialNumberForm->CodeField->Text.empty());

  // "get code": the code in the field, the button gone.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*GetSerialNumberForm->GetCodeButton)), nullptr, [] {
    return GetSerialNumberForm->CodeField->Text == Scene::kEventCode;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 41, 1).size(), 1u);
  ASSERT_TRUE(Run("", nullptr, [] { return true; }));
  EXPECT_FALSE(GetSerialNumberForm->GetCodeButton->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_event_code.png",
                                  PixelsOf(*GetSerialNumberForm), TGetSerialNumberForm::kWidth,
                                  TGetSerialNumberForm::kHeight),
            "");

  // The close: one 20/6, answered by the event's end.
  const size_t goOnBefore = e2e::Requests(*server, 20, 6).size();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*GetSerialNumberForm->CloseButton)), nullptr, [] {
    return !GetSerialNumberForm->Visible && !EventManage->Running;
  })) << e2e::FirstFailure(*server);
  Settle(*server);
  EXPECT_EQ(e2e::Requests(*server, 20, 6).size(), goOnBefore + 1);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand, as a person plays the demo of --demo-partner-inn: every step is
// a click, a key or typed text; what is checked is what the frames draw
// and what the server received.
class E2ePartnerInnByHand : public E2ePartnerInn {
 protected:
  fixtures::FakeGameServer* EnterAtRest(const ServerChoice& choice) {
    fixtures::FakeGameServer* server = Enter(choice);
    if (!server) return nullptr;
    if (!Pump([] { return MapNpcs[Scene::kInnKeeper] != nullptr; }) || !WaitForViewAtRest()) {
      ADD_FAILURE() << "the meadow did not settle " << e2e::FirstFailure(*server);
      return nullptr;
    }
    return server;
  }
  bool ClickPoint(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // Ctrl with a letter's code.
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 560\n",
        nullptr, done, 60);
  }
  // A line typed in the chat bar and sent with Enter.
  bool Say(const std::string& line, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + line + "\n4 key 13\n",
               nullptr, done, 300);
  }
  // Runs `frames` frames with the pointer away from every window.
  void Still(int frames) {
    int n = 0;
    ASSERT_TRUE(Run("1 move 700 560\n", nullptr, [&] { return ++n >= frames; }));
  }
  // Frames until no timed notice covers the screen.
  bool NoNotice() {
    return Run("", nullptr, [] { return !(TimedMsgBox && TimedMsgBox->Visible); });
  }
  // How many requests of one kind the server has received so far.
  static size_t Count(const fixtures::FakeGameServer& server, uint8_t major, uint8_t minor) {
    return e2e::Requests(server, major, minor).size();
  }
  // A click on the walking map NPC: the pointer follows him until a frame
  // draws him under it, and the press comes before the next frame.
  bool ClickWalkingNpc(uint16_t index, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      const TMapNpc* npc = MapNpcs[index].get();
      if (!npc) return false;
      const int32_t x = npc->X - SceneMap->ViewX, y = npc->Y - SceneMap->ViewY - 30;
      if (!Run("1 move " + e2e::PointText(x, y) + "\n", nullptr, [] { return true; })) return false;
      const TTargetRecord& t = HumManage->HoverTarget;
      if (!(t.Active && t.Kind == 3 && t.Index == index)) continue;
      const std::string p = e2e::PointText(x, y);
      return Run("1 press " + p + " left\n2 release " + p + " left\n4 move 700 560\n", nullptr,
                 done, 1'000);
    }
    ADD_FAILURE() << "no frame drew map NPC " << index << " under the pointer";
    return false;
  }
};

// The partner list's line n (0..) and the command menu's buttons, on the
// screen.
constexpr int32_t kListLineX = 345;
constexpr int32_t ListLineY(int32_t n) {
  return 95 + 20 * n;
}
constexpr int32_t kMenuButtonsY = 325, kLeaveX = 345, kPlayFightX = 400, kNoX = 455;
// A point of the meadow's ground beside her, away from every window.
constexpr int32_t kGroundX = 620, kGroundY = 430;

TEST_F(E2ePartnerInnByHand, CtrlPOpensTheListAndFightOnTheFollowerWithdrawsHerOnce) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(FNpcManageMenuForm && FNpcTeamMenuForm);

  // Ctrl+P: the list at 290,60, the follower marked.
  ASSERT_TRUE(CtrlKey('P', [] { return FNpcManageMenuForm->Visible; }));
  const TRect list = FNpcManageMenuForm->AbsoluteRect();
  EXPECT_EQ(list, (TRect{290, 60, 430, 220}));
  ASSERT_EQ(FNpcManageMenuForm->PartnerList->Lines,
            (std::vector<std::string>{"Mira(Play)", "Pony"}));
  ASSERT_NO_FATAL_FAILURE(Still(3));
  // "Turn off" on one line inside its button, below the list.
  const TRect turnOff = FNpcManageMenuForm->CloseButton->AbsoluteRect();
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), turnOff, "Turn off"), "");
  EXPECT_LE(FNpcManageMenuForm->PartnerList->AbsoluteRect().Bottom, turnOff.Top);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_partner_list.png",
                                  PixelsOf(*FNpcManageMenuForm), list.Width(), list.Height()),
            "");

  // Mira's line: the command menu on her, Leave, Fight, No.
  ASSERT_TRUE(ClickPoint(kListLineX, ListLineY(0), [] { return FNpcTeamMenuForm->Visible; }));
  EXPECT_FALSE(FNpcManageMenuForm->Visible);
  EXPECT_EQ(FNpcTeamMenuForm->AbsoluteRect(), (TRect{310, 245, 490, 355}));
  EXPECT_EQ(FNpcTeamMenuForm->PartnerSlot, Scene::kMiraSlot);
  EXPECT_TRUE(FNpcTeamMenuForm->LeaveButton->Visible);
  EXPECT_TRUE(FNpcTeamMenuForm->FightButton->Visible);
  EXPECT_FALSE(FNpcTeamMenuForm->PlayButton->Visible);
  EXPECT_TRUE(FNpcTeamMenuForm->NoButton->Visible);
  for (const auto& [button, x] : {std::pair{FNpcTeamMenuForm->LeaveButton, kLeaveX},
                                  std::pair{FNpcTeamMenuForm->FightButton, kPlayFightX},
                                  std::pair{FNpcTeamMenuForm->NoButton, kNoX}})
    EXPECT_EQ(e2e::Centre(*button), e2e::PointText(x, kMenuButtonsY));
  ASSERT_NO_FATAL_FAILURE(Still(3));
  // "What shall Mira do?", its full-width words drawn.
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), FNpcTeamMenuForm->AbsoluteRect(),
                               "\xAD\x6E\xB9\xEF"
                               "Mira"),
            "");
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_command_menu.png",
                                  PixelsOf(*FNpcTeamMenuForm), TWk_PartnerMenu::kWidth,
                                  TWk_PartnerMenu::kHeight),
            "");

  // While it waits, a click on the ground does nothing.
  const size_t walks = Count(*server, 6, 1);
  const int32_t fromX = LocalPlayer->PosX, fromY = LocalPlayer->PosY;
  int frames = 0;
  ASSERT_TRUE(ClickPoint(kGroundX, kGroundY, [&] { return ++frames >= 30; }));
  EXPECT_EQ(Count(*server, 6, 1), walks);
  EXPECT_EQ(LocalPlayer->PosX, fromX);
  EXPECT_EQ(LocalPlayer->PosY, fromY);
  EXPECT_TRUE(FNpcTeamMenuForm->Visible);

  // Fight: one 19/2, and her reply withdraws Mira.
  const std::string fight = BodyWriter(19, 2).take();
  ASSERT_TRUE(ClickPoint(kPlayFightX, kMenuButtonsY, [] {
    return LocalPlayer->CurrentPetSlot == 0 && !LocalPlayer->CurrentPet();
  })) << e2e::FirstFailure(*server);
  EXPECT_FALSE(FNpcTeamMenuForm->Visible);
  Settle(*server);
  EXPECT_EQ(e2e::Requests(*server, 19, 2), std::vector<std::string>{fight});
  const std::vector<std::string> answered = server->Answered();
  EXPECT_EQ(std::count(answered.begin(), answered.end(), fight), 1);
  EXPECT_EQ(LocalPlayer->PetSlotById(PartnerScene::kFollowerId), Scene::kMiraSlot);

  // The menu gone, the ground click walks again; the list no longer marks her.
  ASSERT_TRUE(ClickPoint(kGroundX, kGroundY, [&] { return Count(*server, 6, 1) > walks; }))
      << e2e::FirstFailure(*server);
  ASSERT_TRUE(CtrlKey('P', [] { return FNpcManageMenuForm->Visible; }));
  EXPECT_EQ(FNpcManageMenuForm->PartnerList->Lines, (std::vector<std::string>{"Mira", "Pony"}));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2ePartnerInnByHand, TheMerchantStoresThePonyAndGivesItBackAndTheTeamWindowShowsTheOrder) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(StoryMsgBox && HvTeamForm && EventManage);
  const std::string keeper = BodyWriter(20, 1).u16(Scene::kInnKeeper).take();
  const std::string order = BodyWriter(15, 20).bytes(Bytes({1, 2, 0, 0, 0, 0, 0, 0, 0, 0})).take();

  // The click on the walking merchant: the inn's block, the pony stored and
  // his line.
  ASSERT_TRUE(ClickWalkingNpc(Scene::kInnKeeper, [] {
    return StoryMsgBox->Visible && EventManage->Running && EventManage->Waiting == 0;
  })) << e2e::FirstFailure(*server);
  Settle(*server);
  {
    const std::vector<std::string> answered = server->Answered();
    EXPECT_LT(FindRun(answered, fixtures::InnKeeperBodies(fixtures::PartnerInnWorld())),
              answered.size());
    const std::vector<std::string> received = server->Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), keeper), 1);
  }
  // The inn block: Rex in entry 1, the pony's copy in entry 2.
  const auto inn = [](uint8_t entry) { return LocalPlayerPartners()->InnPartners[entry].NpcId; };
  EXPECT_EQ(inn(Scene::kRexEntry), Scene::kRexNpc);
  EXPECT_EQ(inn(Scene::kPonyEntry), PartnerScene::kRidePetId);
  EXPECT_EQ(Count(*server, 15, 20), 0u);
  // The sample's talk line 3.
  EXPECT_NE(StoryMsgBox->Text.find("The well has run dry again."), std::string::npos)
      << StoryMsgBox->Text;
  // The pony stays at the inn: her partner list holds Mira alone.
  EXPECT_EQ(LocalPlayer->PetSlotById(PartnerScene::kRidePetId), 0);
  EXPECT_EQ(LocalPlayer->PetCount, 1);
  ASSERT_TRUE(FNpcManageMenuForm);
  EXPECT_EQ(FNpcManageMenuForm->PartnerList->Lines, std::vector<std::string>{"Mira(Play)"});
  ASSERT_NO_FATAL_FAILURE(Still(2));
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), TRect{0, 0, 800, 600}, "Pony leaves team"), "");

  // His line read: the pony back, the lists changed, the order sent once.
  ASSERT_TRUE(NoNotice());
  const TRect box = StoryMsgBox->AbsoluteRect();
  ASSERT_TRUE(ClickPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, [&] {
    return !EventManage->Running && inn(Scene::kPonyEntry) == 0;
  })) << e2e::FirstFailure(*server);
  Settle(*server);
  {
    const std::vector<std::string> answered = server->Answered();
    EXPECT_LT(FindRun(answered, fixtures::InnTakeBackBodies(fixtures::PartnerInnWorld())),
              answered.size());
  }
  EXPECT_EQ(e2e::Requests(*server, 15, 20), std::vector<std::string>{order});
  EXPECT_EQ(Count(*server, 20, 6), 1u);
  EXPECT_EQ(inn(Scene::kRexEntry), Scene::kRexNpc);
  EXPECT_EQ(LocalPlayer->PetSlotById(PartnerScene::kRidePetId), Scene::kPonySlot);
  EXPECT_EQ(LocalPlayer->PetCount, 2);

  // Ctrl+P draws both lines again.
  ASSERT_TRUE(CtrlKey('P', [] { return FNpcManageMenuForm->Visible; }));
  ASSERT_NO_FATAL_FAILURE(Still(3));
  EXPECT_EQ(FNpcManageMenuForm->PartnerList->Lines,
            (std::vector<std::string>{"Mira(Play)", "Pony"}));
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), FNpcManageMenuForm->AbsoluteRect(), "Pony"), "");
  ASSERT_TRUE(CtrlKey('P', [] { return !FNpcManageMenuForm->Visible; }));

  // Ctrl+T: the team window lists Mira, then the pony.
  ASSERT_TRUE(CtrlKey('T', [] { return HvTeamForm->Visible; }));
  ASSERT_NO_FATAL_FAILURE(Still(3));
  EXPECT_EQ(HvTeamForm->NameEditors[1]->Text, "Mira");
  EXPECT_EQ(HvTeamForm->NameEditors[2]->Text, "Pony");
  EXPECT_FALSE(HvTeamForm->NameEditors[3]->Visible);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_team.png", PixelsOf(*HvTeamForm),
                                  THv_TeamForm::kWidth, THv_TeamForm::kHeight),
            "");
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2ePartnerInnByHand, TheGpsListsExpButtonOpensTheExpBonusListAndItsArrowAsksPageTwo) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(Pump([] { return LocalPlayer->Inventory[Scene::kGpsSlot].ItemId != 0; }));
  ASSERT_TRUE(EquipForm && GPS2Form && Oq_SceneExpForm);

  // The GPS from the bag: a double click opens the list; the bag goes
  // away again.
  ASSERT_TRUE(CtrlKey('I', [] { return EquipForm->Visible; }));
  const std::string gps = e2e::Centre(*EquipForm->Icons[Scene::kGpsSlot]);
  Play("2 move " + gps + "\n3 dblclick " + gps + "\n5 move 700 560\n");
  ASSERT_TRUE(Run("", nullptr, [] { return GPS2Form->Visible; }));
  ASSERT_TRUE(CtrlKey('I', [] { return !EquipForm->Visible; }));

  // Its EXP button: the list asks page 1, and the reply fills five rows.
  ASSERT_TRUE(Click(*GPS2Form->SceneExpButton, [] {
    return Oq_SceneExpForm->Visible && Oq_SceneExpForm->Rows[5].Map != 0;
  })) << e2e::FirstFailure(*server);
  Settle(*server);
  EXPECT_EQ(e2e::Requests(*server, 97, 0),
            std::vector<std::string>{BodyWriter(97, 0).u32(1).take()});
  EXPECT_EQ(Oq_SceneExpForm->Total, Scene::kExpMaps);
  ASSERT_TRUE(NoNotice());
  ASSERT_NO_FATAL_FAILURE(Still(3));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/partner_inn_exp_list.png", PixelsOf(*Oq_SceneExpForm),
                            TOq_SceneExpForm::kWidth, TOq_SceneExpForm::kHeight),
      "");

  // The next-page arrow: 97/0 with page 2, and its rows.
  const std::vector<fixtures::SceneExpRow> maps = fixtures::PartnerInnExpMaps();
  ASSERT_TRUE(Click(*Oq_SceneExpForm->NextButton, [&] {
    return Oq_SceneExpForm->Page == 2 && Oq_SceneExpForm->Rows[1].Map == int16_t(maps[5].Map);
  })) << e2e::FirstFailure(*server);
  Settle(*server);
  EXPECT_EQ(
      e2e::Requests(*server, 97, 0),
      (std::vector<std::string>{BodyWriter(97, 0).u32(1).take(), BodyWriter(97, 0).u32(2).take()}));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2ePartnerInnByHand, TheWordRankingShowsTheRankingPagesSorted) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(InputBar);

  ASSERT_TRUE(Say(std::string(Scene::kRankingWord), [] {
    return Hv_GalaxyRankForm && Hv_GalaxyRankForm->Visible;
  })) << e2e::FirstFailure(*server);
  TGalaxyRankForm& ranking = *Hv_GalaxyRankForm;
  // Server 3's page, keys 3, 1, 2 as they came: drawn 1, 2, 3.
  EXPECT_EQ(ranking.PageCount, 2);
  EXPECT_EQ(ranking.ShownPage, 1);
  EXPECT_EQ(ranking.Names->Lines, (std::vector<std::string>{"Ann", "Ben", "Tom"}));
  ASSERT_TRUE(NoNotice());
  ASSERT_NO_FATAL_FAILURE(Still(3));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_ranking_1.png", PixelsOf(ranking),
                                  TGalaxyRankForm::kWidth, TGalaxyRankForm::kHeight),
            "");

  // The arrow: the first round's page, keys 2, 1: drawn 1, 2.
  ASSERT_TRUE(Click(*ranking.NextButton, [&] { return ranking.ShownPage == 2; }));
  EXPECT_EQ(ranking.Names->Lines, (std::vector<std::string>{"Cal", "Lia"}));
  ASSERT_NO_FATAL_FAILURE(Still(3));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_inn_ranking_2.png", PixelsOf(ranking),
                                  TGalaxyRankForm::kWidth, TGalaxyRankForm::kHeight),
            "");
}

// The word "inn" opens the inn window with Rex kept there; the window's
// swap of Mira for Rex is answered pair by pair, then with the lists
// changed; a store alone is only answered with the lists changed.
TEST_F(E2ePartnerInn, TheWordInnOpensTheInnWindowAndItsSwapIsAnswered) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const std::string log = PlayCases(
      *server, {
                   {"the word inn",
                    BodyWriter(2, 2).bytes(Scene::kInnWord).take(),
                    {fixtures::InnKeeperBodies(fixtures::PartnerInnWorld()).at(0),
                     fixtures::InnOpenWindowBody()},
                    true},
                   {"Mira for Rex",
                    BodyWriter(31, 4).u8(1).u8(Scene::kMiraSlot).u8(1).u8(Scene::kRexEntry).take(),
                    {fixtures::InnSwappedBody(Scene::kMiraSlot, Scene::kRexEntry),
                     fixtures::InnListsChangedBody()},
                    true},
                   {"a store alone",
                    BodyWriter(31, 3).u8(Scene::kPonySlot).take(),
                    {fixtures::InnListsChangedBody()},
                    true},
               });
  ExpectPrinted(log, {"inn window opened", "inn: Mira swapped with Rex",
                      "inn: the keeper only swaps one for one"});
  EXPECT_TRUE(InnWindow && InnWindow->Visible);
}

// By hand: the forum icon, News, a title pressed as a person presses it:
// the reward's notice reads "Ann EXP gained: 50" and the status bar's EXP
// rises by it; the next title, pressed while the notice shows, is followed
// too.
TEST_F(E2ePartnerInnByHand, ANewsTitleEarnsItsRewardShownOnTheScreen) {
  using Extras = fixtures::PartnerInnExtras;
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(MainMapFrame && MainMapFrame->ForumBtn && IY_ForumForm && Hv_ForumForm);
  Still(3);
  const e2e::StatusBarFigures before = e2e::ShownStatusBar(ShownFrame());
  ASSERT_FALSE(before.Exp.empty());
  ASSERT_TRUE(Click(*MainMapFrame->ForumBtn, [] { return IY_ForumForm->Visible; }));
  ASSERT_TRUE(Click(*IY_ForumForm->NewsButton, [] { return Hv_ForumForm->Visible; }));
  Still(3);
  // Held for five frames, as a hand holds the button.
  const auto press = [](int32_t entry) {
    const TPoint at = Hv_ForumForm->AbsolutePos();
    const TPoint p = THv_ForumForm::EntryPos(entry);
    const std::string title =
        e2e::PointText(at.X + p.X + THv_ForumForm::kTitleOffset + 12, at.Y + p.Y + 5);
    return "2 move " + title + "\n3 press " + title + " left\n8 release " + title + " left\n";
  };
  const std::string told = "Ann EXP gained: " + std::to_string(Extras::kReadReward);
  const auto notice = [this, &told] {
    return TimedMsgBox->Visible && TimedMsgBox->Opened &&
           e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(), told);
  };
  ASSERT_TRUE(Run(press(1), nullptr, notice, 60)) << e2e::FirstFailure(*server);
  EXPECT_EQ(Count(*server, 88, 20), 1u);
  // While it shows, the second title.
  ASSERT_TRUE(Run(
      press(2), nullptr, [server] { return Count(*server, 88, 20) == 2; }, 60))
      << "the second title's press did not reach the news panel";
  ASSERT_TRUE(Run("", nullptr, notice, 60));
  // The status bar, once the panel and the notice are gone.
  ASSERT_TRUE(Click(*Hv_ForumForm->CloseButton, [] { return !Hv_ForumForm->Visible; }));
  if (IY_ForumForm->Visible) {
    ASSERT_TRUE(Click(*IY_ForumForm->CloseButton, [] { return !IY_ForumForm->Visible; }));
  }
  ASSERT_TRUE(NoNotice());
  Still(3);
  // The bar shows the EXP within her level: the total less the level's base.
  const uint32_t total = 2 * Extras::kReadReward;
  ASSERT_EQ(LocalPlayer->GetUnsignedAttribute(36), total);
  const uint32_t base = Calculator->TotalExp(uint8_t(LocalPlayer->GetAttribute(35)),
                                             uint8_t(LocalPlayer->GetAttribute(39)));
  const e2e::StatusBarFigures after = e2e::ShownStatusBar(ShownFrame());
  EXPECT_EQ(after.Exp, std::to_string(total > base ? total - base : 0))
      << "the status bar's EXP before: " << before.Exp;
  EXPECT_NE(after.Exp, before.Exp);
}

// The star sky, the collection book, the spa list, the news panel and the
// fee status of the same demo, by requests.
// The flashing FRM button opens the link panel: its three links lie inside
// it, clear of its close button, and a click on the third opens the web site.
TEST_F(E2ePartnerInnByHand, TheLinkPanelHoldsItsThreeLinksAndTheThirdOpensTheWebSite) {
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = EnterAtRest(choice);
  if (!server) return;
  ASSERT_TRUE(MainMapFrame && MainMapFrame->ForumBtn && IY_ForumForm);
  platform::ClientSettings().Set("forum.link3", "https://site.example/");
  std::vector<std::string> opened;
  ProgramStarter() = [&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.size() == 2 ? argv[1] : "?");
    return true;
  };
  ASSERT_TRUE(Click(*MainMapFrame->ForumBtn, [] { return IY_ForumForm->Visible; }));
  Still(3);
  const TRect panel = IY_ForumForm->AbsoluteRect();
  const TRect close = IY_ForumForm->CloseButton->AbsoluteRect();
  for (int32_t tag = 1; tag <= 3; ++tag) {
    SCOPED_TRACE(tag);
    const TRect link = IY_ForumForm->LinkButtons[size_t(tag)]->AbsoluteRect();
    EXPECT_TRUE(link.Left >= panel.Left && link.Right <= panel.Right && link.Top >= panel.Top &&
                link.Bottom <= panel.Bottom);
    EXPECT_TRUE(link.Bottom <= close.Top || link.Top >= close.Bottom);
  }
  // The frame shows the third link's own picture at its centre, not the
  // close button's.
  const TFq_FixedButton& site = *IY_ForumForm->LinkButtons[3];
  const TRect at = site.AbsoluteRect();
  const int32_t cx = (at.Left + at.Right) / 2, cy = (at.Top + at.Bottom) / 2;
  const int32_t index = PicDB->IndexOfName(site.PictureName);
  ASSERT_GE(index, 0);
  EXPECT_EQ(ShownFrame()[size_t(cy) * 800 + size_t(cx)],
            PicDB->GetPixel(index, site.SrcX + cx - at.Left, site.SrcY + cy - at.Top));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(site)), nullptr, [&] { return !opened.empty(); }))
      << "the click did not reach the third link";
  EXPECT_EQ(opened, std::vector<std::string>{"https://site.example/"});
  EXPECT_TRUE(IY_ForumForm->Visible);
  ProgramStarter() = SpawnProgram;
  platform::ClientSettings().Set("forum.link3", "");
  ASSERT_TRUE(Click(*IY_ForumForm->CloseButton, [] { return !IY_ForumForm->Visible; }));
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2ePartnerInn, TheStarsTheBookTheSpaTheNewsAndTheFeeAreAnswered) {
  using Extras = fixtures::PartnerInnExtras;
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  Settle(*server);

  // --- The world entry: the stars, the book, the notice (the Quest Book
  // comes with the bag list) ---
  const std::vector<std::string> entry = fixtures::PartnerInnExtrasEntryBodies();
  const std::vector<std::string> answered = server->Answered();
  ASSERT_LT(FindRun(answered, entry), answered.size());
  // Stars 1, 5 and 8, the own star 2 as 88 + 2.
  EXPECT_EQ(fixtures::Hex(entry[0]), "0F 13 04 01 05 08 5A");
  // Keys 1 and 2: group 1, bits 1 and 2.
  EXPECT_EQ(fixtures::Hex(entry[1]), "35 0A 01 03");
  // Flag 0 flashes the forum icon.
  EXPECT_EQ(fixtures::Hex(entry[2]), "58 19 00");
  EXPECT_EQ(LocalPlayer->Inventory[Extras::kQuestBookSlot].ItemId, Extras::kQuestBook);
  ASSERT_TRUE(StarSystem);
  EXPECT_EQ(StarSystem->Unlocked[1] + StarSystem->Unlocked[5] + StarSystem->Unlocked[8], 3);
  EXPECT_EQ(StarSystem->Unlocked[2], 0);
  EXPECT_EQ(StarSystem->OwnStar, Extras::kOwnStar);
  ASSERT_TRUE(Zi_CellectionForm);
  EXPECT_EQ(Zi_CellectionForm->Count, 2);
  ASSERT_TRUE(MainMapFrame && MainMapFrame->ForumBtn);
  EXPECT_TRUE(MainMapFrame->ForumBtn->Animating);

  // --- The introduction runs to its end and holds the events no longer ---
  const std::string stars = BodyWriter(2, 2).bytes(Extras::kStarsWord).take();
  EXPECT_EQ(fixtures::Hex(fixtures::PartnerInnStarIntroduction()), "0F 14 06 01");
  std::string log =
      PlayCases(*server, {{"the stars word", stars, {fixtures::PartnerInnStarIntroduction()}}});
  ExpectPrinted(log, {"the guard introduces star 6"});
  ASSERT_TRUE(Pump([] { return StarSystem->State == Pv_StarSystem::StateOff; }));
  EXPECT_EQ(EventManage->StarSkyBlock, 0);

  // --- The spa list, the travels, the news links and the fee ---
  const std::string end = BodyWriter(20, 8).take();
  const std::string fee = fixtures::PartnerInnFeeStatus();
  log = PlayCases(*server,
                  {
                      {"the spa word",
                       BodyWriter(2, 2).bytes(Extras::kSpaWord).take(),
                       {fixtures::PartnerInnSpaStates()}},
                      {"the spa's leave", BodyWriter(20, 8).u16(1).take(), {end}},
                      {"the spa walk", BodyWriter(88, 15).u16(11034).take(), {}},
                      {"the spa teleport", BodyWriter(88, 19).u16(0).take(), {}},
                      {"a walk cut short", BodyWriter(88, 15).u8(1).take(), {}},
                      {"the EXP list's teleport", BodyWriter(88, 16).u32(3).take(), {}},
                      {"in GPS mode 2", BodyWriter(94, 12).u32(4).take(), {}},
                      {"news entry 3",
                       fixtures::ForumLinkRequest(3),
                       {fixtures::ReadRewardBody(Extras::kReadReward),
                        fixtures::PartnerInnExpBody(Extras::kReadReward)}},
                      {"the invitation", fixtures::ForumLinkRequest(99), {}},
                      {"link 13", fixtures::ForumLinkRequest(13), {}},
                      {"link 0", fixtures::ForumLinkRequest(0), {}},
                      {"a link cut short", BodyWriter(88, 20).u8(3).take(), {}},
                      {"the fee window's button", BodyWriter(34, 2).take(), {fee}},
                      {"the fee word", BodyWriter(2, 2).bytes(Extras::kFeeWord).take(), {fee}},
                      {"the ranking word still",
                       BodyWriter(2, 2).bytes(Scene::kRankingWord).take(),
                       {BodyWriter(36, 10).take()}},
                  });
  ExpectPrinted(log, {"spa list shown", "spa: walk to travel number 11034 (not answered)",
                      "spa: teleport along route 0 (not answered)",
                      "EXP-bonus list: teleport to GPS entry 3 (not answered)",
                      "EXP-bonus list: GPS-mode teleport to entry 4 (not answered)",
                      "news: entry 3 followed, 50 EXP", "news: the invitation followed",
                      "fee status asked", "fee status sent", "ranking shown"});
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 10) << log;
  // The eight visit states; status 3, 100 points, the start date.
  EXPECT_EQ(fixtures::Hex(fixtures::PartnerInnSpaStates()), "3E 3F 00 05 0A 00 0A 03 00 0B");
  EXPECT_EQ(fixtures::Hex(fee), "22 02 03 64 00 32 30 32 36 2F 31 32 2F 31");
  ASSERT_TRUE(Oq_SpaForm);
  EXPECT_EQ(Oq_SpaForm->VisitStates[3], 10);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand: the Quest Book in her bag opens the notebook; its book lists the
// collected NPCs and a click shows one; its sky shows her stars, a click on
// a star opens its picture, the right button closes the picture and then
// ends the sky.
TEST_F(E2ePartnerInn, TheQuestBookOpensTheNotebookWithItsCollectionBookAndItsStarSky) {
  using Extras = fixtures::PartnerInnExtras;
  const ServerChoice choice("", true, {.PartnerInn = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  ASSERT_TRUE(Pump([] {
    return StarSystem && StarSystem->OwnStar == Extras::kOwnStar && Zi_CellectionForm &&
           Zi_CellectionForm->Count == 2 && NoteBook && EquipForm;
  }));
  ASSERT_TRUE(WaitForViewAtRest());

  // Ctrl+I, then a double click on the Quest Book.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 100\n", nullptr,
      [] { return EquipForm->Visible; }, 20));
  const std::string questBook = e2e::Centre(*EquipForm->Icons[Extras::kQuestBookSlot]);
  ASSERT_TRUE(Run("2 move " + questBook + "\n3 dblclick " + questBook + "\n5 move 700 560\n",
                  nullptr, [] { return NoteBook->Visible; }));

  // The collection book: the Slime and Lulu; a click on the first row shows
  // the Slime.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*NoteBook->Books[1])), nullptr,
                  [] { return Zi_CellectionForm->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*Zi_CellectionForm->NameRows[1])), nullptr, [] {
    return Zi_CellectionForm->Selected == 1;
  })) << "the row took no click";
  ASSERT_TRUE(Run("", nullptr, [] { return true; }));
  EXPECT_EQ(Zi_CellectionForm->DetailName->Text, "Slime");
  EXPECT_EQ(Zi_CellectionForm->NameRows[2]->Text, "Lulu");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*Zi_CellectionForm->SmallCloseButton)), nullptr,
                  [] { return !Zi_CellectionForm->Visible; }));

  // The star sky, and star 1 clicked where it drifts.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*NoteBook->Books[2])), nullptr,
                  [] { return StarSystem->State == Pv_StarSystem::StateSky; }));
  const TPoint star = Pv_StarSystem::StarPosition(1);
  // 40 pixels wide: aimed a little ahead of its drift over the next frames.
  const std::string onStar = e2e::PointText(star.X + StarSystem->Drift[1] + 26, star.Y + 10);
  ASSERT_TRUE(
      Run("2 move " + onStar + "\n3 press " + onStar + " left\n4 release " + onStar + " left\n",
          nullptr, [] { return StarSystem->PictureWindowOpen != 0; }))
      << "no star under the pointer";
  EXPECT_TRUE(ShowHumInfoForm && ShowHumInfoForm->Visible);
  // The right button closes the picture first, then darkens the sky to its end.
  ASSERT_TRUE(Run("2 rclick 400 300\n", nullptr, [] { return !StarSystem->PictureWindowOpen; }));
  EXPECT_EQ(StarSystem->State, Pv_StarSystem::StateSky);
  ASSERT_TRUE(Run("2 rclick 400 300\n", nullptr,
                  [] { return StarSystem->State == Pv_StarSystem::StateOff; }));
  EXPECT_EQ(EventManage->StarSkyBlock, 0);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand against a scripted server: the inn window opens on the server's
// word with Mira and the pony carried and Rex kept; Mira's line and Rex's
// line ticked, the store arrow asks for the swap (31/4); the server's swap
// and its 31/12 bring Rex to the carried list and Mira to the inn's, as
// drawn, and the client tells its partner order (15/20).
class E2eInnWindow : public e2e::InputClientFixture {
 protected:
  bool Click(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  void Still() {
    Play("2 move 700 560\n");
    for (int i = 0; i < 3; ++i)
      Frame();
  }
};

TEST_F(E2eInnWindow, APartnerAndAKeptOneSwapByTheArrow) {
  // The sample installation first: the login carries its item file.
  Start();
  using Pi = fixtures::PartnerInnScene;
  fixtures::FakeGameServer server(e2e::UnhurriedScript());
  e2e::ScriptDemoWorldEntry(server, fixtures::PartnerInnWorld());
  for (const std::string& body : fixtures::PartnerInnPartnerBodies())
    server.Send(body);
  server.Send(fixtures::InnKeeperBodies(fixtures::PartnerInnWorld()).at(0))
      .Send(fixtures::InnOpenWindowBody())
      .Hold()
      .ExpectBody(
          fixtures::BodyWriter(31, 4).u8(1).u8(Pi::kMiraSlot).u8(1).u8(Pi::kRexEntry).take())
      .Send(fixtures::InnSwappedBody(Pi::kMiraSlot, Pi::kRexEntry))
      .Send(fixtures::InnListsChangedBody())
      .Expect(15, 20);
  server.Start();
  WalkRoadIntoWorld(server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pump([] { return InnWindow && InnWindow->Visible; })) << e2e::FirstFailure(server);
  TGy_InnForm& inn = *InnWindow;
  ASSERT_EQ(inn.CarriedList->Count(), 2);
  ASSERT_EQ(inn.InnList->Count(), 1);
  Still();
  const TPoint at = inn.AbsolutePos();
  // The rows' names, as drawn beside the first panel of each side.
  const auto namePixels = [&](int32_t x) {
    const std::vector<uint16_t> frame = ShownFrame();
    std::vector<uint16_t> out;
    for (int32_t y = at.Y + 73 + 10; y < at.Y + 73 + 26; ++y)
      for (int32_t xx = at.X + x + 36; xx < at.X + x + 100; ++xx)
        out.push_back(frame[size_t(y) * 800 + size_t(xx)]);
    return out;
  };
  const std::vector<uint16_t> innName = namePixels(26), carriedName = namePixels(286);
  ASSERT_NE(innName, carriedName);

  // Mira's line (her list place decides it) and Rex's line ticked.
  const int32_t miraLine = LocalPlayer->Pets[Pi::kMiraSlot]->ListOrder - 1;
  ASSERT_GE(miraLine, 0);
  ASSERT_TRUE(Click(at.X + 283 + 100, at.Y + 76 + 31 * miraLine + 15,
                    [&] { return inn.CarriedList->CheckMarks[size_t(miraLine)]; }));
  ASSERT_TRUE(Click(at.X + 23 + 100, at.Y + 76 + 15, [&] { return inn.InnList->CheckMarks[0]; }));
  ASSERT_TRUE(Click(at.X + 263 + 7, at.Y + 281 + 12, [&] {
    return !e2e::Requests(server, 31, 4).empty();
  })) << e2e::FirstFailure(server);
  EXPECT_EQ(
      e2e::Requests(server, 31, 4),
      std::vector<std::string>{
          fixtures::BodyWriter(31, 4).u8(1).u8(Pi::kMiraSlot).u8(1).u8(Pi::kRexEntry).take()});
  // The arrows wait for the answer.
  ASSERT_TRUE(Click(at.X + 263 + 7, at.Y + 281 + 12, [] { return true; }));
  EXPECT_EQ(e2e::Requests(server, 31, 4).size(), 1u);

  server.Release();
  ASSERT_TRUE(Pump([&] { return !e2e::Requests(server, 15, 20).empty(); }))
      << e2e::FirstFailure(server);
  Still();
  EXPECT_EQ(LocalPlayerPartners()->InnPartners[Pi::kRexEntry].Name, "Mira");
  EXPECT_EQ(LocalPlayer->Pets[Pi::kMiraSlot]->Name, "Rex");
  EXPECT_FALSE(inn.InnList->CheckMarks[0]) << "the lists start afresh";
  // Rex's name now stands on the carried side's row, Mira's on the inn's.
  EXPECT_NE(namePixels(26), innName);
  std::vector<uint16_t> window;
  const std::vector<uint16_t> frame = ShownFrame();
  for (int32_t y = at.Y; y < at.Y + TGy_InnForm::kHeight; ++y)
    for (int32_t x = at.X; x < at.X + TGy_InnForm::kWidth; ++x)
      window.push_back(frame[size_t(y) * 800 + size_t(x)]);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/inn_window_swapped.png", window,
                                  TGy_InnForm::kWidth, TGy_InnForm::kHeight),
            "");
  EXPECT_TRUE(server.Failures().empty()) << server.Failures()[0];
}

}  // namespace

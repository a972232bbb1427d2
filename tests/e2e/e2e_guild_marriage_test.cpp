// The client as the program builds it, headless, against the demo server of
// --demo-guild-marriage (fixtures/demo_guild_marriage.h), played by
// requests written straight to the connection as the guild pages and the
// marriage windows would send them: the guild's records at the entry, the
// permission, vice-leader and emblem requests; the proposal, the wedding,
// the lover card, the teleport and the divorce by the dialog and by the
// paper; and the demo server's own ticks, which play the ceremony step by
// step; and played by hand: the member page, a permission changed, an
// emblem drawn, saved and sent, the proposal taken, the wedding, the lover
// card's teleport and the divorce paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_permissions.h"
#include "features/social/emblem_editor.h"
#include "features/social/emblem_page.h"
#include "features/social/friends_page.h"
#include "features/social/marry_application.h"
#include "features/social/marry_card.h"
#include "features/social/marry_divorce.h"
#include "features/social/marry_sub_form.h"
#include "features/social/social_form.h"
#include "fixtures/demo_guild_marriage.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "graphics/ensign.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/queues.h"
#include "platform/files.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/e2e/drawn_text.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_figures.h"
#include "tests/support/golden_image.h"
#include "world/world_players.h"

namespace {

using Scene = fixtures::GuildMarriageScene;
using fixtures::BodyWriter;

bool InTheGuild() {
  return LocalPlayer && LocalPlayer->GuildId == Scene::kGuildId;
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
};

class E2eGuildMarriage : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), InTheGuild, "the guild's records");
  }
  void PlayCases(fixtures::FakeGameServer& server, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.What);
      ExpectAnswers(server, c.Request, c.Answers);
    }
  }
};

// 39/16 as the permission window sends it: the member, 7, the seven pairs.
std::string PermissionRequest(uint32_t id, const std::array<uint8_t, 7>& values) {
  BodyWriter w(39, 16);
  w.u32(id).u8(7);
  for (uint8_t k = 1; k <= 7; ++k)
    w.u8(k).u8(values[k - 1]);
  return w.take();
}

TEST_F(E2eGuildMarriage, TheEntryBringsTheGuildAndItsRequestsAreAnswered) {
  const ServerChoice choice("", true, {.GuildMarriage = true, .GuildMarriageByRequests = true});
  const fixtures::DemoWorld world = fixtures::GuildMarriageWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  Settle(*server);

  // --- The world entry ---
  // Ann's guild, her bag, the guild's data, members, their states, the
  // battle table and Ben's proposal, in this order and nothing of it twice.
  const std::vector<std::string> entry = fixtures::GuildMarriageEntryBodies(world);
  const std::vector<std::string> answered = server->Answered();
  ASSERT_LT(FindRun(answered, entry), answered.size());
  EXPECT_EQ(std::count(answered.begin(), answered.end(), entry[3]), 1);
  // Ben online, Lia offline; the first guild of the table: its numbers, its
  // blank-padded name, the contact and the level.
  EXPECT_EQ(fixtures::Hex(entry[4]), "27 3D 5A 1B 00 00 00 5C 1B 00 00 03");
  ASSERT_EQ(entry[5].size(), 3u + 2 * 49);
  EXPECT_EQ(fixtures::Hex(entry[5].substr(0, 3 + 49)),
            "27 44 02 01 00 00 00 2D 01 00 00 00 4D 65 61 64 6F 77 20 47 75 61 72 64 20 20 "
            "00 0C 48 0D 00 00 09 4D 00 00 00 41 6E 6E 20 20 20 20 20 20 20 20 20 20 20 03");
  EXPECT_EQ(entry[6], BodyWriter(2, 2).u32(world.OtherId).bytes(Scene::kProposal).take());

  // --- Permissions, vice leaders and the emblem ---
  const std::array<uint8_t, 7> invite{0, 1, 0, 0, 0, 0, 0}, emblem{0, 1, 0, 0, 1, 0, 0};
  // The member's new rights come back as the rights message.
  const auto rightsOf = [](uint32_t id, const std::array<uint8_t, 7>& values) {
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    for (uint8_t k = 1; k <= 7; ++k)
      pairs.emplace_back(k, values[k - 1]);
    return fixtures::GuildRightsBody(id, pairs);
  };
  const std::string liaMayInvite = rightsOf(Scene::kLiaId, invite);
  const std::string viceLiaMayChangeTheEmblem = rightsOf(Scene::kLiaId, emblem);
  const fixtures::Bytes file =
      fixtures::MakeEnsignFile([](int32_t x, int32_t y) { return uint8_t((x + y) % 16); });
  const std::string picture(file.begin(), file.end());
  const uint32_t lia = Scene::kLiaId, stranger = 7'999;
  testing::internal::CaptureStdout();
  PlayCases(
      *server,
      {
          {"the battle table asked for",
           BodyWriter(39, 61).u8(0).take(),
           {fixtures::GuildBattleTableBody()}},
          {"Lia may invite", PermissionRequest(lia, invite), {liaMayInvite}},
          {"the leader's own", PermissionRequest(world.AccountNumber, invite), {}},
          {"a stranger's", PermissionRequest(stranger, invite), {}},
          {"pairs cut short", PermissionRequest(lia, invite).substr(0, 12), {}},
          {"Lia made vice leader",
           BodyWriter(39, 14).u32(lia).u8(1).take(),
           {BodyWriter(39, 12).u32(lia).take()}},
          {"Lia made vice leader again", BodyWriter(39, 14).u32(lia).u8(1).take(), {}},
          {"Ben, a vice leader already", BodyWriter(39, 14).u32(world.OtherId).u8(1).take(), {}},
          {"vice Lia may change the emblem",
           PermissionRequest(lia, emblem),
           {viceLiaMayChangeTheEmblem}},
          {"Lia a member again",
           BodyWriter(39, 11).u32(lia).take(),
           {BodyWriter(39, 13).u32(lia).take()}},
          {"Lia a member again, twice", BodyWriter(39, 11).u32(lia).take(), {}},
          {"the leader no vice leader", BodyWriter(39, 11).u32(world.AccountNumber).take(), {}},
          {"the emblem",
           BodyWriter(39, 18).bytes(picture).take(),
           {BodyWriter(39, 30).u8(1).bytes(picture).take()}},
          {"an emblem cut short", BodyWriter(39, 18).bytes(picture.substr(1)).take(), {}},
      });
  const std::string log = testing::internal::GetCapturedStdout();
  for (const char* line : {"demo server: permissions of Lia: 1=0 2=1 3=0 4=0 5=0 6=0 7=0\n",
                           "demo server: Lia made vice leader\n",
                           "demo server: permissions of Lia: 1=0 2=1 3=0 4=0 5=1 6=0 7=0\n",
                           "demo server: Lia no longer vice leader\n",
                           "demo server: emblem of Meadow Guard stored (288 bytes)\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("permissions of Ann"), std::string::npos);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

TEST_F(E2eGuildMarriage, TheMarriageRunsFromTheProposalToTheDivorce) {
  const ServerChoice choice("", true, {.GuildMarriage = true, .GuildMarriageByRequests = true});
  const fixtures::DemoWorld world = fixtures::GuildMarriageWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const uint32_t ann = world.AccountNumber, ben = world.OtherId, stranger = 7'999;
  const auto marry = [](uint32_t own, uint32_t partner, uint8_t answer) {
    return BodyWriter(45, 11).u32(own).u32(partner).u8(answer).take();
  };
  const auto divorce = [](uint32_t own, uint32_t spouse, uint8_t answer) {
    return BodyWriter(45, 12).u32(own).u32(spouse).u8(answer).take();
  };
  const std::string propose = BodyWriter(45, 1).u32(ben).take();
  const std::string card = BodyWriter(45, 4).take(), teleport = BodyWriter(45, 14).take();
  const std::string askDivorce = BodyWriter(45, 13).take(), spouse = BodyWriter(45, 15).take();
  const std::string paper = BodyWriter(23, 176).u8(Scene::kPaperSlot).take();
  const std::vector<std::string> consents = fixtures::BenConsentsBodies(world);
  const std::vector<std::string> wedding = fixtures::WeddingBodies(world);
  const std::string notMarried = fixtures::DivorceResultBody(Scene::kNotMarried);

  // The layouts, byte-exact: the fee and Ann's gold after it, the
  // announcement (groom Ben, bride Ann), Ben placed at the altar, the
  // ceremony's first step and, at its end, Ben her spouse.
  EXPECT_EQ(fixtures::Hex(wedding[0]), "2D 14 07 40 1F 00 00");
  EXPECT_EQ(fixtures::Hex(wedding[2]), "2D 14 13 5A 1B 00 00 88 13 00 00");
  EXPECT_EQ(fixtures::Hex(wedding[5]), "2D 0D 5A 1B 00 00 00 00 90 01 2C 01");
  EXPECT_EQ(fixtures::Hex(fixtures::WeddingStepBodies(world, 0)[0]),
            "2D 15 01 5A 1B 00 00 88 13 00 00");
  EXPECT_EQ(fixtures::Hex(wedding.back()), "2D 09 5A 1B 00 00");
  // Every step once, in order, the kiss after step 19, then the end.
  std::vector<uint8_t> steps;
  for (const std::string& body : wedding)
    if (uint8_t(body[1]) == 21) steps.push_back(uint8_t(body[2]));
  EXPECT_EQ(steps, std::vector<uint8_t>(Scene::kSteps.begin(), Scene::kSteps.end()));
  const auto kiss =
      std::find(wedding.begin(), wedding.end(), BodyWriter(45, 12).u8(Scene::kKissEmote).take());
  ASSERT_NE(kiss, wedding.end());
  EXPECT_EQ(*(kiss - 1), BodyWriter(45, 21).u8(19).u32(ben).u32(ann).take());
  // The lover card's record: the spouse's id, the map at 52, the name's
  // 32-bit length at 54 and the name; the state (online, teleport allowed);
  // the location (branch 1, map 100, room kind 0, no owner).
  const std::vector<std::string> loverCard = fixtures::LoverCardBodies(world);
  ASSERT_EQ(loverCard.size(), 7u);
  ASSERT_EQ(loverCard[0].size(), 90u);
  EXPECT_EQ(fixtures::Hex(loverCard[0].substr(0, 6)), "2D 03 5A 1B 00 00");
  EXPECT_EQ(fixtures::Hex(loverCard[0].substr(52, 9)), "64 00 03 00 00 00 42 65 6E");
  EXPECT_EQ(fixtures::Hex(loverCard[2]), "2D 06 00 01");
  EXPECT_EQ(fixtures::Hex(loverCard[6]), "2D 0A 5A 1B 00 00 01 00 00 00 64 00 00 00");
  // Ben's record in the divorce dialog; Ann moved 40 px right of Ben.
  EXPECT_EQ(fixtures::Hex(fixtures::DivorceOfflineSpouseBody(world)),
            "2D 20 5A 1B 00 00 03 42 65 6E 03 03 04 05 1C AF 7D 1A 1C AF 7D 1A");
  EXPECT_EQ(fixtures::Hex(fixtures::BesideBenBody(world)), "07 88 13 00 00 64 00 F0 00 C2 01");

  PlayCases(
      *server,
      {
          // Unmarried.
          {"the lover card", card, {}},
          {"the teleport", teleport, {fixtures::TeleportRefusalBody(Scene::kTeleportUnavailable)}},
          {"a divorce from the card", askDivorce, {notMarried}},
          {"the divorce dialog's spouse", spouse, {}},
          {"the divorce paper", paper, {notMarried}},
          {"a divorce answered", divorce(ann, ben, 1), {notMarried}},
          {"marry before applying", marry(ann, ben, 1), {fixtures::MarryResultBody(15)}},
          // The proposal and the application.
          {"a stranger chosen",
           BodyWriter(45, 1).u32(stranger).take(),
           {BodyWriter(45, 11).u32(stranger).take()}},
          {"a proposal cut short", BodyWriter(45, 1).u16(0).take(), {}},
          {"Ben chosen", propose, consents},
          {"the dialog closed", marry(ann, ben, 0), {fixtures::MarryResultBody(5, ann)}},
          {"marry after closing", marry(ann, ben, 1), {fixtures::MarryResultBody(15)}},
          {"Ben chosen again", propose, consents},
          {"another couple", marry(ann, stranger, 1), {fixtures::MarryResultBody(16)}},
          {"an answer cut short", marry(ann, ben, 1).substr(0, 10), {}},
          {"marry", marry(ann, ben, 1), wedding},
          // Married.
          {"Ben chosen, married", propose, {fixtures::MarryResultBody(2)}},
          {"the lover card, married", card, loverCard},
          {"the teleport, married", teleport, {fixtures::BesideBenBody(world)}},
          {"a divorce from the card, married", askDivorce, {fixtures::DivorceSpouseBody(world)}},
          {"the divorce dialog's spouse, married",
           spouse,
           {fixtures::DivorceOfflineSpouseBody(world)}},
          {"the divorce dialog closed",
           divorce(ann, ben, 0),
           {fixtures::DivorceResultBody(Scene::kDivorceCancel)}},
          {"another couple's divorce", divorce(ann, stranger, 1), {}},
          {"a divorce cut short", divorce(ann, ben, 1).substr(0, 10), {}},
          {"the divorce", divorce(ann, ben, 1), fixtures::DivorcedBodies()},
          {"the lover card, divorced", card, {}},
          {"a divorce, divorced", divorce(ann, ben, 1), {notMarried}},
          // Married again, divorced by the paper from the bag.
          {"Ben chosen once more", propose, consents},
          {"marry again", marry(ann, ben, 1), wedding},
          {"the paper cut short", BodyWriter(23, 176).take(), {}},
          {"another slot used", BodyWriter(23, 176).u8(Scene::kPaperSlot + 1).take(), {}},
          {"the divorce paper, married", paper, fixtures::PaperDivorceBodies()},
          {"the teleport, divorced",
           teleport,
           {fixtures::TeleportRefusalBody(Scene::kTeleportUnavailable)}},
      });
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The demo server of the program plays the ceremony a step a tick: "marry"
// is answered by the wedding's opening, and while the steps come the
// teleport is refused as "not now". A tick may land beside an answer, so
// the answers are looked for among what came.
TEST_F(E2eGuildMarriage, TheDemoServersTicksPlayTheCeremonyStepByStep) {
  const ServerChoice choice("", true, {.GuildMarriage = true});
  const fixtures::DemoWorld world = fixtures::GuildMarriageWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const std::vector<std::string> opening = fixtures::WeddingOpeningBodies(world);
  ExpectAnswers(*server, BodyWriter(45, 1).u32(world.OtherId).take(),
                fixtures::BenConsentsBodies(world), true);
  const auto answersHold = [&](const std::string& request, const std::vector<std::string>& run) {
    Settle(*server);
    const size_t before = server->Answered().size();
    const size_t asked = server->Received().size();
    ASSERT_TRUE(net::Wk_AddSedQueue(request));
    ASSERT_TRUE(Pump([&] { return server->Received().size() > asked; }));
    Settle(*server);
    const std::vector<std::string> since = AnsweredSince(*server, before);
    EXPECT_LT(FindRun(since, run), since.size()) << fixtures::Hex(request);
  };
  answersHold(BodyWriter(45, 11).u32(world.AccountNumber).u32(world.OtherId).u8(1).take(), opening);
  answersHold(BodyWriter(45, 14).take(), {fixtures::TeleportRefusalBody(Scene::kTeleportNotNow)});

  const std::string first = fixtures::WeddingStepBodies(world, 0)[0];
  const std::string second = fixtures::WeddingStepBodies(world, 1)[0];
  const auto index = [server](const std::string& body) {
    const std::vector<std::string> all = server->Answered();
    return size_t(std::find(all.begin(), all.end(), body) - all.begin());
  };
  const auto deadline =
      std::chrono::steady_clock::now() + 4 * std::chrono::milliseconds(Scene::kTickMs);
  // One look at what came: an answer landing between two looks must not end
  // the wait early.
  const auto arrived = [server](const std::string& body) {
    const std::vector<std::string> all = server->Answered();
    return std::find(all.begin(), all.end(), body) != all.end();
  };
  while (!arrived(second) && std::chrono::steady_clock::now() < deadline)
    Frame();
  const std::vector<std::string> sent = server->Answered();
  ASSERT_LT(index(second), sent.size()) << "no second step within four ticks";
  EXPECT_LT(FindRun(sent, opening), index(first));
  EXPECT_LT(index(first), index(second));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), first), 1);
  // Not married before the ceremony's end.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), fixtures::WeddingEndBodies(world).back()), 0);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// By hand, as a person plays the demo of --demo-guild-marriage: every step
// below is a click, a key or a double click but one (the partner list has
// no opener: it is shown by the model); what is checked is what goes out
// and what the frames draw.
class E2eGuildMarriageByHand : public E2eGuildMarriage {
 protected:
  // Figures start their idle moves at random: fixed numbers keep the
  // frames the same every run.
  E2eGuildMarriageByHand() { platform::SetRng(&rng_); }
  ~E2eGuildMarriageByHand() override { platform::SetRng(nullptr); }

  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  bool ClickPoint(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  // Ctrl with a key (a letter's code).
  bool CtrlKey(char key, const std::function<bool()>& done) {
    return Run(
        "2 key 17 down\n3 key " + std::to_string(int(key)) + "\n4 key 17 up\n5 move 700 100\n",
        nullptr, done);
  }
  void Still(int frames) {
    Play("2 move 700 100\n");
    for (int i = 0; i < frames; ++i)
      Frame();
  }
  // The server has received more requests of the kind than `before`.
  static std::function<bool()> Asked(const fixtures::FakeGameServer& server, uint8_t major,
                                     uint8_t minor, size_t before) {
    return [&server, major, minor, before] {
      return e2e::Requests(server, major, minor).size() > before;
    };
  }
  platform::ScriptedRng rng_;
};

bool GuildRecordsIn() {
  return OrganManage && OrganManage->GuildName == Scene::kGuildName && GuildMemberCount == 6 &&
         GuildMembers[Scene::kLiaSlot].Presence == Scene::kOffline &&
         GuildMembers[Scene::kBenSlot].Presence == Scene::kOnline && WHumManage &&
         WHumManage->WorldPlayerByName("Ben") != nullptr;
}

TEST_F(E2eGuildMarriageByHand, AnnLeadsHerGuildMarriesBenAndDivorcesHimByThePaper) {
  const ServerChoice choice("", true, {.GuildMarriage = true, .GuildMarriageByRequests = true});
  const fixtures::DemoWorld world = fixtures::GuildMarriageWorld();
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const uint32_t ann = world.AccountNumber, ben = world.OtherId;

  // --- The guild's records arrive with the entry: the model holds them ---
  ASSERT_TRUE(Pump(GuildRecordsIn)) << e2e::FirstFailure(*server);
  EXPECT_EQ(OrganManage->GuildPoints, Scene::kPoints);
  EXPECT_EQ(OrganManage->RulesText, Scene::kNotice);
  EXPECT_EQ(OrganManage->ViceCount, 1);
  EXPECT_EQ(GuildMembers[1].Id, ann);
  EXPECT_EQ(GuildMembers[Scene::kBenSlot].Name, "Ben");
  ASSERT_TRUE(EmotiomForm && GuildPages && SetAuthorityForm && MsgBox && MarrySubForm &&
              MarryApplication && MarryCard && MarryDivorce && StoryMsgBox && EquipForm);

  // --- Ben's proposal in the chat log: its lines end between words ---
  ASSERT_TRUE(Pump([] {
    for (const Tfq_MsgData& m : TalkMsgForm->ChatList->Store)
      if (m.Text.find(Scene::kProposal) != std::string::npos) return true;
    return false;
  }));
  Still(3);
  EXPECT_EQ(
      e2e::FindDrawnText(ShownFrame(), TalkMsgForm->ChatList->AbsoluteRect(), "partner list."), "");

  // --- Ctrl+E, the Guild tab, the member page ---
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(EmotiomForm->GuildTabBack->Visible);
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  ASSERT_TRUE(Click(*GuildPages->SubTabs[2], [] { return GuildPages->GuildPage == 2; }));
  Still(20);
  // Ann, Ben and Lia on the first page.
  EXPECT_EQ(GuildPages->ListedCount, 3);
  EXPECT_EQ(GuildPages->SlotOfRow(2), Scene::kBenSlot);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/guild_members.png", ShownFrame(), 800, 600),
            "");

  // --- Ben ticked, "Rights", his invite right taken: 39/16 once ---
  ASSERT_TRUE(Click(*GuildPages->Rows[2].Tick, [] { return GuildPages->MemberTickedCount == 1; }));
  ASSERT_TRUE(Click(*GuildPages->SetRightsButton, [] { return SetAuthorityForm->Visible; }));
  EXPECT_EQ(SetAuthorityForm->TargetIndex, Scene::kBenSlot);
  ASSERT_TRUE(SetAuthorityForm->Boxes[2]->Visible);
  ASSERT_TRUE(Click(*SetAuthorityForm->Boxes[2], [] { return SetAuthorityForm->Flags[2] == 0; }));
  ASSERT_TRUE(Click(*SetAuthorityForm->OkButton, Asked(*server, 39, 16, 0)))
      << e2e::FirstFailure(*server);
  // The server's new table comes back and is read.
  ASSERT_TRUE(Pump([] { return GuildMembers[Scene::kBenSlot].Rights[2] == 0; }));
  Still(10);
  EXPECT_EQ(e2e::Requests(*server, 39, 16),
            std::vector<std::string>{PermissionRequest(ben, {0, 0, 0, 0, 1, 1, 0})});
  EXPECT_FALSE(SetAuthorityForm->Visible);
  EXPECT_EQ(GuildMembers[Scene::kBenSlot].Rights[5], 1);

  // --- Lia ticked, "Rights", the vice box, OK: 39/16 and 39/14; she moves
  // into the free vice place and her row reads "Vice" ---
  const uint32_t lia = Scene::kLiaId;
  ASSERT_EQ(GuildPages->SlotOfRow(3), Scene::kLiaSlot);
  EXPECT_FALSE(e2e::ShowsText(ShownFrame(), GuildPages->Rows[3].Rank->AbsoluteRect(), "Vice"));
  ASSERT_TRUE(Click(*GuildPages->Rows[3].Tick, [] { return GuildPages->MemberTickedCount == 1; }));
  ASSERT_TRUE(Click(*GuildPages->SetRightsButton, [] { return SetAuthorityForm->Visible; }));
  ASSERT_TRUE(Click(*SetAuthorityForm->ViceBox, [] { return SetAuthorityForm->ViceFlag == 1; }));
  ASSERT_TRUE(Click(*SetAuthorityForm->OkButton, Asked(*server, 39, 14, 0)))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 39, 14),
            std::vector<std::string>{BodyWriter(39, 14).u32(lia).u8(1).take()});
  EXPECT_TRUE(Run(
      "2 move 700 100\n", nullptr,
      [this] {
        return GuildPages->SlotOfRow(3) == 3 && GuildMembers[3].Id == Scene::kLiaId &&
               e2e::ShowsText(ShownFrame(), GuildPages->Rows[3].Rank->AbsoluteRect(), "Vice");
      },
      60))
      << "row 3 holds slot " << GuildPages->SlotOfRow(3);
  EXPECT_EQ(OrganManage->ViceCount, 2);
  // Its notice stands over the window's tabs until it goes.
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible; }));

  // --- The emblem page: the line tool, a colour, four cells (the canvas
  // runs by columns); saved, sent ---
  ASSERT_TRUE(Click(*GuildPages->SubTabs[3], [] { return EmotiomForm->EmblemPageShown(); }));
  TSocialEmblemPage& emblem = *EmotiomForm->EmblemPage;
  ASSERT_TRUE(Click(*emblem.ToolButtons[TEmblemEditor::kLine],
                    [&] { return emblem.Editor.Tool == TEmblemEditor::kLine; }));
  const TPoint at = EmotiomForm->AbsolutePos();
  ASSERT_TRUE(ClickPoint(
      at.X + TSocialEmblemPage::kPaletteX + 3 * TSocialEmblemPage::kPaletteStep + 10,
      at.Y + TSocialEmblemPage::kPaletteY + 10, [&] { return emblem.Editor.Colour == 3; }));
  const std::pair<int32_t, int32_t> cells[] = {{2, 2}, {12, 4}, {6, 15}, {18, 18}};
  for (const auto& [cx, cy] : cells) {
    Still(20);  // apart, so no two clicks make a double click
    const int32_t x = cx, y = cy;
    ASSERT_TRUE(ClickPoint(at.X + TSocialEmblemPage::kCanvasX + TSocialEmblemPage::kCell * x + 5,
                           at.Y + TSocialEmblemPage::kCanvasY + TSocialEmblemPage::kCell * y + 5,
                           [&] { return emblem.Editor.Canvas[size_t(x * kEnsignSide + y)] == 3; }))

        << x << "," << y;
  }
  ASSERT_FALSE(platform::FileExists(kMySampleEnsignFile));
  ASSERT_TRUE(Click(*emblem.SaveButton, [] { return platform::FileExists(kMySampleEnsignFile); }));
  const std::optional<std::string> path = platform::ResolvePath(kMySampleEnsignFile);
  ASSERT_TRUE(path);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(platform::ReadRealFile(*path, saved));
  ASSERT_EQ(saved.size(), 288u);
  ASSERT_TRUE(Click(*emblem.UploadButton, Asked(*server, 39, 18, 0))) << e2e::FirstFailure(*server);
  Still(10);
  const std::vector<std::string> uploads = e2e::Requests(*server, 39, 18);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0], BodyWriter(39, 18).bytes(std::string(saved.begin(), saved.end())).take());
  EXPECT_EQ(uploads[0].size(), 2u + 288);
  ASSERT_TRUE(CtrlKey('E', [] { return !EmotiomForm->Visible; }));

  // --- The friends tab's Marry button opens the partner list: Ben's line, OK ---
  // The emblem's notices stand over the window's tabs until they go.
  ASSERT_TRUE(Pump([] { return !TimedMsgBox->Visible; }));
  ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  if (!EmotiomForm->ProposeButton->Visible) {
    ASSERT_TRUE(
        Click(*EmotiomForm->FriendsTab, [] { return EmotiomForm->ProposeButton->Visible; }));
  }
  EXPECT_FALSE(EmotiomForm->LoverCardButton->Visible) << "not married yet";
  // The social window stays open through the wedding, its Send mail button
  // over the chat log.
  const TFq_GrBasic& sendMail = *EmotiomForm->FriendsPage->SendMailButton;
  ASSERT_TRUE(sendMail.Visible);
  Still(2);
  const std::vector<uint16_t> sendMailShown = PixelsOf(sendMail);
  ASSERT_TRUE(Click(*EmotiomForm->ProposeButton, [] { return MarrySubForm->Visible; }));
  int32_t benLine = -1;
  for (int32_t i = 0; i < MarrySubForm->NameList->Count(); ++i) {
    std::string name;
    if (MarrySubForm->NameList->GetLine(i, name) && name == "Ben") benLine = i;
  }
  ASSERT_GE(benLine, 0);
  // The partner list is the ATM transfer's pick list: its checks, lines and
  // rail.
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/marriage_partner_list.png", PixelsOf(*MarrySubForm),
                            MarrySubForm->Width, MarrySubForm->Height),
      "");
  const TRect list = MarrySubForm->NameList->AbsoluteRect();
  ASSERT_TRUE(ClickPoint(list.Left + 30,
                         list.Top + MarrySubForm->NameList->LineHeight * benLine + 10,
                         [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text, "Get married to Ben?");
  Still(2);
  EXPECT_EQ(e2e::FindDrawnText(ShownFrame(), MsgBox->AbsoluteRect(), "Get married to Ben?"), "");
  ASSERT_TRUE(Click(*MsgBox->OkButton, [] { return MarryApplication->Visible; }))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 45, 1),
            std::vector<std::string>{BodyWriter(45, 1).u32(ben).take()});

  // --- Marry: the whole ceremony comes; a frame with the story box up ---
  ASSERT_TRUE(Click(*MarryApplication->MarryButton, Asked(*server, 45, 11, 0)))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 45, 11),
            std::vector<std::string>{BodyWriter(45, 11).u32(ann).u32(ben).u8(1).take()});
  ASSERT_TRUE(Pump([&] { return LocalPlayer->SpouseId == ben && StoryMsgBox->Visible; }))
      << e2e::FirstFailure(*server);
  Still(5);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/wedding_ceremony.png", ShownFrame(), 800, 600),
            "");
  ASSERT_TRUE(Pump([] { return !StoryMsgBox->Visible; }));
  // The chat log comes back under the social window left open.
  Still(5);
  ASSERT_TRUE(EmotiomForm->Visible);
  EXPECT_EQ(PixelsOf(sendMail), sendMailShown) << "the chat log covers the social window";

  // --- Married: the social window's lover-card button, the card filled ---
  if (!EmotiomForm->Visible) {
    ASSERT_TRUE(CtrlKey('E', [] { return EmotiomForm->Visible; }));
  }
  if (!EmotiomForm->LoverCardButton->Visible) {
    ASSERT_TRUE(
        Click(*EmotiomForm->FriendsTab, [] { return EmotiomForm->LoverCardButton->Visible; }));
  }
  EXPECT_FALSE(EmotiomForm->ProposeButton->Visible) << "married";
  ASSERT_TRUE(Click(*EmotiomForm->LoverCardButton, [&] {
    return MarryCard->Visible && MarryCard->Spouse && MarryCard->Spouse->CharId == ben &&
           MarryCard->OnlineState == Scene::kOnline;
  })) << e2e::FirstFailure(*server);
  EXPECT_EQ(e2e::Requests(*server, 45, 4).size(), 1u);
  // Its teleport: 45/14 once, and Ann stands beside Ben.
  ASSERT_TRUE(MarryCard->LoveGoButton->Visible);
  ASSERT_TRUE(Click(*MarryCard->LoveGoButton, Asked(*server, 45, 14, 0)))
      << e2e::FirstFailure(*server);
  Still(10);
  EXPECT_EQ(e2e::Requests(*server, 45, 14), std::vector<std::string>{BodyWriter(45, 14).take()});

  // --- The divorce paper double-clicked in the bag asks, OK sends once ---
  ASSERT_TRUE(CtrlKey('I', [] { return EquipForm->Visible; }));
  const TFq_GrBasic& paper = *EquipForm->Icons[Scene::kPaperSlot];
  Play("2 move " + e2e::Centre(paper) + "\n3 dblclick " + e2e::Centre(paper) +
       "\n5 move 700 100\n");
  ASSERT_TRUE(Pump([] { return MarryDivorce->Visible; }));
  EXPECT_EQ(MarryDivorce->Mode, TMarryDivorce::kItemMode);
  ASSERT_TRUE(
      Click(*MarryDivorce->OkButton, [] { return MsgBox->Visible && MsgBox->OkButton->Visible; }));
  EXPECT_EQ(MsgBox->Text,
            "Divorce will remove Sweet Door. Can remarry in 3 days. Sure to divorce?");
  ASSERT_TRUE(Click(*MsgBox->OkButton, Asked(*server, 23, 176, 0))) << e2e::FirstFailure(*server);
  ASSERT_TRUE(Pump([] { return LocalPlayer->SpouseId == 0; })) << e2e::FirstFailure(*server);
  // The lover card gives way to the social window; "Divorced" stays readable
  // above it.
  EXPECT_TRUE(session_.Pump(
      [this] {
        return EmotiomForm->Visible && !MarryCard->Visible && TimedMsgBox->Opened &&
               e2e::ShowsText(ShownFrame(), TimedMsgBox->AbsoluteRect(), "Divorced");
      },
      60))
      << "the divorce's notice is not drawn";
  Still(10);
  EXPECT_EQ(e2e::Requests(*server, 23, 176),
            std::vector<std::string>{BodyWriter(23, 176).u8(Scene::kPaperSlot).take()});
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace

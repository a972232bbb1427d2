// The client as the program builds it, headless, against the demo server of
// --demo-mall-extras, played through input: the local line "camp" takes Ann
// to the trainer's camp; a click on the trainer shows his greeting, a click
// on it his menu, whose training lines are the paid ones (the world entry
// told a use each already); picking her own line asks the price, OK sends
// the answer 30 (20/9) and the server grants the bonus; picked again,
// Cancel sends 33. The line "leave" takes her to Old Town. Then the demo
// server's rules alone, by requests written straight to the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/map_npc.h"
#include "app/demo_server_start.h"
#include "data/attribute_codes.h"
#include "features/events/event_manage.h"
#include "features/mall/cost_money_manager.h"
#include "fixtures/demo_exp_bonus.h"
#include "fixtures/demo_mall_extras.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_exp_bonus.h"
#include "fixtures/ticker_writers.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "hud/chat_input_bar.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

using Camp = fixtures::ExpBonusScene;
using Demo = fixtures::ExpBonusDemo;
using fixtures::BodyWriter;
using Bodies = std::vector<std::string>;

bool EntryArrived() {
  return LocalPlayer && LocalPlayer->ExpBonusLevelCap == Demo::kLevelCap &&
         LocalPlayer->PetSlotById(fixtures::MallExtrasScene::kMomo) != 0;
}

TFq_TalkMsgFormPlus* BoxWithChoices() {
  for (TFq_TalkMsgFormPlus* box : std::initializer_list<TFq_TalkMsgFormPlus*>{
           MsgBox, ChoiceMsgBox, ChoiceMsgBox2, ChoiceMsgBox3})
    if (box && box->Visible && box->ChoiceList && box->ChoiceList->Visible &&
        box->ChoiceList->Count() > 0)
      return box;
  return nullptr;
}

// The price's box: MsgBox held the menu, so the price is asked in MsgBox4.
bool QuestionShown() {
  return MsgBox4 && MsgBox4->Visible && MsgBox4->OkButton && MsgBox4->OkButton->Visible &&
         !BoxWithChoices();
}

// The requests of (major, minor) among those the server received.
Bodies Requests(const fixtures::FakeGameServer& server, uint8_t major, uint8_t minor) {
  Bodies found;
  for (const std::string& b : server.Received())
    if (b.size() >= 2 && uint8_t(b[0]) == major && uint8_t(b[1]) == minor) found.push_back(b);
  return found;
}

class E2eExpBonus : public e2e::InputClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), EntryArrived, "the bonus's counts");
  }

  // A local chat line, typed and sent.
  bool Say(std::string_view line, const std::function<bool()>& done) {
    const std::string box = e2e::Centre(*InputBar->TextBox);
    return Run("2 move " + box + "\n3 click " + box + "\n4 text " + std::string(line) +
                   "\n5 key 13\n6 move 700 590\n",
               nullptr, done, 300);
  }

  // Clicks the trainer, then his greeting: his menu is up.
  void OpenMenu(fixtures::FakeGameServer& server) {
    ASSERT_TRUE(MapNpcs[Camp::kRole]);
    const TMapNpc& trainer = *MapNpcs[Camp::kRole];
    const std::optional<e2e::ScreenPoint> on = PointOver(
        trainer.X - SceneMap->ViewX, trainer.Y - SceneMap->ViewY,
        [](const TTargetRecord& t) { return t.Active && t.Kind == 3 && t.Index == Camp::kRole; });
    ASSERT_TRUE(on) << "no point of the screen hovers the trainer";
    ASSERT_TRUE(Run(
        "2 click " + std::to_string(on->X) + " " + std::to_string(on->Y) + "\n", nullptr,
        [] { return StoryMsgBox->Visible && EventManage->Waiting == 0 && EventManage->Running; },
        1'000))
        << e2e::FirstFailure(server);
    EXPECT_NE(StoryMsgBox->Text.find(Camp::kGreeting), std::string::npos) << StoryMsgBox->Text;
    const TRect box = StoryMsgBox->AbsoluteRect();
    ASSERT_TRUE(Run(
        "2 click " + std::to_string((box.Left + box.Right) / 2) + " " +
            std::to_string((box.Top + box.Bottom) / 2) + "\n",
        nullptr, [] { return BoxWithChoices() != nullptr; }, 1'000))
        << e2e::FirstFailure(server);
  }

  // Clicks the menu's line `row` (from 0).
  bool Pick(int32_t row, const std::function<bool()>& done) {
    TFq_SelectText& choices = *BoxWithChoices()->ChoiceList;
    const TPoint at = choices.AbsolutePos();
    const int32_t step = choices.LineHeight + choices.LineSpacing;
    return Run("2 click " + std::to_string(at.X + choices.Width / 2) + " " +
                   std::to_string(at.Y + (row - choices.TopIndex) * step + step / 2) + "\n",
               nullptr, done, 1'000);
  }
};

TEST_F(E2eExpBonus, TheCampsTrainerSellsTheBonusByClicks) {
  const ServerChoice choice("", true, {.MallExtras = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  EXPECT_EQ(LocalPlayer->ExpBonusCountSelf, Demo::kSelfCount);
  EXPECT_EQ(LocalPlayer->ExpBonusCountPet, Demo::kPetCount);

  ASSERT_TRUE(Say(Demo::kCampWord, [] {
    return LocalPlayer->SceneNumber == Camp::kScene && MapNpcs[Camp::kRole] &&
           EventManage->PendingChange == 0;
  })) << e2e::FirstFailure(*server);
  ASSERT_TRUE(WaitForViewAtRest());
  EXPECT_EQ(MapNpcs[Camp::kRole]->NpcId(), Camp::kTrainerNpc);
  EXPECT_EQ(LocalPlayer->PosX, Camp::kArrivalX);
  EXPECT_EQ(LocalPlayer->PosY, Camp::kArrivalY);

  // Her own line and the pet's read as paid; the last is the trainer's own.
  OpenMenu(*server);
  if (HasFatalFailure()) return;
  TFq_TalkMsgFormPlus& menu = *BoxWithChoices();
  ASSERT_EQ(menu.ChoiceList->Count(), 3);
  const std::string_view shown[] = {Camp::kSelfPaid, Camp::kPetPaid, Camp::kChoices[2]};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(menu.ChoiceList->Lines[i], shown[i]) << i;
  ASSERT_TRUE(Run(
      "", nullptr, [] { return true; }, 3));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/exp_bonus_menu.png", PixelsOf(menu), menu.Width,
                                  menu.Height),
            "");

  // Her line: the price asked, OK answers 30; the server grants the bonus
  // and counts the use.
  const int32_t level = LocalPlayer->GetAttribute(attr::kEffectiveLevel);
  const std::string question =
      "Want to spend " +
      std::to_string(TCostMoneyDoFuncManager::ExpBonusCost(Demo::kSelfCount, level)) +
      "pts to get 20% EXP?";
  ASSERT_TRUE(Pick(0, QuestionShown)) << e2e::FirstFailure(*server);
  EXPECT_EQ(MsgBox4->Text, question);
  EXPECT_TRUE(Requests(*server, 20, 9).empty());
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*MsgBox4->OkButton)), nullptr,
      [] {
        return EventManage->Running == 0 && LocalPlayer->ExpBonusCountSelf == Demo::kSelfCount + 1;
      },
      1'000))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 20, 9), Bodies{e2e::B({20, 9, Demo::kSelfAnswer})});
  EXPECT_FALSE(MsgBox4->OkButton->Visible);
  {
    const Bodies answered = server->Answered();
    EXPECT_NE(std::find(answered.begin(), answered.end(),
                        BodyWriter(2, 12).bytes(Demo::kBonusLine).take()),
              answered.end());
  }

  // Again, at the new price: Cancel answers 33 and nothing is granted.
  OpenMenu(*server);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Pick(0, QuestionShown)) << e2e::FirstFailure(*server);
  EXPECT_NE(MsgBox4->Text, question);
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::Centre(*MsgBox4->CancelButton)), nullptr,
      [] { return EventManage->Running == 0; }, 1'000))
      << e2e::FirstFailure(*server);
  EXPECT_EQ(Requests(*server, 20, 9),
            (Bodies{e2e::B({20, 9, Demo::kSelfAnswer}), e2e::B({20, 9, Demo::kDeclined})}));
  EXPECT_EQ(LocalPlayer->ExpBonusCountSelf, Demo::kSelfCount + 1);

  // "leave" takes her to Old Town's market.
  ASSERT_TRUE(Say(Demo::kLeaveWord, [] {
    return LocalPlayer->SceneNumber == fixtures::MapsScene::kOldTown &&
           EventManage->PendingChange == 0;
  })) << e2e::FirstFailure(*server);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

// The rules alone: off the camp the trainer's event ends at once; each
// bonus answer is granted and counted, a refusal or a stray step ends the
// talk; "leave" off the camp is the mall extras' line, which says nothing.
TEST_F(E2eExpBonus, TheDemoServerAnswersTheBonusRequests) {
  const ServerChoice choice("", true, {.MallExtras = true});
  fixtures::FakeGameServer* server = Enter(choice);
  if (!server) return;
  const std::string end = BodyWriter(20, 8).take();
  const std::string granted = BodyWriter(2, 12).bytes(Demo::kBonusLine).take();
  const struct {
    std::string Request;
    Bodies Answers;
  } cases[] = {
      {BodyWriter(20, 1).u16(Camp::kRole).take(), {end}},
      {e2e::B({20, 6}), {end}},
      {e2e::B({20, 9, Demo::kSelfAnswer}),
       {granted, fixtures::ExpBonusCountsBody(Demo::kLevelCap, 2, 1), end}},
      {e2e::B({20, 9, Demo::kPetAnswer}),
       {granted, fixtures::ExpBonusCountsBody(Demo::kLevelCap, 2, 2), end}},
      {e2e::B({20, 9, Demo::kDeclined}), {end}},
      {e2e::B({20, 9, 32}), {end}},
      {e2e::B({20, 9}), {end}},
      {BodyWriter(2, 2).bytes(Demo::kLeaveWord).take(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fixtures::Hex(c.Request));
    const size_t before = server->Answered().size();
    const size_t asked = server->Received().size();
    ASSERT_TRUE(net::Wk_AddSedQueue(c.Request));
    ASSERT_TRUE(Pump([&] { return server->Received().size() > asked; }))
        << e2e::FirstFailure(*server);
    // Until the answers stop coming.
    size_t seen = server->Answered().size();
    for (int quiet = 0, frames = 0; quiet < 10 && frames < 300; ++frames) {
      Frame();
      const size_t now = server->Answered().size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
    }
    Bodies since;
    const Bodies all = server->Answered();
    for (size_t i = before; i < all.size(); ++i)
      if (!all[i].empty() && uint8_t(all[i][0]) != 201) since.push_back(all[i]);
    EXPECT_EQ(since, c.Answers);
  }
  // The client took the counts in.
  EXPECT_EQ(LocalPlayer->ExpBonusCountSelf, 2);
  EXPECT_EQ(LocalPlayer->ExpBonusCountPet, 2);
  EXPECT_TRUE(server->Failures().empty()) << server->Failures()[0];
}

}  // namespace

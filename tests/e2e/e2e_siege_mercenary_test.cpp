// The client as the program builds it, headless, against the demo server of
// --demo-siege-mercenary (fixtures/demo_siege_mercenary.h): Ann enters the
// first castle during the guild war; the guild battle page's button opens
// the summon window, whose battles the server sends; a battle picked from
// the box's list and a summon go out byte for byte and the mercenary joins
// the summoned list; the chat word "hire" opens the hire window, which
// hires two stone ogres after the question; "royale" starts the battle
// royale and its ranking lines show, "royale end" ends it. Played by hand,
// and by requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/guild/battle_royale.h"
#include "features/guild/castle_manage.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_page.h"
#include "features/guild/hire_mercenary_form.h"
#include "features/guild/summon_mercenary_form.h"
#include "features/social/guild_battle_page.h"
#include "features/social/org_battle_entry.h"
#include "features/social/social_form.h"
#include "fixtures/demo_siege_mercenary.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/combo_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/e2e/shown_text.h"
#include "tests/support/golden_image.h"

namespace {

using Siege = fixtures::SiegeMercenaryScene;
using fixtures::BodyWriter;

// Polled after login until it holds. The null checks stand first in each pair, so the && chain
// stops before reading a manager that does not exist yet. It looks at guild name, archer count,
// fibre stock and war phase together, because a test that began with one of them still outstanding
// would compare against half-filled figures.
bool SiegeEntryIn() {
  return OrganManage && OrganManage->GuildName == Siege::kGuildName &&
         OrganManage->MercenaryCounts[2] == Siege::kStartArchers && LocalPlayer &&
         LocalPlayer->GuildResources[3] == Siege::kFibre && CastleManage &&
         CastleManage->WarPhase == 3;
}

class E2eSiegeMercenary : public e2e::InputClientFixture {
 protected:
  // Returns null when the entry did not succeed, so each test leaves at once on null instead of
  // using the pointer.
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(choice.Demo(), SiegeEntryIn, "the guild and the war");
  }
  // The centre is worked out once, before the script runs, so the control must already stand at
  // its final place. The result is whether `done` came true.
  bool Click(const TFq_GrBasic& control, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::Centre(control)), nullptr, done);
  }
  // For targets that are no control of their own, such as one line of an open list.
  bool ClickPoint(int32_t x, int32_t y, const std::function<bool()>& done) {
    return Run(e2e::ClickAt(e2e::PointText(x, y)), nullptr, done);
  }
  // The click gives the chat box the focus, key 13 is Enter and sends the line, and the last move
  // parks the pointer near the corner of the 800 x 600 frame. The word is pasted into a script
  // with one step per line, so it must not hold a line break.
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 click " + e2e::Centre(*InputBar->TextBox) + "\n3 text " + word +
                   "\n4 key 13\n5 move 790 590\n",
               nullptr, done);
  }
  // Looks for the text in the drawn frame, not in the log's stored messages, so the line must be
  // drawn and inside the log's rectangle when this is called. Colour, style and shadow come from
  // the log itself; only the colour of kind 0 is tried.
  bool ChatShows(const std::string& text) {
    const TFq_CharMsg& log = *TalkMsgForm->ChatList;
    return e2e::TextShown(ShownFrame(), log.AbsoluteRect(), text, log.KindColours[0],
                          log.StyledText ? 2 : 0, log.ShadowColor);
  }
  const ServerChoice choice_{"", true, {.SiegeMercenary = true}};
};

// The steps build on each other's state: the summon takes one stone ogre and leaves 39, and the
// hire of two then gives 41. Moving or dropping a step changes the counts that later ones wait
// for.
TEST_F(E2eSiegeMercenary, AnnSummonsAMercenaryHiresTwoAndSeesTheBattleRoyale) {
  fixtures::FakeGameServer* demo = Enter(choice_);
  if (!demo) return;
  // The steps below dereference these globals without further checks.
  ASSERT_TRUE(EmotiomForm && GuildPages && SummonMercenaryForm && HireMercenaryForm && MsgBox &&
              InputBar && BrManage);
  EXPECT_EQ(LocalPlayer->SceneNumber, Siege::kScene);

  // --- Ctrl+E, the Guild tab, the battle page, "Call merc" ---
  ASSERT_TRUE(Run("2 key 17 down\n3 key 69\n4 key 17 up\n5 move 790 590\n", nullptr,
                  [] { return EmotiomForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->GuildTabBack, [] { return EmotiomForm->GuildTabShown; }));
  // Looked up again on each poll, since the battle page may not exist until its tab is clicked.
  // Once the wait succeeds the pointer is set and the button visible.
  TFq_GrBasic* call = nullptr;
  ASSERT_TRUE(Click(*GuildPages->SubTabs[6], [&] {
    call = EmotiomForm->BattlePage ? EmotiomForm->BattlePage->Controls.CallMercButton : nullptr;
    return call && call->Visible;
  }));
  // Waits for the request for the guild figures as well as for the window and its battles, so the
  // exact request checks below do not run too early.
  ASSERT_TRUE(Click(*call, [demo] {
    return SummonMercenaryForm->Visible && SummonMercenaryForm->BattleDataLoaded &&
           !e2e::Requests(*demo, 39, 23).empty();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 70, 12), std::vector<std::string>{BodyWriter(70, 12).take()});
  EXPECT_EQ(e2e::Requests(*demo, 39, 23).size(), 1u);

  // --- The first castle's list, its third battle, kind 1's button ---
  THv_ComboBox& box = *SummonMercenaryForm->BattleBoxes[1];
  ASSERT_TRUE(Click(*box.ArrowButton, [&] { return box.List->Visible; }));
  Still(3);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/siege_summon_list.png", ShownFrame(), 800, 600),
            "");
  // Taken while the list is open. Two line heights skip the first two battles and 3 pixels more
  // land inside the third: with lines of 16 pixels that is 35, within 32 to 47.
  const TRect list = box.List->AbsoluteRect();
  ASSERT_TRUE(ClickPoint(list.Left + 8, list.Top + box.List->LineHeight * 2 + 3,
                         [&] { return box.Text == "3"; }));
  // Both conditions are needed because the server answers a summon with two bodies, 70/14 for the
  // mercenary and 39/71 for the remaining count.
  ASSERT_TRUE(Click(*SummonMercenaryForm->Buttons[1], [] {
    return SummonMercenaryForm->SummonedCount == 1 && OrganManage->MercenaryCounts[1] == 39;
  })) << e2e::FirstFailure(*demo);
  // The three bytes are the mercenary's kind, the castle and the battle picked from the list.
  EXPECT_EQ(e2e::Requests(*demo, 70, 13),
            std::vector<std::string>{BodyWriter(70, 13).u8(1).u8(1).u8(3).take()});
  EXPECT_EQ(SummonMercenaryForm->Mercenaries[1].Key, Siege::kSummonedKey);
  EXPECT_EQ(SummonMercenaryForm->Mercenaries[1].Index, Siege::kSummonedIndex);
  ASSERT_TRUE(
      Click(*SummonMercenaryForm->CloseButton, [] { return !SummonMercenaryForm->Visible; }));

  // --- "hire": two stone ogres after the question ---
  ASSERT_TRUE(Say(Siege::kHireWord, [] { return HireMercenaryForm->Visible; }));
  TFq_Editor& count = *HireMercenaryForm->CountBoxes[1];
  // Key 8 is Backspace: it removes the digit already in the box, so that the typed 2 stands alone.
  ASSERT_TRUE(Run("2 click " + e2e::Centre(count) + "\n3 key 8\n4 text 2\n", nullptr,
                  [] { return HireMercenaryForm->Counts[1] == 2; }));
  // The script ends with the pointer still on the row, which keeps its pop-up open for the golden
  // below.
  ASSERT_TRUE(Run("2 move " + e2e::Centre(*HireMercenaryForm->Rows[1]) + "\n", nullptr,
                  [] { return HireMercenaryForm->Rows[1]->Pop->Visible; }));
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/siege_hire.png", ShownFrame(), 800, 600), "");
  // This button only raises the question; the hire request goes out after OK.
  ASSERT_TRUE(Click(*HireMercenaryForm->HireButtons[1], [] { return MsgBox->Visible; }));
  ASSERT_TRUE(Click(*MsgBox->OkButton, [] { return OrganManage->MercenaryCounts[1] == 41; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 39, 21),
            std::vector<std::string>{BodyWriter(39, 21).u8(1).u16(2).take()});
  // Two ogres at 30 wood each.
  EXPECT_EQ(LocalPlayer->GuildResources[1], Siege::kWood - 60);
  EXPECT_EQ(count.Text, "0");

  // --- "royale" and "royale end", the windows closed ---
  ASSERT_TRUE(Click(*HireMercenaryForm->CloseButton, [] { return !HireMercenaryForm->Visible; }));
  ASSERT_TRUE(Click(*EmotiomForm->CloseButton, [] { return !EmotiomForm->Visible; }));
  ASSERT_TRUE(Say(Siege::kRoyaleWord, [] { return BrManage->EventActive; }));
  Still(3);
  // Both texts stop after the number. The third place has no name before its bracket, as nobody
  // holds it.
  EXPECT_TRUE(ChatShows("Second place: Cal,(1 "));
  EXPECT_TRUE(ChatShows("Third place: (0 "));
  EXPECT_EQ(LocalPlayer->RoyaleWins, 2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/siege_royale.png", ShownFrame(), 800, 600), "");
  ASSERT_TRUE(Say(Siege::kRoyaleEndWord, [] { return !BrManage->EventActive; }));
  // The streamed message is evaluated only when the check fails, so the index never touches an
  // empty list.
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The demo server's rules by requests written to the connection.
TEST_F(E2eSiegeMercenary, TheDemoServerAnswersTheSiegeRequests) {
  const ServerChoice choice("", true, {.SiegeMercenary = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  if (!demo) return;
  const fixtures::DemoWorld world = fixtures::SiegeMercenaryWorld();
  const auto figures = [&](uint16_t ogres, uint16_t archers, int32_t wood, int32_t gold,
                           int32_t fibre) {
    return fixtures::SiegeGuildFigureBodies(world, ogres, archers, wood, gold, fibre);
  };
  // The rows run in order against one server and share its state. The summon takes one archer and
  // the hire adds three, hence start + 2, while the ogres stay at their start; three archers cost
  // 240 wood, 120 gold and 90 fibre. An empty answer list means the request must bring no reply,
  // as for the 900 ogres.
  const struct {
    const char* What;
    std::string Request;
    std::vector<std::string> Answers;
  } cases[] = {
      {"the battles", BodyWriter(70, 12).take(), {fixtures::SiegeBattleDataBody()}},
      {"the figures", BodyWriter(39, 23).take(),
       figures(Siege::kStartOgres, Siege::kStartArchers, Siege::kWood, Siege::kGold,
               Siege::kFibre)},
      {"a summon",
       BodyWriter(70, 13).u8(2).u8(1).u8(1).take(),
       {BodyWriter(70, 14)
            .u16(Siege::kSummonedKey)
            .u8(2)
            .i32(Siege::kGuildId)
            .u8(Siege::kSummonedIndex)
            .take(),
        BodyWriter(39, 71).u8(2).u16(Siege::kStartArchers - 1).u32(0).i32(0).take()}},
      {"a hire", BodyWriter(39, 21).u8(2).u16(3).take(),
       figures(Siege::kStartOgres, Siege::kStartArchers + 2, Siege::kWood - 240, Siege::kGold - 120,
               Siege::kFibre - 90)},
      {"a hire beyond the stocks", BodyWriter(39, 21).u8(1).u16(900).take(), {}},
      {"the hire window",
       BodyWriter(2, 2).bytes(Siege::kHireWord).take(),
       {BodyWriter(104, 10).take()}},
      {"the battle royale", BodyWriter(2, 2).bytes(Siege::kRoyaleWord).take(),
       fixtures::SiegeRoyaleBodies()},
      {"its end",
       BodyWriter(2, 2).bytes(Siege::kRoyaleEndWord).take(),
       {fixtures::SiegeRoyaleEndBody()}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as all rows fail from the same call.
    SCOPED_TRACE(c.What);
    ExpectAnswers(*demo, c.Request, c.Answers, true);
  }
  // The client handled the answers too: the royale row switched the event on and the last row
  // switched it off.
  EXPECT_FALSE(BrManage->EventActive);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace

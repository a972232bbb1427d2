// The mini-game page's checks before each game request, and the ranking
// badges that reply 84/3 fills.
#include "features/social/minigame_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "fixtures/profile_writers.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace minigame_page {
namespace {

// The starting player passes the checks on team, battle, level and time online, so a case changes
// just the fields it wants to fail.
class MiniGamePageTest : public ::testing::Test {
 protected:
  // The table test also calls this by hand between its cases. It restores the level and the time
  // online but leaves InTeam and BattleRole alone.
  void SetUp() override {
    me_.StoreAttribute(attr::kLevel, 30);
    me_.StoreAttribute(attr::kJob, 1);
    me_.OnlineTimeEnough = 1;
    LocalPlayer = &me_;
    RankBadges() = {};
  }
  // LocalPlayer points at a member of this fixture and must not outlive it.
  void TearDown() override {
    LocalPlayer = nullptr;
    RankBadges() = {};
  }
  // What each button 1..4 does: the request sent or the text shown.
  std::vector<std::string> PressAll() {
    // Requests and texts are cleared before each press, so an outcome belongs to one button. A
    // sent request takes precedence over a text, and "nothing" means neither appeared.
    std::vector<std::string> out;
    for (int32_t k = 1; k <= 4; ++k) {
      net_.ClearSent();
      shown_.clear();
      page_.RequestMiniGame(k);
      const std::vector<std::string> sent = net_.Sent();
      out.push_back(!sent.empty() ? "sent " + std::to_string(uint8_t(sent[0][0])) + "/" +
                                        std::to_string(uint8_t(sent[0][1]))
                    : !shown_.empty() ? shown_[0]
                                      : "nothing");
    }
    return out;
  }

  // The mini-game frame's requests as its composer writes them: the
  // argument as the byte after the minor.
  static void FrameRequests(net::Dispatcher&, net::Composer& builders) {
    // These are the requests of buttons 1, 2 and 4. Button 3's request, 94/18, is not among them.
    for (const auto& [major, minor] : {std::pair{57, 11}, std::pair{106, 11}, std::pair{106, 10}})
      builders.on(
          uint8_t(major), uint8_t(minor),
          [major = uint8_t(major)](uint8_t mi, uint32_t arg, net::BodyList& out) {
            // The argument is narrowed to one byte, so a body is the major, the minor and that
            // byte.
            out.add(net::Body(major, mi).u8(uint8_t(arg)).take());
          },
          "test");
  }
  nettest::NetSession net_{RegisterMiniGameMessages, FrameRequests};
  TPlayer me_{0};
  // The page keeps to this order of members: it is built on host_, which must be constructed
  // before it and destroyed after it.
  TFq_FixedForm host_;
  TSocialGamePage page_{host_};
  std::vector<std::string> shown_;
  // The hook writes into shown_, which is declared earlier and so outlives it. A text shown for
  // 1200 ms is recorded with " 1200" at its end.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

// The cases fix the order of the checks: team, battle, level, then time online, with the first
// failure giving the text. Button 3 stops for a team or a battle but ignores level and time.
TEST_F(MiniGamePageTest, EachButtonChecksTheTeamTheBattleTheLevelAndTheTimeOnline) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*Set)(TPlayer&);
    std::vector<std::string> Outcome;
  };
  const std::string team = "Can't do in team 1200", battle = "Not available in battle 1200",
                    level = "Can't use until LV10 2000", time = "Not enough time online 2000";
  const Case cases[] = {
      {"allowed", [](TPlayer&) {}, {"sent 57/11", "sent 106/11", "sent 94/18", "sent 106/10"}},
      {"in a team", [](TPlayer& p) { p.InTeam = 1; }, {team, team, team, team}},
      {"in a team and a battle",
       [](TPlayer& p) { p.InTeam = 1, p.BattleRole = 1; },
       {team, team, team, team}},
      {"watching a battle", [](TPlayer& p) { p.BattleRole = 3; }, {battle, battle, battle, battle}},
      {"level 9",
       [](TPlayer& p) { p.StoreAttribute(attr::kLevel, 9); },
       {level, level, "sent 94/18", level}},
      {"level 10",
       [](TPlayer& p) { p.StoreAttribute(attr::kLevel, 10); },
       {"sent 57/11", "sent 106/11", "sent 94/18", "sent 106/10"}},
      {"level 9 and short of time",
       [](TPlayer& p) {
         // Both the level and the time fail here, and the level text is the one expected, which
         // proves that the level is checked first.
         p.StoreAttribute(attr::kLevel, 9);
         p.OnlineTimeEnough = 0;
       },
       {level, level, "sent 94/18", level}},
      {"short of time",
       [](TPlayer& p) { p.OnlineTimeEnough = 0; },
       {time, time, "sent 94/18", time}},
  };
  for (const Case& c : cases) {
    // Brings back level 30 and enough time online after a case that lowered them.
    SetUp();
    c.Set(me_);
    EXPECT_EQ(PressAll(), c.Outcome) << c.Name;
    // SetUp does not touch these two fields. Left set, the team flag of one case would turn the
    // outcomes of the next into team refusals.
    me_.InTeam = 0;
    me_.BattleRole = 0;
  }
  net_.ClearSent();
  // Button numbers run from 1 to 4; the numbers just outside that range send nothing.
  page_.RequestMiniGame(5);
  page_.RequestMiniGame(0);
  EXPECT_TRUE(net_.Sent().empty());
}

// This goes through the buttons' own click handlers, which ties button k to its request. The page
// must be open first, since Close hides the buttons.
TEST_F(MiniGamePageTest, EachRequestIsTheSingleByteZero) {
  page_.Open();
  for (int32_t k = 1; k <= 4; ++k) {
    ASSERT_TRUE(page_.GameButtons[size_t(k)]->Visible);
    page_.GameButtons[size_t(k)]->OnLeftUp();
  }
  EXPECT_EQ(net_.Sent(),
            (std::vector<std::string>{
                fixtures::MiniGameRequest(57, 11), fixtures::MiniGameRequest(106, 11),
                fixtures::MiniGameRequest(94, 18), fixtures::MiniGameRequest(106, 10)}));
  page_.Close();
  EXPECT_FALSE(page_.GameButtons[1]->Visible);
}

// The nine positions stand for categories 1 to 9. Zero and anything above 1000 are skipped, and
// the rest fill the badge slots from 1 without gaps: 5 is category 2 in slot 1, 12 is category 4
// in slot 2, and 1000 is category 9 in slot 3.
TEST_F(MiniGamePageTest, RankPositionsListTheCategoriesAmongTheFirstThousandInOrder) {
  ASSERT_TRUE(
      net_.Connect.DispatchBody(fixtures::RankPositionsBody({0, 5, 1001, 12, 0, 0, 0, 0, 1000})));
  const TRankBadges& b = RankBadges();
  EXPECT_EQ(b.Category[1], 2);
  EXPECT_EQ(b.Value[1], 5u);
  EXPECT_EQ(b.Category[2], 4);
  EXPECT_EQ(b.Value[2], 12u);
  EXPECT_EQ(b.Category[3], 9);
  EXPECT_EQ(b.Value[3], 1000u);
  for (size_t s = 4; s <= 9; ++s)
    EXPECT_FALSE(b.Shown(s)) << s;

  // The picture is numbered by category and not by slot, so the panel of slot 3 shows picture 9.
  page_.PaintBadges();
  EXPECT_TRUE(page_.BadgePanels[3]->Visible);
  EXPECT_EQ(page_.BadgePanels[3]->PictureName, "Btn_PrivateSet_9");
  EXPECT_FALSE(page_.BadgePanels[4]->Visible);
  page_.HideBadges();
  EXPECT_FALSE(page_.BadgePanels[1]->Visible);
}

TEST_F(MiniGamePageTest, PositionsAreUnsignedAndAShortBodyReadsZero) {
  // A position that reads negative as a signed number is far out of the
  // first thousand; the largest value means no place.
  ASSERT_TRUE(net_.Connect.DispatchBody(
      fixtures::RankPositionsBody({0xFFFFFFFF, 0x80000001, 7, 1, 2, 3, 4, 5, 6}, 4 * 3 + 2)));
  // The length 4 * 3 + 2 leaves three whole positions and half of the fourth. The first two are
  // far above 1000, so 7, in category 3, takes slot 1. The cut fourth counts as zero, as do those
  // after it.
  const TRankBadges& b = RankBadges();
  EXPECT_EQ(b.Category[1], 3);
  EXPECT_EQ(b.Value[1], 7u);
  for (size_t s = 2; s <= 9; ++s)
    EXPECT_EQ(b.Category[s], 0) << s;
  // A later reply clears the pictures of the slots it no longer fills.
  ASSERT_TRUE(net_.Connect.DispatchBody(fixtures::RankPositionsBody({0, 0, 0, 0, 0, 0, 0, 0, 0})));
  EXPECT_FALSE(RankBadges().Shown(1));
}

// The place is written without a thousands separator.
TEST(RankBadgeText, IsRankABlankAndThePlace) {
  EXPECT_EQ(RankBadgeText(5), "Rank 5");
  EXPECT_EQ(RankBadgeText(1000), "Rank 1000");
}

}  // namespace
}  // namespace minigame_page

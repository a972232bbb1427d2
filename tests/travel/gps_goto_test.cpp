// The Go-to tab: the list of friends and guild members, choosing a player,
// and the teleport (23/161) and walk (88/103) to that player with their
// refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "tests/support/friend_table.h"
#include "tests/travel/gps_fixture.h"

namespace {
namespace gps_goto_cases {

using gps_test::GpsTest;
using gps_test::kScene;
using Texts = std::vector<std::pair<std::string, int32_t>>;
using Strings = std::vector<std::string>;

constexpr uint32_t kAnnId = 0x01020304;

class GpsGotoTest : public GpsTest {
 protected:
  void SetUp() override {
    GpsTest::SetUp();
    friends_ = Strings{"Ann", "Bob"};
    GpsLinks().GuildMembers = [this] { return guild_; };
    AddWorldPlayer(kAnnId, "Ann", kScene);
    // The introduction's mark and its flag, which the go-to needs.
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter marks(tables::kMarkLayout);
    marks.Add().Str(mf::Name, mf::TextCapacity, "Intro").U16(mf::Id, 13001).U16(mf::Number, 4000);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;
    player_.FlagSet.fill(0xFF);
    goTo_->Show();
  }
  void TearDown() override {
    MarkTable = nullptr;
    GpsTest::TearDown();
  }
  Strings Listed() const { return goTo_->GohereList->Lines; }
  // The player chosen in the editor.
  void Choose(const std::string& name) { goTo_->NameEditor->SetText(name); }

  TFMark marks_;
  fixtures::FriendTableFill<std::string> friends_;
  std::vector<std::pair<uint32_t, std::string>> guild_{
      {0, ""}, {kAnnId, "Ann"}, {500, "Me"}, {77, "Cid"}};
};

TEST_F(GpsGotoTest, TheListTakesFriendsAndGuildMembersOnceEach) {
  goTo_->Show();
  EXPECT_EQ(Listed(), (Strings{"Ann", "Bob", "Cid"}));
  goTo_->ToggleCheck(1);
  EXPECT_EQ(goTo_->CheckBoxes[1]->PictureName, "btn_UnCheck_1");
  EXPECT_EQ(Listed(), (Strings{"Ann", "Cid"}));
  goTo_->ToggleCheck(2);
  EXPECT_TRUE(Listed().empty());
  goTo_->ToggleCheck(1);
  EXPECT_EQ(goTo_->CheckBoxes[1]->PictureName, "btn_Check_1");
  EXPECT_EQ(Listed(), (Strings{"Ann", "Bob"}));
}

TEST_F(GpsGotoTest, ChoosingALineTakesOnlyAPlayerOnline) {
  goTo_->Show();
  goTo_->SelectLine(1);  // Bob is not in the world list
  EXPECT_EQ(texts_, (Texts{{"This player offline", 1500}}));
  goTo_->SelectLine(0);
  EXPECT_EQ(goTo_->NameEditor->Text, "Ann");
  goTo_->SetTarget("Me");
  goTo_->SetTarget("");
  goTo_->SetTarget("Zed");
  EXPECT_EQ(texts_, (Texts{{"This player offline", 1500},
                           {"Can't use", 2000},
                           {"Enter obj name", 2000},
                           {"No player with such name online", 2000}}));
}

TEST_F(GpsGotoTest, TeleportingToAPlayerAsksAndSendsItsId) {
  Choose("Ann");
  goTo_->TeleportButton->Press();
  EXPECT_EQ(box_.Text, "Go to Ann? It will cost 1pts");
  box_.OkClick();
  EXPECT_EQ(SentOf(23, 161), (Strings{nettest::B({23, 161, 4, 3, 2, 1})}));
  EXPECT_TRUE(goTo_->TeleportBody.empty());
  // Answered no, nothing goes out.
  goTo_->TeleportToPlayer();
  box_.CancelClick();
  goTo_->SendTeleport();
  EXPECT_EQ(SentOf(23, 161).size(), 1u);
}

TEST_F(GpsGotoTest, WalkingToAPlayerFollowsItAndTellsTheServer) {
  Choose("Ann");
  goTo_->WalkButton->Press();
  EXPECT_EQ(player_.FollowPlayerId, kAnnId);
  EXPECT_EQ(player_.FollowMode, 1);
  EXPECT_EQ(player_.GpsTargetMap, kScene);
  EXPECT_EQ(SentOf(88, 103), (Strings{nettest::B({88, 103, 4, 3, 2, 1})}));
  EXPECT_TRUE(texts_.empty());
}

TEST_F(GpsGotoTest, WalkingToATeammateIsRefused) {
  Choose("Ann");
  player_.TeamRole = 1;
  player_.TeamLeaderId = player_.CharId;
  player_.TeamSize = 1;
  player_.TeamMembers[1].CharId = kAnnId;
  goTo_->WalkToPlayer();
  EXPECT_EQ(texts_, (Texts{{"Can't use on teammate", 1000}}));
  EXPECT_EQ(player_.FollowPlayerId, 0u);
  EXPECT_TRUE(SentOf(88, 103).empty());
}

TEST_F(GpsGotoTest, TheRefusalsOfTheTeleportAndTheWalk) {
  struct Case {
    const char* Name;
    void (*Set)(TPlayer&);
    Texts Teleport;
    Texts Walk;
  };
  const Case cases[] = {
      {"transport", [](TPlayer& p) { p.VehicleItemId = 5; }, {{"Can't do in transport", 2000}}, {}},
      {"introduction not done",
       [](TPlayer& p) { p.FlagSet.fill(0); },
       {{"Task not done [Intro ] can't perform", 1500}},
       {{"Task not done [Intro ] can't perform", 1500}}},
      {"battle",
       [](TPlayer& p) { p.BattleRole = 1; },
       {{"Can't use here", 2000}},
       {{"Can't use here", 2000}}},
      {"stall",
       [](TPlayer& p) { p.ItemStallOpen = 1; },
       {{"Can't teleport", 1500}},
       {{"Can't teleport", 1500}}},
      {"mining",
       [](TPlayer& p) { p.Gathering = 1; },
       {{"Can't teleport now", 2000}},
       {{"Can't teleport now", 2000}}},
      {"house",
       [](TPlayer& p) { p.SceneNumber = 63600; },
       {{"Can't use on this map", 2000}},
       {{"Can't use on this map", 2000}}},
      {"unknown scene",
       [](TPlayer& p) { p.SceneNumber = 10002; },
       {},
       {{"Can't use on this map", 2000}}},
      {"team member",
       [](TPlayer& p) { p.TeamRole = 2; },
       {{"Can't use in team", 2000}},
       {{"Cant do in team", 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Choose("Ann");
    player_.SceneNumber = kScene;
    player_.FlagSet.fill(0xFF);
    player_.VehicleItemId = 0;
    player_.BattleRole = player_.ItemStallOpen = player_.Gathering = player_.TeamRole = 0;
    c.Set(player_);
    box_.Text.clear();
    texts_.clear();
    goTo_->TeleportToPlayer();
    EXPECT_EQ(texts_, c.Teleport);
    EXPECT_EQ(box_.Text.empty(), !c.Teleport.empty());
    box_.CancelClick();
    texts_.clear();
    ClearSent();
    goTo_->WalkToPlayer();
    EXPECT_EQ(texts_, c.Walk);
    EXPECT_EQ(SentOf(88, 103).empty(), !c.Walk.empty());
    player_.FollowMode = 0;
    player_.FollowPlayerId = 0;
  }
}

}  // namespace gps_goto_cases
}  // namespace

// The quest detail, review and strategy windows: the step text a detail
// shows, its place and buttons, the guide and teleport requests with and
// without a route, the review list and its request and refusals, and the
// strategy window's chain and opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/events/mission_review.h"
#include "features/events/strategy_form.h"
#include "fixtures/mission_writers.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

namespace mf = tables::mark_field;
namespace sf = tables::scene_field;
using Lines = std::vector<std::string>;

TEST(QuestDetailText, SectionOfTheStepOrTheEndText) {
  const std::string text = "#01Find it#02Bring it#03Tell him#99All done";
  struct Case {
    std::string Text;
    bool Done;
    uint8_t Step;
    std::string Shown;
  };
  const Case cases[] = {
      {text, false, 0, "Find it"},        {text, false, 1, "Find it"},
      {text, false, 3, "Tell him"},       {text, false, 7, "All done"},  // no "#07": the end text
      {text, true, 2, "All done"},        {"#01Find it#02Bring it", false, 5, ""},
      {"#01Find it", true, 1, ""},        {"Plain words", false, 1, ""},
      {"#10Ten#99End", false, 10, "Ten"}, {"", false, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuestDetailText(c.Text, c.Done, c.Step), c.Shown)
        << c.Text << " done " << c.Done << " step " << int(c.Step);
}

void RegisterQuestWindowFamilies(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterQuestDetailRequests(builders);
  RegisterMissionReviewMessages(handlers, builders);
  RegisterStrategyMessages(handlers);
}

// A mark table of quests (header, completion), the local player, the quest
// list, the three windows, the question box and the timed box recorded, and
// a connection whose requests are kept.
class QuestDetailWindowsTest : public ::testing::Test {
 protected:
  struct Quest {
    uint16_t Id;  // header id; completion id + 1
    std::string Name;
    std::string Text;
    uint16_t Scene = 0;  // the place, on both records
    uint8_t Group = 0;   // story group, on both records
    uint8_t Battle = 0;  // battle picture, on the completion record
  };
  void SetUp() override { LocalPlayer = &player_; }
  void TearDown() override {
    delete strategy_;
    delete review_;
    delete detail_;
    delete list_;
    LocalPlayer = nullptr;
    MarkTable = nullptr;
    SceneTable = nullptr;
    MsgBox = nullptr;
    InfoMsgBox = nullptr;
  }
  void Load(const std::vector<Quest>& quests) {
    fixtures::TableFileWriter w(tables::kMarkLayout);
    uint16_t flag = 1;
    for (const Quest& q : quests) {
      w.Add()
          .Str(mf::Name, mf::TextCapacity, q.Name)
          .U16(mf::Id, q.Id)
          .Str(mf::Text, mf::TextCapacity, q.Text)
          .U8(518, q.Group)
          .U16(523, q.Scene);
      w.Add()
          .Str(mf::Name, mf::TextCapacity, q.Name)
          .U16(mf::Id, uint16_t(q.Id + 1))
          .U16(mf::Number, flag++)
          .U8(518, q.Group)
          .U8(520, q.Battle)
          .U16(523, q.Scene);
    }
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    // The sample's scenes (100 "Meadow", 20001 "Caverns") and two more.
    fixtures::TableFileWriter s = fixtures::SampleSceneTable();
    s.Add().U16(sf::Id, 12'871).Str(sf::Name, sf::NameCapacity, "Shrine");
    s.Add().U16(sf::Id, 10'144).Str(sf::Name, sf::NameCapacity, "Ferry");
    EXPECT_TRUE(scenes_.ReadBytes(s.Write(), {}, notices));
    SceneTable = &scenes_;
    list_ = new THv_MissionList;
    Hv_MissionList = list_;
    detail_ = new THv_MissonSubInfo;
    Hv_MissonSubInfo = detail_;
    review_ = new THv_MissionReviewForm;
    Hv_MissionReviewForm = review_;
    strategy_ = new THv_StrategyForm;
    Hv_StrategyForm = strategy_;
    MsgBox = &box_;
    InfoMsgBox = &info_;
  }
  void Done(uint16_t flag) { player_.FlagSet[(flag - 1) / 8] |= uint8_t(1u << ((flag - 1) % 8)); }
  // Route 1..n of the player's route list: its id and last scene.
  void AddRoute(uint32_t id, uint16_t lastScene) {
    TGpsStep& step = player_.GpsRoute[++player_.GpsRouteCount];
    step.StepId = id;
    step.PointCount = 2;
    step.PointMap[1] = 1;
    step.PointMap[2] = lastScene;
  }
  // What the detail's buttons look like after a paint: "G36 T" = guide at
  // 36 and teleport shown, "-" hidden.
  std::string Buttons() {
    detail_->Paint();
    std::string s = detail_->GuideButton->Visible ? "G" + std::to_string(detail_->GuideButton->Left)
                                                  : std::string("-");
    return s + (detail_->TeleportButton->Visible ? " T" : " -");
  }
  Lines Sent() {
    Lines out;
    for (const std::string& body : net_.Sent()) {
      std::string s = std::to_string(uint8_t(body[0])) + "/" + std::to_string(uint8_t(body[1]));
      for (size_t i = 2; i < body.size(); ++i)
        s += " " + std::to_string(uint8_t(body[i]));
      out.push_back(s);
    }
    net_.ClearSent();
    return out;
  }

  TFMark marks_;
  TFSceneData scenes_;
  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  TFq_TalkMsgFormPlus info_;  // the first of two questions
  Lines timed_;
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + " " + std::to_string(ms));
  }};
  nettest::NetSession net_{RegisterQuestWindowFamilies};
  THv_MissionList* list_ = nullptr;
  THv_MissonSubInfo* detail_ = nullptr;
  THv_MissionReviewForm* review_ = nullptr;
  THv_StrategyForm* strategy_ = nullptr;
};

TEST_F(QuestDetailWindowsTest, ThePlaceDecidesTheGuideAndTeleportButtons) {
  Load({{10'001, "Wolf Den", "#01Go", 20'001},
        {12'228, "Shrine Walk", "#01Go", 0},
        {13'006, "Ferry", "#01Go", 10'144},
        {10'011, "Nowhere", "#01Go", 0}});
  AddRoute(77, 100);
  AddRoute(78, 10'145);
  struct Case {
    uint16_t Quest, Route;
    std::string Place, Buttons;
  };
  const Case cases[] = {
      {10'001, 0, "Caverns", "G36 T"},  // the quest's own place
      {10'001, 77, "Meadow", "G36 T"},  // a route wins over the quest's place
      {12'228, 77, "Shrine", "G36 T"},  // a route's end shown by another scene's name
      {13'006, 0, "Ferry", "G81 -"},    // reached on foot only
      {10'011, 78, "", "G81 -"},        // a foot-only route end without a name
      {10'011, 0, "", "- -"},           // no place, no buttons
      {10'011, 99, "", "- -"},          // a route the list lacks keeps no slot
  };
  for (const Case& c : cases) {
    detail_->ShowQuest(c.Quest, true);
    detail_->SetRoute(c.Route);
    EXPECT_EQ(detail_->Place().Name, c.Place) << c.Quest << " route " << c.Route;
    EXPECT_EQ(Buttons(), c.Buttons) << c.Quest << " route " << c.Route;
  }
  EXPECT_EQ(detail_->RouteId, 99);
  EXPECT_EQ(detail_->RouteSlot, 0);
  detail_->SetRoute(78);
  EXPECT_EQ(detail_->RouteSlot, 2);
  // The list shrank under the slot: no place rather than another route's.
  player_.GpsRouteCount = 1;
  EXPECT_EQ(detail_->Place().Scene, 0);
}

TEST_F(QuestDetailWindowsTest, TheGroupButtonAndTheQuestListOpening) {
  Load({{10'001, "Wolf Den", "#01Go", 20'001}, {13'006, "Ferry", "#01Go", 10'144}});
  fixtures::MissionListRow row;
  row.QuestId = 10'001;
  row.RouteId = 78;
  list_->MissionList2 = ParseMissionList(fixtures::MakeMissionList({row}, false), 200, false);
  AddRoute(77, 100);
  AddRoute(78, 100);
  list_->SelectTab(2);
  list_->QuestButtonClick(10'001);
  EXPECT_TRUE(detail_->Visible);
  EXPECT_EQ(detail_->QuestId, 10'001);
  EXPECT_EQ(detail_->RouteId, 78);
  EXPECT_EQ(detail_->RouteSlot, 2);
  EXPECT_TRUE(detail_->LfgButton->Visible);
  // Another reader opens it without the group button; 13006 never has it,
  // nor has a done quest; an unknown id opens nothing from the list.
  list_->ShowQuestDetail(10'001, false);
  EXPECT_FALSE(detail_->LfgButton->Visible);
  EXPECT_EQ(detail_->RouteId, 78);
  list_->ShowQuestDetail(13'006, true);
  EXPECT_FALSE(detail_->LfgButton->Visible);
  EXPECT_EQ(detail_->RouteId, 0) << "a quest without a row has no route";
  Done(1);
  list_->ShowQuestDetail(10'001, true);
  EXPECT_FALSE(detail_->LfgButton->Visible);
  list_->ShowQuestDetail(4'242, true);
  EXPECT_EQ(detail_->QuestId, 10'001);

  // The group button: refused on the no-recruit map, 13006 opens nothing,
  // others the level-limit window with the completion id.
  std::vector<uint16_t> opened;
  QuestDetailLinks().ShowLfgLevelLimit = [&](uint16_t id) { opened.push_back(id); };
  player_.SceneNumber = 12'064;
  detail_->LfgClick();
  player_.SceneNumber = 100;
  detail_->LfgClick();
  detail_->ShowQuest(13'006, true);
  detail_->LfgClick();
  QuestDetailLinks() = {};
  EXPECT_EQ(timed_, Lines{"Can't recruit on this map 3000"});
  EXPECT_EQ(opened, std::vector<uint16_t>{10'002});
}

TEST_F(QuestDetailWindowsTest, GuideAndTeleportWithAndWithoutARoute) {
  Load({{10'001, "Wolf Den", "#01Go", 20'001}, {10'011, "Nowhere", "#01Go", 0}});
  AddRoute(500, 100);
  AddRoute(0x0102, 100);
  list_->Show();
  detail_->ShowQuest(10'001, true);
  detail_->GuideClick();
  EXPECT_EQ(Sent(), Lines{"88/11 17 39 0 0"}) << "the quest id, 32 bits";
  EXPECT_FALSE(detail_->Visible);
  EXPECT_FALSE(list_->Visible);
  detail_->ShowQuest(10'001, true);
  detail_->TeleportClick();
  EXPECT_EQ(box_.Text, "Consumes 1 Point. Are you sure?");
  EXPECT_EQ(Sent(), Lines{}) << "nothing before the point is agreed";
  box_.OkClick();
  EXPECT_EQ(Sent(), Lines{"88/18 17 39 0 0"});

  // With a route: the guide names the route, the teleport its place in the
  // list, whatever place the quest has itself.
  detail_->ShowQuest(10'001, true);
  detail_->SetRoute(0x0102);
  detail_->GuideClick();
  EXPECT_EQ(Sent(), Lines{"88/15 2 1"});
  detail_->ShowQuest(10'001, true);
  detail_->SetRoute(0x0102);
  detail_->TeleportClick();
  box_.OkClick();
  EXPECT_EQ(Sent(), Lines{"88/19 2 0"});

  // A quest without a place and without a route goes nowhere; a route
  // gives it one.
  detail_->ShowQuest(10'011, true);
  detail_->GuideClick();
  detail_->TeleportClick();
  EXPECT_EQ(Sent(), Lines{});
  detail_->SetRoute(500);
  detail_->GuideClick();
  EXPECT_EQ(Sent(), Lines{"88/15 244 1"});

  // No guide from a city map: told, nothing sent.
  player_.SceneNumber = 61'001;
  detail_->ShowQuest(10'001, true);
  detail_->GuideClick();
  EXPECT_EQ(Sent(), Lines{});
  EXPECT_EQ(timed_, Lines{"Can't go 1000"});
}

TEST_F(QuestDetailWindowsTest, ADoneQuestAsksTwiceBeforeTheTeleport) {
  Load({{10'001, "Wolf Den", "#01Go", 20'001}});
  Done(1);
  detail_->ShowQuest(10'001, true);
  detail_->TeleportClick();
  EXPECT_EQ(info_.Text, "Quest complete. Go to quest location?");
  EXPECT_EQ(box_.Text, "");
  info_.OkClick();
  EXPECT_EQ(box_.Text, "Consumes 1 Point. Are you sure?");
  EXPECT_TRUE(box_.OnOK) << "the second question keeps its answers";
  EXPECT_EQ(Sent(), Lines{});
  box_.OkClick();
  EXPECT_EQ(Sent(), Lines{"88/18 17 39 0 0"});
  // Cancel at either question sends nothing; the guide asks once.
  detail_->ShowQuest(10'001, true);
  detail_->TeleportClick();
  info_.CancelClick();
  detail_->TeleportClick();
  info_.OkClick();
  box_.CancelClick();
  detail_->GuideClick();
  EXPECT_EQ(box_.Text, "Quest complete. Go to quest location?");
  EXPECT_EQ(Sent(), Lines{});
  box_.OkClick();
  EXPECT_EQ(Sent(), Lines{"88/11 17 39 0 0"});
}

TEST_F(QuestDetailWindowsTest, ReviewListRowsRequestAndRefusals) {
  // Ten story quests, twelve review quests (45001, 45003, ...), and one
  // that only looks like a review id on its completion record.
  std::vector<Quest> quests;
  for (int n = 1; n <= 10; ++n)
    quests.push_back({uint16_t(10'001 + 2 * n), "S" + std::to_string(n), "#01Go", 0, uint8_t(n)});
  for (int n = 1; n <= 12; ++n)
    quests.push_back({uint16_t(45'001 + 2 * (n - 1)), "R" + std::to_string(n), "#01Go"});
  quests.push_back({44'999, "Edge", "#01Go"});
  Load(quests);
  ASSERT_EQ(review_->ReviewCount, 12);
  EXPECT_EQ(marks_.Record(review_->Reviews[1]).U16(mf::Id), 45'001);
  EXPECT_FALSE(review_->AllReviewQuestsDone());

  // Not every story quest done: the list's review button does nothing.
  list_->ReviewClick();
  EXPECT_FALSE(review_->Visible);
  for (uint16_t flag = 1; flag <= 10; ++flag)
    Done(flag);
  list_->Show();
  list_->ReviewClick();
  EXPECT_TRUE(review_->Visible);
  EXPECT_FALSE(list_->Visible);
  EXPECT_EQ(review_->PageCount, 2);

  // Review 1 open, 2 locked until 1 is done.
  review_->Paint();
  EXPECT_TRUE(review_->Rows[1]->Visible);
  EXPECT_EQ(review_->Rows[1]->PictureName, "Btn_MissonList");
  EXPECT_FALSE(review_->Rows[2]->Visible);
  Done(11);
  review_->Paint();
  EXPECT_EQ(review_->Rows[1]->PictureName, "Btn_MissonList_2");
  EXPECT_EQ(review_->Rows[1]->Hint, "(Quest finished)");
  EXPECT_TRUE(review_->Rows[2]->Visible);
  EXPECT_EQ(review_->Rows[2]->Tag, 45'003);
  // Rows 11 and 12 stand beyond the ten story quests: never drawn.
  for (uint16_t flag = 12; flag <= 22; ++flag)
    Done(flag);
  review_->NextPage();
  review_->Paint();
  EXPECT_TRUE(review_->Rows[1]->Visible);  // review 10
  EXPECT_FALSE(review_->Rows[2]->Visible);
  EXPECT_FALSE(review_->Rows[3]->Visible);

  // The request: not for 0, not in battle, not for a done review quest.
  player_.FlagSet[2] = 0;  // flags 17..24: reviews 7..12 not done
  review_->ReviewQuestClick(0);
  review_->ReviewQuestClick(45'001);
  player_.BattleRole = 4;
  review_->ReviewQuestClick(45'013);
  player_.BattleRole = 0;
  EXPECT_EQ(Sent(), Lines{});
  list_->Show();
  review_->ReviewQuestClick(45'013);
  EXPECT_EQ(Sent(), Lines{"86/15 213 175"});
  EXPECT_FALSE(list_->Visible);
  EXPECT_TRUE(review_->Visible) << "the review window stays";

  // The refusals.
  net_.Connect.DispatchBody(fixtures::ReviewResultBody(1, 3));
  net_.Connect.DispatchBody(fixtures::ReviewResultBody(2, 0));
  net_.Connect.DispatchBody(fixtures::ReviewResultBody(7, 0));
  EXPECT_EQ(timed_, (Lines{"Not enough space: 3 Inv Space needed 0", "Teammate can't start 2000"}));
  EXPECT_THROW(review_->RevReviewResult(std::string("\x13\x01", 2)), net::RangeError);
  EXPECT_EQ(timed_.size(), 2u);
}

TEST_F(QuestDetailWindowsTest, TheReviewButtonLooksDoneWhenEveryReviewIs) {
  Load({{10'001, "S1", "#01Go", 0, 1}, {45'001, "R1", "#01Go"}});
  Done(1);
  list_->Show();
  EXPECT_EQ(list_->ReviewButton->PictureName, "Btn_Review");
  Done(2);
  list_->Show();
  EXPECT_EQ(list_->ReviewButton->PictureName, "Btn_Review_2");
}

TEST_F(QuestDetailWindowsTest, StrategyChainAndOpening) {
  // Battle quests of groups 3 and 1 (the later record of group 1 wins), a
  // story quest without a battle and a hidden-free one without a group.
  Load({{10'001, "Old One", "#01Go", 0, 1, 2},
        {10'003, "Bridge", "#01Go", 0, 3, 4},
        {10'005, "Gate", "#01Go", 0, 1, 1},
        {10'007, "Talk", "#01Go", 0, 2, 0},
        {10'009, "Loose", "#01Go", 0, 0, 5}});
  ASSERT_EQ(strategy_->ChainCount, 2);
  EXPECT_EQ(marks_.Record(strategy_->Chain[1]).U16(mf::Id), 10'006);
  EXPECT_EQ(marks_.Record(strategy_->Chain[2]).U16(mf::Id), 10'004);

  struct Case {
    std::string Body;
    uint16_t Quest;
    bool Shown;
  };
  const Case cases[] = {
      {fixtures::StrategyBody(10'008), 10'008, false},  // no battle picture
      {fixtures::StrategyBody(10'004), 10'004, true},
      {fixtures::StrategyBody(7), 7, false},                    // unknown quest
      {fixtures::StrategyBody(10'004).substr(0, 3), 0, false},  // too short
  };
  for (const Case& c : cases) {
    strategy_->Visible = false;
    net_.Connect.DispatchBody(c.Body);
    EXPECT_EQ(strategy_->QuestId, c.Quest);
    EXPECT_EQ(strategy_->Visible, c.Shown) << c.Quest;
  }
  net_.Connect.DispatchBody(fixtures::StrategyBody(10'004));
  strategy_->OkClick();
  EXPECT_FALSE(strategy_->Visible);
  EXPECT_EQ(strategy_->QuestId, 0);
  // Shown without a quest, it hides itself instead of painting.
  strategy_->Visible = true;
  TFq_HInputDevice device;
  strategy_->PaintTree(device);
  EXPECT_FALSE(strategy_->Visible);
}

}  // namespace

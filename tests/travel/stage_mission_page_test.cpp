// The stage window's mission page over a small mark table: the story line
// and its pages, the side missions of the scene, the step text of a
// selection, the place, and what guide and teleport send.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/mission_detail.h"
#include "features/events/mission_list.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "features/travel/stage_widgets.h"
#include "fixtures/sample_font.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/chinese.h"
#include "text/draw_font.h"

namespace {
namespace stage_mission_cases {

namespace mf = tables::mark_field;
using nettest::B;

// Harbour is where ResetPlayer puts the player; most missions lie in Hills, so that the scene
// filter of the side list has something to leave out.
constexpr uint16_t kHere = 10001;      // the player's scene, "Harbour"
constexpr uint16_t kThere = 10002;     // "Hills"
constexpr uint16_t kLongName = 10003;  // a name of 20 characters
constexpr uint16_t kCity = 61001;
constexpr uint16_t kNoTeleport = 10144;

// A mission: its header record and the completion record after it.
struct Mission {
  std::string Name;
  uint16_t Id = 0;
  uint16_t Flag = 0;  // the completion record's flag bit
  uint8_t Order = 0;  // 0 side mission
  std::string Text;
  int16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint8_t Hidden = 0;
  // For the first story mission this is a flag number: the mission counts as open once the player
  // has that flag.
  uint16_t HeaderNumber = 0;  // word 258 of the header record
};

// Story missions 1..n: ids 1000 + 2k (completion 1001 + 2k), flags 10 + k.
std::vector<Mission> Story(int n) {
  // For k = 4 this gives "Story4" with id 1008, completion id 1009, flag 14, order 4 and the place
  // 4, 4 in Hills. Ids go up by two because Load uses the odd one for the completion record.
  std::vector<Mission> m;
  for (int k = 1; k <= n; ++k)
    m.push_back({"Story" + std::to_string(k), uint16_t(1000 + 2 * k), uint16_t(10 + k), uint8_t(k),
                 "#01go#99done", int16_t(kThere), uint16_t(k), uint16_t(k)});
  return m;
}

// Works without the other stage tests' fixture: it makes one stage window itself, and Load makes
// the page. A test therefore calls Load before Open or any use of page_.
class StageMissionPageTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // The sixth letter of the name (p, n or c) sets the red value, so the three icons differ in
    // colour and a wrong one shows up when painted pixels are compared.
    for (const char* icon : {"icon_pass_2", "icon_nopass_2", "icon_canpass_2"})
      WriteBmp(std::string("menu/skins/default/") + icon + ".bmp",
               Solid(12, 12, fixtures::Rgb{uint8_t(icon[5] * 2), 200, 40}));
    session_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& b) { RegisterQuestDetailRequests(b); }});
    // The three scenes are added to the sample table; the scene name shown in front of a mission's
    // coordinates comes from here.
    fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
    namespace sf = tables::scene_field;
    scenes.Add().U16(sf::Id, kHere).Str(sf::Name, sf::NameCapacity, "Harbour");
    scenes.Add().U16(sf::Id, kThere).Str(sf::Name, sf::NameCapacity, "Hills");
    scenes.Add().U16(sf::Id, kLongName).Str(sf::Name, sf::NameCapacity, std::string(20, 'L'));
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(scenes.Write(), {}, notices));
    SceneTable = &scenes_;
    ResetPlayer();
    MsgBox3 = &box_;
    stage_ = std::make_unique<THb_StageForm>();
    StageForm = stage_.get();
  }
  void TearDown() override {
    // The page goes before the stage window it lies over, and each global is cleared before the
    // fixture's members it points to are destroyed. SystemForm is included because one test sets
    // it.
    page_.reset();
    StageForm = nullptr;
    stage_.reset();
    MsgBox3 = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    MarkTable = nullptr;
    SystemForm = nullptr;
    session_.reset();
    PicDbTest::TearDown();
  }

  // The mark table of the missions, in order, and the page made over it.
  void Load(const std::vector<Mission>& missions) {
    // Each mission fills two records, counted from 1: mission i has its header at 2i - 1 and its
    // completion record at 2i. The fourth mission's header is thus record 7, the number the index
    // tests expect.
    fixtures::TableFileWriter w(tables::kMarkLayout);
    for (const Mission& m : missions) {
      w.Add()
          .Str(mf::Name, mf::TextCapacity, m.Name)
          .U16(mf::Id, m.Id)
          .U16(mf::Number, m.HeaderNumber)
          .Str(mf::Text, mf::TextCapacity, m.Text)
          .U8(517, m.Hidden)
          .U8(518, m.Order)
          .U16(523, uint16_t(m.Scene))
          .U16(525, m.X)
          .U16(527, m.Y);
      // The Number field has two uses: in this record it holds the flag that marks the mission as
      // finished, in the header the value of HeaderNumber.
      w.Add().Str(mf::Name, mf::TextCapacity, m.Name).U16(mf::Id, m.Id + 1).U16(mf::Number, m.Flag);
    }
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    // The page builds its mission index and first side list while it is constructed, so MarkTable
    // has to be set before this line.
    page_ = std::make_unique<THb_Stage_MissionSubForm>();
  }
  void ResetPlayer() {
    // A new player has no flags and no progress. Tests that loop over cases call this first, so
    // that one case's finished missions do not reach the next.
    player_ = std::make_unique<TPlayer>();
    player_->SceneNumber = kHere;
    LocalPlayer = player_.get();
  }
  void Finish(uint16_t flag) { player_->WriteFlagBit(flag, 1); }
  // The slot defaults to 1, so a second Start without a slot replaces the first mission in
  // progress.
  void Start(uint16_t id, uint8_t step, uint16_t slot = 1) {
    player_->ProgressTable[slot] = {id, step};
  }
  void Open() {
    stage_->Mode = THb_StageForm::kMissions;
    stage_->Show();
    // Clearing Prepared makes Show build the lists again from the player's present flags and
    // progress. Flags set after Open are not in the rows until the next one.
    page_->Prepared = false;
    page_->Show();
  }
  // The shown list's rows as "name:icon".
  std::vector<std::string> Rows() const {
    const THb_SelectText& list = page_->MainListShown ? *page_->MainList : *page_->SideList;
    std::vector<std::string> rows;
    for (int32_t r = 0; r < list.Count(); ++r) {
      std::string icon = "?";
      // The row holds a picture index, so it is turned back into a name by comparison. The cut
      // then drops "icon_" and "_2": "icon_nopass_2" has 13 characters, and 6 of them from
      // position 5 give "nopass".
      for (const char* name : {"icon_pass_2", "icon_nopass_2", "icon_canpass_2"})
        if (list.RowIcon[size_t(r)] == PicDB->IndexOfName(name)) icon = name;
      rows.push_back(list.Lines[size_t(r)] + ":" + icon.substr(5, icon.size() - 7));
    }
    return rows;
  }
  // A release over row `row` of the shown list, then a frame's paint.
  void ClickRow(int32_t row) {
    THb_SelectText& list = page_->MainListShown ? *page_->MainList : *page_->SideList;
    // The list acts on HoverRow and not on the coordinates, so zeros will do for the release.
    // Paint follows because the guide and teleport buttons are updated there.
    list.HoverRow = row;
    list.LeftButtonUp(0, 0, 0);
    page_->Paint();
  }
  std::vector<std::string> Sent() const { return session_->Sent(); }
  static std::vector<std::string> StoryRows(
      std::initializer_list<std::pair<int, const char*>> rows) {
    // Builds expected rows in the form Rows returns: the pair 4 and "nopass" becomes
    // "Story4:nopass".
    std::vector<std::string> out;
    for (const auto& [k, icon] : rows)
      out.push_back("Story" + std::to_string(k) + ":" + icon);
    return out;
  }

  std::vector<std::pair<std::string, int32_t>> texts_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus box_;
  TFSceneData scenes_;
  TFMark marks_;
  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<nettest::NetSession> session_;
  std::unique_ptr<THb_StageForm> stage_;
  std::unique_ptr<THb_Stage_MissionSubForm> page_;
};

TEST_F(StageMissionPageTest, TheStoryLineShowsTheFinishedMissionsAndEndsWithTheCurrentOne) {
  struct Case {
    const char* name;
    int finished;       // missions 1..finished done
    int started;        // a mission in progress (0 none)
    bool firstGateSet;  // the flag named in word 258 of record 1
    std::vector<std::string> rows;
    std::string pages;
  };
  // Finished missions come first and the line ends with the one that is open or in progress.
  // Twelve finished and one started make 13 rows, which at ten to a page is two pages; ten
  // finished and one open make 11 and also need two.
  const Case cases[] = {
      {"nothing done", 0, 0, false, {}, "1 / 0"},
      {"first one open", 0, 0, true, StoryRows({{1, "canpass"}}), "1 / 1"},
      {"first one started", 0, 1, false, StoryRows({{1, "nopass"}}), "1 / 1"},
      {"three done, fourth started", 3, 4, false,
       StoryRows({{1, "pass"}, {2, "pass"}, {3, "pass"}, {4, "nopass"}}), "1 / 1"},
      {"four done, fifth open", 4, 0, false,
       StoryRows({{1, "pass"}, {2, "pass"}, {3, "pass"}, {4, "pass"}, {5, "canpass"}}), "1 / 1"},
      {"twelve done, thirteenth started", 12, 13, false, {}, "1 / 2"},
      // The open mission after ten finished ones still gets its page.
      {"ten done, eleventh open", 10, 0, false, {}, "1 / 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayer();
    std::vector<Mission> story = Story(15);
    // Flag 99 is made the condition of the first mission. Without it, and with nothing started,
    // the story line stays empty and the page text reads "1 / 0".
    story[0].HeaderNumber = 99;
    Load(story);
    for (int k = 1; k <= c.finished; ++k)
      Finish(uint16_t(10 + k));
    // Progress is entered under the header record's id, 1000 + 2k, which is what the first page
    // looks for; the paging tests use the completion id.
    if (c.started) Start(uint16_t(1000 + 2 * c.started), 1);
    if (c.firstGateSet) Finish(99);
    Open();
    // Cases without rows leave the list unchecked here; they are judged by the page text and, from
    // ten finished missions on, by a full first page.
    if (!c.rows.empty()) {
      EXPECT_EQ(Rows(), c.rows);
    }
    if (c.finished >= 10) {
      EXPECT_EQ(Rows().size(), 10u);
    }
    EXPECT_EQ(page_->PageText(), c.pages);
  }
}

TEST_F(StageMissionPageTest, TheArrowsPageTheStoryAndHighlightTheSelectionAgain) {
  Load(Story(15));
  for (int k = 1; k <= 12; ++k)
    Finish(uint16_t(10 + k));
  // Paging asks for the completion record's id.
  Start(1000 + 2 * 13 + 1, 1);
  Open();
  // Going back from page 1 changes nothing; the page number does not drop below 1.
  page_->PageBack();
  EXPECT_EQ(page_->MainPage, 1);
  ClickRow(2);
  EXPECT_EQ(page_->MainSelected, 2);
  // The second page holds stories 11 to 13. The selection is still story 3, which is not among
  // them, so no row is highlighted.
  page_->PageForward();
  EXPECT_EQ(page_->PageText(), "2 / 2");
  EXPECT_EQ(Rows(), StoryRows({{11, "pass"}, {12, "pass"}, {13, "nopass"}}));
  EXPECT_EQ(page_->MainList->SelectedIndex, -1);
  page_->PageForward();
  EXPECT_EQ(page_->MainPage, 2);
  // MainSelected outlives the paging, and that is how row 2 gets its highlight back on page 1.
  page_->PageBack();
  EXPECT_EQ(page_->MainPage, 1);
  EXPECT_EQ(page_->MainList->SelectedIndex, 2);
  EXPECT_EQ(page_->MainList->Count(), 10);
}

TEST_F(StageMissionPageTest, TheMainIndexTakesOrdersUpTo100AndSkipsHiddenRecords) {
  // Of the five main missions below, the hidden one and the one with order 101 are not counted.
  // Story 1, story 3 and Twin make the count 3, although the last two share one word of the index.
  std::vector<Mission> story = Story(3);
  story[1].Hidden = 1;                                  // order 2 left out
  story.push_back({"Twin", 2000, 50, 3, "", kThere});   // replaces order 3, counted again
  story.push_back({"Far", 2002, 51, 101, "", kThere});  // no word for it
  story.push_back({"Side", 2004, 52, 0, "", kThere});
  Load(story);
  EXPECT_EQ(page_->MainIndex[1], 1);
  EXPECT_EQ(page_->MainIndex[2], 0);
  // Twin is the fourth mission loaded, so its header is record 7; it has taken the place of story
  // 3, whose header is record 5.
  EXPECT_EQ(page_->MainIndex[3], 7);
  EXPECT_EQ(page_->MainIndex[THb_Stage_MissionSubForm::kMainCountWord], 3);
  EXPECT_EQ(page_->SideMissions, (std::vector<uint16_t>{11}));

  // A mission without an id is never in progress: the free entries of the
  // progress table hold id 0.
  Load({{"No id", 0, 11, 1, "", int16_t(kThere)}});
  Open();
  EXPECT_EQ(page_->MainList->Count(), 0);

  // More main missions than the index has words: the count stops at 100.
  std::vector<Mission> many;
  // Orders run from 1 to 100 and then from 1 to 30 again: 130 missions for 100 words.
  for (int k = 0; k < 130; ++k)
    many.push_back({"M", uint16_t(3000 + 2 * k), 0, uint8_t(1 + k % 100), ""});
  Load(many);
  EXPECT_EQ(page_->MainIndex[THb_Stage_MissionSubForm::kMainCountWord], 100);
  Open();
  EXPECT_EQ(page_->PageText(), "1 / 0");
}

TEST_F(StageMissionPageTest, ASelectionShowsTheTextOfThePlayersStep) {
  struct Case {
    const char* name;
    std::string text;
    bool finished;
    int step;  // -1 not started
    std::string shown;
  };
  // Steps 0 and 1 and a mission not started all show segment 01. A step without a segment of its
  // own falls back to segment 99, and without that to nothing. A finished mission shows segment 99
  // after the "finished" line, whatever step is stored.
  const Case cases[] = {
      {"step 0", "#01first#02second#03third#99end", false, 0, "first"},
      {"step 1", "#01first#02second#03third#99end", false, 1, "first"},
      {"step 3", "#01first#02second#03third#99end", false, 3, "third"},
      {"not started", "#01first#99end", false, -1, "first"},
      {"step 12", "#01a#12twelve#99end", false, 12, "twelve"},
      {"no own segment", "#01first#99end", false, 5, "end"},
      {"no segment at all", "#01first", false, 5, ""},
      {"no tags", "plain words", false, 1, ""},
      {"finished", "#01first#99end", true, 1, "(Quest finished)\rend"},
      {"finished without #99", "#01first", true, 1, "(Quest finished)\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayer();
    // The gate of the first story mission is open, so it shows unstarted.
    Load({{"Quest", 1000, 11, 1, c.text, int16_t(kThere), 0, 0, 0, 99}});
    // This 99 is the flag named in the mission's header and has nothing to do with the #99 tag in
    // its text.
    Finish(99);
    if (c.finished) Finish(11);
    if (c.step >= 0) Start(1000, uint8_t(c.step));
    Open();
    ClickRow(0);
    // The text is put together as the name, a blank line, the step's text and a closing line
    // break, so a step without text still leaves the name and the breaks.
    EXPECT_EQ(page_->MainText->Text, "Quest\r\r" + c.shown + "\r");
    EXPECT_EQ(page_->MainList->SelectedRecord, 1);
  }
  // An empty text leaves the list without a selected mission.
  Load({{"Quest", 1000, 11, 1, "", kThere}});
  Start(1000, 1);
  Open();
  ClickRow(0);
  EXPECT_EQ(page_->MainText->Text, "Quest\r\r");
  // The row counts as selected, but the list has no record for it, and the place text, which
  // depends on that record, stays empty too.
  EXPECT_EQ(page_->MainSelected, 0);
  EXPECT_EQ(page_->MainList->SelectedRecord, -1);
  EXPECT_EQ(page_->LocationText(), "");
}

TEST_F(StageMissionPageTest, TheSelectedRowDeselectsOnlyWhileTheTeleportButtonShows) {
  Load({{"Placed", 1000, 11, 1, "#01go", kThere, 5, 6}, {"Nowhere", 1002, 12, 2, "#01wait"}});
  // The first mission is finished and the second started, so both are listed, in rows 0 and 1.
  Finish(11);
  Start(1002, 1);
  Open();
  ClickRow(0);
  EXPECT_TRUE(page_->TeleportButton->Visible);
  // The teleport button is visible after the first click, and that is what makes the second click
  // on the same row clear the selection, the text and the highlight.
  ClickRow(0);
  EXPECT_EQ(page_->MainSelected, -1);
  EXPECT_FALSE(page_->TeleportButton->Visible);
  EXPECT_EQ(page_->MainText->Text, "");
  EXPECT_EQ(page_->MainList->SelectedRecord, -1);
  EXPECT_EQ(page_->MainList->SelectedIndex, -1);
  // Without a place the button hides at the next paint: a second click
  // selects the mission again.
  ClickRow(1);
  EXPECT_FALSE(page_->TeleportButton->Visible);
  ClickRow(1);
  EXPECT_EQ(page_->MainSelected, 1);
  EXPECT_EQ(page_->MainText->Text, "Nowhere\r\rwait\r");
}

TEST_F(StageMissionPageTest, ThePlaceOfTheSelectionAndTheButtonsThatGoThere) {
  struct Case {
    const char* name;
    int16_t scene;
    std::string location;
    bool guide;
    bool teleport;
  };
  // The strings are split after \x47 because a hex escape takes in all the hex digits that follow;
  // written in one piece, the digits of 12 would become part of the escape.
  const Case cases[] = {
      {"named scene", int16_t(kThere),
       "Hills X\xA1\x47"
       "12 Y\xA1\x47"
       "34",
       true, true},
      {"long name left out", int16_t(kLongName),
       " X\xA1\x47"
       "12 Y\xA1\x47"
       "34",
       true, true},
      {"no teleport into it", int16_t(kNoTeleport),
       " X\xA1\x47"
       "12 Y\xA1\x47"
       "34",
       true, false},
      {"no place", 0, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({{"Quest", 1000, 11, 1, "#01go", c.scene, 12, 34}});
    Start(1000, 1);
    Open();
    // With nothing selected yet, the first paint must already have hidden the guide button.
    page_->Paint();
    EXPECT_FALSE(page_->GuideButton->Visible);
    ClickRow(0);
    EXPECT_EQ(page_->LocationText(), c.location);
    EXPECT_EQ(page_->GuideButton->Visible, c.guide);
    // Guide and teleport are decided separately: scene 10144 still allows guiding but hides the
    // teleport button, and without a place both are gone.
    EXPECT_EQ(page_->TeleportButton->Visible, c.teleport);
  }
}

TEST_F(StageMissionPageTest, GuideAndTeleportSendTheMissionIdAndCloseTheStageWindow) {
  Load({{"Quest", 0x1234, 11, 1, "#01go", int16_t(kThere), 1, 2}});
  Start(0x1234, 1);
  Open();
  ClickRow(0);
  page_->Guide();
  // The id 0x1234 follows 88/11 as four bytes, lowest first: 0x34, 0x12, 0, 0. It is the header
  // record's id and not a row number.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({88, 11, 0x34, 0x12, 0, 0})}));
  EXPECT_FALSE(stage_->Visible);

  session_->ClearSent();
  Open();
  ClickRow(0);
  // Set so that the teleport can be seen to switch it off; the check after the answer expects 0.
  player_->GpsActive = 1;
  page_->AskTeleport();
  EXPECT_EQ(box_.Text, "Teleport to mission cost 1 Point. Are you sure?");
  // Asking sends nothing. The request leaves when the question's OK is clicked, and the stage
  // window closes then as well.
  EXPECT_TRUE(Sent().empty());
  box_.OkClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({88, 18, 0x34, 0x12, 0, 0})}));
  EXPECT_EQ(player_->GpsActive, 0);
  EXPECT_FALSE(stage_->Visible);
  EXPECT_TRUE(texts_.empty());

  // A double click on a row selects it and guides there.
  session_->ClearSent();
  Open();
  // Like a single click, a double click takes its row from HoverRow. It selects and guides in one
  // go, with no question asked.
  page_->MainList->HoverRow = 0;
  page_->MainList->DblClick();
  EXPECT_EQ(page_->MainSelected, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({88, 11, 0x34, 0x12, 0, 0})}));
}

TEST_F(StageMissionPageTest, RefusalsAreToldAndSendNothing) {
  struct Case {
    const char* name;
    std::function<void(TPlayer&)> set;
    std::vector<std::pair<std::string, int32_t>> guideTexts;
    std::vector<std::pair<std::string, int32_t>> teleportTexts;
  };
  const Case cases[] = {
      {"team member",
       [](TPlayer& p) { p.TeamRole = 2; },
       {{"Cant do in team", 1000}},
       {{"Cant do in team", 1000}}},
      {"in battle",
       [](TPlayer& p) { p.BattleRole = 1; },
       {{"Can't use here", 1500}},
       {{"Can't use here", 1500}}},
      // The city refuses the guide only.
      {"city map", [](TPlayer& p) { p.SceneNumber = kCity; }, {{"Can't go", 1000}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayer();
    Load({{"Quest", 1000, 11, 1, "#01go", int16_t(kThere), 1, 2}});
    Start(1000, 1);
    Open();
    ClickRow(0);
    // The state is changed after the selection is made, so the mission itself is valid and the
    // refusal can come from nothing but this state.
    c.set(*player_);
    texts_.clear();
    page_->Guide();
    EXPECT_EQ(texts_, c.guideTexts);
    texts_.clear();
    // The box keeps its last question, so the text is cleared here; if it is still empty after a
    // refusal, no question was put.
    box_.Text.clear();
    page_->AskTeleport();
    EXPECT_EQ(texts_, c.teleportTexts);
    if (!c.teleportTexts.empty()) {
      EXPECT_EQ(box_.Text, "");
    }
    // This holds for the city row as well: teleporting is allowed there, but the question is left
    // unanswered.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(stage_->Visible);
  }
  // The refusal comes back when the question is answered.
  session_->ClearSent();
  player_->TeamRole = 0;
  page_->AskTeleport();
  // The player joins a team between the question and the answer. OK repeats the check, so
  // permission given when the question was put is not enough.
  player_->TeamRole = 2;
  texts_.clear();
  box_.OkClick();
  EXPECT_EQ(texts_, (std::vector<std::pair<std::string, int32_t>>{{"Cant do in team", 1000}}));
  EXPECT_TRUE(Sent().empty());
  // Nothing selected: nothing to go to.
  ResetPlayer();
  // A new player and a rebuilt page leave nothing selected. Both calls must then return without a
  // request, and TeleportToMission is called directly, past the question.
  Open();
  page_->Guide();
  page_->TeleportToMission();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(StageMissionPageTest, AfterPagingGuideNamesTheSelectedMissionNotTheRowOfTheShownPage) {
  std::vector<Mission> story = Story(12);
  for (int k = 1; k <= 11; ++k)
    Finish(uint16_t(10 + k));
  Load(story);
  Start(1000 + 2 * 12 + 1, 1);
  Open();
  ClickRow(3);  // Story4
  // Page 2 shows stories 11 and 12 while story 4 stays selected. Place and guide must use the
  // selection kept by the page; reading row 3 of the shown list would find no mission.
  page_->PageForward();
  EXPECT_EQ(page_->LocationText(),
            "Hills X\xA1\x47"
            "4 Y\xA1\x47"
            "4");
  page_->Guide();
  // Story 4 has id 1008, which is 0x03F0, so its low bytes are 0xF0 and 3.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({88, 11, 1000 + 8, (1000 + 8) >> 8, 0, 0})}));
}

TEST_F(StageMissionPageTest, TheSideListShowsFinishedMissionsAndThoseOfTheScene) {
  Load({{"Done", 2000, 21, 0, "#99ok", int16_t(kThere)},
        {"Local", 2002, 22, 0, "#01here", int16_t(kHere)},
        {"Away", 2004, 23, 0, "#01far", int16_t(kThere)},
        {"Story", 1000, 11, 1, "#01go", int16_t(kThere)}});
  Finish(21);
  // Made before any filter: every side mission on its first page.
  EXPECT_EQ(page_->SideList->Count(), 3);
  EXPECT_EQ(page_->SidePageCount, 1);
  Open();
  page_->ShowSideList();
  EXPECT_FALSE(page_->MainListShown);
  EXPECT_TRUE(page_->SideTab->StayDown);
  EXPECT_FALSE(page_->MainTab->StayDown);
  EXPECT_TRUE(page_->SideText->Visible);
  EXPECT_FALSE(page_->MainText->Visible);
  // Done is listed because it is finished, though it lies elsewhere; Local because it is in the
  // player's scene. Away is neither and drops out.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Done:pass", "Local:canpass"}));
  ClickRow(1);
  EXPECT_EQ(page_->SideSelected, 1);
  EXPECT_EQ(page_->SideText->Text, "Local\r\rhere\r");
  EXPECT_EQ(page_->LocationText(),
            "Harbour X\xA1\x47"
            "0 Y\xA1\x47"
            "0");

  // Reopened: the main tab; the side selection comes back with its tab.
  stage_->Hide();
  page_->Hide();
  Open();
  EXPECT_TRUE(page_->MainListShown);
  EXPECT_TRUE(page_->MainText->Visible);
  EXPECT_FALSE(page_->SideText->Visible);
  // Reopening empties the side list until its tab is chosen. The selected index is kept apart from
  // the rows, so the highlight can return once they are filled again.
  EXPECT_EQ(page_->SideList->Count(), 0);
  page_->ShowSideList();
  EXPECT_EQ(page_->SideList->SelectedIndex, 1);
  EXPECT_TRUE(page_->TeleportButton->Visible);
  page_->ShowMainList();
  // The main list has no selection, so switching to it hides the button at once, without waiting
  // for a paint.
  EXPECT_FALSE(page_->TeleportButton->Visible);
  EXPECT_FALSE(page_->SideList->Visible);
}

TEST_F(StageMissionPageTest, AnEmptySideListFillsAgainOnceMissionsCanBeListed) {
  Load({{"Away", 2004, 23, 0, "#01far", int16_t(kThere)}});
  Open();
  page_->ShowSideList();
  EXPECT_EQ(page_->SideList->Count(), 0);
  EXPECT_EQ(page_->PageText(), "1 / 0");
  // A change of scene does not refresh the list by itself. Choosing the tab again does, because
  // the list was empty.
  player_->SceneNumber = kThere;
  page_->ShowMainList();
  page_->ShowSideList();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Away:canpass"}));
}

TEST_F(StageMissionPageTest, TheSideArrowsPageThroughTheListedMissions) {
  std::vector<Mission> side;
  // With ten rows to a page, 23 missions make three pages, the last with S20 to S22. None has been
  // started; they are listed because they lie in the player's scene.
  for (int k = 0; k < 23; ++k)
    side.push_back({"S" + std::to_string(k), uint16_t(2000 + 2 * k), 0, 0, "", int16_t(kHere)});
  Load(side);
  Open();
  page_->ShowSideList();
  EXPECT_EQ(page_->PageText(), "1 / 3");
  page_->PageForward();
  page_->PageForward();
  EXPECT_EQ(page_->PageText(), "3 / 3");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"S20:canpass", "S21:canpass", "S22:canpass"}));
  // Forward on the last page stays on page 3, so one step back leads to page 2, which begins with
  // S10.
  page_->PageForward();
  EXPECT_EQ(page_->SidePage, 3);
  page_->PageBack();
  EXPECT_EQ(page_->SideList->Lines.front(), "S10");
}

TEST_F(StageMissionPageTest, ShowLaysThePageOverTheStageWindowAndTheInterserverStopsIt) {
  Load(Story(2));
  // The stage window is moved before the page is shown, which proves that the page takes its place
  // and size from the window and not from fixed numbers.
  stage_->SetPosition(40, 50);
  Open();
  EXPECT_TRUE(page_->Visible);
  EXPECT_EQ((TRect{page_->Left, page_->Top, page_->Width, page_->Height}),
            (TRect{40, 50, stage_->Width, stage_->Height}));
  // Pressing the page drags the stage window.
  page_->LeftButtonDown(0, 60, 70);
  EXPECT_TRUE(stage_->Grabbed);
  EXPECT_FALSE(page_->Grabbed);

  TFq_SystemForm system;
  system.OnInterserver = true;
  SystemForm = &system;
  // Hidden first, so that the check after Show sees a refusal and not the page left over from
  // Open.
  page_->Hide();
  page_->Show();
  EXPECT_FALSE(page_->Visible);
  THv_MissionList quests;
  Hv_MissionList = &quests;
  page_->ShowQuestTree();
  EXPECT_FALSE(quests.Visible);
  system.OnInterserver = false;
  page_->ShowQuestTree();
  EXPECT_TRUE(quests.Visible);
  Hv_MissionList = nullptr;
}

TEST_F(StageMissionPageTest, LookingForAGroupHandsThePlaceToTheGroupWindow) {
  Load(Story(2));
  TFq_HInputDevice device;
  TFq_UIHandler handler(&device);
  auto* group = new TFq_Form();
  // The page is given no pointer to the group window. The class name, registered with the handler,
  // is what there is to find it by.
  group->ClassName = "THv_LookForGroupForm";
  handler.AddWindow(group);
  UIHandler = &handler;
  stage_->SetPosition(40, 50);
  Open();
  page_->LookForGroup();
  EXPECT_FALSE(page_->Visible);
  EXPECT_FALSE(stage_->Visible);
  EXPECT_TRUE(group->Visible);
  // The group window opens at the stage window's corner, so it appears in the same place as the
  // window it replaces.
  EXPECT_EQ(group->Left, 40);
  EXPECT_EQ(group->Top, 50);
  UIHandler = nullptr;
}

TEST_F(StageMissionPageTest, PaintDrawsThePageTextThePlaceAndTheRowIcons) {
  fixtures::WriteSampleFonts(dir_.Path());
  platform::ForgetDirectoryCache();
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  Load(Story(3));
  // Story 1 is finished and story 2 started, which puts a pass icon in row 0 and a nopass icon in
  // row 1; story 3 is not listed.
  Finish(11);
  Start(1004, 1);
  stage_->SetPosition(100, 60);
  Open();
  ClickRow(1);
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  page_->Paint();
  // The painted screen is copied because the expected one is drawn into the same buffer after it
  // has been cleared.
  const std::vector<uint16_t> painted(FrameBuffer, FrameBuffer + size_t(800) * 600);
  // Rules out a match between two empty screens.
  ASSERT_GT(CountDrawn(), 0);

  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  // The expected picture is drawn by hand for a window at 100, 60: the page text lies 180, 346
  // from that corner, the place 50, 396, and the icons start at 30, 77 with rows 27 apart.
  Tju_Chinese::DrawText(280, 406, 0, 0xFFFFFF, 0, 395, 16, "1 / 1");
  Tju_Chinese::DrawText(150, 456, 0, 0xFFFFFF, 0, 395, 16,
                        "Hills X\xA1\x47"
                        "2 Y\xA1\x47"
                        "2");
  PicDB->Draw(PicDB->IndexOfName("icon_pass_2"), 130, 137, true, 0);
  PicDB->Draw(PicDB->IndexOfName("icon_nopass_2"), 130, 164, true, 0);
  EXPECT_TRUE(std::equal(painted.begin(), painted.end(), FrameBuffer));
  // The font belongs to this test alone. The glyph caches are reset along with it, so that later
  // tests do not draw glyphs kept from the sample fonts.
  delete DrawFont;
  DrawFont = nullptr;
  TDrawFont::ResetGlyphCaches();
}

}  // namespace stage_mission_cases
}  // namespace

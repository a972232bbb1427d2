// The quest log: which quests it lists and how, the step text a click
// shows, its pages and icons, and when it rebuilds.
#include "features/events/task_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "fixtures/table_writers.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text_plus.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/pic_db_fixture.h"

namespace {

namespace mf = tables::mark_field;

// Quest n: header id 2n + 9999 (so 1 -> 10001), completion id one more,
// completion flag n; its text as given.
struct LogQuest {
  std::string Name;
  std::string Text;
  uint8_t Hidden = 0;
};

class QuestLogTest : public PicDbTest {
 protected:
  // The picture fixture points ExeDir at its folder; the tests after these
  // find their own files through the one they had.
  void SetUp() override {
    exeDir_ = ExeDir;
    PicDbTest::SetUp();
    LocalPlayer = &player_;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    MarkTable = nullptr;
    PicDbTest::TearDown();
    ExeDir = exeDir_;
  }
  static uint16_t Header(int n) { return uint16_t(9'999 + 2 * n); }
  void Load(const std::vector<LogQuest>& quests, uint16_t firstHeader = 0) {
    fixtures::TableFileWriter w(tables::kMarkLayout);
    uint16_t flag = 1;
    int n = 1;
    for (const LogQuest& q : quests) {
      const uint16_t header = firstHeader ? uint16_t(firstHeader + 2 * (n - 1)) : Header(n);
      w.Add()
          .Str(mf::Name, mf::TextCapacity, q.Name)
          .U16(mf::Id, header)
          .Str(mf::Text, mf::TextCapacity, q.Text)
          .U8(517, q.Hidden);
      w.Add()
          .Str(mf::Name, mf::TextCapacity, q.Name)
          .U16(mf::Id, uint16_t(header + 1))
          .U16(mf::Number, flag++)
          .U8(517, q.Hidden);
      ++n;
    }
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
  }
  void Finish(uint32_t flag) { player_.WriteFlagBit(flag, 1); }
  void Begin(uint16_t slot, uint16_t header, uint8_t step) {
    player_.ProgressTable[slot] = {header, step};
    player_.ProgressChanged = 1;
  }
  // Each line as its name and state digit.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < log_.States.size(); ++i)
      out.push_back(log_.Names->Lines[i] + ":" + std::to_string(log_.States[i].State));
    return out;
  }
  std::vector<std::string> Panel() const { return log_.TextPanel->Messages; }

  std::string exeDir_;
  TFMark marks_;
  TPlayer player_;
  Tux_TaskView log_;
};

TEST_F(QuestLogTest, ListsFinishedQuestsThenThoseInProgress) {
  Load({{"A", "#01a"}, {"B", "#01b"}, {"C", "#01c", 1}, {"D", "#01d"}});
  Finish(2);
  Finish(1);
  Finish(3);  // hidden: never listed
  Begin(5, Header(4), 1);
  Begin(7, Header(2), 2);  // finished and still in progress: listed twice
  Begin(9, Header(2), 1);  // a second slot of the same quest: listed once
  Begin(11, Header(3), 1);
  log_.RefreshQuests();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A:4", "B:4", "D:3", "B:3"}));
  EXPECT_EQ(log_.States[0].CompletionId, Header(1) + 1);
  EXPECT_EQ(player_.FlagsChanged, 0);
  EXPECT_EQ(player_.ProgressChanged, 0);

  // Without a marker nothing is rebuilt.
  player_.ProgressTable[5] = {};
  log_.RefreshQuests();
  EXPECT_EQ(log_.States.size(), 4u);
  player_.ProgressChanged = 1;
  log_.RefreshQuests();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A:4", "B:4", "B:3"}));
}

TEST_F(QuestLogTest, AClickShowsTheSectionOfTheCurrentStep) {
  Load({{"Steps", "#01one#02two#03three#99over"},
        {"NoEnd", "#01one"},
        {"Plain", "the whole text"},
        {"Zero", "#01one#99over"}},
       // Ids below 10,000 read back whole.
       uint16_t(501));
  Finish(1);
  Finish(2);
  player_.ProgressTable[3] = {501, 3};  // "Steps" at step 3
  player_.ProgressTable[4] = {505, 1};  // "Plain" at step 1
  player_.ProgressTable[6] = {507, 0};  // "Zero" at step 0
  player_.ProgressChanged = 1;
  log_.RefreshQuests();
  ASSERT_EQ(Listed(),
            (std::vector<std::string>{"Steps:4", "NoEnd:4", "Steps:3", "Plain:3", "Zero:3"}));
  struct Case {
    int32_t Line;
    std::vector<std::string> Shown;
  };
  for (const Case& c : {Case{2, {"three"}}, Case{3, {"the whole text"}}, Case{4, {}}}) {
    log_.ShowQuestText(c.Line);
    EXPECT_EQ(Panel(), c.Shown) << c.Line;
  }
  // A finished quest no longer in the table: its section 99, else the
  // closing words.
  player_.ProgressTable[3] = {};
  log_.ShowQuestText(0);
  EXPECT_EQ(Panel(), std::vector<std::string>{"over"});
  EXPECT_EQ(log_.Title->Lines[0], "Steps");
  log_.ShowQuestText(1);
  EXPECT_EQ(Panel(), std::vector<std::string>{"Quest over"});
  // Beyond the last line nothing changes.
  log_.ShowQuestText(5);
  log_.ShowQuestText(-1);
  EXPECT_EQ(Panel(), std::vector<std::string>{"Quest over"});
}

TEST_F(QuestLogTest, OpensOnItsLastPageWithTheIconsOfItsRows) {
  std::vector<LogQuest> quests;
  for (int n = 1; n <= 25; ++n)
    quests.push_back({"Q" + std::to_string(n), "#01x"});
  Load(quests);
  for (uint32_t n = 1; n <= 20; ++n)
    Finish(n);
  for (uint16_t s = 1; s <= 5; ++s)
    Begin(s, Header(20 + s), 1);
  log_.Toggle();
  ASSERT_TRUE(log_.Visible);
  log_.Paint();
  EXPECT_EQ(log_.PageCounter->Lines[0], "3/3");
  EXPECT_EQ(log_.Icons[0], "icon_nopass_1");
  EXPECT_EQ(log_.Icons[4], "icon_nopass_1");
  EXPECT_EQ(log_.Icons[5], "");
  log_.PrevButton->Press();
  log_.Paint();
  EXPECT_EQ(log_.PageCounter->Lines[0], "2/3");
  for (const std::string& icon : log_.Icons)
    EXPECT_EQ(icon, "icon_pass_1");
  // The wheel leaves the names where the icons are.
  bool handled = false;
  log_.Names->WheelDown(0, {}, handled);
  log_.Names->WheelUp(0, {}, handled);
  EXPECT_EQ(log_.NameBar->Position, 10);
  log_.Toggle();
  EXPECT_FALSE(log_.Visible);
}

TEST_F(QuestLogTest, AnEmptyLogCountsNoPages) {
  Load({});
  player_.FlagsChanged = 1;
  log_.Toggle();
  log_.Paint();
  EXPECT_EQ(log_.PageCounter->Lines[0], "1/0");
  for (const std::string& icon : log_.Icons)
    EXPECT_EQ(icon, "");
}

}  // namespace

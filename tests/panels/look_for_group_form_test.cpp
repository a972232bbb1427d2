/*
 * Tests the group recruitment window and its input window by dispatching replies with major number
 * 96 and comparing the requests that button presses leave in the session. Showing the main window
 * asks for the list with an empty 96/1 body, and the reply under the same number fills the rows,
 * the page count and the members of the selected line. Which actions a line offers depends on
 * whether the local player leads it. The input window checks its fields, sends 96/2, closes and
 * shows the main window again, which asks for a fresh list.
 */
#include "panels/look_for_group_form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "features/travel/stage_form.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {

using Strings = std::vector<std::string>;
using Texts = std::vector<std::pair<std::string, int32_t>>;

constexpr uint32_t kQueueOwnId = 5'000;
constexpr uint32_t kQueueOtherId = 7'002;

// By default the other player leads and is the sole member; an id of 0 marks a free slot. A test
// that needs the leader's view replaces both Leader and Members.
struct Recruit {
  uint32_t Leader = kQueueOtherId;
  std::array<uint32_t, 4> Members{kQueueOtherId, 0, 0, 0};
  uint8_t Key = 1;
  uint8_t Size = 4;
  std::string Message = "help";
};

// Reply 96/1 with its count byte (Count, else the records' number).
std::string ListReply(const std::vector<Recruit>& records, int Count = -1) {
  fixtures::BodyWriter w(96, 1);
  w.u8(uint8_t(Count < 0 ? records.size() : size_t(Count)));
  for (const Recruit& r : records) {
    w.u16(1'001).u32(r.Leader).u8(0);
    for (const uint32_t id : r.Members)
      w.u32(id);
    w.u8(r.Key).u8(10).u8(r.Size).pstr(r.Message);
    // Zeros fill the message field up to 40 bytes, so the next record starts where it is expected.
    // A message longer than 40 would wrap the unsigned subtraction and make the string constructor
    // throw.
    w.bytes(std::string(40 - r.Message.size(), '\0'));
  }
  return w.take();
}

// Keys run from 1, so a record's key equals its line number counted from 1.
std::vector<Recruit> Many(int n) {
  std::vector<Recruit> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    out[size_t(i)].Key = uint8_t(i + 1);
  return out;
}

class Queue : public ::testing::Test {
 protected:
  Queue()
      : net_({RegisterLookForGroupMessages}),
        timed_([this](const std::string& text, int32_t ms) { texts_.emplace_back(text, ms); }) {}
  void SetUp() override {
    Hv_LookForGroupForm = &form_;
    Hv_LFGMsgForm = &input_;
    WHumManage = &world_;
    LocalPlayer = &player_;
    player_.CharId = kQueueOwnId;
    player_.Name = "Ann";
    auto e = std::make_unique<TWorldPlayer>();
    e->Id = kQueueOtherId;
    e->Name = "Ben";
    WorldPlayers[2] = std::move(e);
    // Showing the window already sends one list request, so a test that compares later requests
    // has to clear the sent ones first.
    form_.Show();
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    Hv_LFGMsgForm = nullptr;
    Hv_LookForGroupForm = nullptr;
  }
  bool Receive(const std::string& body) { return net_.Connect.DispatchBody(body); }
  std::vector<std::string> Sent() { return net_.Sent(); }
  Strings Members() const { return form_.MemberList->Lines; }

  nettest::NetSession net_;
  fixtures::RecordingTimedMsgBox timed_;
  Texts texts_;
  TWHumManage world_;
  TPlayer player_;
  THv_LookForGroupForm form_;
  THv_LFGMsgForm input_;
};

TEST_F(Queue, ShowingAsksForTheListAndItsLengthSetsThePages) {
  EXPECT_EQ(Sent(), Strings{fixtures::BodyWriter(96, 1).take()});
  struct Case {
    int records;
    int lines, pages;
  };
  // A page holds ten lines and the count rounds up, so 11 records make 2 pages; an empty list
  // still has one.
  for (const Case c : {Case{0, 0, 1}, Case{10, 10, 1}, Case{11, 11, 2}, Case{50, 50, 5}}) {
    ASSERT_TRUE(Receive(ListReply(Many(c.records))));
    EXPECT_EQ(form_.RecruitList->Count(), c.lines) << c.records;
    EXPECT_EQ(form_.PageCount, c.pages) << c.records;
    EXPECT_EQ(form_.Page, 1);
  }
  form_.NextButton->Press();
  form_.NextButton->Press();
  EXPECT_EQ(form_.Page, 3);
  form_.PreviousButton->Press();
  EXPECT_EQ(form_.Page, 2);

  // A 51st record stops the list at fifty, and the counter and the
  // selected line's detail still follow it.
  form_.SelectRecruit(2);
  ASSERT_TRUE(Receive(ListReply(Many(51))));
  EXPECT_EQ(form_.RecruitList->Count(), 50);
  EXPECT_EQ(form_.Keys[50], 50);
  EXPECT_EQ(form_.Page, 1);
  EXPECT_EQ(form_.PageCount, 5);
  EXPECT_EQ(form_.Selected, 3);
  EXPECT_EQ(Members(), Strings{"Ben"});
}

TEST_F(Queue, TheLeaderSeesStartDisbandAndKickAndOthersLeave) {
  Recruit own;
  own.Leader = kQueueOwnId;
  // Three slots are taken, but 9'999 has no entry in WorldPlayers, so two names and three level
  // panels are expected.
  own.Members = {kQueueOwnId, 0, kQueueOtherId, 9'999};
  own.Key = 7;
  ASSERT_TRUE(Receive(ListReply({Recruit{}, own})));
  form_.SelectRecruit(0);
  EXPECT_EQ(Members(), Strings{"Ben"});
  EXPECT_TRUE(form_.JoinButton->Visible);
  EXPECT_TRUE(form_.LeaveButton->Visible);
  EXPECT_FALSE(form_.StartButton->Visible || form_.DisbandButton->Visible ||
               form_.KickButton->Visible);
  net_.ClearSent();
  // The click methods are called directly because their buttons are hidden here; they must check
  // the leader themselves and send nothing.
  form_.StartClick();
  form_.DisbandClick();
  form_.KickClick();
  EXPECT_TRUE(Sent().empty());
  form_.JoinButton->Press();
  form_.LeaveButton->Press();
  EXPECT_EQ(Sent(), (Strings{fixtures::BodyWriter(96, 3).u8(1).take(),
                             fixtures::BodyWriter(96, 7).u8(1).take()}));

  form_.SelectRecruit(1);
  // Free slots are skipped, and so is the line of a member without a name;
  // his level panel still stands.
  EXPECT_EQ(Members(), (Strings{"Ann", "Ben"}));
  EXPECT_TRUE(form_.MemberPanels[3]->Visible);
  EXPECT_FALSE(form_.MemberPanels[4]->Visible);
  EXPECT_TRUE(form_.StartButton->Visible && form_.DisbandButton->Visible &&
              form_.KickButton->Visible);
  EXPECT_FALSE(form_.LeaveButton->Visible);
  net_.ClearSent();
  form_.SelectMember(1);  // team slot 1 is free: nothing to kick
  form_.KickClick();
  EXPECT_TRUE(Sent().empty());
  // The kick carries the team slot, 2, and not Ben's row in the name list, which is 1 because the
  // free slot is left out there.
  form_.SelectMember(2);
  form_.KickButton->Press();
  form_.StartButton->Press();
  form_.DisbandButton->Press();
  EXPECT_EQ(Sent(), (Strings{fixtures::BodyWriter(96, 6).u8(7).u8(2).take(),
                             fixtures::BodyWriter(96, 4).u8(7).take(),
                             fixtures::BodyWriter(96, 5).u8(7).take()}));
}

TEST_F(Queue, TheStoryTabGivesWayToTheStageBrowserInItsPlace) {
  THb_StageForm stage;
  StageForm = &stage;
  form_.SetPosition(40, 30);
  form_.MainTab->Press();
  EXPECT_FALSE(form_.Visible);
  EXPECT_TRUE(stage.Visible);
  EXPECT_EQ(stage.Left, 40);
  EXPECT_EQ(stage.Top, 30);
  // The browser is a local of this test, so the pointer must not outlive it.
  StageForm = nullptr;
  // Without the browser the tab does nothing.
  form_.Show();
  form_.MainTab->Press();
  EXPECT_TRUE(form_.Visible);
}

TEST_F(Queue, ResultCodesShowTheirTextsAndSentToTheRoomCloses) {
  // A null text marks a code outside the table, such as 0 or 29. Code 3 is in the table with an
  // empty text, so the two must be told apart.
  EXPECT_EQ(LfgResultText(0).Text, nullptr);
  EXPECT_EQ(LfgResultText(29).Text, nullptr);
  EXPECT_STREQ(LfgResultText(3).Text, "");
  const std::pair<uint8_t, std::pair<const char*, int32_t>> rows[] = {
      {1, {"Recruit player in blacklist", 2'000}}, {11, {"Only lead can cancel", 2'000}},
      {12, {"Unable to start instance", 5'000}},   {17, {"Can't teleport while busy", 5'000}},
      {20, {"Can't recruit on this map", 3'000}},  {28, {"Recruitment disbanded", 3'000}},
  };
  for (const auto& [code, text] : rows) {
    EXPECT_STREQ(LfgResultText(code).Text, text.first) << int(code);
    EXPECT_EQ(LfgResultText(code).Ms, text.second) << int(code);
  }
  // Code 7 shows its text and leaves the window open; code 18 shows its text and also closes it.
  ASSERT_TRUE(Receive(fixtures::BodyWriter(96, 2).u8(7).take()));
  EXPECT_TRUE(form_.Visible);
  ASSERT_TRUE(Receive(fixtures::BodyWriter(96, 2).u8(18).take()));
  EXPECT_FALSE(form_.Visible);
  EXPECT_EQ(texts_,
            (Texts{{"Party full", 2'000}, {"Party gathered & sent to instance prep room", 3'000}}));
  EXPECT_TRUE(THv_LookForGroupForm::IsNoRecruitScene(11'804));
  EXPECT_FALSE(THv_LookForGroupForm::IsNoRecruitScene(12'064));
}

TEST_F(Queue, TheInputWindowChecksItsFieldsAndOpensTheRecruitment) {
  input_.Show();
  input_.QuestNumber = 1'002;
  EXPECT_EQ(input_.TeamSize, 2);
  input_.LowerButton->Press();
  EXPECT_EQ(input_.TeamSize, 2);
  // Four steps up from 2 would give 6, but the size stops at 4.
  for (int i = 0; i < 4; ++i)
    input_.RaiseButton->Press();
  EXPECT_EQ(input_.TeamSize, 4);

  struct Case {
    uint16_t quest;
    std::string level, message;
    Texts shown;
  };
  // Each case has one wrong field. The limits are 40 characters and level 195, so 41 and 196 are
  // the first values beyond them.
  const Case cases[] = {
      {13'007, "10", "hi", {{"Can't use team", 2'000}}},
      {1'002, "10", std::string(41, 'm'), {{"Message too long", 1'500}}},
      {1'002, "", "hi", {{"Input LV limit", 2'000}}},
      {1'002, "0", "hi", {{"LV limit can't be 0", 2'000}}},
      {1'002, "196", "hi", {{"Lv limit can't be over MaxLV", 2'000}}},
  };
  for (const Case& c : cases) {
    texts_.clear();
    net_.ClearSent();
    input_.QuestNumber = c.quest;
    input_.LevelEdit->SetText(c.level);
    input_.MessageMemo->Text = c.message;
    // No frame is painted between setting the level and this press, so 196 reaches the check
    // instead of being lowered to 195 first.
    input_.OkButton->Press();
    EXPECT_EQ(texts_, c.shown) << c.level << " " << c.message.size();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(input_.Visible);
  }
  // Too high a level becomes the highest at the next frame.
  input_.LevelEdit->SetText("200");
  input_.Paint();
  EXPECT_EQ(input_.LevelEdit->Text, "195");

  // Hidden first, so that the visible window at the end proves that the OK button showed it again.
  form_.Hide();
  net_.ClearSent();
  // The two bytes differ, so a swapped byte order would show in the comparison.
  input_.QuestNumber = 0x0102;
  // These 43 characters pass the limit of 40 because the spaces around them are trimmed before the
  // length is checked.
  input_.MessageMemo->Text = "  " + std::string(40, 'm') + " ";
  input_.OkButton->Press();
  EXPECT_EQ(
      Sent(),
      (Strings{
          fixtures::BodyWriter(96, 2).u16(0x0102).u8(195).u8(4).bytes(std::string(40, 'm')).take(),
          fixtures::BodyWriter(96, 1).take()}));
  EXPECT_FALSE(input_.Visible);
  EXPECT_TRUE(form_.Visible);
}

}  // namespace

// The blocked list's window: a typed name blocked by the block button or
// Enter, the refusals' texts, and the unblock buttons that follow the list's
// scrolling.
#include "features/social/block_msg_list_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/social/blocked_list.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "player/player.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace block_msg_list_form {
namespace {

constexpr uint32_t kMe = 777001;

// The fixture's members stand in for the running game: SetUp points the LocalPlayer and WHumManage
// globals at them, and the tests then drive window_ through its editor and buttons. BlockedList()
// is shared by the whole process, so it is emptied both before and after each test.
class BlockMsgListTest : public ::testing::Test {
 protected:
  // CreateWorldPlayers has to run before the first Online, which writes straight into the
  // WorldPlayers slots.
  void SetUp() override {
    me_.CharId = kMe;
    LocalPlayer = &me_;
    WHumManage = &worldList_;
    CreateWorldPlayers();
    BlockedList().Clear();
    Online(kMe, "Me");
    Online(600001, "Ann");
    Online(600002, "Ben");
    Online(600003, "Cid");
    for (uint32_t gm : {150u, 250u, 400u})
      Online(gm, "Gm" + std::to_string(gm));
  }
  void TearDown() override {
    BlockedList().Clear();
    FreeWorldPlayers();
    WHumManage = nullptr;
    LocalPlayer = nullptr;
  }
  void Online(uint32_t id, const std::string& name) {
    auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
  }
  // Takes the path of a real click: the text goes into the editor, then the button is released.
  // SetText replaces what an earlier refusal may have left there, so calls do not affect each
  // other through the editor.
  void Block(const std::string& name) {
    window_.NameEditor->SetText(name);
    window_.BlockButton->OnLeftUp();
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const TBlockedEntry& e : BlockedList().Entries())
      ids.push_back(e.Id);
    return ids;
  }
  // Gives one flag per button from the top row down, whatever line the row shows at the moment.
  std::vector<bool> ButtonsShown() const {
    std::vector<bool> shown;
    for (TFq_FixedButton* b : window_.UnblockButtons)
      shown.push_back(b->Visible);
    return shown;
  }

  TPlayer me_{0};
  TWHumManage worldList_;
  TFq_BlockMsgList window_;
  std::vector<std::string> shown_;
  // Text and duration are joined, so one string such as "Player listed 2000" checks both. shown_
  // is declared before box_ because the callback writes into it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(BlockMsgListTest, BlockingAddsTheLineAndItsButtonAndKeepsTheText) {
  Block("Ann");
  window_.NameEditor->SetText("Ben");
  // Enter must lead to the same result as the button, so the second name goes in this way.
  window_.NameEditor->OnEnter();
  EXPECT_EQ(window_.NameList->Lines, (std::vector<std::string>{"Ann", "Ben"}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{600001, 600002}));
  // A successful block leaves the name in the editor; the refusals that show a text empty it.
  EXPECT_EQ(window_.NameEditor->Text, "Ben");
  EXPECT_TRUE(BlockedList().IsBlockedSender(600002));
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false, false, false, false, false, false,
                                               false, false}));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(BlockMsgListTest, RefusalsShowTheirTextAndEmptyTheEditor) {
  Block("Ann");
  struct Case {
    const char* Typed;
    const char* Shown;  // empty: no text
    bool Emptied;
  };
  const Case cases[] = {
      {"Ann", "Player listed 2000", true},
      {"Nobody", "Not found or offline 2000", true},
      {"Gm150", "Cant block Cupid 2000", true},
      {"Gm250", "Cant block Cupid 2000", true},
      {"Gm400", "Cant block Cupid 2000", true},
      {"Me", "", false},
      {"", "", false},
  };
  // The list is not reset between cases. That works because none of them may add an entry: Ann,
  // blocked above, stays the only line.
  for (const Case& c : cases) {
    shown_.clear();
    Block(c.Typed);
    // The first character decides: an empty Shown expects no message box at all, not a box with an
    // empty text.
    EXPECT_EQ(shown_, c.Shown[0] ? std::vector<std::string>{c.Shown} : std::vector<std::string>{})
        << c.Typed;
    EXPECT_EQ(window_.NameEditor->Text, c.Emptied ? "" : c.Typed) << c.Typed;
    EXPECT_EQ(window_.NameList->Count(), 1) << c.Typed;
  }
  EXPECT_EQ(Ids(), (std::vector<int32_t>{600001}));
}

TEST_F(BlockMsgListTest, UnblockingTheMiddleNameKeepsNamesAndIdsTogether) {
  for (const char* name : {"Ann", "Ben", "Cid"})
    Block(name);
  window_.UnblockButtons[1]->OnLeftUp();
  EXPECT_EQ(window_.NameList->Lines, (std::vector<std::string>{"Ann", "Cid"}));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{600001, 600003}));
  EXPECT_FALSE(BlockedList().IsBlockedSender(600002));
  EXPECT_FALSE(window_.UnblockButtons[2]->Visible);
  window_.UnblockRow(2);  // no line there
  EXPECT_EQ(BlockedList().Count(), 2u);
}

TEST_F(BlockMsgListTest, TheButtonOfARowRemovesTheLineShownOnItAfterScrolling) {
  // Name and id share the number i, so P2 is 610002. The later checks can therefore tell by id
  // which line was really removed.
  for (uint32_t i = 0; i < 12; ++i) {
    Online(610000 + i, "P" + std::to_string(i));
    Block("P" + std::to_string(i));
  }
  // Blocking scrolls to the end: lines 2..11 are shown.
  ASSERT_EQ(window_.NameList->TopIndex, 2);
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(10, true));
  // Row 0 shows line TopIndex + 0 = 2, so P2 has to go. Using the row number alone as the line
  // would remove P0 instead.
  window_.UnblockButtons[0]->OnLeftUp();
  EXPECT_EQ(window_.NameList->Count(), 11);
  EXPECT_FALSE(BlockedList().IsBlockedSender(610002));
  EXPECT_TRUE(BlockedList().IsBlockedSender(610001));
  // P3 moves up from index 3 to 2, and its name and id must move together.
  EXPECT_EQ(BlockedList().Entries()[2].Name, "P3");
  EXPECT_EQ(BlockedList().Entries()[2].Id, 610003);
  // The test scrolls the list directly, so it refreshes the buttons itself. Eleven lines from the
  // top still fill all ten rows.
  window_.NameList->SetTopIndex(0);
  window_.RefreshUnblockButtons();
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(10, true));
}

TEST_F(BlockMsgListTest, ShowingTheWindowTakesTheListAsLoaded) {
  Block("Ann");
  // Empties the list behind the window's back; the old line Ann can only disappear if Show
  // rebuilds the lines from BlockedList().
  BlockedList().Clear();
  window_.Show();
  EXPECT_EQ(window_.NameList->Count(), 0);
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(10, false));
  window_.Hide();
}

}  // namespace
}  // namespace block_msg_list_form

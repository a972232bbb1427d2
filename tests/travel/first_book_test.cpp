// The guide book: its name file, opening by item or by the server, paging,
// the buttons the mouse reveals, the jump and leave requests with their
// refusals, closing, and what the frame draws.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/table_file.h"
#include "features/skills/skill_record_form.h"
#include "features/travel/first_book_form.h"
#include "fixtures/sample_guide.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {
namespace first_book_cases {

using nettest::B;

constexpr uint8_t kSlot = 9;
constexpr uint16_t kFlag = 4000;

TEST(GuideNames, ReadingKeepsTheEntriesBeforeABadLine) {
  using fixtures::GuideNameLine;
  struct Case {
    const char* Name;
    std::vector<GuideNameLine> Lines;
    int32_t Bad;
    std::vector<std::string> Captions;  // entries 1..
  };
  std::vector<GuideNameLine> full = fixtures::SampleGuideNames();
  std::vector<GuideNameLine> tooMany = full;
  tooMany.push_back({"43", "999"});
  const std::vector<Case> cases = {
      {"two entries, commas kept", {{"1", "10"}, {"2", "15,20"}}, 0, {"10", "15,20"}},
      {"no comma", {{"1", "10"}, {"2", "15", false}, {"3", "20"}}, 2, {"10", ""}},
      {"no number", {{"", "10"}}, 1, {""}},
      {"not a number", {{"1", "10"}, {"2x", "15"}}, 2, {"10", ""}},
      {"a 43rd entry", tooMany, 43, {"5", "10"}},
      {"all 42", full, 0, {"5", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TGuideNames names = ParseGuideNames(fixtures::GuideNameFileText(c.Lines));
    EXPECT_EQ(names.BadEntry, c.Bad);
    if (c.Bad != 0) {
      EXPECT_EQ(names.Error, "Don't use indecent names" + std::to_string(c.Bad) +
                                 "Don't use already existing name");
    }
    for (size_t i = 0; i < c.Captions.size(); ++i)
      EXPECT_EQ(names.Entries[i + 1].Caption, c.Captions[i]);
    EXPECT_EQ(names.Entries[42].Caption, c.Lines.size() >= 42 ? "210" : "");
  }
}

class FirstBookTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleGuide(dir_.Path(), 4);
    // Page 1's captions: 10 and 15; map 3 has none.
    const std::string text =
        fixtures::GuideNameFileText({{"1", "10"}, {"2", "15"}, {"3", ""}, {"4", "25"}});
    fixtures::WriteFileAt(dir_.Path(), "txt/GuideName.txt",
                          fixtures::Bytes(text.begin(), text.end()));
    PicDB->OpenPack(ExeDir + "pic/jpeg_c01.Jmg");
    platform::ForgetDirectoryCache();
    LocalPlayer = &player_;
    player_.SceneNumber = 100;
    player_.Inventory[kSlot].ItemId = TfirstBookForm::kBookItem;
    player_.Inventory[kSlot].Count = 1;
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    ThingManage = &things_;
    RuleCheckLinks().MiniGameRunning = [this] { return miniGame_; };
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter marks(tables::kMarkLayout);
    marks.Add().Str(mf::Name, mf::TextCapacity, "Intro").U16(mf::Id, 13001).U16(mf::Number, kFlag);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;
    MsgBox3 = &question_;
    book_ = std::make_unique<TfirstBookForm>();
    FirstBookForm = book_.get();
  }
  void TearDown() override {
    FirstBookForm = nullptr;
    book_.reset();
    MsgBox3 = nullptr;
    MarkTable = nullptr;
    RuleCheckLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  std::vector<bool> Shown() const {
    const TfirstBookForm& b = *book_;
    return {b.JumpLeftButton->Visible, b.LeaveLeftButton->Visible, b.JumpRightButton->Visible,
            b.LeaveRightButton->Visible};
  }

 public:  // the cases' set-ups reach the state
  void IntroDone(bool done) { player_.WriteFlagBit(kFlag, done ? 1 : 0); }
  void ResetPlayer() {
    player_.SceneNumber = 100;
    player_.Inventory[kSlot].ItemId = TfirstBookForm::kBookItem;
    player_.FishingRodSlot = 0;
    player_.PetStallOpen = 0;
    player_.VehicleState = 0;
    player_.ToolAction = 0;
    player_.BattleState = 0;
    IntroDone(true);
    miniGame_ = false;
    icons_ = {};
  }

  TPlayer player_;
  TThingManage things_;
  std::array<TSlotState, 51> icons_{};
  bool miniGame_ = false;
  TFMark marks_;
  TFq_TalkMsgFormPlus question_;
  std::vector<std::string> told_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  nettest::NetSession net_{
      RegisterFirstBookMessages,
      [](net::Dispatcher&, net::Composer& builders) { RegisterSkillRecordRequests(builders); }};
  std::unique_ptr<TfirstBookForm> book_;
};

TEST_F(FirstBookTest, AnItemOpensPageOneReservesTheSlotAndClosingGivesEverythingBack) {
  TfirstBookForm& b = *book_;
  EXPECT_EQ(b.Left, 0);
  EXPECT_FALSE(b.Movable);
  EXPECT_FALSE(b.EscClosable);
  b.UseItem(kSlot);
  ASSERT_TRUE(b.Visible);
  EXPECT_EQ(player_.GuideBookOpen, 1);
  EXPECT_EQ(icons_[kSlot].BusyKind, TfirstBookForm::kBusyKind);
  EXPECT_EQ(b.Page, 1);
  EXPECT_FALSE(b.BackButton->Visible);
  EXPECT_TRUE(b.ForwardButton->Visible);
  EXPECT_EQ(b.Captions[1], "10");
  EXPECT_EQ(b.Captions[2], "15");
  EXPECT_GE(b.Backdrop, 0);

  b.PageForward();
  EXPECT_EQ(b.Captions[1], "None");  // map 3 has no caption
  EXPECT_EQ(b.Captions[2], "25");
  for (int i = 0; i < 30; ++i)
    b.PageForward();
  EXPECT_EQ(b.Page, 21);
  EXPECT_FALSE(b.ForwardButton->Visible);
  EXPECT_EQ(b.Captions[1], "None");
  for (int i = 0; i < 30; ++i)
    b.PageBack();
  EXPECT_EQ(b.Page, 1);
  EXPECT_FALSE(b.BackButton->Visible);
  EXPECT_TRUE(b.ForwardButton->Visible);

  icons_[20].BusyKind = TfirstBookForm::kBusyKind;
  icons_[21].BusyKind = 16;  // another window's mark stays
  b.CloseButton2->OnLeftUp();
  EXPECT_FALSE(b.Visible);
  EXPECT_EQ(player_.GuideBookOpen, 0);
  EXPECT_EQ(b.ItemSlot, 0);
  EXPECT_EQ(icons_[kSlot].BusyKind, 0);
  EXPECT_EQ(icons_[20].BusyKind, 0);
  EXPECT_EQ(icons_[21].BusyKind, 16);
  EXPECT_EQ(b.Captions[1], "None");
}

TEST_F(FirstBookTest, TheMouseShowsTheButtonsOfItsHalfLeaveOnlyWhenTheServerOpened) {
  TfirstBookForm& b = *book_;
  b.UseItem(kSlot);
  b.MouseMove(0, 100, 300);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
  b.MouseMove(0, 400, 300);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
  b.Hide();

  net_.Connect.Handlers.DispatchMessage(23, B({236}));
  ASSERT_TRUE(b.Visible);
  EXPECT_EQ(b.ItemSlot, 0);
  b.MouseMove(0, 399, 300);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
  // Maps without a picture offer nothing: the sample here has maps 1..4.
  for (int i = 0; i < 2; ++i)
    b.PageForward();
  b.MouseMove(0, 500, 300);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(FirstBookTest, AServerBookAsksForTheMallPointOnlyAfterTheIntroQuest) {
  TfirstBookForm& b = *book_;
  b.OpenBook();
  IntroDone(false);
  b.JumpRight();
  EXPECT_EQ(told_, std::vector<std::string>{"Finish intro quest!/1500"});
  EXPECT_TRUE(question_.Text.empty());
  EXPECT_TRUE(net_.Sent().empty());

  IntroDone(true);
  b.JumpRight();
  EXPECT_EQ(question_.Text, "Want to teleport using 1 Mall Point?");
  ASSERT_TRUE(question_.OnCancel);
  question_.OnCancel();
  EXPECT_EQ(b.ChosenMap, 0);
  EXPECT_TRUE(b.Visible);
  EXPECT_TRUE(net_.Sent().empty());

  b.PageForward();
  b.JumpLeft();
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 137, 3})});
  EXPECT_FALSE(b.Visible);
}

TEST_F(FirstBookTest, AnItemBookSendsItsSlotAndMapAndTheLeaveNamesTheMap) {
  TfirstBookForm& b = *book_;
  IntroDone(true);
  b.UseItem(kSlot);
  b.JumpRight();
  EXPECT_TRUE(question_.Text.empty());
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 134, kSlot, 2})});
  EXPECT_FALSE(b.Visible);
  EXPECT_EQ(icons_[kSlot].BusyKind, 0);

  net_.ClearSent();
  b.OpenBook();
  b.PageForward();
  b.LeaveRight();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 129, 4})});
  EXPECT_FALSE(b.Visible);
  EXPECT_EQ(b.ChosenMap, 0);
}

TEST_F(FirstBookTest, TravelRefusesInOrderAndKeepsTheBookOpen) {
  struct Case {
    const char* Name;
    std::function<void(FirstBookTest&)> Setup;
    std::vector<std::string> Told;
  };
  const std::vector<Case> cases = {
      {"house map",
       [](FirstBookTest& t) { t.player_.SceneNumber = 63'501; },
       {"Not available/2000"}},
      {"mini-game", [](FirstBookTest& t) { t.miniGame_ = true; }, {}},
      {"fishing rod", [](FirstBookTest& t) { t.player_.FishingRodSlot = 3; }, {}},
      {"stall",
       [](FirstBookTest& t) { t.player_.PetStallOpen = 1; },
       {"Can't do. Stall open/2000"}},
      {"vehicle",
       [](FirstBookTest& t) { t.player_.VehicleState = 2; },
       {"Exit vehicle first/1500"}},
      {"collecting", [](FirstBookTest& t) { t.player_.ToolAction = 1; }, {"Collecting now/1500"}},
      {"battle", [](FirstBookTest& t) { t.player_.BattleState = 1; }, {"Can't use here/1500"}},
      {"intro quest",
       [](FirstBookTest& t) { t.IntroDone(false); },
       {"Task not done [Intro ] can't perform/1500"}},
      {"item moved", [](FirstBookTest& t) { t.player_.Inventory[kSlot].ItemId = 34'001; }, {}},
      {"slot locked",
       [](FirstBookTest& t) { t.icons_[kSlot].BusyAux = 6; },
       {"Locked, can't use item/2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetPlayer();
    book_->UseItem(kSlot);
    told_.clear();
    c.Setup(*this);
    book_->JumpLeft();
    EXPECT_EQ(told_, c.Told);
    EXPECT_TRUE(net_.Sent().empty());
    EXPECT_TRUE(book_->Visible);
    book_->Hide();
  }
}

TEST_F(FirstBookTest, AutoPlayIsStoppedBeforeTheJump) {
  player_.AutoPlayRunning = 1;
  player_.AutoPlayOptions[1] = 1;
  IntroDone(true);
  book_->UseItem(kSlot);
  book_->JumpLeft();
  EXPECT_EQ(player_.AutoPlayRunning, 0);
  const std::vector<std::string> sent = net_.Sent();
  EXPECT_EQ(sent, (std::vector<std::string>{B({5, 18, 7}), B({23, 134, kSlot, 1})}));
}

TEST_F(FirstBookTest, TheFrameDrawsTheBackdropMapsAndItemFrames) {
  book_->OpenBook();
  book_->DrawPages();
  const auto rgb = [](fixtures::Rgb c) { return P565(c.R, c.G, c.B); };
  // The backdrop lies at (-25, -41): its edge line at x 10 - 25 is left of
  // the screen, its fill shows at the corner.
  const uint16_t corner = Fb(2, 2);
  EXPECT_NEAR(corner >> 11, fixtures::kGuideBackdrop.R >> 3, 2);
  EXPECT_NEAR((corner >> 5) & 63, fixtures::kGuideBackdrop.G >> 2, 3);
  EXPECT_NEAR(corner & 31, fixtures::kGuideBackdrop.B >> 3, 2);
  EXPECT_EQ(Fb(123 + 20, 130 + 20), rgb(fixtures::kGuideMapFill));
  EXPECT_EQ(Fb(463 + 20, 130 + 20), rgb(fixtures::kGuideMapFill));
  EXPECT_EQ(Fb(161 + 2, 85 + 2), rgb(fixtures::kGuidePlateFill));
  // Item 1 of the left map: first column, row 0; item 2: second column.
  EXPECT_EQ(Fb(80, 305), rgb(fixtures::kGuideFrameEdge));
  EXPECT_EQ(Fb(228, 305), rgb(fixtures::kGuideFrameEdge));
  // Item 3: first column, row 1.
  EXPECT_EQ(Fb(80, 345), rgb(fixtures::kGuideFrameEdge));
}

}  // namespace first_book_cases
}  // namespace

// The city-war tactics window: its rows and pages outside and inside a
// battle, the tactic chooser and the 90/33 it sends, the retreat question,
// the town-target pick it starts in the battle's record, and the chooser
// closing when the mouse leaves it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_manage.h"
#include "battle/ui/soldier_orders.h"
#include "features/city/windows/town_tactic_form.h"
#include "fixtures/sample_city_services.h"
#include "fixtures/sample_screens.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "tests/city/city_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

using nettest::B;

class TownTacticTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleCityServicePictures(dir_.Path());
    city_ = std::make_unique<citytest::CityFixture>();
    RegisterTownTacticRequests(city_->session_.Connect.Builders);
    MsgBox = &question_;
    TownTactic() = {};
    form_ = std::make_unique<TTownTacticForm>();
    TownTacticForm = form_.get();
  }
  void TearDown() override {
    form_.reset();
    TownTactic() = {};
    MsgBox = nullptr;
    city_.reset();
    PicDbTest::TearDown();
  }

  TTownTacticForm& Form() { return *form_; }
  std::vector<int> VisibleRows(bool tactic = true) {
    std::vector<int> rows;
    for (int r = 1; r <= 5; ++r)
      if ((tactic ? Form().TacticButtons[size_t(r)] : Form().TargetButtons[size_t(r)])->Visible)
        rows.push_back(r);
    return rows;
  }
  void Frame(int x = 0, int y = 0) {
    device_.MouseX = x;
    device_.MouseY = y;
    Form().PaintTree(device_);
  }
  void Choose(int row, uint8_t tactic) {
    Form().RowTacticClick(row);
    Form().ChooseTactic(tactic);
  }
  std::vector<std::string> Sent() { return city_->Sent(); }

  std::unique_ptr<citytest::CityFixture> city_;
  std::unique_ptr<TTownTacticForm> form_;
  TFq_TalkMsgFormPlus question_;
  TFq_HInputDevice device_;
};

TEST_F(TownTacticTest, OutsideABattleFiveRowsGoOnTwoPages) {
  Form().Show();
  Frame();
  EXPECT_EQ(Form().PageCount, 2);
  EXPECT_EQ(VisibleRows(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(VisibleRows(false), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(Form().NextButton->Visible);
  EXPECT_TRUE(Form().PrevButton->Visible);
  // Each row's town-target button stands 35 above its tactic button, 83 per row.
  EXPECT_EQ(Form().TargetButtons[4]->Top, 53 + 83 * 3);
  EXPECT_EQ(Form().TacticButtons[4]->Top, 88 + 83 * 3);

  Form().NextPageClick();
  Form().NextPageClick();  // no third page
  Frame();
  EXPECT_EQ(Form().Page, 2);
  EXPECT_EQ(VisibleRows(), (std::vector<int>{5}));
  EXPECT_EQ(Form().TacticButtons[5]->Top, 88) << "row 5 alone in the first place";
  Form().PrevPageClick();
  Form().PrevPageClick();
  EXPECT_EQ(Form().Page, 1);
}

TEST_F(TownTacticTest, InABattleOnlyTheKindsOnTheFieldAreListed) {
  city_->player_.BattleState = 1;
  Form().Visible = true;  // shown with the kinds a field would give
  Form().Page = 2;
  Form().InBattle[2] = true;
  Form().InBattle[5] = true;
  Frame();
  EXPECT_EQ(Form().PageCount, 1);
  EXPECT_EQ(Form().Page, 1) << "the page comes down to the count";
  EXPECT_EQ(VisibleRows(), (std::vector<int>{2, 5}));
  EXPECT_EQ(Form().TacticButtons[5]->Top, 88 + 83);
  EXPECT_FALSE(Form().NextButton->Visible);
  EXPECT_FALSE(Form().PrevButton->Visible);

  // Without a field no kind is found: one empty page.
  Form().Show();
  Frame();
  EXPECT_TRUE(VisibleRows().empty());
  EXPECT_EQ(Form().PageCount, 1);
}

TEST_F(TownTacticTest, AChosenTacticIsSentAtOnceAndShownOnTheRow) {
  struct Case {
    int row;
    uint8_t tactic;
    std::string sent;
    const char* picture;
  };
  const std::vector<Case> cases = {
      {3, 2, B({90, 33, 1, 142, 0, 2}), "Btn_TacStand"},
      {1, 1, B({90, 33, 1, 137, 0, 1}), "Btn_TacForward"},
      {5, 3, B({90, 33, 1, 145, 0, 3}), "Btn_TacBack"},
  };
  Form().Show();
  for (const Case& c : cases) {
    city_->session_.ClearSent();
    Choose(c.row, c.tactic);
    EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.row;
    EXPECT_FALSE(Form().ChooserOpen);
    Form().Page = c.row > 4 ? 2 : 1;
    Frame();
    EXPECT_EQ(Form().TacticButtons[size_t(c.row)]->PictureName, c.picture);
  }
}

TEST_F(TownTacticTest, RetreatIsAskedFirst) {
  Choose(4, 4);
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(question_.OnCancel);
  question_.OnCancel();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Form().Shown[4], 4) << "a refused retreat still shows on the row";

  Choose(4, 4);
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({90, 33, 1, 143, 0, 4})});

  // Closing turns every row back to forward.
  Form().Show();
  Form().CloseButton->OnLeftUp();
  EXPECT_FALSE(Form().Visible);
  EXPECT_EQ(Form().Shown[4], 1);
}

TEST_F(TownTacticTest, AChoiceWithoutAnEditedRowDoesNothing) {
  Form().ChooseTactic(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Form().Shown, Form().Saved);
}

TEST_F(TownTacticTest, TheChooserStandsAboveItsRowAndClosesWhenTheMouseLeaves) {
  Form().Show();
  Frame();
  Form().RowTacticClick(2);
  ASSERT_TRUE(Form().ChooserOpen);
  const int32_t top = Form().TacticButtons[2]->Top;
  for (int t = 1; t <= 4; ++t) {
    EXPECT_TRUE(Form().ChooserButtons[size_t(t)]->Visible);
    EXPECT_EQ(Form().ChooserButtons[size_t(t)]->Top, top - 100 + (t - 1) * 25) << t;
    EXPECT_EQ(Form().ChooserButtons[size_t(t)]->Left, TTownTacticForm::kButtonLeft);
  }
  const TPoint w = Form().AbsolutePos();
  const int32_t x = w.X + TTownTacticForm::kButtonLeft;
  // The chooser lies over the row buttons above it and takes their clicks.
  device_.FStopObject = nullptr;
  Frame(x + 10, w.Y + top - 100 + 3 * 25 + 5);
  EXPECT_EQ(device_.FStopObject, Form().ChooserButtons[4]);
  Frame(x + 87, w.Y + top - 100);  // the column's top right pixel
  EXPECT_TRUE(Form().ChooserOpen);
  Frame(x, w.Y + top + 24);  // the row button's bottom left pixel
  EXPECT_TRUE(Form().ChooserOpen);
  Frame(x + 88, w.Y + top);  // just right of the row button
  EXPECT_FALSE(Form().ChooserOpen);
  EXPECT_FALSE(Form().ChooserButtons[1]->Visible);

  // A second click on the row closes an open chooser.
  Form().RowTacticClick(2);
  Form().RowTacticClick(2);
  EXPECT_FALSE(Form().ChooserOpen);
}

TEST_F(TownTacticTest, ATownTargetPickStartsInTheBattlesRecord) {
  TFightManage manage;
  FightManage = &manage;
  TMouseInfo mouse;
  MouseInfo = &mouse;
  TownTactic().TargetCommand = "old";
  Form().TownTargetClick(3);
  EXPECT_EQ(TownTactic().TacticKind, 3);
  EXPECT_EQ(TownTactic().TargetCommand, "");
  EXPECT_EQ(manage.FPickingTownTarget, 1);
  EXPECT_EQ(mouse.NormalKind, 7);
  // A reset at world entry forgets the pick and the soldier choice.
  TownTactic().SelectedSoldier = 9;
  Form().Reset();
  EXPECT_EQ(TownTactic().TacticKind, 0);
  EXPECT_EQ(TownTactic().SelectedSoldier, 0);
  MouseInfo = nullptr;
  FightManage = nullptr;
}

}  // namespace

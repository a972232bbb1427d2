// The fish tank's windows: the feeding press (23/97), the buy and discard
// window's arrows, OK (23/98) and its place beside the tank, the server's
// 23/160 sub-codes, and what a visitor sees.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/housing/fish_box_form.h"
#include "features/housing/utensil_manage.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

// The player and the house owner share id 77, so a test starts in the owner's role; the visitor
// test switches roles by changing OwnerId alone.
class FishBoxTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Kinds 1 to 7 each get a picture under the name fish_0 plus the kind, all of the same size.
    for (int k = 1; k <= 7; ++k)
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(160, 40, {200, 100, 0})),
                        "fish_0" + std::to_string(k), "", 0, true);
    net_.emplace(std::initializer_list<nettest::Family>{RegisterFishTankMessages});
    player_.Id = 77;
    LocalPlayer = &player_;
    manage_.OwnerId = 77;
    UtensilManage = &manage_;
    // The windows are built after the globals for the player and the house are set, and TearDown
    // takes everything down in the opposite order.
    tank_.emplace();
    buy_.emplace();
    FishBox = &*tank_;
    FishBuy = &*buy_;
  }
  void TearDown() override {
    FishBuy = nullptr;
    FishBox = nullptr;
    buy_.reset();
    tank_.reset();
    UtensilManage = nullptr;
    LocalPlayer = nullptr;
    net_.reset();
    PicDbTest::TearDown();
  }
  void Receive(std::initializer_list<int> body) {
    const std::string b = B(body);
    // Family 23 is fixed here and the first byte of the body is dropped, so the leading 23 in the
    // tests' lists serves to show the whole message. The view points into b, which lives until the
    // call returns.
    net_->Connect.Handlers.DispatchMessage(23, std::string_view(b).substr(1));
  }
  Bodies Sent() const { return net_->Sent(); }

  std::optional<nettest::NetSession> net_;
  TPlayer player_;
  TUtensilManage manage_;
  std::optional<TFishBoxForm> tank_;
  std::optional<TFishBuyForm> buy_;
  std::vector<std::pair<std::string, int32_t>> shown_;
  // Declared after shown_, the box is destroyed before the list its callback writes to.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST_F(FishBoxTest, APressInTheTankAsksForFoodOnlyWhileFeedingIsOn) {
  tank_->Show();
  const TPoint o = tank_->AbsolutePos();
  tank_->LeftButtonDown({}, o.X + 200, o.Y + 100);
  EXPECT_TRUE(Sent().empty());
  // Sub-code 1 switches feeding on and sub-code 3 switches it off again; the same kind of press is
  // tried before, between and after.
  Receive({23, 160, 1});
  tank_->LeftButtonDown({}, o.X + 200, o.Y + 100);
  EXPECT_TRUE(tank_->Grabbed) << "the press also drags the tank";
  tank_->LeftButtonUp({}, o.X + 200, o.Y + 100);
  EXPECT_EQ(Sent(), (Bodies{B({23, 97, 2})}));
  // The piece starts under the press only when the server answers.
  EXPECT_EQ(tank_->Foods->ActiveCount(), 0);
  Receive({23, 160, 2, 14});
  EXPECT_EQ(tank_->FoodCount, 14);
  ASSERT_EQ(tank_->Foods->ActiveCount(), 1);
  // The press was at o.X + 200, so the piece is placed in the tank's own coordinates, and the
  // window remembered the spot until the answer came.
  EXPECT_EQ(tank_->Foods->Food[0].X, 200);
  Receive({23, 160, 3});
  // The earlier feeding request is dropped so that the check below speaks for the last press
  // alone.
  net_->ClearSent();
  tank_->LeftButtonDown({}, o.X + 10, o.Y + 10);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FishBoxTest, TheBuyArrowsWrapAndOkBuysWithTheWindowLeftOpen) {
  Receive({23, 160, 8});
  ASSERT_TRUE(buy_->Visible);
  EXPECT_EQ(buy_->Kind, 3);
  // The kinds on sale run from 3 to 7: back from 3 gives 7, and forward from 7 gives 3.
  buy_->PrevClick();
  EXPECT_EQ(buy_->Kind, 7);
  buy_->NextClick();
  EXPECT_EQ(buy_->Kind, 3);
  buy_->NextClick();
  buy_->OkClick();
  // The argument 4 is the kind on show after the second step forward. It stays stored in the tank,
  // so the two requests below, which set no argument of their own, carry it too.
  EXPECT_EQ(Sent(), (Bodies{B({23, 98, 2, 4})}));
  EXPECT_TRUE(buy_->Visible);
  tank_->BuyClick();
  tank_->DiscardClick();
  EXPECT_EQ(Sent()[1], B({23, 98, 3, 4})) << "the argument stays as it was";
  EXPECT_EQ(Sent()[2], B({23, 98, 4, 4}));
}

TEST_F(FishBoxTest, TheDiscardListShowsItsFirstKindAndOkRemovesIt) {
  Receive({23, 160, 10});
  EXPECT_FALSE(buy_->Visible) << "nothing to discard: the window stays shut";
  // With an empty list the arrows and OK must return without choosing or sending anything.
  buy_->PrevClick();
  buy_->NextClick();
  buy_->OkClick();
  EXPECT_TRUE(Sent().empty());

  // Eight slot bytes follow the sub-code. Zeros are empty slots, so the list to discard from is 5,
  // 7.
  Receive({23, 160, 9, 5, 0, 7, 0, 0, 0, 0, 0});
  Receive({23, 160, 10});
  ASSERT_TRUE(buy_->Visible);
  EXPECT_EQ(buy_->Kind, 5);
  buy_->PrevClick();
  EXPECT_EQ(buy_->Kind, 7) << "from the first back to the last";
  buy_->NextClick();
  buy_->OkClick();
  EXPECT_EQ(Sent(), (Bodies{B({23, 98, 5, 5})}));
  // The kind leaves the list as soon as OK is pressed, without waiting for a reply, and the window
  // closes, unlike the buy window.
  EXPECT_EQ(FishManage->OwnedKinds, (std::vector<uint8_t>{7}));
  EXPECT_FALSE(buy_->Visible);
}

TEST_F(FishBoxTest, TheBuyWindowSitsBesideTheTankAndPushesBothOffTheRightEdge) {
  struct Case {
    int tankLeft, tankWidth, buyLeft, tankAfter;
  };
  // The rows fit a buy window 243 pixels wide: 300 - 243 = 57 on the left, and 556 + 243 = 799 on
  // the right. In the last row 557 + 243 = 800, so both windows move 20 pixels left, to 537 and
  // 80.
  const Case cases[] = {
      {300, 200, 57, 300},   // room on the left
      {100, 200, 300, 100},  // no room: the right side
      {100, 456, 556, 100},  // ends at 799
      {100, 457, 537, 80},   // would reach 800: both move, to end 20 before it
  };
  for (const Case& c : cases) {
    // Position and width are set again for each row because the last one moves the tank itself.
    tank_->Left = c.tankLeft;
    tank_->Width = c.tankWidth;
    tank_->Top = 40;
    Receive({23, 160, 8});
    EXPECT_EQ(buy_->Left, c.buyLeft) << c.tankLeft << "+" << c.tankWidth;
    EXPECT_EQ(tank_->Left, c.tankAfter) << c.tankLeft << "+" << c.tankWidth;
    EXPECT_EQ(buy_->Top, 40);
  }
}

TEST_F(FishBoxTest, TheServersSubCodesSetTheCountersAndSayTheirTexts) {
  Receive({23, 160, 5, 30});
  EXPECT_EQ(tank_->FeedingOn, 1);
  EXPECT_EQ(tank_->FoodCount, 30);
  Receive({23, 160, 7, 90});
  EXPECT_EQ(tank_->Money, 90);
  // The body carries the kind, 4, and then the money left, 70. Slot 3 is the first one for bought
  // fish.
  Receive({23, 160, 6, 4, 70});
  EXPECT_EQ(tank_->Money, 70);
  EXPECT_TRUE(tank_->Fishes->Fish[3].Active) << "the bought fish swims";
  Receive({23, 160, 4});
  Receive({23, 160, 12});
  Receive({23, 160, 13});  // another window's
  // Six replies give three boxes; those that only set money or belong to another window stay
  // silent.
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{
                {"Fish food added", 1000}, {"Can't use food", 1000}, {"Fish tank full", 1000}}));
  // Too short for its values: nothing changes.
  EXPECT_THROW(Receive({23, 160, 11, 5}), net::RangeError);
  EXPECT_EQ(tank_->Money, 70);
  EXPECT_FALSE(tank_->Visible);
  Receive({23, 160, 11, 5, 6});
  EXPECT_EQ(tank_->Money, 5);
  EXPECT_EQ(tank_->FoodCount, 6);
  EXPECT_TRUE(tank_->Visible);
}

// The close button takes an 18-pixel square at the tank's top right while
// it draws looks 17 pixels high.
TEST_F(FishBoxTest, TheCloseButtonTakesAnEighteenPixelSquare) {
  tank_->Show();
  TFq_GrBasic& close = *tank_->CloseButton;
  const TPoint o = tank_->AbsolutePos();
  const int32_t left = o.X + tank_->Width - 17, top = o.Y + 5;
  EXPECT_EQ(std::pair(close.SrcW, close.SrcH), std::pair(17, 17));
  // Offsets 0 to 17 count as hits on each axis, one more than the 17 pixels of the picture, so 17
  // is inside and 18 is outside.
  EXPECT_TRUE(close.HitTest(left + 17, top + 17));
  EXPECT_FALSE(close.HitTest(left + 18, top + 17));
  EXPECT_FALSE(close.HitTest(left + 17, top + 18));
  EXPECT_FALSE(close.HitTest(left - 1, top));
  // Press and release on that outermost pixel must work as a full click and close the tank.
  close.LeftButtonDown({}, left + 17, top + 17);
  close.LeftButtonUp({}, left + 17, top + 17);
  EXPECT_FALSE(tank_->Visible);
}

TEST_F(FishBoxTest, AVisitorSeesTheFishButNeitherButtonsNorCounters) {
  tank_->Show();
  tank_->Paint();
  EXPECT_TRUE(tank_->BuyButton->Visible);
  manage_.OwnerId = 12;
  // The buttons are checked after a new paint, since the change of owner is a bare field write
  // that tells the window nothing.
  tank_->Paint();
  EXPECT_FALSE(tank_->BuyButton->Visible);
  EXPECT_FALSE(tank_->DiscardButton->Visible);
  // The food empties at every opening; the fish keep their places.
  tank_->Foods->Food[3].Active = 1;
  const int32_t x = tank_->Fishes->Fish[1].X;
  tank_->OpenTank();
  EXPECT_EQ(tank_->Foods->ActiveCount(), 0);
  EXPECT_EQ(tank_->Fishes->Fish[1].X, x);
}

}  // namespace

// A click on a placed piece, read as the requests leaving the composer: a
// seat is taken (23/71), the gauge machine always asks for its game
// (23/100), the clock's chime (62/63) names the piece, and the machine
// refusals; the ATM offers its services to its owner and the exchange
// (62/60) to a visitor; a bed of the own house opens the bed window as the
// player lies down.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "features/housing/bed_form.h"
#include "features/housing/gd_utensil_click.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/utensil_object_click.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;

class PieceClickTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterHousePieceRequests(c); }});
    player_.PosX = 400;
    player_.PosY = 300;
    // The seat poses read the piece as the program's wiring gives it.
    FigureLinks().Furniture = [this](uint32_t n) -> std::optional<TFurnitureView> {
      const TGdUtensil* o = manage_.At(manage_.IndexOfUtensil(n));
      if (!o) return std::nullopt;
      return TFurnitureView{o->ItemId, o->PictureIndex, o->MapX,   o->MapY,
                            o->Width,  o->Height,       o->Hovered};
    };
  }
  void TearDown() override {
    FigureLinks().Furniture = nullptr;
    net_.reset();
    HousePieceTest::TearDown();
  }
  std::optional<nettest::NetSession> net_;
};

TEST_F(PieceClickTest, ASeatWithinReachIsTakenAndReported) {
  Place(2, 12, 39046, 571, 300).Click();
  EXPECT_TRUE(net_->Sent().empty()) << "171 pixels away";
  Place(2, 12, 39046, 570, 130).Click();
  EXPECT_EQ(player_.FurnitureInUse, 12);
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({23, 71, 12, 0, 1})}));
}

TEST_F(PieceClickTest, TheMailboxOpensTheComposeWindowWithoutTheServer) {
  TFurMailBoxForm compose;
  ComposeMailbox = &compose;
  Place(3, 41, 39084, 400, 300).Click();
  EXPECT_TRUE(compose.Visible);
  EXPECT_EQ(compose.AtMailbox, 0) << "the server's consent sets it";
  EXPECT_TRUE(net_->Sent().empty());
  ComposeMailbox = nullptr;
}

TEST_F(PieceClickTest, TheGaugeMachineAlwaysAsksForItsGame) {
  // It has no seat pose here, so the seat is refused; 23/100 goes out all
  // the same.
  Place(3, 40, 39100, 400, 300).Click();
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({23, 100})}));
}

TEST_F(PieceClickTest, TheClockChimesOnceAndRefusesATeamMember) {
  TGdUtensil& clock = Place(4, 77, kClock, 400, 300);
  player_.TeamLeaderId = 5;
  clock.Click();
  EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{"Cant do in team", 2000}}));
  player_.TeamLeaderId = 0;
  clock.Click();
  EXPECT_EQ(clock.MachineState, 1);
  EXPECT_EQ(manage_.PendingNumber, 77);
  clock.Click();  // still chiming
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({62, 63, 77, 0})}));
}

TEST_F(PieceClickTest, TheAtmOffersItsServicesToTheOwnerAndTheExchangeToAVisitor) {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 39114, "ATM").U16(tables::item_field::PlaceWord1, 7001);
  items_ = LoadItems(w, notices_);
  ItemTable = items_.get();
  net_.emplace(std::initializer_list<nettest::Family>{
      [](net::Dispatcher&, net::Composer& c) { RegisterFurnitureClickRequests(c); }});
  TGdUtensil& atm = Place(5, 9, 39114, 400, 300);
  atm.Click();
  EXPECT_EQ(question_.Asked, std::vector<std::string>{"What to use?"});
  EXPECT_TRUE(net_->Sent().empty());
  ASSERT_TRUE(question_.OnChoose);
  question_.OnChoose(2);  // "Exchange"
  manage_.OwnerId = 78;
  atm.Click();
  EXPECT_EQ(question_.Asked.size(), 1u);
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({62, 60}), B({62, 60})}));
}

// Lying down centres the view and a bed in use takes no press, so the bed
// window opens from the click itself, each time, and only at home.
TEST_F(PieceClickTest, ABedAtHomeOpensItsWindowAsThePlayerLiesDown) {
  TZi_UseBedForm bed;
  UseBedForm = &bed;
  bed.BedMode = 2;
  TGdUtensil& piece = Place(3, 8, kBed, 400, 300);
  piece.Click();
  EXPECT_TRUE(bed.Visible);
  EXPECT_EQ(bed.FurnitureNo, 8);
  EXPECT_EQ(bed.BedMode, 0);
  EXPECT_EQ(player_.FurnitureInUse, 8);
  EXPECT_EQ(net_->Sent(), (std::vector<std::string>{B({23, 71, 8, 0, 1})}));
  bed.Hide();
  piece.Click();  // lying on it already
  EXPECT_TRUE(bed.Visible);
  bed.Hide();
  manage_.OwnerId = 78;
  piece.Click();
  EXPECT_FALSE(bed.Visible) << "a visitor's bed";
  UseBedForm = nullptr;
}

}  // namespace
}  // namespace housepiece

// A click on a placed piece, read as the requests leaving the composer: a
// seat is taken (23/71), the gauge machine always asks for its game
// (23/100), the clock's chime (62/63) names the piece, and the machine
// refusals; the ATM offers its services to its owner and the exchange
// (62/60) to a visitor; a bed of the own house opens the bed window as the
// player lies down. Doors and the wall pieces that open space answer by
// floor, row and the guard switch beside them.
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
#include "tests/support/gain_sound.h"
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

// A door (one cell wide, two deep), a wall piece that opens space and the
// guard switch, in a house whose layout is set up as the player's.
class DoorClickTest : public PieceClickTest {
 protected:
  static constexpr uint16_t kDoor = 39224;
  static constexpr uint16_t kOpening = 39218;
  static constexpr uint16_t kSwitch = 39367;
  void SetUp() override {
    PieceClickTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    namespace f = tables::item_field;
    AddItem(w, kDoor, "Door").U8(f::PlaceByte1, 2).U8(f::PlaceByte2, 1).U16(f::PlaceWord1, 7001);
    AddItem(w, kOpening, "WallOpeningPieceXYZ").U16(f::PlaceWord1, 7001);
    AddItem(w, kSwitch, "Switch").U16(f::PlaceWord1, 7001);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    SetupHomeLayout(*player_.HomeLayout, ItemTable);
  }
  // The player stands on house cell (x, y) of the floor; the piece's
  // anchor is under the player's feet.
  void StandAt(uint8_t floor, int32_t x, int32_t y) {
    player_.FloorKind = floor;
    const TPoint at = player_.HomeLayout->CellToScreen(x, y, 1);
    player_.PosX = at.X;
    player_.PosY = at.Y + 15;
  }
  TGdUtensil& PieceAt(uint16_t item, int32_t row, uint8_t floor, uint8_t rotation = 0) {
    TGdUtensil& o = Place(1, 20, item, player_.PosX, player_.PosY, rotation, 0, 35, row);
    player_.HomeLayout->Records[20].Floor = floor;
    return o;
  }
};

TEST_F(DoorClickTest, ADoorOpensOnTheGroundFloorsAndUpstairsOnlyOnRow39) {
  const struct {
    uint8_t Floor;
    int32_t Row;
    int32_t StandY;  // the player's cell row (kind 4 of floor 5 holds 39..50)
    bool Sent;
  } cases[] = {
      {1, 40, 45, true},  {0, 30, 45, true},                       // anywhere downstairs
      {5, 39, 45, true},  {5, 39, 30, false}, {5, 38, 45, false},  // from the front room only
      {6, 39, 30, true},  {6, 38, 30, false},                      // floor 6 sees floor 5's door
      {7, 39, 45, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Floor) << " row " << c.Row << " at " << c.StandY);
    StandAt(c.Floor, 35, c.StandY);
    manage_.PendingNumber = 0;
    net_->ClearSent();
    PieceAt(kDoor, c.Row, c.Floor).Click();
    EXPECT_EQ(net_->Sent(),
              (c.Sent ? std::vector<std::string>{B({62, 14, 20, 0})} : std::vector<std::string>{}));
    EXPECT_EQ(manage_.PendingNumber, c.Sent ? 20 : 0);
  }
  EXPECT_TRUE(shown_.empty());
}

TEST_F(DoorClickTest, AGuardSwitchBesideTheDoorTurnsAVisitorAway) {
  StandAt(6, 35, 30);
  TGdUtensil& door = PieceAt(kDoor, 39, 5);
  TGY_FurnitureMng::TPlace guard;
  guard.X = 36;
  guard.Y = 39;
  guard.Level = 1;
  guard.Rotation = 1;
  guard.Floor = 5;
  player_.HomeLayout->AddFurniture(21, kSwitch, guard);
  manage_.OwnerId = 78;
  door.Click();
  using Shown = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(shown_, (Shown{{"House access forbidden", 1500}}));
  EXPECT_TRUE(net_->Sent().empty());
  manage_.OwnerId = 77;  // the owner passes
  net_->ClearSent();
  door.Click();
  EXPECT_EQ(net_->Sent(), std::vector<std::string>{B({62, 14, 20, 0})});
}

TEST_F(DoorClickTest, AWallOpeningWorksUnturnedOnFloor5AndTellsItsOwnerWhereItBelongs) {
  const std::string hint =
      std::string("\xB1\x4E") + "WallOpeningPie" + "Place on House wall to open more space.";
  const struct {
    uint8_t Floor, Rotation;
    int32_t Row;
    bool Own;
    bool Sent;
    std::string Told;
  } cases[] = {
      {5, 0, 27, true, true, ""},    {5, 0, 15, true, false, "Max house space opened"},
      {5, 0, 15, false, true, ""},  // only the owner hears that
      {5, 1, 27, true, false, hint}, {1, 0, 40, true, false, hint},
      {1, 0, 40, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Floor) << "/" << int(c.Rotation) << " row " << c.Row
                                    << (c.Own ? " owner" : " visitor"));
    fixtures::GainSoundCapture sound("Sound/SEB0048.Wav");
    shown_.clear();
    net_->ClearSent();
    manage_.OwnerId = c.Own ? 77 : 78;
    StandAt(c.Floor, 35, 45);
    PieceAt(kOpening, c.Row, c.Floor, c.Rotation).Click();
    EXPECT_EQ(net_->Sent(),
              (c.Sent ? std::vector<std::string>{B({62, 14, 20, 0})} : std::vector<std::string>{}));
    EXPECT_EQ(sound.Played(), c.Sent ? 1 : 0);
    using Shown = std::vector<std::pair<std::string, int32_t>>;
    EXPECT_EQ(shown_, (c.Told.empty() ? Shown{} : Shown{{c.Told, 1500}}));
  }
}

}  // namespace
}  // namespace housepiece

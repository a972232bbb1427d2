// The display case window: when 62/54 shows it, how 62/47 fills its places,
// the bodies of its choice and release (62/49), and when it hides.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/housing/use_apron_form.h"
#include "fixtures/frame_writer.h"
#include "items/item_icon.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using fixtures::BodyWriter;
using nettest::B;
using Bodies = std::vector<std::string>;

constexpr uint16_t kDisplay = 39001;
constexpr uint16_t kCarCase = 39069;
constexpr uint16_t kCar = 48017;  // "Cup" in the fixture's table, picture 9017

class DisplayCaseTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterDisplayCaseRequests(c); }});
    form_.emplace();
    DisplayCaseWindow = &*form_;
    Piece(3, 9, kDisplay);
  }
  void TearDown() override {
    DisplayCaseWindow = nullptr;
    form_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  TGdUtensil& Piece(int32_t slot, uint16_t n, uint16_t item) {
    TGdUtensil& o = *manage_.At(slot);
    o.Reset();
    o.Slot = slot;
    o.FurnitureNo = n;
    o.ItemId = item;
    manage_.UtensilOfNumber[n] = uint8_t(slot);
    return o;
  }
  void Home(const std::string& body) { manage_.RecvHome(std::string_view(body).substr(1)); }
  static std::string Goods(uint16_t item, uint8_t count) {
    std::string g(50, '\0');
    g[1] = char(item & 0xFF);
    g[2] = char(item >> 8);
    g[3] = char(count);
    g[36] = char(4);  // the plus level
    return g;
  }
  std::optional<nettest::NetSession> net_;
  std::optional<TUseApronForm> form_;
};

TEST_F(DisplayCaseTest, TheWindowOpensOnlyForADisplayPieceInAHouseWithAVehicleCase) {
  // No piece clicked yet: the reply finds a case but the window stays shut.
  Piece(5, 14, kCarCase);
  Home(BodyWriter(62, 54).u8(1).take());
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->GarageFlag, 1);

  form_->FurnitureNo = 9;
  Home(BodyWriter(62, 54).u8(1).take());
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->RestrictFlag, 1);
  EXPECT_TRUE(shown_.empty());

  // The piece taken away while the window stands open: the next paint hides it.
  manage_.At(3)->ItemId = 0;
  form_->Paint();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->RestrictFlag, 0) << "hiding clears the restriction";

  // Without a vehicle case the house refuses.
  manage_.At(3)->ItemId = kDisplay;
  manage_.At(5)->ItemId = 0;
  Home(BodyWriter(62, 54).u8(0).take());
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->GarageFlag, 0);
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{{"Display requires garage", 2000}}));
}

TEST_F(DisplayCaseTest, TheCasesRepliesFillItsPlacesAndTheExhibitClosesIt) {
  form_->FurnitureNo = 9;
  Home(BodyWriter(62, 47).u16(9).u8(3).u8(3).take() + Goods(kCar, 2));
  const TWk_EquipImage& place = *form_->Places[3];
  EXPECT_EQ(place.ItemId, kCar);
  EXPECT_EQ(place.Count, 2);
  EXPECT_EQ(place.PlusLevel, 4);
  EXPECT_EQ(place.PictureIndex, ItemTable->GetPictureIndex(kCar));
  EXPECT_EQ(manage_.At(3)->Contents[3], 3);
  // Place 0 is stored but shows on no icon; place 5 is dropped.
  Home(BodyWriter(62, 47).u16(9).u8(0).u8(1).take() + Goods(kCar, 1));
  Home(BodyWriter(62, 47).u16(9).u8(5).u8(2).take() + Goods(kCar, 1));
  for (int32_t p : {1, 2, 4})
    EXPECT_EQ(form_->Places[size_t(p)]->ItemId, 0) << p;

  form_->Show();
  // A visitor's exhibit leaves the window open; the owner's closes it.
  Home(BodyWriter(62, 55).u32(4242).u32(9).u16(9).u16(kCar).take());
  EXPECT_TRUE(form_->Visible);
  Home(BodyWriter(62, 55).u32(77).u32(9).u16(9).u16(kCar).take());
  EXPECT_FALSE(form_->Visible);
}

TEST_F(DisplayCaseTest, ChoosingAndReleasingSendTheirBodies) {
  form_->FurnitureNo = 0x0109;
  manage_.GarageRecord[3].Goods[2] = 0xBB;  // place 3 holds an item
  form_->ChoosePlace(1);                    // an empty place
  form_->ReleasePlace(3);                   // not chosen here yet
  EXPECT_TRUE(net_->Sent().empty());

  form_->ChoosePlace(3);
  EXPECT_EQ(form_->SelectedSlot, 3);
  form_->ReleasePlace(2);
  form_->ReleasePlace(3);
  EXPECT_EQ(form_->SelectedSlot, 0);
  form_->ReleasePlace(3);  // released already
  form_->ChoosePlace(3);
  form_->TakeDown(12);  // the stand's own take-down
  EXPECT_EQ(form_->SelectedSlot, 0);
  EXPECT_EQ(net_->Sent(), (Bodies{B({62, 49, 9, 1, 3, 0, 0, 0, 3, 0, 0, 0}),
                                  B({62, 49, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                  B({62, 49, 9, 1, 3, 0, 0, 0, 3, 0, 0, 0}),
                                  B({62, 49, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0})}));
}

}  // namespace
}  // namespace housepiece

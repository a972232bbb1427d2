// The price dialog of goods for sale: the price checked first in every
// mode, the bag slot's checks of a sale piece, the requests 62/21 and 62/24
// byte by byte, and the arrows (the stall case's hand-over is the stall
// case's test).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/housing/stall_item_in_fur_form.h"
#include "fixtures/sample_compound.h"
#include "gui/lists/editor.h"
#include "items/thing_manage.h"
#include "tests/housing/house_piece_fixture.h"
#include "tests/support/net_session.h"

namespace housepiece {
namespace {

using nettest::B;
using Bodies = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, int32_t>>;

class PriceDialogTest : public HousePieceTest {
 protected:
  void SetUp() override {
    HousePieceTest::SetUp();
    net_.emplace(std::initializer_list<nettest::Family>{
        [](net::Dispatcher&, net::Composer& c) { RegisterStallPriceRequests(c); }});
    dialog_ = std::make_unique<TZi_StallItemInFurForm>();
    StallItemInFurForm = dialog_.get();
    ThingManage = &things_;
    player_.Inventory[3].ItemId = 48017;
    player_.Inventory[3].Count = 4;
  }
  void TearDown() override {
    ThingManage = nullptr;
    StallItemInFurForm = nullptr;
    dialog_.reset();
    net_.reset();
    HousePieceTest::TearDown();
  }
  // Opened for bag slot 3 (four cups) on piece 0x0112, priced.
  void Priced(uint8_t mode, const std::string& price, uint8_t position = 0) {
    dialog_->Open(0x0112, 48017, 3, 4, mode, position);
    dialog_->PriceEdit->Text = price;
    dialog_->Confirm();
  }
  std::optional<nettest::NetSession> net_;
  std::unique_ptr<TZi_StallItemInFurForm> dialog_;
  TThingManage things_;
};

TEST_F(PriceDialogTest, APriceBelowOneIsRefusedFirstInEveryMode) {
  for (const uint8_t mode : {0, 1, 2})
    for (const char* price : {"0", "", "-3", "12x"}) {
      SCOPED_TRACE(std::string(price) + " mode " + std::to_string(mode));
      shown_.clear();
      Priced(mode, price);
      EXPECT_EQ(shown_, (Shown{{"Incorrect price, try again", 1000}}));
      EXPECT_TRUE(dialog_->Visible) << "the dialog stays open";
    }
  EXPECT_TRUE(net_->Sent().empty());
}

TEST_F(PriceDialogTest, EachModeSendsOrHandsOverItsPrice) {
  Priced(0, "1000");
  Priced(1, "70000", 4);
  EXPECT_EQ(net_->Sent(),
            (Bodies{B({62, 21, 0x12, 0x01, 0x91, 0xBB, 3, 4, 0xE8, 0x03, 0, 0}),
                    B({62, 24, 0x12, 0x01, 0x91, 0xBB, 3, 4, 0x70, 0x11, 0x01, 0, 4})}));
  EXPECT_FALSE(dialog_->Visible);
}

TEST_F(PriceDialogTest, ASalePieceRefusesWhatCannotBeTraded) {
  // A look other than its own item: refused without a word.
  player_.Inventory[3].LookItemId = 48018;
  Priced(0, "10");
  player_.Inventory[3].LookItemId = 0;
  // A socketed item is not traded.
  player_.Inventory[3].InsertedItemId = 22001;
  Priced(0, "10");
  player_.Inventory[3].InsertedItemId = 0;
  EXPECT_TRUE(net_->Sent().empty());
  EXPECT_EQ(shown_, (Shown{{"Can't trade this", 2000}}));
}

TEST_F(PriceDialogTest, TheArrowsStepThePriceWithinEightDigits) {
  dialog_->Show();
  dialog_->PriceUp();
  dialog_->PriceUp();
  EXPECT_EQ(dialog_->PriceEdit->Text, "2");
  dialog_->PriceEdit->Text = "99999999";
  dialog_->PriceUp();
  EXPECT_EQ(dialog_->PriceEdit->Text, "99999999");
  dialog_->PriceEdit->Text = "0";
  dialog_->PriceDown();
  dialog_->Paint();
  EXPECT_EQ(dialog_->PriceEdit->Text, "0") << "the next paint puts a negative price back";
  // Out of the house's furniture floors the dialog closes itself.
  player_.FloorKind = 2;
  dialog_->Paint();
  EXPECT_FALSE(dialog_->Visible);
}

TEST_F(PriceDialogTest, TheDialogDrawsCentredWithTheSamplePicture) {
  for (const fixtures::NamedPicture& p : fixtures::SampleCompoundPictures())
    if (p.Name == "Form_setPrice_1") Add(p.Name, p.Pixels);
  TZi_StallItemInFurForm dialog;
  dialog.Show();
  dialog.Paint();
  const int32_t left = (800 - 209) / 2, top = (600 - 87) / 2;
  EXPECT_EQ(dialog.Left, left);
  EXPECT_EQ(dialog.Top, top);
  // The outline, the title band and the price field's frame.
  EXPECT_EQ(Fb(left, top), P565(120, 150, 180));
  EXPECT_EQ(Fb(left + 208, top + 86), P565(120, 150, 180));
  EXPECT_EQ(Fb(left + 200, top + 10), P565(50, 80, 110));
  EXPECT_EQ(Fb(left + 62, top + 31), P565(90, 120, 150));
  EXPECT_EQ(Fb(left + 100, top + 45), P565(20, 26, 36));
}

}  // namespace
}  // namespace housepiece

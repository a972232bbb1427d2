// The seller's furniture stall window: stepping through the bag's furniture,
// putting pieces on the three slots and taking them off, the open request
// (with a deployed vehicle put away first), stopping, and the sale notice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/stall_cells.h"
#include "features/trade/stall_name_file.h"
#include "features/trade/stall_windows.h"
#include "features/trade/utensil_stall_form.h"
#include "features/trade/utensil_stall_messages.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_item_stall.h"
#include "fixtures/sample_pet_stall.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_utensil_stall.h"
#include "fixtures/stall_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "items/item_grid.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "player/traffic_manage.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kSofa = 3201;   // 2 x 3
constexpr uint16_t kBench = 3202;  // 2 x 1
constexpr uint16_t kCart = 3203;   // a 2 x 2 vehicle
constexpr uint16_t kVase = 3204;   // 2 x 2, not tradeable
constexpr uint16_t kTonic = 3205;  // one cell
constexpr uint32_t kMe = 7001;

// The stop request as the world entry's builder composes it.
void RegisterStopForTest(net::Dispatcher&, net::Composer& builders) {
  builders.on(
      23, 66, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 66).take()); },
      "test");
}

class UtensilStallTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSofa, "Sofa")
        .U8(f::Kind, 29)
        .U8(f::Width, 2)
        .U8(f::Height, 3)
        .Str(f::Description, f::DescriptionCapacity, "Soft and wide");
    AddItem(w, kBench, "Bench").U8(f::Kind, 29).U8(f::Width, 2);
    AddItem(w, kCart, "Cart").U8(f::Kind, 39).U8(f::Width, 2).U8(f::Height, 2);
    AddItem(w, kVase, "Vase")
        .U8(f::Kind, 29)
        .U8(f::Width, 2)
        .U8(f::Height, 2)
        .U16(f::RestrictFlags, 4);
    AddItem(w, kTonic, "Tonic").U8(f::Kind, 16);
    stallItems_ = LoadItems(w, notices_);
    ItemTable = stallItems_.get();
    form_->Grid->SetItemTable(nullptr);
    player_.CharId = kMe;
    StallWindowLinks() = {};
    TrafficManage = &traffic_;
    stall_ = new TZi_UtensilStallForm();
    UIHandler->AddWindow(stall_);
    UtensilStallForm = stall_;
  }
  void TearDown() override {
    UtensilStallForm = nullptr;
    TrafficManage = nullptr;
    StallWindowLinks() = {};
    ItemWindowTest::TearDown();
  }
  void PutPiece(int slot, uint16_t id) {
    Put(slot, id, 1);
    form_->SyncFromInventory();
  }
  // The piece of the preview put on sale at a price.
  void Place(const char* price) {
    stall_->PriceInput->SetText(price);
    stall_->ConfirmSell();
  }
  uint8_t StallLock(int slot) { return form_->Icons[size_t(slot)]->LockFlags[3]; }
  std::string Prices() {
    std::string s;
    for (int k = 1; k <= 3; ++k)
      s += (k > 1 ? "," : "") + stall_->PriceBoxes[size_t(k)]->Text;
    return s;
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }

  std::unique_ptr<TFItem> stallItems_;
  Pv_TTrafficManage traffic_;
  TZi_UtensilStallForm* stall_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{
      {RegisterUtensilStallMessages, RegisterTrafficMessages, RegisterStopForTest}};
};

TEST_F(UtensilStallTest, StepsPassOverUntradeableBusyAndLockedPiecesAndPreviewTheCurrentOne) {
  PutPiece(2, kVase);  // not tradeable
  PutPiece(5, kSofa);
  PutPiece(9, kTonic);   // one cell
  PutPiece(20, kBench);  // busy with another window
  PutPiece(30, kCart);   // locked by the furniture manager
  PutPiece(50, kSofa);
  form_->Icons[20]->BusyKind = 4;
  form_->Icons[30]->LockFlags[2] = 1;
  stall_->Show();
  stall_->NextPiece();
  EXPECT_EQ(stall_->CurrentSlot, 5);
  // The preview copies the bag cell, centred on its place, with the name and
  // the description.
  EXPECT_EQ(stall_->Preview->ItemId, kSofa);
  EXPECT_EQ(stall_->Preview->Width, 66);
  EXPECT_EQ(stall_->Preview->Height, 100);
  EXPECT_EQ(stall_->Preview->Left, 109 - 33);
  EXPECT_EQ(stall_->Preview->Top, 135 - 50);
  EXPECT_EQ(stall_->PreviewMemo->Text, "Sofa\rSoft and wide\r");
  stall_->NextPiece();
  EXPECT_EQ(stall_->CurrentSlot, 50);
  stall_->NextPiece();  // none further: stays
  EXPECT_EQ(stall_->CurrentSlot, 50);
  stall_->PrevPiece();
  EXPECT_EQ(stall_->CurrentSlot, 5);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(UtensilStallTest, PiecesGoOnTheFirstFreeSlotUntilThreeAndCannotBeSelectedTwice) {
  for (int slot : {1, 11, 21, 31})
    PutPiece(slot, kSofa);
  stall_->Show();
  stall_->CurrentSlot = 1;
  stall_->ShowCurrentPiece();
  Place("0");
  EXPECT_EQ(shown_, (Shown{{"Can't be 0", 2000}}));
  EXPECT_EQ(stall_->PlacedCount, 0);
  Place("100");
  EXPECT_EQ(stall_->SlotSources[1], 1);
  EXPECT_EQ(StallLock(1), 1);
  EXPECT_EQ(stall_->CurrentSlot, 11);  // on to the next piece
  // A marked piece no longer comes up in the steps.
  stall_->PrevPiece();
  EXPECT_EQ(stall_->CurrentSlot, 11);
  Place("250");
  Place("7");
  EXPECT_EQ(Prices(), "100,250,7");
  EXPECT_EQ(stall_->CurrentSlot, 31);
  EXPECT_EQ(stall_->Slots[3]->ItemId, kSofa);
  EXPECT_EQ(stall_->Slots[3]->Left, 181 * 3 + 134 - 33);
  shown_.clear();
  Place("9");
  EXPECT_EQ(shown_, (Shown{{"Can't drop this much", 2000}}));
  EXPECT_EQ(stall_->PlacedCount, 3);
  // One slot selected at a time; a second click on it leaves none.
  stall_->SlotClick(1);
  stall_->SlotClick(2);
  EXPECT_FALSE(stall_->Slots[1]->Selected);
  EXPECT_TRUE(stall_->Slots[2]->Selected);
  EXPECT_EQ(stall_->SelectedSlot, 2);
  stall_->SlotClick(2);
  EXPECT_FALSE(stall_->Slots[2]->Selected);
  EXPECT_EQ(stall_->SelectedSlot, 0);
}

TEST_F(UtensilStallTest, TakingOffReleasesThePieceAndTheNextOpenOnlyResetsItsLeftPrice) {
  PutPiece(3, kSofa);
  PutPiece(13, kBench);
  stall_->Show();
  stall_->CurrentSlot = 3;
  Place("100");
  Place("40");
  stall_->SlotClick(1);
  stall_->CancelSell();
  EXPECT_EQ(StallLock(3), 0);
  EXPECT_EQ(stall_->PlacedCount, 1);
  EXPECT_EQ(stall_->CurrentSlot, 3);
  EXPECT_EQ(stall_->SlotSources[1], 0);
  EXPECT_EQ(stall_->Slots[1]->ItemId, 0);
  EXPECT_EQ(stall_->SelectedSlot, 0);
  EXPECT_EQ(Prices(), "100,40,0");  // the taken-off slot keeps its price text
  shown_.clear();
  stall_->OpenStall();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Prices(), "0,40,0");
  stall_->OpenStall();
  EXPECT_EQ(net_.Sent(), Bodies{fixtures::OpenFurnitureStallRequest("Private Shop", {{13, 40}})});
}

TEST_F(UtensilStallTest, OpeningPutsAwayADeployedVehicleFirstThenSendsTheStall) {
  PutPiece(4, kSofa);
  PutPiece(8, kCart);
  player_.Inventory[8].VehicleState = 1;
  stall_->Show();
  stall_->NameBox->SetText("Ann's Goods");
  stall_->CurrentSlot = 4;
  Place("1000");
  Place("70000");
  stall_->OpenStall();
  EXPECT_EQ(net_.Sent(),
            (Bodies{fixtures::BodyWriter(15, 10).u8(8).u16(kCart).take(),
                    fixtures::OpenFurnitureStallRequest("Ann's Goods", {{4, 1000}, {8, 70000}})}));
  EXPECT_TRUE(stall_->StallOpen);
  EXPECT_FALSE(stall_->Visible);
  EXPECT_FALSE(stall_->PriceInput->Visible);
  EXPECT_EQ(stall_names::Load(stall_names::kFurnitureStall).value_or(""), "Ann's Goods");
  // While open nothing on the window changes.
  stall_->Show();
  shown_.clear();
  stall_->SlotClick(1);
  stall_->NextPiece();
  EXPECT_EQ(shown_,
            (Shown{{" Can't do. Stall is open", 2000}, {" Can't do. Stall is open", 2000}}));
  EXPECT_EQ(stall_->NameBox->Text, "Ann's Goods");
}

TEST_F(UtensilStallTest, OpenRefusalsComeInOrderAndSendNothing) {
  PutPiece(6, kSofa);
  const struct {
    const char* name;
    std::function<void(TPlayer&, TZi_UtensilStallForm&)> set;
    Shown told;
  } cases[] = {
      {"no-sale map",
       [](TPlayer& p, TZi_UtensilStallForm&) { p.MapNo = 12064; },
       {{"Can't sell here", 2000}}},
      {"bathing before the name",
       [](TPlayer& p, TZi_UtensilStallForm& w) {
         p.Bathing = 1;
         w.NameBox->SetText("");
       },
       {{"Can?t set stall here", 2000}}},
      {"another stall",
       [](TPlayer& p, TZi_UtensilStallForm&) { p.PetStallOpen = 1; },
       {{"Can't set two stalls at once", 2000}}},
      {"empty name",
       [](TPlayer&, TZi_UtensilStallForm& w) { w.NameBox->SetText(""); },
       {{"Enter a name", 1200}}},
      {"banned name",
       [](TPlayer&, TZi_UtensilStallForm& w) {
         w.NameBox->SetText("badword");
         StallWindowLinks().CheckNameText = [](std::string_view t) { return t != "badword"; };
       },
       {{"Don't swear!", 2000}}},
      {"nothing placed", [](TPlayer&, TZi_UtensilStallForm&) {}, {{"Sell at least 1 item", 2000}}},
  };
  for (const auto& c : cases) {
    stall_->ClearSlots();
    stall_->Show();
    player_.MapNo = 1000;
    player_.Bathing = 0;
    player_.PetStallOpen = 0;
    c.set(player_, *stall_);
    shown_.clear();
    stall_->OpenStall();
    EXPECT_EQ(shown_, c.told) << c.name;
    EXPECT_FALSE(stall_->StallOpen) << c.name;
    StallWindowLinks() = {};
  }
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(UtensilStallTest, StopSendsOnlyForAnOpenStallAndEmptiesEverything) {
  PutPiece(4, kSofa);
  stall_->Show();
  stall_->CurrentSlot = 4;
  Place("10");
  stall_->OpenStall();
  net_.ClearSent();
  stall_->StopStall();  // the server has not confirmed the stall
  EXPECT_TRUE(net_.Sent().empty());
  player_.SecondStallOpen = 1;
  stall_->TotalEarned = 55;
  stall_->StopStall();
  EXPECT_EQ(net_.Sent(), Bodies{fixtures::BodyWriter(23, 66).take()});
  EXPECT_FALSE(stall_->StallOpen);
  EXPECT_EQ(stall_->PlacedCount, 0);
  EXPECT_EQ(stall_->TotalEarned, 0);
  EXPECT_EQ(StallLock(4), 0);
  EXPECT_TRUE(stall_->PriceInput->Visible);
}

TEST_F(UtensilStallTest, ASaleEmptiesOnlyTheSlotOfThatBagSlot) {
  PutPiece(4, kSofa);
  PutPiece(14, kSofa);
  stall_->Show();
  stall_->CurrentSlot = 4;
  Place("300");
  Place("500");
  // Same item, another bag slot: nothing of slot 1 or 2 changes.
  Receive(fixtures::PieceSoldBody(1, kSofa, 1, 300, 24));
  EXPECT_EQ(stall_->SlotSources[1], 4);
  EXPECT_EQ(stall_->SlotSources[2], 14);
  EXPECT_EQ(stall_->TotalEarned, 300);
  Receive(fixtures::PieceSoldBody(1, kSofa, 1, 500, 14));
  EXPECT_EQ(stall_->SlotSources[1], 4);
  EXPECT_EQ(stall_->SlotSources[2], 0);
  EXPECT_EQ(stall_->Slots[2]->ItemId, 0);
  EXPECT_EQ(StallLock(14), 0);
  EXPECT_EQ(StallLock(4), 1);
  EXPECT_EQ(Prices(), "300,0,0");
  EXPECT_EQ(stall_->TotalEarned, 800);
  // A cut notice is refused without touching the stall.
  EXPECT_THROW(net_.Connect.Handlers.DispatchMessage(23, std::string_view("\x86\x01", 2)),
               net::RangeError);
  EXPECT_EQ(stall_->TotalEarned, 800);
}

}  // namespace
}  // namespace itemtest

namespace itemtest {
namespace {

// As a person plays it, on the sample installation's pictures: the window
// opened on the first piece, a price typed, the piece put on sale and the
// stall opened, each by a click at its screen place.
TEST_F(UtensilStallTest, ClicksPriceAPieceAndOpenTheStall) {
  fixtures::WriteSampleScreenPictures(dir_.Path());
  fixtures::WriteSampleUtensilStallPictures(dir_.Path());
  fixtures::WriteSamplePetStallPictures(dir_.Path());
  fixtures::WriteSampleItemStallPictures(dir_.Path());
  PutPiece(5, kSofa);
  stall_->Show();
  stall_->CurrentSlot = form_->NextLargeItem(0);
  stall_->ShowCurrentPiece();
  const auto click = [this](int32_t x, int32_t y) {
    device_.InputMouseMove(0, x, y);
    UIHandler->DrawWindows();  // finds what lies under the pointer
    ASSERT_TRUE(device_.InputMouseDown(mbLeft, ssLeft, x, y)) << x << "," << y;
    device_.InputMouseUp(mbLeft, 0, x, y);
  };
  click(15 + 30 + 30, 75 + 364 + 5);  // the price input
  uint16_t back = 8;                  // the "0" the box starts with goes
  device_.InputKeyDown(back, 0);
  for (const char c : std::string("250"))
    device_.InputKeyChar(uint16_t(c));
  EXPECT_EQ(stall_->PriceInput->Text, "250");
  click(15 + 109 + 44, 75 + 349 + 12);  // put on sale
  EXPECT_EQ(stall_->SlotSources[1], 5);
  click(15 + 323 + 33, 75 + 388 + 12);  // OK: open
  EXPECT_EQ(net_.Sent(), Bodies{fixtures::OpenFurnitureStallRequest("Private Shop", {{5, 250}})});
  EXPECT_FALSE(stall_->Visible);
}

}  // namespace
}  // namespace itemtest

// The buyer's view of a furniture stall: the pieces of 23/133 (short and long
// bodies, a shorter second reply), the room reserved on the 5 x 10 bag map,
// buying (23/68 read as bytes) and the furniture cell's yellow cover; and the
// view as the sample installation draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/buy_utensil_form.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "features/trade/utensil_stall_messages.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_utensil_stall.h"
#include "fixtures/stall_writers.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"

namespace itemtest {
namespace {

namespace f = tables::item_field;
using Shown = std::vector<std::pair<std::string, int32_t>>;
using Bodies = std::vector<std::string>;
using fixtures::StallPiece;

// Furniture replies go through the dispatcher into a view that shows up to three pieces. Choosing
// a piece reserves its cells in Grid, a map of the bag's 50 cells, and notes its first cell in
// GridSlots; choosing it again releases them. Buy checks the chosen pieces and sends one request
// or shows a timed text. The second fixture adds pictures and fonts, so that the same view can be
// painted and clicked at screen places.
constexpr uint16_t kWardrobe = 3301;  // 2 x 3
constexpr uint16_t kCouch = 3302;     // 3 x 1
constexpr uint16_t kStool = 3303;     // 1 x 1
constexpr uint32_t kSeller = 9100;

class BuyUtensilTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    // The base runs first, since ItemTable is then pointed at this fixture's own furniture table.
    ItemWindowTest::SetUp();
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kWardrobe, "Wardrobe")
        .U8(f::Kind, 29)
        .U8(f::Width, 2)
        .U8(f::Height, 3)
        .U16(f::Picture, kWardrobe)
        .Str(f::Description, f::DescriptionCapacity, "Holds coats");
    // A side of one cell is simply not written, as with the couch's height and both sides of the
    // stool.
    AddItem(w, kCouch, "Couch").U8(f::Kind, 29).U8(f::Width, 3).U16(f::Picture, kCouch);
    AddItem(w, kStool, "Stool").U8(f::Kind, 29).U16(f::Picture, kStool);
    stallItems_ = LoadItems(w, notices_);
    ItemTable = stallItems_.get();
    // Pictures are named by the item id, which is also the table's picture number. Their sides
    // follow the cells, 34n - 2 pixels for n cells: 66 for two, 100 for three, 32 for one.
    Solid(std::to_string(kWardrobe), 66, 100, {150, 90, 40});
    Solid(std::to_string(kCouch), 100, 32, {60, 90, 150});
    Solid(std::to_string(kStool), 32, 32, {140, 140, 60});
    MoneyMenuLinks() = {};
    player_.Gold = 1000;
    view_ = new TZi_BuyUtensilForm();
    UIHandler->AddWindow(view_);
    BuyUtensilForm = view_;
  }
  void TearDown() override {
    // Cleared before the base teardown, so that the view cannot be reached through the global
    // afterwards.
    BuyUtensilForm = nullptr;
    MoneyMenuLinks() = {};
    ItemWindowTest::TearDown();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // Pieces count from 1. The press is what lets the click through, and a click on a chosen piece
  // releases it again.
  void Click(int32_t k) {
    view_->PieceMouseDown(k);
    view_->PieceClick(k);
  }
  // The bag map as rows of '#' (covered) and '.', top row first.
  std::string Map() const {
    std::string s;
    for (int32_t r = 0; r < 10; ++r) {
      for (int32_t c = 0; c < 5; ++c)
        s += view_->Grid[size_t(5 * r + c)] ? '#' : '.';
      s += r < 9 ? "/" : "";
    }
    return s;
  }

  std::unique_ptr<TFItem> stallItems_;
  TZi_BuyUtensilForm* view_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterUtensilStallMessages}};
};

TEST_F(BuyUtensilTest, TheReplyFillsUpToThreePiecesInTheLayoutOfItsCount) {
  // No two-piece picture here: that view takes the one-piece look.
  Solid("Form_Buy1Utensil_1", 211, 416, {30, 30, 30});
  Solid("Form_Buy3Utensil_1", 572, 416, {30, 30, 30});
  // After the record count and the cut come the pieces filled, the layout used, and the window
  // width and control positions that belong to that layout. Two records fill two pieces and yet
  // keep the one-piece layout.
  const struct {
    size_t records, cut;
    int32_t filled, layout, width, buy, close, smallClose, total;
  } cases[] = {
      {1, 0, 1, 1, 211, 39, 111, 189, 124},
      {2, 0, 2, 1, 211, 39, 111, 189, 124},
      {3, 0, 3, 3, 572, 214, 295, 550, 302},
      {3, 3, 3, 3, 572, 214, 295, 550, 302},  // the last record three bytes short
      {4, 0, 3, 3, 572, 214, 295, 550, 302},  // a fourth record has no piece
  };
  for (const auto& c : cases) {
    std::vector<StallPiece> pieces;
    for (size_t i = 0; i < c.records; ++i)
      pieces.push_back({uint8_t(11 + i), kStool, uint8_t(1 + i), 0, uint32_t(100 * (i + 1)),
                        uint32_t(500 + i), uint16_t(60 + i)});
    Receive(fixtures::FurnitureStallBody(kSeller, pieces, c.cut));
    EXPECT_TRUE(view_->Visible);
    EXPECT_EQ(view_->SellerId, kSeller);
    EXPECT_EQ(view_->ShownRecords, c.layout) << c.records;
    EXPECT_EQ(view_->Width, c.width) << c.records;
    EXPECT_EQ(view_->BuyButton->Left, c.buy) << c.records;
    EXPECT_EQ(view_->CloseButton->Left, c.close) << c.records;
    EXPECT_EQ(view_->SmallCloseButton->Left, c.smallClose) << c.records;
    EXPECT_EQ(view_->TotalBox->Left, c.total) << c.records;
    const TStallUtensil& last = *view_->Pieces[size_t(c.filled)];
    EXPECT_EQ(last.SourceSlot, 10u + uint32_t(c.filled));
    EXPECT_EQ(last.Count, c.filled);
    EXPECT_EQ(view_->PriceBoxes[size_t(c.filled)]->Text, std::to_string(100 * c.filled));
    // Fields the cut body no longer holds read 0.
    EXPECT_EQ(last.Content, c.cut ? 0 : 59 + c.filled) << c.records;
    // Three missing bytes cannot cover both the 32-bit Value1 and the 16-bit Content, so a field
    // with only some of its bytes left also reads 0 as a whole.
    EXPECT_EQ(last.Value1, c.cut ? 0u : 499u + uint32_t(c.filled)) << c.records;
    // Hidden again so that the next case's visibility comes from its own reply.
    view_->Hide();
  }
}

TEST_F(BuyUtensilTest, AShorterSecondReplyEmptiesThePiecesBeyondIt) {
  Receive(fixtures::FurnitureStallBody(
      kSeller, {{4, kWardrobe, 1, 0, 900}, {5, kStool, 2, 0, 50}, {6, kStool, 1, 0, 70}}));
  EXPECT_EQ(view_->Memos[1]->Text, "Wardrobe\rHolds coats\r");
  EXPECT_EQ(view_->Pieces[1]->Width, 66);
  // The picture is centred on 109, 137 in the window: half of 66 x 100 is 33 and 50, which gives
  // 76, 87.
  EXPECT_EQ(view_->Pieces[1]->Left, 109 - 33);
  EXPECT_EQ(view_->Pieces[1]->Top, 137 - 50);
  Receive(fixtures::FurnitureStallBody(kSeller, {{8, kStool, 1, 0, 30}}));
  EXPECT_EQ(view_->Pieces[1]->ItemId, kStool);
  for (int32_t k : {2, 3}) {
    EXPECT_EQ(view_->Pieces[size_t(k)]->ItemId, 0) << k;
    EXPECT_EQ(view_->Pieces[size_t(k)]->SourceSlot, 0u) << k;
    EXPECT_EQ(view_->PriceBoxes[size_t(k)]->Text, "") << k;
  }
  // An emptied piece cannot be chosen, so no [0][count] record is bought.
  Click(2);
  EXPECT_FALSE(view_->Pieces[2]->Selected);
  view_->Buy();
  EXPECT_EQ(shown_, (Shown{{"Select furniture", 1500}}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(BuyUtensilTest, PiecesReserveRoomOnTheBagMap) {
  Receive(fixtures::FurnitureStallBody(
      kSeller, {{1, kWardrobe, 1, 0, 10}, {2, kWardrobe, 1, 0, 10}, {3, kWardrobe, 1, 0, 10}}));
  Click(1);
  Click(2);
  Click(3);
  // Index 0 is unused. Two wardrobes stand side by side from slots 1 and 3; the fifth column is
  // too narrow for the third, which goes to row 4, slot 3 x 5 + 1 = 16.
  EXPECT_EQ(view_->GridSlots, (std::array<int32_t, 4>{0, 1, 3, 16}));
  EXPECT_EQ(Map(), "####./####./####./##.../##.../##.../...../...../...../.....");
  // Deselecting gives the room back as it was.
  Click(2);
  // Only the second piece's cells are freed. The third stays at slot 16 and does not move up, so
  // choosing the second again finds slot 3 once more.
  EXPECT_EQ(Map(), "##.../##.../##.../##.../##.../##.../...../...../...../.....");
  Click(2);
  EXPECT_EQ(view_->GridSlots[2], 3);
  // A release without a press on a piece does nothing.
  view_->PieceClick(2);
  EXPECT_TRUE(view_->Pieces[2]->Selected);
}

TEST_F(BuyUtensilTest, AWidePieceNeverStartsInTheLastTwoColumnsAndEdgesCutTheBagItems) {
  Put(3, kStool, 1);  // column 3 of row 1
  Put(9, kCouch, 1);  // columns 4..6 of row 2: only 4 and 5 lie in the bag
  Receive(fixtures::FurnitureStallBody(kSeller, {{1, kCouch, 1, 0, 10}}));
  // The couch from slot 9 would reach a sixth column. That cell is cut off and does not wrap into
  // row 3.
  EXPECT_EQ(Map(), "..#../...##/...../...../...../...../...../...../...../.....");
  // In row 1 the stool blocks starts at columns 1 to 3, and three cells do not fit from column 4
  // or 5. Row 2 has its first three columns free, so the couch goes to slot 6.
  EXPECT_EQ(view_->FindFreePlace(kCouch), 6);
  // A bag full below row 1 leaves no room: the piece stays unchosen.
  for (int32_t slot = 6; slot <= 50; ++slot)
    Put(slot, kStool, 1);
  // The map was built before the bag filled up, so it is emptied and built again by hand. Row 1
  // still has four free cells, but no three in a row.
  view_->ClearSlots();
  view_->BuildInventoryGrid();
  Click(1);
  EXPECT_EQ(shown_, (Shown{{"Inv. is full", 1200}}));
  EXPECT_FALSE(view_->Pieces[1]->Selected);
}

TEST_F(BuyUtensilTest, TheTotalCountsOnePricePerPieceWhileBuyingPaysEachPiece) {
  Receive(fixtures::FurnitureStallBody(kSeller, {{7, kStool, 1, 0, 100}, {12, kStool, 3, 0, 100}}));
  Click(1);
  Click(2);
  // The shown total is 100 + 100, while the purchase costs 1 x 100 + 3 x 100 = 400. That is why
  // 399 gold is refused and 400 is enough.
  EXPECT_EQ(view_->ShownTotal(), 200);
  player_.Gold = 399;
  view_->Buy();
  EXPECT_EQ(shown_, (Shown{{"Not enough gold", 1200}}));
  EXPECT_TRUE(view_->BuyRecords.empty());
  EXPECT_TRUE(net_.Sent().empty());
  // The gold is still too low at 399, yet the mini-game text appears, so that check comes before
  // the gold check.
  MoneyMenuLinks().MiniGameRunning = [] { return true; };
  shown_.clear();
  view_->Buy();
  EXPECT_EQ(shown_, (Shown{{"Disabled for now", 1200}}));
  MoneyMenuLinks() = {};
  player_.Gold = 400;
  view_->Buy();
  EXPECT_EQ(net_.Sent(),
            Bodies{fixtures::BodyWriter(23, 68).u32(kSeller).u8(7).u8(1).u8(12).u8(3).take()});
  EXPECT_FALSE(view_->Visible);
}

TEST_F(BuyUtensilTest, ShowingAgainDropsTheSelection) {
  Receive(fixtures::FurnitureStallBody(kSeller, {{7, kStool, 1, 0, 100}}));
  Click(1);
  // Lands on the very cell reserved for the chosen piece, so the map looks the same before and
  // after. GridSlots going back to 0 is what shows that the reservation is gone.
  Put(1, kStool, 1);  // the bag changed meanwhile
  view_->Show();
  EXPECT_FALSE(view_->Pieces[1]->Selected);
  EXPECT_EQ(view_->GridSlots[1], 0);
  EXPECT_EQ(Map(), "#..../...../...../...../...../...../...../...../...../.....");
}

TEST_F(BuyUtensilTest, ASelectedFurnitureCellIsCoveredAsLargeAsThePiece) {
  TStallUtensil cell;
  cell.ItemId = kWardrobe;
  cell.SetPicture("", 200, 100, 66, 100, true, 0, 0, 32, 32);
  // Without a picture, only the cover can change pixels, so the first paint must leave the buffer
  // black.
  cell.PictureIndex = -1;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  cell.Paint();
  EXPECT_EQ(Fb(200, 100), 0);
  cell.Selected = true;
  cell.Paint();
  EXPECT_NE(Fb(200, 100), 0);
  // The last covered pixel is 200 + 66 - 1 = 265, 100 + 100 - 1 = 199. The next column and row
  // must stay black, and a cover of a single 32 x 32 cell would not reach this far.
  EXPECT_NE(Fb(265, 199), 0);  // 66 x 100
  EXPECT_EQ(Fb(266, 150), 0);
  EXPECT_EQ(Fb(230, 200), 0);
}

// --- As drawn -------------------------------------------------------------------

class BuyUtensilGolden : public BuyUtensilTest {
 protected:
  void SetUp() override {
    BuyUtensilTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleUtensilStallPictures(dir_.Path());
    // The names the window asks for, from the files the sample writes.
    const std::pair<const char*, const char*> pictures[] = {
        {"Form_Buy1Utensil_1", "Form_Buy1Utensil_1"},
        {"Form_Buy2Utensil_1", "Form_Buy2Utensil_1"},
        {"Form_Buy3Utensil_1", "Form_Buy3Utensil_1"},
        {"UtensilStalllPanel", "UtensilStalllPanel"},
        {"Btn_ok_2", "btn_ok_2"},
        {"Btn_CLose_2", "Btn_Close_2"},
        {"btn_close_s_1", "Btn_Close_s_1"}};
    for (const auto& [name, file] : pictures) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + file + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      ASSERT_FALSE(bytes.empty()) << file;
      // A name already in the database keeps its picture and is not added twice.
      if (Db().IndexOfName(name) < 0) Db().AddPicture(bytes, name, "", 0, true);
    }
    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    // The font goes before the base teardown, and its shared glyph caches are emptied so that the
    // next test starts without them.
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    BuyUtensilTest::TearDown();
  }
};

TEST_F(BuyUtensilGolden, TwoPiecesTheSecondSelected) {
  Receive(
      fixtures::FurnitureStallBody(kSeller, {{4, kWardrobe, 1, 0, 900}, {9, kCouch, 2, 0, 350}}));
  Click(2);
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  device_.MouseX = -100;
  view_->PaintTree(device_);
  // Shows that the two-piece picture was found; the one-piece look is 211 wide.
  ASSERT_EQ(view_->Width, 392);
  std::vector<uint16_t> shot;
  for (int32_t y = view_->Top; y < view_->Top + view_->Height; ++y)
    for (int32_t x = view_->Left; x < view_->Left + view_->Width; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/buy_utensil_two_pieces.png", shot,
                                  view_->Width, view_->Height),
            "");
}

}  // namespace
}  // namespace itemtest

namespace itemtest {
namespace {

// As a person plays it: clicks at screen places choose the second piece and
// buy it.
TEST_F(BuyUtensilGolden, ClicksChooseAPieceAndBuyIt) {
  Receive(
      fixtures::FurnitureStallBody(kSeller, {{4, kWardrobe, 1, 0, 900}, {9, kCouch, 2, 0, 350}}));
  const auto click = [this](int32_t x, int32_t y) {
    device_.InputMouseMove(0, x, y);
    // The drawing pass finds what lies under the pointer.
    UIHandler->DrawWindows();
    // The press must be taken by some control. A miss is reported with its place, but it leaves
    // only this lambda, and the test goes on.
    ASSERT_TRUE(device_.InputMouseDown(mbLeft, ssLeft, x, y)) << x << "," << y;
    device_.InputMouseUp(mbLeft, 0, x, y);
  };
  // 171, 92 is the window's corner, 109, 137 the first piece's centre, and 181 the step to the
  // next piece.
  click(171 + 109 + 181, 92 + 137);  // the couch's centre
  EXPECT_TRUE(view_->Pieces[2]->Selected);
  EXPECT_FALSE(view_->Pieces[1]->Selected);
  click(171 + 124 + 33, 92 + 388 + 12);  // Buy
  // Two couches at 350 cost 700, within the player's 1000 gold. The wardrobe at 900 was not chosen
  // and is absent from the request.
  EXPECT_EQ(net_.Sent(), Bodies{fixtures::BodyWriter(23, 68).u32(kSeller).u8(9).u8(2).take()});
  EXPECT_FALSE(view_->Visible);
}

}  // namespace
}  // namespace itemtest

// The city summary bar and the building tree on pixels: the bar's figures,
// taxes and flags, when it shows, what its buttons open; the tree's view
// dragged over the overview, the node under the mouse lit inside the view
// only, and its description and picture; the picture centred in a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/formula_table.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/windows/blue_print_form.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/windows/village_info_form.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/sample_city_windows.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "tests/city/city_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace citysum_test {
namespace {

// Builds a small city with its summary bar and building tree, paints them into an 800 x 600 frame
// buffer and reads pixels and fields back. A test first puts figures into the city, then paints
// the bar or the tree with a mouse position, and then checks single pixels, counts of one colour
// or a cut-out against a stored picture. Expected colours come from the same sample pictures that
// SetUp writes to the test's folder. The fixture owns the city, the formula table and the forms
// while globals point at them, so both forms are built last and destroyed first.
uint16_t CitySumColour(fixtures::Rgb c) {
  return P565(c.R, c.G, c.B);
}

// Makes the sample set once, on the first call, and hands out a copy of the first picture with
// that name. An unknown name gives a default-made picture instead of a failure.
fixtures::Picture CitySumSample(const std::string& name) {
  static const std::vector<fixtures::NamedPicture> pictures = fixtures::SampleCityWindowPictures();
  for (const fixtures::NamedPicture& p : pictures)
    if (p.Name == name) return p.Pixels;
  return {};
}

// The forms stand after the city and the formula table in the member list, so they are destroyed
// before them even where TearDown has not run.
class CityWindowsTest : public PicDbTest {
 protected:
  // The base call comes first because the later steps need dir_ and the frame buffer. The sample
  // fonts are on disk before TDrawFont is given their folder.
  void SetUp() override {
    PicDbTest::SetUp();
    MainInfoPicture = -1;  // the digits' index of an earlier test's database
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleCityWindowPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    tables::ListNoticeSink notices;
    const fixtures::Bytes formula = fixtures::SampleFormula().Write();
    formula_.LoadFromBytes(formula, notices);
    // The global holds the member's address, so a test that reloads formula_ changes what the bar
    // reads at its next paint.
    FormulaTable = &formula_;
    city_ = std::make_unique<citytest::CityFixture>();
    bar_ = std::make_unique<TVillageInfoForm>();
    tree_ = std::make_unique<TBluePrintForm>();
    VillageInfoForm = bar_.get();
    BluePrintForm = tree_.get();
  }
  // Goes against the order of SetUp: the forms, then the city, then the globals. Emptying
  // StrategicMapLinks drops hooks that may refer to a finished test's local variables.
  void TearDown() override {
    tree_.reset();
    bar_.reset();
    city_.reset();
    StrategicMapLinks() = {};
    FormulaTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    MainInfoPicture = -1;
    PicDbTest::TearDown();
  }

  TStructManage& City() { return city_->city_; }
  // A city of fair figures: gold 1234.9 of 2 x 800, ore 50, food 300 and
  // 40 people of 60; rates 5, 3 and 4, prosperity 30, military 12.
  void FairCity() {
    TStructManage& c = City();
    c.Gold = 1234.9f;
    c.Ore = 50;
    c.Food = 300;
    c.People = 40;
    c.Counters = {5, 3, 4, 800, 60, 30, 0, 12};
    c.FortBuilt = true;
  }
  // Paints over a black frame, so that pixels of an earlier paint cannot be counted. The default
  // mouse at (-100, -100) lies off the screen and points at nothing.
  void PaintBar(int32_t mouseX = -100, int32_t mouseY = -100) {
    TFq_HInputDevice device;
    device.MouseX = mouseX;
    device.MouseY = mouseY;
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    bar_->PaintTree(device);
  }
  void PaintTree(int32_t mouseX = -100, int32_t mouseY = -100) {
    TFq_HInputDevice device;
    device.MouseX = mouseX;
    device.MouseY = mouseY;
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    tree_->PaintTree(device);
  }
  // Copies the box row by row from its top left, w x h pixels in all. The box is not cut to the
  // screen, so callers must keep it inside 800 x 600.
  static std::vector<uint16_t> Cut(int32_t x, int32_t y, int32_t w, int32_t h) {
    std::vector<uint16_t> shot;
    for (int32_t py = y; py < y + h; ++py)
      for (int32_t px = x; px < x + w; ++px)
        shot.push_back(Fb(px, py));
    return shot;
  }
  static int CountOf(uint16_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    int n = 0;
    for (uint16_t v : Cut(x, y, w, h))
      n += v == colour;
    return n;
  }
  // Pixels in the box that differ from the bar's own background.
  static int Marked(int32_t x, int32_t y, int32_t w, int32_t h) {
    // One pixel of the sample stands for the whole background, so the count is right only where
    // that picture is plain. In a box of 80 x 15 = 1200 pixels with 1100 of this colour, 100 are
    // marked.
    const uint16_t back = CitySumColour(CitySumSample("Form_VillageInfo").At(50, 50));
    return int(Cut(x, y, w, h).size()) - CountOf(back, x, y, w, h);
  }
  TPoint BarAt() const { return bar_->AbsolutePos(); }
  TPoint TreeAt() const { return tree_->AbsolutePos(); }

  TFormula formula_;
  std::unique_ptr<citytest::CityFixture> city_;
  std::unique_ptr<TVillageInfoForm> bar_;
  std::unique_ptr<TBluePrintForm> tree_;
};

// --- The summary bar -----------------------------------------------------------------

TEST_F(CityWindowsTest, TheBarOfAFairCityMatchesItsGolden) {
  FairCity();
  // With this flag on, the stored picture covers the yellow attack text as well.
  City().Attacking = true;
  PaintBar();
  ASSERT_TRUE(bar_->Visible);
  const TPoint at = BarAt();
  EXPECT_EQ(at.X, 800 - 439);
  EXPECT_EQ(at.Y, 0);
  // The bar with its two buttons and their backs to its left.
  EXPECT_EQ(fixtures::CheckGolden("tests/city/golden/city_summary_bar.png",
                                  Cut(at.X - 55, 0, 55 + 299, 79), 354, 79),
            "");
}

// The fort decides which prosperity pays. At 19 a city with a fort pays nothing and one without
// pays 19 + 13 = 32; at 30 it is the other way round, and the fort city pays 30 + 13 = 43. The tax
// flag lifts that 43 to 64. Prosperity 0 pays nothing, although the bonus alone would make 13.
TEST_F(CityWindowsTest, TaxesFollowProsperityTheFortAndTheTaxFlag) {
  struct Case {
    uint16_t Prosperity;
    bool Fort;
    bool TaxFlag;
    int32_t Taxes;
  };
  // AddBonus(p, 40 people, 60 capacity) = p + Nearest(12 + 1.2) = p + 13.
  for (const Case c :
       {Case{19, true, false, 0}, Case{19, false, false, 32}, Case{30, true, false, 43},
        Case{30, false, false, 0}, Case{30, true, true, 64}, Case{0, false, false, 0}}) {
    // FairCity leaves TaxFlag as it was, so each case has to set it or it would carry over from
    // the one before.
    FairCity();
    City().Counters[5] = c.Prosperity;
    City().FortBuilt = c.Fort;
    City().TaxFlag = c.TaxFlag;
    EXPECT_EQ(TVillageInfoForm::TaxesShown(), c.Taxes)
        << c.Prosperity << " fort " << c.Fort << " tax " << c.TaxFlag;
  }
}

TEST_F(CityWindowsTest, HourlyYieldsRoundToEvenAndADivisorOfZeroHasNone) {
  int32_t out = -1;
  // The yield is the first figure times 60 over the divisor: 5 x 60 / 120 = 2.5 gives 2 and 7 x 60
  // / 120 = 3.5 gives 4. The first rules out rounding halves up, the second cutting the fraction
  // off.
  EXPECT_TRUE(TVillageInfoForm::HourlyYield(5, 60, out));
  EXPECT_EQ(out, 5);
  EXPECT_TRUE(TVillageInfoForm::HourlyYield(5, 120, out));
  EXPECT_EQ(out, 2) << "2.5 rounds to even";
  EXPECT_TRUE(TVillageInfoForm::HourlyYield(7, 120, out));
  EXPECT_EQ(out, 4) << "3.5 rounds to even";
  // A value none of the calls above gave, so the last check proves that a failing call leaves out
  // untouched.
  out = -1;
  EXPECT_FALSE(TVillageInfoForm::HourlyYield(5, 0, out));
  EXPECT_FALSE(TVillageInfoForm::HourlyYield(0, 0, out)) << "0 / 0 is no number either";
  EXPECT_EQ(out, -1);
}

TEST_F(CityWindowsTest, ADivisorOfZeroLeavesOutTheThreeYieldsButNotThePeople) {
  FairCity();
  // Short stocks, so that no pair reaches the yields' column.
  City().Gold = 7;
  City().Ore = 5;
  City().Food = 3;
  City().Counters[3] = 9;
  const TPoint at = BarAt();
  const int32_t x = at.X + 100;
  PaintBar();
  const int goldYield = Marked(x + 12, 3, 80, 15);
  const int peopleYield = Marked(x + 13, 54, 80, 20);
  // Without figures in both places now, the later checks for an empty column and an unchanged
  // people figure would pass on a bar that draws neither.
  ASSERT_GT(goldYield, 0);
  ASSERT_GT(peopleYield, 0);
  tables::ListNoticeSink notices;
  formula_.LoadFromBytes(fixtures::SampleFormula().Double(TFormula::CityRateDivisor, 0).Write(),
                         notices);
  PaintBar();
  // The box spans rows 3 to 52, so it takes in the gold, ore and food yields and stops short of
  // the people's row at 54.
  EXPECT_EQ(Marked(x + 10, 3, 85, 50), 0) << "gold, ore and food yields are left out";
  EXPECT_EQ(Marked(x + 13, 54, 80, 20), peopleYield);
  EXPECT_GT(Marked(at.X + 204, 50, 90, 20), 0) << "the taxes still show";
}

TEST_F(CityWindowsTest, FightsInRedWinsOverAttacksInYellow) {
  FairCity();
  const TPoint at = BarAt();
  const uint16_t red = P565(255, 0, 0), yellow = P565(255, 255, 0);
  struct Case {
    bool Fighting, Attacking;
    bool Red, Yellow;
  };
  for (const Case c : {Case{false, false, false, false}, Case{false, true, false, true},
                       Case{true, false, true, false}, Case{true, true, true, false}}) {
    // The city keeps both flags between paints, so each case sets both of them.
    City().Fighting = c.Fighting;
    City().Attacking = c.Attacking;
    PaintBar();
    EXPECT_EQ(CountOf(red, at.X + 228, 0, 60, 14) > 0, c.Red) << c.Fighting << c.Attacking;
    EXPECT_EQ(CountOf(yellow, at.X + 228, 0, 60, 14) > 0, c.Yellow) << c.Fighting << c.Attacking;
  }
}

TEST_F(CityWindowsTest, AStockNoIntHoldsEndsThePaintingQuietly) {
  FairCity();
  // 1e20 is far above 2147483647, the largest 32-bit int, so the gold cannot become a whole
  // number. No exception leaves PaintBar and the bar stays visible, but its right-hand column
  // stays plain background.
  City().Gold = 1e20f;
  PaintBar();
  EXPECT_TRUE(bar_->Visible);
  const TPoint at = BarAt();
  EXPECT_EQ(Marked(at.X + 202, 3, 94, 72), 0) << "nothing after the failing figure";
}

TEST_F(CityWindowsTest, TheFoodShownIsTheUsableFoodAndTheFactorsComeFromTheCity) {
  TStructManage& c = City();
  // The fraction is cut off; rounding would give 951.
  c.Food = 950.75f;
  EXPECT_EQ(c.UsableGrain(), 950);
  // 70000 - 65536 = 4464: a large stock wraps round and does not stop at 65535.
  c.Food = 70000.0f;
  EXPECT_EQ(c.UsableGrain(), uint16_t(70000 - 65536)) << "the whole stock as 16 bits";
  c.Counters[5] = 30;
  c.Counters[4] = 50;
  EXPECT_DOUBLE_EQ(c.IncomeFactor(), 11.0);
  EXPECT_DOUBLE_EQ(c.ProductionRate(), 1.0);
  // A finished kind 148 at level 7 adds 0.07; one under construction adds nothing.
  CityGrid()->Buildings[1] = citytest::CityRecord(148, 30, 30, 1, 7);
  // The unfinished record has the higher level, so counting it by mistake would show in the rate.
  CityGrid()->Buildings[2] = citytest::CityRecord(148, 32, 30, 2, 9);
  EXPECT_DOUBLE_EQ(c.ProductionRate(), 1.07);
}

TEST_F(CityWindowsTest, TheBarShowsOnlyOnACityMapOutOfBattleAndMiniGames) {
  FairCity();
  PaintBar();
  EXPECT_TRUE(bar_->Visible);
  // Visible is worked out during painting, so each change of the player's state needs a paint
  // before the check.
  city_->player_.SceneNumber = 10001;
  PaintBar();
  EXPECT_FALSE(bar_->Visible) << "off the city maps";
  EXPECT_EQ(CountDrawn(), 0);
  city_->player_.SceneNumber = citytest::kCityMapNo;
  PaintBar();
  EXPECT_TRUE(bar_->Visible) << "back on the city map";
  city_->player_.BattleState = 1;
  PaintBar();
  EXPECT_FALSE(bar_->Visible) << "in a battle";
  city_->player_.BattleState = 0;
  bool game = true;
  // The hook reads the local variable by reference, so changing game is enough to end the
  // mini-game. The hook must not outlive this test; TearDown drops it with the other links.
  StrategicMapLinks().MiniGameRunning = [&game] { return game; };
  PaintBar();
  EXPECT_FALSE(bar_->Visible) << "while a mini-game runs";
  game = false;
  PaintBar();
  EXPECT_TRUE(bar_->Visible);
}

TEST_F(CityWindowsTest, TheTreeButtonTogglesTheTreeAndTheMapButtonRefusesDuringAView) {
  FairCity();
  PaintBar();
  ASSERT_FALSE(tree_->Visible);
  // Presses and releases at one point 18 right and 17 down from the button's absolute corner, so
  // it works wherever the bar stands.
  const auto click = [](TFq_FixedButton& b) {
    const TPoint p = b.AbsolutePos();
    b.LeftButtonDown(0, p.X + 18, p.Y + 17);
    b.LeftButtonUp(0, p.X + 18, p.Y + 17);
  };
  // Both buttons stand left of the bar.
  EXPECT_EQ(bar_->MapButton->AbsolutePos(), (TPoint{800 - 439 - 45, 3}));
  EXPECT_EQ(bar_->TreeButton->AbsolutePos(), (TPoint{800 - 439 - 45, 40}));
  click(*bar_->TreeButton);
  EXPECT_TRUE(tree_->Visible);
  click(*bar_->TreeButton);
  EXPECT_FALSE(tree_->Visible);

  City().ViewMode = true;
  click(*bar_->MapButton);
  // Stops the test here if no notice came, because the next lines read the first entry.
  ASSERT_EQ(city_->Shown.size(), 1u);
  EXPECT_EQ(city_->Shown[0].Text, "Can't do during view");
  EXPECT_EQ(city_->Shown[0].Ms, 1500);
}

// --- The building tree ---------------------------------------------------------------

TEST_F(CityWindowsTest, PressingTheOverviewsCornersMovesTheViewToTheTreesCorners) {
  tree_->Show();
  const TPoint w = TreeAt();
  EXPECT_EQ(w.X, (800 - 578) / 2);
  EXPECT_EQ(w.Y, (600 - 439) / 2);
  fixtures::Picture picture = CitySumSample("Icon_BuildTree");
  // The overview's top left corner on the screen. It is 171 x 167 pixels, and the coordinates in
  // the cases count from here.
  const int32_t ox = w.X + 369, oy = w.Y + 52;
  struct Case {
    int32_t X, Y;  // on the overview
    TPoint Centre;
    int32_t TreeX, TreeY;  // the tree pixel at the view's top left
  };
  // One overview pixel is four tree pixels, and the view starts 40 overview pixels before its
  // centre: (60, 100) gives 20 x 4 = 80 and 60 x 4 = 240. The centre is held to 40..131 across and
  // 40..127 down, so a press at (170, 166) gives (131, 127) and tree pixel (91 x 4, 87 x 4) =
  // (364, 348).
  for (const Case c : {Case{0, 0, {40, 40}, 0, 0}, Case{170, 166, {131, 127}, 364, 348},
                       Case{60, 100, {60, 100}, 80, 240}}) {
    tree_->LeftButtonDown(0, ox + c.X, oy + c.Y);
    EXPECT_TRUE(tree_->Dragging);
    EXPECT_EQ(tree_->ViewCentre, c.Centre) << c.X << "," << c.Y;
    PaintTree();
    EXPECT_EQ(Fb(w.X + 21, w.Y + 52), CitySumColour(picture.At(c.TreeX, c.TreeY)));
    // The last pixel of the 321 x 347 view, which shows that the tree is drawn unscaled right into
    // the far corner.
    EXPECT_EQ(Fb(w.X + 21 + 320, w.Y + 52 + 346),
              CitySumColour(picture.At(c.TreeX + 320, c.TreeY + 346)));
    // The red frame on the overview, cut to it.
    EXPECT_EQ(Fb(ox + c.Centre.X - 40, oy + c.Centre.Y - 40), P565(255, 0, 0));
    // The frame reaches 40 past the centre across but 48 down. With the centre at y 127 it would
    // end at 175, beyond the overview's 167 rows, so its lower edge is drawn at row 166.
    EXPECT_EQ(Fb(ox + std::min(c.Centre.X + 40, 171) - 1, oy + std::min(c.Centre.Y + 48, 167) - 1),
              P565(255, 0, 0));
    tree_->LeftButtonUp(0, ox + c.X, oy + c.Y);
    EXPECT_FALSE(tree_->Dragging);
  }
}

TEST_F(CityWindowsTest, ReleasingOutsideKeepsDraggingUntilTheNextMoveOutside) {
  tree_->Show();
  const TPoint w = TreeAt();
  const int32_t ox = w.X + 369, oy = w.Y + 52;
  tree_->LeftButtonDown(0, ox + 50, oy + 50);
  tree_->MouseMove(0, ox + 80, oy + 90);
  EXPECT_EQ(tree_->ViewCentre, (TPoint{80, 90})) << "the view follows while dragging";
  // x 200 lies past the overview's 171 columns. Dragging stays set here, and the next move out
  // there clears it without shifting the centre.
  tree_->LeftButtonUp(0, ox + 200, oy + 50);
  EXPECT_TRUE(tree_->Dragging) << "a release outside does not end it";
  EXPECT_EQ(tree_->ViewCentre, (TPoint{80, 90}));
  tree_->MouseMove(0, ox + 200, oy + 60);
  EXPECT_FALSE(tree_->Dragging);
  tree_->MouseMove(0, ox + 20, oy + 20);
  EXPECT_EQ(tree_->ViewCentre, (TPoint{80, 90})) << "no longer dragging";
}

TEST_F(CityWindowsTest, TheNodeUnderTheMouseIsLitOnlyInsideTheView) {
  tree_->Show();
  const TPoint w = TreeAt();
  const uint16_t light = CitySumColour(CitySumSample("Icon_AlphaHexagon-1").At(0, 0));
  // At the start (40, 69) node 1 (4, 274) lies at the view's left edge,
  // 2 pixels of it outside; its right half is inside.
  PaintTree();
  const TRect n1 = tree_->NodeRects[1];
  EXPECT_EQ(n1.Left, w.X + 21 - 2 + 4);
  // The view starts (69 - 40) x 4 = 116 tree pixels down and the rectangle lies 8 above the node's
  // tree position, so node 1 begins 274 - 116 - 8 = 150 rows below the view's top.
  EXPECT_EQ(n1.Top, w.Y + 52 - 4 * 29 - 8 + 274);
  PaintTree(n1.Left + 40, n1.Top + 10);
  EXPECT_EQ(tree_->LitNode, 1);
  EXPECT_EQ(Fb(n1.Left, n1.Top), light);
  EXPECT_EQ(Fb(n1.Left + 91, n1.Top + 22), light);

  // View at (131, 115): node 1 lies left of the view, node 41 (586, 645)
  // crosses its bottom edge.
  tree_->LeftButtonDown(0, w.X + 369 + 170, w.Y + 52 + 115);
  tree_->LeftButtonUp(0, w.X + 369 + 170, w.Y + 52 + 115);
  // Painted again before reading rectangles, as they move with the view. n1 is a copy from the old
  // view, which is why n1Now is read afresh further down.
  PaintTree();
  const TRect n41 = tree_->NodeRects[41];
  const int32_t viewBottom = w.Y + 52 + 347;
  // The view now starts (115 - 40) x 4 = 300 tree pixels down, so node 41 begins at 645 - 300 - 8
  // = 337, ten rows above the view's end at 347. If it did not cross that edge, the checks below
  // would prove nothing.
  ASSERT_LT(n41.Top, viewBottom);
  ASSERT_GT(n41.Bottom, viewBottom);
  PaintTree(n41.Left + 5, n41.Top + 2);
  EXPECT_EQ(tree_->LitNode, 41);
  EXPECT_EQ(Fb(n41.Left, n41.Top), light);
  EXPECT_NE(Fb(n41.Left, n41.Bottom - 1), light) << "the part below the view is not drawn";
  PaintTree(n41.Left + 5, viewBottom + 2);
  EXPECT_EQ(tree_->LitNode, 0) << "its part outside the view cannot be pointed at";
  const TRect n1Now = tree_->NodeRects[1];
  PaintTree(n1Now.Left + 40, n1Now.Top + 10);
  EXPECT_EQ(tree_->LitNode, 0);
}

TEST_F(CityWindowsTest, ThePointedNodeShowsItsBuildingsDescriptionAndPicture) {
  // Kind 99 (the fixture's cart, template 1) with a description and a
  // 100 x 80 picture, which fits the 50 x 50 box as 50 x 40.
  namespace bf = tables::building_field;
  fixtures::TableFileWriter table = citytest::CityBuildingTable();
  table.At(1).Str(bf::Description, bf::DescriptionCapacity, "Carts bring the gold in.");
  tables::ListNoticeSink notices;
  city_->buildings_.LoadFromBytes(table.Write(), tables::TableKeys{}, notices);
  fixtures::Picture cart(100, 80, fixtures::Rgb{200, 120, 40});
  WriteBmp("menu/skins/default/CartPic.bmp", cart);
  // The picture was written after SetUp made the city, so the template is given its index by hand.
  city_->swm_.Templates[1]->PicIndex = PicDB->IndexOfName("CartPic");
  ASSERT_GE(city_->swm_.Templates[1]->PicIndex, 0);
  tree_->Show();
  PaintTree();
  const TPoint w = TreeAt();
  const uint16_t cartColour = P565(200, 120, 40);
  // Counted before any node is lit, so the 2000 pixels found later come from pointing at the node.
  EXPECT_EQ(CountOf(cartColour, w.X + 342, w.Y + 216, 80, 80), 0) << "nothing lit, no picture";
  const TRect n1 = tree_->NodeRects[1];  // kind 99, the fixture's "Cart"
  PaintTree(n1.Left + 40, n1.Top + 10);
  ASSERT_EQ(tree_->LitNode, 1);
  // The picture stretched to 50 x 40 in the middle of the 80 x 80 cell.
  EXPECT_EQ(CountOf(cartColour, w.X + 342, w.Y + 216, 80, 80), 50 * 40);
  // (80 - 50) / 2 = 15 and (80 - 40) / 2 = 20 give the corner of the centred picture.
  EXPECT_EQ(Fb(w.X + 342 + 15, w.Y + 216 + 20), cartColour);
  // The golden shows the lit node and its description.
  EXPECT_EQ(fixtures::CheckGolden("tests/city/golden/city_building_tree.png",
                                  Cut(w.X, w.Y, 578, 439), 578, 439),
            "");
}

TEST_F(CityWindowsTest, ATemplateReadBeforeItsPictureWasThereGetsItWhenFitted) {
  // Kind 99's template (1) names its picture but holds none yet.
  WriteBmp("menu/skins/default/CartPic.bmp", fixtures::Picture(100, 80, fixtures::Rgb{9, 9, 9}));
  TSceElement& cart = *city_->swm_.Templates[1];
  cart.PicName = "CartPic";
  // A negative index with a name set is the state under test: the call below has to find the
  // picture by its name.
  cart.PicIndex = -1;
  TRect source, dest;
  const int32_t picture = City().FitStructPicture(99, 1, 50, 50, 0, source, dest);
  EXPECT_EQ(picture, PicDB->IndexOfName("CartPic"));
  ASSERT_GE(picture, 0);
  EXPECT_EQ(source, (TRect{0, 0, 100, 80}));
  // The width sets the scale, 50 / 100 = 0.5, and the height follows as 80 x 0.5 = 40, so the
  // proportions are kept.
  EXPECT_EQ(dest, (TRect{0, 0, 50, 40}));
}

TEST_F(CityWindowsTest, APictureIsCentredInItsCellBySize) {
  fixtures::Picture pic(20, 10, fixtures::Rgb{200, 40, 40});
  WriteBmp("menu/skins/default/CellPic.bmp", pic);
  const int32_t index = PicDB->IndexOfName("CellPic");
  ASSERT_GE(index, 0);
  const uint16_t red = P565(200, 40, 40);
  struct Case {
    uint8_t Kind;
    int32_t Left, Top;  // of the drawn 20 x 10
  };
  // Kind 1 fits a cell of 80: (80 - 20) / 2 = 30 and (80 - 10) / 2 = 35. Kinds 2 and 3 fit one of
  // 60, giving 20 and 25. Kind 4 centres the picture on the point itself, so it starts 10 left of
  // it and 5 above.
  for (const Case c : {Case{1, 100 + 30, 100 + 35}, Case{2, 100 + 20, 100 + 25},
                       Case{3, 100 + 20, 100 + 25}, Case{4, 100 - 10, 100 - 5}}) {
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    DrawPictureInCell(index, 100, 100, c.Kind, TRect{0, 0, 20, 10}, TRect{0, 0, 20, 10});
    // The box names the last drawn pixel, not the one after it, hence 19 and 9 for a picture of 20
    // x 10.
    EXPECT_EQ(DrawnBox(), (TRect{c.Left, c.Top, c.Left + 19, c.Top + 9})) << int(c.Kind);
    EXPECT_EQ(Fb(c.Left, c.Top), red);
  }
  std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
  // With an empty source neither the centring nor the 4 x 4 target counts: the picture keeps its
  // size and starts at the given point.
  DrawPictureInCell(index, 100, 100, 1, TRect{}, TRect{0, 0, 4, 4});
  EXPECT_EQ(DrawnBox(), (TRect{100, 100, 119, 109})) << "an empty source draws it whole";
}

}  // namespace
}  // namespace citysum_test

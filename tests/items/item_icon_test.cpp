// The item icons as the screen shows them: the view of multi-cell pictures,
// counts at the bottom row of the footprint, footprint marks of held slots,
// the hover and dark covers, the hint's time and uses left; and the blink
// of map objects.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/light.h"
#include "data/item_layout.h"
#include "data/item_records.h"
#include "fixtures/strip_writers.h"
#include "graphics/grid_pictures.h"
#include "graphics/primitives.h"
#include "items/vehicle_condition.h"
#include "tests/items/items_screen.h"

namespace {

namespace f = tables::item_field;

constexpr int32_t kGlyphW = 8, kGlyphH = 10;
constexpr uint8_t kTint = 14;
constexpr fixtures::Rgb kMarkBlue{0x20, 0x40, 0xF8};
constexpr fixtures::Rgb kItemGreen{0x20, 0xF8, 0x20};
constexpr fixtures::Rgb kKey{0, 0xFF, 0};  // the pictures' transparent colour

uint16_t To565(fixtures::Rgb c) {
  return P565(c.R, c.G, c.B);
}
uint16_t Glyph(int32_t d) {
  return To565(fixtures::StripGlyphColour(d, kTint));
}
// What the 16-bit fill primitive leaves on a black pixel.
uint16_t FilledBlack(uint8_t alpha, uint32_t colour) {
  // Runs the real primitive on a one-pixel surface, so the tests check where a fill lands and with
  // which colour and alpha, not how it rounds.
  uint16_t px = 0;
  FillRectARGB16(1, 1, &px, 2, 0, 0, 1, 1, ColorToARGB(alpha, colour));
  return px;
}

// Picture 2002 (100 x 120): each pixel's colour tells its place.
fixtures::Rgb Gradient(int32_t x, int32_t y) {
  // The largest values are 206 and 242, so no byte wraps. Packed to 565, four neighbouring columns
  // share a red and two rows a green, so a smaller shift of the view can go unseen.
  return {uint8_t(8 + 2 * x), uint8_t(4 + 2 * y), 0x40};
}

class ItemIconTest : public ItemsScreenTest {
 protected:
  void SetUp() override {
    ItemsScreenTest::SetUp();
    Item(20001, 2001);        // 1 x 1
    Item(20002, 2002, 2, 3);  // 2 x 3
    Item(20003, 2001).U16(f::UnknownLook, 1);
    LoadTable();
    AddPic("Num_MainInfo", fixtures::MakeGlyphStrip(kGlyphW, kGlyphH, 11, kTint));
    // Picture 2001: a green 20 x 20 square in a transparent 32 x 32 cell.
    fixtures::Picture cell(32, 32, kKey);
    // The six transparent pixels on each side let tests see marks and fills at the cell's edge and
    // the picture itself at offset 10.
    for (int32_t y = 6; y < 26; ++y)
      for (int32_t x = 6; x < 26; ++x)
        cell.At(x, y) = kItemGreen;
    AddPic("2001", cell);
    fixtures::Picture big(100, 120);
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 100; ++x)
        big.At(x, y) = Gradient(x, y);
    AddPic("2002", big);
    AddPic("1x1Grid_2", fixtures::Picture(34, 34, kMarkBlue));
    AddPic("2x3Grid_2", fixtures::Picture(66, 100, kMarkBlue));
    AddPic("Icon_Question", fixtures::Picture(4, 4, {0xF8, 0xF8, 0xF8}));
    LoadGridPictures();
  }
  void Paint() {
    // Starting from black lets a test read 0 as a pixel nothing was drawn on. The size is in
    // bytes, two for each pixel.
    std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
    Frame();
  }
  static constexpr int32_t kX = kWinX + 40, kY = kWinY + 40;  // the icon's screen place
};

TEST_F(ItemIconTest, AMultiCellItemShowsItsCentredFootprintViewWithTheCountOnItsLastRow) {
  TWk_EquipImage* icon = NewIcon(40, 40, "2002", 20002);
  icon->Count = 7;
  device_.SetMousePos(700, 550);
  Paint();
  // 2 x 3 cells: a 66 x 100 view about the picture's centre (49, 59), so
  // from (16, 9) of the picture.
  EXPECT_EQ((TRect{icon->SrcX, icon->SrcY, icon->SrcW, icon->SrcH}), (TRect{16, 9, 66, 100}));
  for (const auto& [dx, dy] : {std::pair{0, 0}, {65, 0}, {0, 87}, {65, 99}, {30, 50}}) {
    const fixtures::Rgb c = Gradient(16 + dx, 9 + dy);
    EXPECT_EQ(Fb(kX + dx, kY + dy), P565(c.R, c.G, c.B)) << dx << "," << dy;
  }
  // The count 7 at the third row: screen y + 88, over the picture.
  EXPECT_EQ(Fb(kX, kY + 88), Glyph(7));
  EXPECT_EQ(Fb(kX + kGlyphW - 1, kY + 88 + kGlyphH - 1), Glyph(7));
  EXPECT_NE(Fb(kX, kY + 87), Glyph(7));
  EXPECT_EQ(DrawnBox(), (TRect{kX, kY, kX + 65, kY + 99}));
}

TEST_F(ItemIconTest, CountsStepByTheGlyphWidthLessFourAndNoneForKindsWithoutCount) {
  const struct {
    const char* What;
    int32_t Count;
    uint8_t Kind;
    // The offset is a digit's left edge. With a step of 8 - 4 = 4, the 1 of 12 covers 0..7 and the
    // 2 covers 4..11, so each left edge still shows its own glyph.
    std::vector<std::pair<int32_t, int32_t>> Digits;  // x offset, glyph
  } cases[] = {
      {"a stack of 12", 12, 1, {{0, 1}, {4, 2}}},
      {"a count of 1 is drawn too", 1, 1, {{0, 1}}},
      {"a count of 0 at the first row", 0, 1, {{0, 0}}},
      {"a negative count draws nothing", -3, 1, {}},
      {"worn equipment shows no count", 5, 2, {}},
      {"pet training shows no count", 5, 34, {}},
  };
  TWk_EquipImage* icon = NewIcon(40, 40, "2001", 20001);
  // The mouse stays off the icon, since a hover fill would colour the black pixels checked below.
  device_.SetMousePos(700, 550);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    icon->Count = c.Count;
    icon->SetSourceKind(c.Kind, 255);
    Paint();
    // A later digit overlaps the right half of the one before.
    for (const auto& [dx, glyph] : c.Digits)
      EXPECT_EQ(Fb(kX + dx, kY + 20), Glyph(glyph));
    if (c.Digits.empty()) {
      EXPECT_EQ(Fb(kX, kY + 20), 0);
      // The picture must still be there, otherwise an icon that was not drawn at all would pass as
      // one without a count.
      EXPECT_EQ(Fb(kX + 10, kY + 20), To565(kItemGreen));
    }
  }
}

TEST_F(ItemIconTest, HeldSlotsShowTheFootprintMarkUnderThePictureAndVehiclesOrForageNone) {
  const struct {
    const char* What;
    void (*Set)(TWk_EquipImage&);
    bool Marked;
  } cases[] = {
      {"free", [](TWk_EquipImage&) {}, false},
      {"busy kind 2", [](TWk_EquipImage& i) { i.BusyKind = 2; }, true},
      {"busy value 4", [](TWk_EquipImage& i) { i.BusyAux = 4; }, true},
      {"stall mark", [](TWk_EquipImage& i) { i.LockFlags[0] = 1; }, true},
      {"furniture stall lock", [](TWk_EquipImage& i) { i.LockFlags[3] = 1; }, true},
      {"forage lock alone", [](TWk_EquipImage& i) { i.LockFlags[4] = 1; }, false},
      {"vehicle in use alone", [](TWk_EquipImage& i) { i.VehicleState = 1; }, false},
  };
  TWk_EquipImage* icon = NewIcon(40, 40, "2001", 20001);
  device_.SetMousePos(700, 550);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one icon, so a state left over from the case before would keep its mark.
    icon->ClearSlotState();
    c.Set(*icon);
    Paint();
    // The 34 x 34 frame shows where the picture is transparent, also beyond
    // the 32 x 32 cell; the item stays on top of it.
    const uint16_t mark = c.Marked ? To565(kMarkBlue) : 0;
    EXPECT_EQ(Fb(kX, kY), mark);
    EXPECT_EQ(Fb(kX + 33, kY + 33), mark);
    EXPECT_EQ(Fb(kX + 10, kY + 10), To565(kItemGreen));
  }
  // A multi-cell item gets the frame of its footprint.
  TWk_EquipImage* big = NewIcon(200, 40, "2002", 20002);
  big->BusyKind = 2;
  // With the first icon hidden and picture 2002 transparent, the drawn box can come only from the
  // mark, 66 x 100 for 2 x 3 cells.
  icon->Visible = false;
  AddPic("2002", fixtures::Picture(100, 120, kKey));  // all transparent now
  big->PictureIndex = -1;
  Paint();
  EXPECT_EQ(DrawnBox(), (TRect{kWinX + 200, kY, kWinX + 265, kY + 99}));
}

TEST_F(ItemIconTest, TheVehicleRepairPlaceDrawsTheDamageGaugeAgainstTheItemsDamageLimit) {
  namespace vc = vehicle_condition;
  Item(48007, 2001).U8(f::Rank, 2);  // ceil(2^1.3) = 3: limit 5,400
  Item(48008, 2001).U8(f::Rank, 0);  // limit 0: always damaged
  LoadTable();
  ASSERT_EQ(VehicleDamageLimit(48007), 5400u);
  EXPECT_EQ(VehicleDamageLimit(48008), 0u);
  EXPECT_EQ(VehicleDamageLimit(47999), 0u);  // not in the table
  const uint16_t grey = P565(0x40, 0x40, 0x40), green = P565(0, 0xC0, 0), red = P565(0xFF, 0, 0);
  const struct {
    const char* What;
    uint16_t Item;
    uint32_t Damage;
    // The green part follows the damage still allowed: 147 x (5,400 - 1,800) / 5,400 = 98, while
    // one point left gives 147 / 5,400, rounded down to 0. Red starts when the damage reaches the
    // limit, so 5,400 is red, and so is 0 against a limit of 0.
    int32_t Whole;  // green pixels from the gauge's left end; -1: all red
  } cases[] = {
      {"undamaged", 48007, 0, 147},
      {"a third used", 48007, 1800, 98},
      {"one short of the limit", 48007, 5399, 0},
      {"at the limit", 48007, 5400, -1},
      {"far past it", 48007, 4'000'000'000u, 147},  // signed: below 0 counts as whole
      {"limit 0", 48008, 0, -1},
  };
  // A one-cell vehicle sits in the middle of the 167 x 167 place, as the
  // repair window puts it; the gauge keeps to the place's corner.
  auto* icon = new TWk_EquipImage(window_);
  icon->SetPicture("2001", 40, 40, 167, 167, true, 0, 0, 32, 32);
  icon->SetSourceKind(21, 0);
  icon->Left = 40 + 67;
  icon->Top = 40 + 67;
  // The centring offset is (167 - 32) / 2 = 67, rounded down. The insets carry it, so the place's
  // corner, from which the gauge is measured, can be found again from Left and Top.
  icon->HitInsetX = icon->HitInsetY = 67;
  // This tag turns the gauge on; the end of the test changes it and the gauge is gone.
  icon->ClassTag = "FixTrafficSpace";
  device_.SetMousePos(700, 550);
  const int32_t gx = kX + vc::kGaugeLeft, gy = kY + vc::kGaugeTop;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    icon->ItemId = c.Item;
    // Value1 holds the damage. Read as a signed 32-bit number, 4,000,000,000 is -294,967,296,
    // which lies below the limit and draws as no damage.
    icon->Value1 = c.Damage;
    icon->Content = 7;
    Paint();
    for (const int32_t y : {gy, gy + vc::kGaugeHeight - 1}) {
      for (int32_t x = gx; x < gx + vc::kGaugeWidth; ++x) {
        const uint16_t want = c.Whole < 0 ? red : x - gx < c.Whole ? green : grey;
        ASSERT_EQ(Fb(x, y), want) << x - gx;
      }
    }
    // One black pixel beyond each side pins the gauge's exact extent.
    EXPECT_EQ(Fb(gx - 1, gy), 0);
    EXPECT_EQ(Fb(gx + vc::kGaugeWidth, gy), 0);
    EXPECT_EQ(Fb(gx, gy - 1), 0);
    EXPECT_EQ(Fb(gx, gy + vc::kGaugeHeight), 0);
    EXPECT_EQ(Fb(kX + 67 + 10, kY + 67 + 10), To565(kItemGreen));  // the picture itself
  }
  // Without the tag the same icon shows the picture alone.
  icon->ClassTag = "TComImage";
  icon->Value1 = 0;
  Paint();
  EXPECT_EQ(Fb(gx, gy), 0);
  EXPECT_EQ(Fb(kX + 67 + 10, kY + 67 + 10), To565(kItemGreen));
}

TEST_F(ItemIconTest, TheHoverFillGoesIntoTheFrameBufferUnderThePictureAndTheDarkCoverOverIt) {
  TWk_EquipImage* icon = NewIcon(40, 40, "2001", 20001);
  icon->Count = 1;
  device_.SetMousePos(kX + 2, kY + 2);
  Paint();
  EXPECT_EQ(device_.FStopObject, icon);
  EXPECT_EQ(Fb(kX + 1, kY + 1), FilledBlack(80, 0x00016CFF));
  EXPECT_EQ(Fb(kX + 31, kY + 31), FilledBlack(80, 0x00016CFF));
  // The fill covers the 32 x 32 cell, offsets 0 to 31, not the 34 x 34 of a footprint mark.
  EXPECT_EQ(Fb(kX + 32, kY + 1), 0);
  // Pure green shows that the fill came before the picture; a later fill would have tinted it.
  EXPECT_EQ(Fb(kX + 10, kY + 10), To565(kItemGreen));
  // No highlight when it is switched off.
  icon->HoverHighlight = 0;
  Paint();
  EXPECT_EQ(Fb(kX + 1, kY + 1), 0);

  icon->Dimmed = 1;
  Paint();
  uint16_t green = To565(kItemGreen);
  // The expected value starts from the item's green, since the cover is blended over the finished
  // picture, and over black where the picture is transparent.
  FillRectARGB16(1, 1, &green, 2, 0, 0, 1, 1, ColorToARGB(150, 0x000A0A0A));
  EXPECT_EQ(Fb(kX + 10, kY + 10), green);
  EXPECT_EQ(Fb(kX + 1, kY + 1), FilledBlack(150, 0x000A0A0A));
}

TEST_F(ItemIconTest, AnEmptySlotDrawsNothingAndTheQuestionMarkTopsAMarkedItem) {
  TWk_EquipImage* icon = NewIcon(40, 40, "2001", 0);
  device_.SetMousePos(kX + 2, kY + 2);
  Paint();
  // Item id 0 makes the slot empty, and neither its picture nor the mouse over it may leave a
  // pixel.
  EXPECT_EQ(CountDrawn(), 0);
  icon->ItemId = 20003;
  icon->HoverHighlight = 0;
  Paint();
  EXPECT_EQ(Fb(kX, kY), P565(0xF8, 0xF8, 0xF8));
}

TEST_F(ItemIconTest, HighlyForgedItemsGlowAndReducedMemoryModesTakeTheItemsPictureAgain) {
  AddPic("S1070401", fixtures::Picture(32, 32, {0x80, 0x40, 0x40}));
  TWk_EquipImage* icon = NewIcon(40, 40, "2001", 20001);
  // The corner check below takes any non-zero pixel as glow, and a hover fill would be one.
  icon->HoverHighlight = 0;
  for (const uint8_t level : {9, 10, 12}) {
    icon->ForgeLevel = level;
    // The effect is started at level 9 too, so it is the level that keeps the glow off there.
    icon->Light->Play("S10704", 8, 1, 200);
    Paint();
    // The glow's frame stands on the icon's bottom centre, under the item.
    EXPECT_EQ(Fb(kX, kY) != 0, level >= 10) << int(level);
    EXPECT_EQ(Fb(kX + 10, kY + 10), To565(kItemGreen));
  }

  // Item 20004's picture number is 2002: in the reduced modes a slot icon
  // that still shows picture 2001 takes picture 2002 again.
  Item(20004, 2002);
  LoadTable();
  icon->ForgeLevel = 0;
  icon->ItemId = 20004;
  MemoryMode = 0;
  Paint();
  EXPECT_EQ(icon->PictureIndex, Db().IndexOfName("2001"));
  MemoryMode = 2;
  Paint();
  EXPECT_EQ(icon->PictureIndex, Db().IndexOfName("2002"));
  // A look item's picture wins, also when the window sets the item's own
  // picture again.
  icon->LookItemId = 20001;
  Paint();
  EXPECT_EQ(icon->PictureIndex, Db().IndexOfName("2001"));
  icon->PictureIndex = Db().IndexOfName("2002");
  Paint();
  EXPECT_EQ(icon->PictureIndex, Db().IndexOfName("2001"));
}

TEST_F(ItemIconTest, AMapObjectBlinksFromItsRandomPhaseEveryHundredAndOneFrames) {
  // Eleven frames of 32 rows. Each is 8 redder than the last, one step of 565 red, so a single
  // pixel tells the frame.
  fixtures::Picture blink(32, 352);
  for (int32_t y = 0; y < 352; ++y)
    for (int32_t x = 0; x < 32; ++x)
      blink.At(x, y) = {uint8_t(0x10 + 8 * (y / 32)), 0x80, 0x80};
  AddPic("blink", blink);
  // Must come before the object is built, since its constructor draws the phase.
  rng_.Set({95});
  TFq_itemObject object;
  EXPECT_EQ(object.BlinkPhase, 95);
  object.Setup("missing", 50, 60, 32, 32, false, 0, 0);
  // Frame number -> blink frame shown (-1: none).
  std::vector<int32_t> shown;
  for (int i = 0; i < 120; ++i) {
    std::fill(FrameBuffer, FrameBuffer + kFrameBufferBytes / 2, uint16_t(0));
    object.Paint();
    const uint16_t px = Fb(50, 60);
    int32_t frame = -1;
    for (int32_t b = 0; b <= 10; ++b)
      if (px == P565(uint8_t(0x10 + 8 * b), 0x80, 0x80)) frame = b;
    shown.push_back(frame);
  }
  for (int i = 0; i < 120; ++i) {
    // Frame i has the count (95 + i) mod 101, and counts 0 to 10 show a picture. Count 0 comes at
    // i = 6, count 10 at i = 16, and the next round starts at 6 + 101 = 107.
    const int32_t want = i >= 6 && i <= 16 ? i - 6 : i >= 107 && i <= 117 ? i - 107 : -1;
    EXPECT_EQ(shown[size_t(i)], want) << "frame " << i;
  }
}

TEST_F(ItemIconTest, AMapObjectWithoutSourceFlagDrawsFromThePicturesCorner) {
  fixtures::Picture pic(16, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x)
      pic.At(x, y) = Gradient(x, y);
  AddPic("obj", pic);
  // Phase 50 lies outside the blink's counts 0 to 10, so no blink frame covers the picture.
  rng_.Set({50});
  TFq_itemObject object;
  // The source offset (5, 5) has no effect while the flag before it is false: the first pixel is
  // the picture's (0, 0).
  object.Setup("obj", 10, 10, 8, 8, false, 5, 5);
  object.Paint();
  const fixtures::Rgb c = Gradient(0, 0);
  EXPECT_EQ(Fb(10, 10), P565(c.R, c.G, c.B));
  EXPECT_EQ(DrawnBox(), (TRect{10, 10, 17, 17}));
}

// --- Hints ------------------------------------------------------------------------------

class ItemHintTest : public ItemsScreenTest {};

TEST_F(ItemHintTest, TheFirstRuleThatAppliesGivesTheSuffix) {
  // The limit is in hours from the start value. Three hours in, 69 are left, shown as 2 days 21
  // hours. A start in the future is held at 72, and less than an hour or nothing left shows the
  // last-hour text.
  Item(30001, 1).U8(f::EquipPos, 2).U16(f::TimeLimit, 72);
  // Wear counts up to 250. At wear 100, 150 is left, and a step of 25 a use gives 6.
  Item(30002, 1).U8(f::SubKind, 135);
  Item(30003, 1).U8(f::SubKind, 151);
  // The step is 250 div 10 = 25, so at wear 30 the 220 left give 8 full uses.
  Item(30004, 1).U8(f::SubKind, 130).U16(f::UseCount, 10);
  // 250 div 300 is 0, so there is no step to divide by and the suffix stays empty.
  Item(30005, 1).U8(f::SubKind, 130).U16(f::UseCount, 300);
  // This id and 34207 scale instead of stepping: 250 x 61 / 250 = 61, where a step of 250 div 61 =
  // 4 would give 62.
  Item(34152, 1).U16(f::UseCount, 61);
  // At wear 200, 50 x 145 / 250 = 29; a step of 250 div 145 = 1 would give 50.
  Item(34207, 1).U16(f::UseCount, 145);
  Item(30006, 1).U8(f::EquipPos, 1);
  Item(30007, 1).U8(f::EquipPos, 6);
  Item(30008, 1).U8(f::EquipPos, 7).U8(f::SubKind, 130).U16(f::UseCount, 10).U16(f::TimeLimit, 5);
  LoadTable();
  // Times are doubles counted in days, so an hour is 1/24.
  constexpr double kNow = 45000.0, kHour = 1.0 / 24;
  const struct {
    const char* What;
    uint16_t Id;
    uint8_t Wear;
    double TimeValue;
    uint8_t Plus;
    const char* Suffix;
  } cases[] = {
      {"72 h started 3 h ago", 30001, 0, kNow - 3 * kHour, 0, "(Time:2Day 21hr)"},
      {"72 h starting ahead: the limit itself", 30001, 0, kNow + 2 * kHour, 0, "(Time:3Day )"},
      {"the last hour", 30001, 0, kNow - 71.5 * kHour, 0, "(Time:In 1 hr)"},
      {"long expired", 30001, 0, kNow - 400, 0, "(Time:In 1 hr)"},
      {"a date far off does not overflow", 30001, 0, 1e300, 0, "(Time:3Day )"},
      {"the time limit comes first", 30008, 0, kNow, 0, "(Time:5hr)"},
      {"sub-kind 135 at wear 100", 30002, 100, 0, 0, "(Remains: 6use)"},
      {"sub-kind 151", 30003, 100, 0, 0, "(Remains: 150use)"},
      {"steps of 250 div U", 30004, 30, 0, 0, "(Remains: 8use)"},
      {"a use count above 250 has no step", 30005, 0, 0, 0, ""},
      {"rounded up, 61 uses", 34152, 0, 0, 0, "(Remains: 61use)"},
      {"rounded up, 145 uses at wear 200", 34207, 200, 0, 0, "(Remains: 29use)"},
      {"worn equipment with a plus level", 30006, 0, 0, 3, "+3"},
      {"position 6 shows no plus level", 30007, 0, 0, 3, ""},
      {"an unknown item", 40000, 0, 0, 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemHintSuffix(c.Id, c.Wear, c.TimeValue, c.Plus, kNow), c.Suffix) << c.What;
}

TEST_F(ItemHintTest, TheForgeLevelFollowsUnlessTheItemIsUsedUp) {
  Item(30006, 1).U8(f::EquipPos, 1);
  Item(30009, 1).U8(f::EquipPos, 7);
  LoadTable();
  // Wear is the second argument of ItemHintSuffix but the last one of ForgeHintText, after the
  // level.
  EXPECT_EQ(ItemHintSuffix(30006, 0, 0, 3, 0) + ForgeHintText(30006, 12, 0), "+3+12");
  // At wear 250 the item is used up: the +12 goes, while the plus level stays.
  EXPECT_EQ(ItemHintSuffix(30006, 250, 0, 3, 0) + ForgeHintText(30006, 12, 250), "+3");
  EXPECT_EQ(ForgeHintText(30006, 0, 0), "");
  EXPECT_EQ(ForgeHintText(30009, 12, 0), "");
}

TEST_F(ItemHintTest, AWornRecordFillsItsIconWithTheItemsNameAsHint) {
  AddItem(items_, 30006, "Blade").U8(f::EquipPos, 1);
  LoadTable();
  TEquip worn(1);
  worn.ItemId = 30006;
  worn.PictureIndex = 7;
  worn.PlusLevel = 3;
  worn.ForgeLevel = 12;
  worn.TimeValue = 45000.5;
  worn.LookItemId = 30001;
  worn.Attribute6 = 1;
  TWk_EquipImage icon;
  icon.SetFromEquip(worn);
  EXPECT_EQ(icon.Hint, "Blade");
  EXPECT_EQ(icon.PictureIndex, 7);
  EXPECT_EQ(icon.ItemId, 30006);
  EXPECT_EQ(icon.TimeValue, 45000.5);
  EXPECT_EQ(icon.LookItemId, 30001);
  EXPECT_EQ(icon.Attribute6, 1);
  // The icon alone supplies what both texts need, without going back to the worn record. The
  // current time can be 0 because this item has no time limit.
  EXPECT_EQ(ItemHintSuffix(30006, icon.Wear, icon.TimeValue, icon.PlusLevel, 0) +
                ForgeHintText(30006, icon.ForgeLevel, icon.Wear),
            "+3+12");
}

}  // namespace

// The ground of a map drawn into the frame buffer: tile grids, overlays, the
// missing-expansion notice and the developer overlays, checked on pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/map_draw_fixture.h"
#include "world/ground_obj.h"

namespace {

using fixtures::Rgb;

// The five colours stay distinct after packing to 565 and none packs to 0, the value ClearFrame
// writes, so CornerOf can tell the pictures apart and a drawn pixel never looks like an empty one.
constexpr Rgb kA{200, 40, 8};
constexpr Rgb kB{40, 200, 8};
constexpr Rgb kC{8, 40, 200};
constexpr Rgb kD{200, 200, 8};
constexpr Rgb kE{8, 200, 200};

// The picture name is the number followed by the letter, with 1 standing for A: (101, 1) asks for
// "101A" and (201, 3) for "201C". A letter past F is dropped, so (105, 7) asks for "105".
void SetTile(TTileSlot& slot, uint16_t number, uint8_t letter) {
  slot.TileNumber = number;
  slot.TileLetter = letter;
}

// The overlay's picture name is the sum of base and add, then the letter if there is one: (10000,
// 20, 3) gives "10020C" and (10100, 17, 0) gives "10117". A base of 0 means the slot has no
// overlay.
void SetOverlay(TTileSlot& slot, uint16_t base, uint8_t add, uint8_t letter) {
  slot.OverlayBase = base;
  slot.OverlayAdd = add;
  slot.OverlayLetter = letter;
}

// The expected corners follow x = 181 * (columns - 1) + 180 * (row - column) and y = 1 + 90 * (row
// + column - 2), less the view origin. With 3 columns, slot [2, 1] gives 362 + 180 = 542 and 1 +
// 90 = 91.
TEST_F(MapDrawTest, IsometricSlotsLandOnTheirCorners) {
  AddTilePack({{"101A", 4, 3, kA}, {"103B", 4, 3, kB}, {"201C", 4, 3, kC}, {"105", 4, 3, kD}});
  map_->TileKind = 1;
  map_->TileRows = 2;
  map_->TileColumns = 3;
  SetTile(Slot(1, 1), 101, 1);
  SetTile(Slot(1, 3), 103, 2);
  SetTile(Slot(2, 1), 201, 3);
  SetTile(Slot(2, 2), 105, 7);  // no letter outside A..F
  SetTile(Slot(1, 2), 999, 0);  // no tile
  map_->PreloadTiles();

  struct Case {
    int32_t viewX, viewY;
  };
  // The last view, (2, 1), moves slot [1, 1] to y 0 and slot [1, 3] to x 0. Both pictures then
  // touch the frame's edge while still being whole, so the pixel count below must not change.
  for (const Case& c : {Case{0, 0}, Case{-10, -5}, Case{2, 1}}) {
    ClearFrame();
    map_->SetViewOrigin(c.viewX, c.viewY);
    map_->DrawTiles();
    using P = std::pair<int32_t, int32_t>;
    EXPECT_EQ(CornerOf(C565(kA)), P(362 - c.viewX, 1 - c.viewY));
    EXPECT_EQ(CornerOf(C565(kB)), P(2 - c.viewX, 181 - c.viewY));
    EXPECT_EQ(CornerOf(C565(kC)), P(542 - c.viewX, 91 - c.viewY));
    EXPECT_EQ(CornerOf(C565(kD)), P(362 - c.viewX, 181 - c.viewY));
    // Four pictures of 4 x 3 pixels. Slot [1, 2], numbered 999, would raise the count if it were
    // drawn.
    EXPECT_EQ(CountDrawn(), 4 * 12) << c.viewX;
  }
}

// Height depends on both numbers. Add 17 puts the picture 6 pixels below the slot's corner, while
// 5 and 20 raise it by 144; base 10100 raises it 3 more. So 10100 + 17 lands at 481 + 6 - 3 = 484,
// and 10101 + 17 at 487.
TEST_F(MapDrawTest, OverlaysStandAboveTheirSlot) {
  AddTilePack({{"10117", 2, 2, kA},
               {"10118", 2, 2, kA},
               {"10105", 2, 2, kA},
               {"10106", 2, 2, kA},
               {"10020C", 2, 2, kA}});
  map_->TileKind = 1;
  map_->TileRows = 2;
  map_->TileColumns = 2;
  map_->SetViewOrigin(0, -300);
  // Slot [2, 2]: x = 181, y = 180 + 300 + 1.
  struct Case {
    uint16_t base;
    uint8_t add, letter;
    int32_t y;
  } cases[] = {
      {10100, 17, 0, 481 + 6 - 3}, {10101, 17, 0, 481 + 6},   {10100, 5, 0, 481 - 144 - 3},
      {10101, 5, 0, 481 - 144},    {10000, 20, 3, 481 - 144},
  };
  for (const Case& c : cases) {
    ClearFrame();
    SetOverlay(Slot(2, 2), c.base, c.add, c.letter);
    // The pre-load is repeated inside the loop because every case names a different picture for
    // the same slot.
    map_->PreloadTiles();
    map_->DrawTileOverlay(2, 2);
    EXPECT_EQ(CornerOf(C565(kA)), std::make_pair(181, c.y)) << c.base << "+" << int(c.add);
  }
  // Without an overlay, or outside the grid, nothing is drawn.
  ClearFrame();
  // Add and letter keep the values of the last case, which shows that a zero base alone is enough
  // to suppress the overlay.
  Slot(2, 2).OverlayBase = 0;
  map_->DrawTileOverlay(2, 2);
  // Slots count from 1, so row 0 is outside any grid; column 38 is one past the 37 columns filled
  // in the pre-load test.
  map_->DrawTileOverlay(0, 2);
  map_->DrawTileOverlay(2, 38);
  EXPECT_EQ(CountDrawn(), 0);
}

// A building's back picture has the overlay's own name with "_B" added: 10000 + 13 with letter 2
// gives "10013B_B". DrawTiles draws it together with the tile, at the slot's x.
TEST_F(MapDrawTest, BuildingTilesDrawTheirBackPicture) {
  AddTilePack({{"7A", 2, 2, kA}, {"10013B_B", 2, 2, kB}, {"60014C_B", 2, 2, kC}});
  map_->TileKind = 1;
  map_->TileRows = 2;
  map_->TileColumns = 1;
  // Backs stand 147 above their slot. Slot [1, 1] is at y 1, so without this shift its back would
  // start at -146, above the frame.
  map_->SetViewOrigin(0, -300);
  SetTile(Slot(1, 1), 7, 1);
  SetTile(Slot(2, 1), 7, 1);
  SetOverlay(Slot(1, 1), 10000, 13, 2);
  SetOverlay(Slot(2, 1), 60000, 14, 3);
  map_->PreloadTiles();
  map_->DrawTiles();
  // Slot [1, 1] at (0, 301), slot [2, 1] at (180, 391); backs 147 higher.
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(CornerOf(C565(kB)), P(0, 301 - 147));
  EXPECT_EQ(CornerOf(C565(kC)), P(180, 391 - 147));
  // Letter 1 is not a building: no back picture.
  ClearFrame();
  Slot(1, 1).OverlayLetter = 1;
  // The second slot keeps its letter and changes the add instead, so both parts of the building
  // test are exercised.
  Slot(2, 1).OverlayAdd = 12;
  map_->DrawTiles();
  // What remains is the two 2 x 2 ground tiles, 4 pixels each.
  EXPECT_EQ(CountDrawn(), 8);
}

TEST_F(MapDrawTest, SquareTilesUse500A) {
  AddTilePack({{"500A", 3, 3, kE}});
  map_->TileKind = 2;
  map_->TileRows = 3;
  map_->TileColumns = 3;
  // Tile 12 has no picture in the pack. Square tiles take "500A" whatever their number, and a
  // number other than 0 just marks the slot as filled.
  SetTile(Slot(2, 3), 12, 1);
  SetTile(Slot(1, 1), 0, 1);  // no tile number: not drawn
  map_->SetViewOrigin(400, 900);
  // No pre-load comes first: this pass finds its picture without the indexes cached in the slots.
  map_->DrawSquareTiles();
  EXPECT_EQ(CornerOf(C565(kE)), std::make_pair(480 - 400, 960 - 900));
  EXPECT_EQ(CountOf(C565(kE)), 9);
}

// Three limits meet here: 60 tile names against the 50 the pre-load remembers, one overlay on each
// of 37 * 37 = 1369 slots against a list of 255, and a name list that must still hold every loaded
// picture once.
TEST_F(MapDrawTest, PreloadSharesPicturesAndCapsTheOverlayList) {
  std::vector<TilePicture> pictures;
  for (int n = 1; n <= 60; ++n)
    pictures.push_back({std::to_string(n) + "A", 1, 1, kA});
  pictures.push_back({"30000A", 1, 1, kB});
  AddTilePack(pictures);
  map_->TileKind = 1;
  map_->TileRows = 37;
  map_->TileColumns = 37;
  for (int i = 1; i <= 37; ++i) {
    for (int j = 1; j <= 37; ++j) {
      // Numbers run from 1 to 60 and repeat. Slot [1, 1] gets 38 % 60 + 1 = 39, and slot [37, 37]
      // gets 1406 % 60 + 1 = 27, which is "27A".
      SetTile(Slot(i, j), uint16_t((i * 37 + j) % 60 + 1), 1);
      SetOverlay(Slot(i, j), 30000, 0, 1);
    }
  }
  map_->PreloadTiles();

  // Past the 50 names remembered, every name still gets its own picture.
  for (int i = 1; i <= 37; ++i)
    for (int j = 1; j <= 37; ++j)
      ASSERT_EQ(Slot(i, j).TilePicture, Db().IndexOfName(Slot(i, j).TileName)) << i << "," << j;
  EXPECT_EQ(Slot(37, 37).TileName, std::to_string((37 * 37 + 37) % 60 + 1) + "A");
  EXPECT_GE(Slot(1, 1).TilePicture, 0);
  // Each picture loaded is listed once, for the next change of map.
  EXPECT_EQ(map_->TileNames.size(), size_t(61));

  // The overlay count is a byte: the list stops at 255 entries.
  ASSERT_EQ(map_->TileOverlayCount, 255);
  // Entries are numbered from 1, so 255 is the last one used. It belongs to slot 255 in row order:
  // 6 * 37 = 222, and 222 + 33 = 255.
  const TTileOverlay& last = map_->TileOverlays[255];
  EXPECT_EQ(last.Order, 255);
  EXPECT_EQ(last.Row, 7);  // 6 rows of 37, then column 33
  EXPECT_EQ(last.Column, 33);
  EXPECT_EQ(last.Picture, Db().IndexOfName("30000A"));
  EXPECT_EQ(map_->TileOverlays[1].Row, 1);
  EXPECT_EQ(map_->TileOverlays[1].Column, 1);

  // Saved before freeing, so the check below does not depend on what is left in the slot.
  const int32_t first = Slot(1, 1).TilePicture;
  map_->FreeTilePictures();
  EXPECT_TRUE(map_->TileNames.empty());
  EXPECT_FALSE(Entry(first).Loaded);
  // The index is read from the name list, not through IndexOfName, since asking that for a name
  // can itself make the picture known, as the ground colour test relies on.
  EXPECT_FALSE(Entry(Db().Names.ObjectOf("30000A")).Loaded);
}

// On this scene "500A" replaces the picture of each slot that has a tile number, even though "4A"
// is in the pack. A slot without a number keeps -1, and overlays are not listed.
TEST_F(MapDrawTest, PreloadOnMap58001GivesEverySlot500A) {
  AddTilePack({{"500A", 1, 1, kE}, {"4A", 1, 1, kA}});
  player_.SceneNumber = 58001;
  map_->TileKind = 2;
  map_->TileRows = 2;
  map_->TileColumns = 2;
  SetTile(Slot(1, 2), 4, 1);
  SetTile(Slot(2, 2), 4, 1);
  SetOverlay(Slot(2, 2), 30000, 0, 1);
  map_->PreloadTiles();
  const int32_t square = Db().IndexOfName("500A");
  EXPECT_EQ(Slot(1, 2).TilePicture, square);
  EXPECT_EQ(Slot(2, 2).TilePicture, square);
  EXPECT_EQ(Slot(1, 1).TilePicture, -1);
  EXPECT_EQ(map_->TileOverlayCount, 0);
  EXPECT_EQ(map_->TileNames, std::vector<std::string>{"500A"});
}

TEST_F(MapDrawTest, TilePicturesTakeTheGroundColour) {
  AddTilePack({{"1A", 1, 1, {100, 60, 40}}, {"2A", 1, 1, {100, 60, 40}}});
  // "2A" is already known, without the tint: the pre-load decodes it again.
  ASSERT_GE(Db().IndexOfName("2A"), 0);
  map_->GroundColour = {16, 8, 0};
  map_->TileKind = 1;
  map_->TileRows = 1;
  map_->TileColumns = 2;
  SetTile(Slot(1, 1), 1, 1);
  SetTile(Slot(1, 2), 2, 1);
  map_->PreloadTiles();
  map_->DrawTiles();
  // The ground colour is added channel by channel: 100 + 16, 60 + 8, 40 + 0.
  const uint16_t tinted = P565(116, 68, 40);
  EXPECT_EQ(Fb(181, 1), tinted);  // slot [1, 1]
  EXPECT_EQ(Fb(1, 91), tinted);   // slot [1, 2]
  // "2A" was known before the pre-load, so it is tinted but not entered in the list of pictures
  // this map loaded.
  EXPECT_EQ(map_->TileNames, std::vector<std::string>{"1A"});
}

TEST_F(MapDrawTest, CachedIndexesAreCheckedByNameInTheWorldOnly) {
  AddTilePack({{"1A", 2, 2, kA}, {"2A", 2, 2, kB}, {"40000", 2, 2, kC}});
  map_->TileKind = 1;
  map_->TileRows = 1;
  map_->TileColumns = 1;
  map_->SetViewOrigin(0, -300);
  SetTile(Slot(1, 1), 1, 1);
  SetOverlay(Slot(1, 1), 40000, 0, 0);
  map_->PreloadTiles();
  const int32_t tile = Slot(1, 1).TilePicture;
  const int32_t other = Db().IndexOfName("2A");

  // The battle draws the cached tile as it is.
  Slot(1, 1).TilePicture = other;
  // The battle pass draws the overlay too, 144 above the slot, where the world pass below leaves
  // it out.
  map_->DrawTilesInBattle();
  EXPECT_EQ(Fb(0, 301), C565(kB));
  EXPECT_EQ(CornerOf(C565(kC)), std::make_pair(0, 301 - 144));
  // The world notices the index no longer names the tile and finds it again.
  ClearFrame();
  map_->DrawTiles();
  EXPECT_EQ(Fb(0, 301), C565(kA));
  // The repaired index is written back to the slot, not just used for this one drawing.
  EXPECT_EQ(Slot(1, 1).TilePicture, tile);
  EXPECT_EQ(CountOf(C565(kC)), 0);  // the scene pass draws world overlays
}

// Nine draws, each with two missing layers, share one flag, so the three variants together show a
// single notice.
TEST_F(MapDrawTest, MissingGroundPictureShowsOneNoticePerScene) {
  map_->LayerCount = 2;
  map_->LayerPictures[1] = -1;
  map_->LayerPictures[2] = -1;
  for (int frame = 0; frame < 3; ++frame) {
    map_->DrawGround();
    map_->DrawGroundInBattle();
    map_->DrawGroundInMovie();
  }
  ASSERT_EQ(notices_.Shown, std::vector<std::string>{ExpansionNotices[0]});
  EXPECT_EQ(notices_.Durations[0], 3000);
  ExpansionNoticeShown = false;  // the next scene change
  map_->DrawGround();
  EXPECT_EQ(notices_.Shown.size(), size_t(2));
}

TEST_F(MapDrawTest, InstalledContentPicksTheNotice) {
  // In these cases the highest of flags 1 to 3 decides: none, 1 or 2 picks the text of that
  // number, and 3 gives no text. Flags 4 to 6 alone change nothing.
  struct Case {
    std::vector<int> installed;
    const char* notice;  // null: the flag only
  } cases[] = {
      {{}, ExpansionNotices[0]},
      {{4, 5, 6}, ExpansionNotices[0]},
      {{1}, ExpansionNotices[1]},
      {{1, 2}, ExpansionNotices[2]},
      {{3}, nullptr},  // E4 clear: no text
      {{1, 2, 3}, nullptr},
      {{1, 2, 3, 4}, nullptr},
      {{1, 2, 3, 4, 5, 6}, nullptr},
  };
  map_->LayerCount = 1;
  map_->LayerPictures[1] = -1;
  for (const Case& c : cases) {
    for (uint8_t& flag : ExpansionInstalled)
      flag = 0;
    for (int flag : c.installed)
      ExpansionInstalled[flag] = 1;
    notices_.Shown.clear();
    ExpansionNoticeShown = false;
    map_->DrawGround();
    // The flag is set even where no text is shown, so the choice is not made again on every frame.
    EXPECT_TRUE(ExpansionNoticeShown);
    if (c.notice) {
      EXPECT_EQ(notices_.Shown, std::vector<std::string>{c.notice}) << c.installed.size();
    } else {
      EXPECT_TRUE(notices_.Shown.empty()) << c.installed.size();
    }
  }
  // A picture that is there shows nothing.
  ExpansionNoticeShown = false;
  notices_.Shown.clear();
  map_->LayerPictures[1] = 0;
  map_->DrawGround();
  EXPECT_FALSE(ExpansionNoticeShown);
}

TEST_F(MapDrawTest, WorldGroundDrawsTilesAndSetsTheObjectsView) {
  AddTilePack({{"1A", 2, 2, kA}, {"500A", 2, 2, kE}});
  map_->LayerCount = 1;
  map_->LayerPictures[1] = 0;
  map_->TileKind = 1;
  map_->TileRows = 1;
  map_->TileColumns = 1;
  // Three objects exist but two are counted, so the third shows that the view is copied up to
  // GroundObjCount and no further.
  for (int32_t j = 1; j <= 3; ++j)
    map_->GroundObjAt(j);
  map_->GroundObjCount = 2;
  SetTile(Slot(1, 1), 1, 1);
  map_->PreloadTiles();
  map_->SetViewOrigin(-5, -7);
  int placements = 0;
  world::WorldLinks().CastleEditDrawPlacements = [&] { ++placements; };

  map_->DrawGround();
  // With one column, slot [1, 1] starts at (0, 1); taking away the view (-5, -7) gives (5, 8). The
  // square grid further down starts at (0, 0) and so gives (5, 7).
  EXPECT_EQ(CornerOf(C565(kA)), std::make_pair(5, 8));
  EXPECT_EQ(map_->GroundObjs[2]->ViewX, -5);
  EXPECT_EQ(map_->GroundObjs[2]->ViewY, -7);
  EXPECT_EQ(map_->GroundObjs[3]->ViewX, 0);  // not in use
  EXPECT_EQ(placements, 0);

  // The castle editor's marks: in the world, on a castle scene.
  player_.SceneNumber = 10504;
  map_->DrawGround();
  EXPECT_EQ(placements, 0);
  inWorld_ = true;
  map_->DrawGround();
  EXPECT_EQ(placements, 1);

  map_->TileKind = 2;
  ClearFrame();
  map_->DrawGround();
  EXPECT_EQ(CornerOf(C565(kE)), std::make_pair(5, 7));

  // A mini-game, the quiz window or no layer: no ground at all.
  struct Case {
    // Each case turns on one reason to hide the ground and leaves the other two off.
    uint8_t game;
    bool quiz;
    int32_t layers;
  } hidden[] = {{18, false, 1}, {0, true, 1}, {0, false, 0}};
  for (const Case& c : hidden) {
    ClearFrame();
    miniGame_ = c.game;
    // The running game is known in two places, the value behind the MiniGame hook and the flight
    // state's own flag, and the two have to agree.
    FlightMiniGameRunning() = c.game != 0;
    world::WorldLinks().ConundrumGameShown = [&] { return c.quiz; };
    map_->LayerCount = c.layers;
    map_->DrawGround();
    map_->DrawGroundInBattle();
    map_->DrawGroundInMovie();
    EXPECT_EQ(CountDrawn(), 0) << int(c.game) << c.quiz << c.layers;
  }
}

// The camera is added to the view for tiles and overlays: x = 0 + 100 - 30 = 70 and y = 1 + 300 +
// 40 = 341. Unlike the world pass, this one draws the overlays itself.
TEST_F(MapDrawTest, CutSceneTilesFollowTheCamera) {
  AddTilePack({{"1A", 2, 2, kA}, {"40000", 2, 2, kC}});
  movieCamera_ = {30, -40};
  // A plain pointer to a map the fixture owns; TearDown clears it.
  MovieMap = map_.get();
  map_->LayerCount = 1;
  map_->LayerPictures[1] = 0;
  map_->TileKind = 1;
  map_->TileRows = 1;
  map_->TileColumns = 1;
  map_->GroundObjAt(1);
  map_->GroundObjCount = 1;
  SetTile(Slot(1, 1), 1, 1);
  SetOverlay(Slot(1, 1), 40000, 0, 0);
  map_->PreloadTiles();
  map_->SetViewOrigin(-100, -300);
  map_->DrawGroundInMovie();
  EXPECT_EQ(CornerOf(C565(kA)), std::make_pair(70, 341));
  EXPECT_EQ(CornerOf(C565(kC)), std::make_pair(70, 341 - 144));
  // The camera shift must not stay in the map's view, and the objects receive the view without it.
  EXPECT_EQ(map_->ViewX, -100);
  EXPECT_EQ(map_->ViewY, -300);
  EXPECT_EQ(map_->GroundObjs[1]->ViewX, -100);
}

// --- Developer overlays ---------------------------------------------------------------

constexpr uint16_t kRed = P565(255, 0, 0);
constexpr uint16_t kBlue = P565(0, 0, 255);
constexpr uint16_t kYellow = P565(255, 255, 0);
constexpr uint16_t kMagenta = P565(255, 0, 255);

TEST_F(MapDrawTest, CellOverlayColoursEachCellByValue) {
  // FillCells sets every cell to 1, which would paint the whole view red, so the cells in sight
  // are zeroed before the few under test are set.
  map_->FillCells();
  for (int c = 0; c <= 50; ++c)
    for (int r = 0; r <= 40; ++r)
      map_->SetCell(c, r, 0);
  map_->SetCell(2, 2, 1);       // red
  map_->SetCell(3, 2, 3);       // no colour of its own: keeps the last one drawn
  map_->SetCell(2, 3, 2);       // blue
  map_->SetCell(2, 4, 5);       // yellow
  map_->SetViewOrigin(25, 20);  // 5 pixels into a cell across
  map_->DrawCellOverlay();
  // Cell (2, 2) is i = 1, j = 1: pixels 2 - 5 .. 20 - 1 - 5 across.
  EXPECT_EQ(Fb(0, 2), kRed);
  EXPECT_EQ(Fb(14, 19), kRed);
  EXPECT_EQ(Fb(15, 2), 0);
  EXPECT_EQ(Fb(0, 1), 0);
  // Cells go column by column: cell (3, 2) follows cell (2, 4).
  EXPECT_EQ(Fb(17, 2), kYellow);
  EXPECT_EQ(Fb(14, 22), kBlue);
  EXPECT_EQ(Fb(14, 42), kYellow);
  // A full cell paints 18 x 18 pixels, leaving 2 of its 20 as a gap. The three cells of column 2
  // lose 3 pixels at the left edge of the frame, which leaves 15 across.
  EXPECT_EQ(CountDrawn(), 15 * 18 + 18 * 18 + 15 * 18 + 15 * 18);
}

TEST_F(MapDrawTest, SoundAreaAndRegionOutlines) {
  map_->SoundAreaCount = 1;
  // Centre and half size are given in cells of 20 pixels: 10 * 20 = 200 and 2 * 20 = 40. Less the
  // view's 100, the outline runs from 60 to 140 on both axes.
  map_->SoundAreas[1] = {10, 10, 3, 2};  // around (200, 200), half size 40
  map_->RegionCount = 1;
  // Regions are given in pixels, as left, top, right and bottom after the first value. Less the
  // view's 100 this is (200, 210) to (300, 250), and the inside stays unpainted.
  map_->Regions[1] = {7, 300, 310, 400, 350};
  map_->SetViewOrigin(100, 100);
  map_->DrawSoundAreaOverlay();
  map_->DrawRegionOverlay();
  EXPECT_EQ(Fb(60, 90), kMagenta);  // left edge, 2 wide
  EXPECT_EQ(Fb(61, 90), kMagenta);
  EXPECT_EQ(Fb(62, 90), 0);
  EXPECT_EQ(Fb(140, 140), kMagenta);  // bottom-right corner
  EXPECT_EQ(Fb(141, 141), 0);
  EXPECT_EQ(Fb(200, 230), kYellow);  // the region's left edge
  EXPECT_EQ(Fb(300, 250), kYellow);  // its bottom-right corner
  EXPECT_EQ(Fb(250, 240), 0);
}

// Flag and account are both required: id 5 draws with the flag and not without it, while ids 81
// and 150 do not draw even with it.
TEST_F(MapDrawTest, DeveloperOverlaysNeedTheFlagAndADeveloperAccount) {
  map_->FillCells();  // every cell 1: the whole view turns red
  struct Case {
    uint8_t flag;
    uint32_t id;
    bool drawn;
  } cases[] = {{1, 5, true}, {1, 4'500'080, true}, {0, 5, false}, {1, 81, false}, {1, 150, false}};
  for (const Case& c : cases) {
    ClearFrame();
    map_->DebugOverlay = c.flag;
    player_.Id = c.id;
    DrawDeveloperOverlays(*map_);
    // Pixel (10, 10) lies inside a cell, clear of the 2-pixel gaps, so its colour alone tells
    // whether the overlay was drawn.
    EXPECT_EQ(Fb(10, 10) == kRed, c.drawn) << c.id;
  }
}

}  // namespace

// Drawing the ground of a map: its picture layers, the isometric or square
// tile grid with the tile overlays, and the developer overlays.
#include "world/map_draw.h"
#include "world/world_links.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/map_rules.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/installation.h"
#include "player/player.h"
#include "text/draw_font.h"
#include "world/ground_obj.h"
#include "world/map.h"

// Turns a map's layers and tile slots into draw calls by subtracting the view origin from map
// positions. The ground, movie and battle variants share one order: layers first, then the tiles
// chosen by TileKind, then the view origin handed to the ground objects. PreloadTiles builds the
// slots' names and picture indexes and notes in TileNames what it loaded, which FreeTilePictures
// later releases. Several drawing methods check a stored index against its name and look the
// picture up again on a mismatch. The developer overlays write to the same frame buffer, so they
// belong after the ground.
bool ExpansionNoticeShown = false;

// The one set of bars is made on the first call and handed out by reference, so a change made
// through it reaches the next draw.
TGroundColourBars& GroundColourBars() {
  static TGroundColourBars bars;
  return bars;
}

const char* const ExpansionNotices[5] = {
    "The first expansion is not installed", "The second expansion is not installed",
    "The third expansion is not installed", "The fourth expansion is not installed",
    "The fifth expansion is not installed",
};

namespace {

constexpr int32_t kNoticeMs = 3'000;
constexpr const char* kSquareTile = "500A";
constexpr uint16_t kSquareTileMap = 58001;
// Pre-load remembers this many distinct names; names compare on this prefix.
constexpr size_t kWorkingNames = 50;
// A tile or overlay name is at most five digits and a letter, so ten characters never merge two
// different names.
constexpr size_t kNameCompareLength = 10;
constexpr int32_t kMaxOverlays = 255;  // the overlay count is a byte

uint16_t CurrentScene() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

// A mini-game or the quiz window owns the screen.
bool GroundHidden() {
  if (links::Ask(world::WorldLinks().MiniGame, uint8_t(0)) != 0) return true;
  return links::Ask(world::WorldLinks().ConundrumGameShown, false);
}

bool IsRobotStyle() {
  return LocalPlayer && (LocalPlayer->RobotStyle != 0 || LocalPlayer->WearsRobotLook != 0);
}

// The developer colour bars replace the ground colour while any is off 0.
bool ColourBarsInUse() {
  const TGroundColourBars& b = GroundColourBars();
  return b.ScrollBar1 != 0 || b.ScrollBar2 != 0 || b.ScrollBar3 != 0;
}

uint32_t ColourBarsColour() {
  // Each bar is held to 0..255 before shifting, so a bar at 300 counts as 255 instead of spilling
  // into its neighbour. Bars of 1, 2 and 3 give 0x010203, the same layout as GroundTint.
  const TGroundColourBars& b = GroundColourBars();
  const auto bar = [](int32_t p) { return uint32_t(std::clamp(p, 0, 255)); };
  return (bar(b.ScrollBar1) << 16) | (bar(b.ScrollBar2) << 8) | bar(b.ScrollBar3);
}

// Guards the indexing of Entries: a missing database, the -1 of an unresolved slot and an index
// past the end all give false.
bool ValidPicture(int32_t index) {
  return PicDB && index >= 0 && size_t(index) < PicDB->Entries.size();
}

// Whether the cached index still names the picture (no string is built).
bool CachedNameIs(int32_t index, std::string_view name) {
  return ValidPicture(index) && PicDB->Entries[size_t(index)].Name == name;
}

// Compares against stem + suffix without joining them. The length test is needed because a longer
// name with other characters between the two parts would pass both end checks.
bool CachedNameIs(int32_t index, std::string_view stem, std::string_view suffix) {
  if (!ValidPicture(index)) return false;
  const std::string& n = PicDB->Entries[size_t(index)].Name;
  return n.size() == stem.size() + suffix.size() && n.starts_with(stem) && n.ends_with(suffix);
}

// Looked up, and loaded with the tint when the database cannot give it.
int32_t ResolvePicture(std::string_view name, uint32_t tint) {
  // The lookup is repeated after the load, and its result is returned even if still negative. As a
  // negative index never passes CachedNameIs, a slot whose picture is absent is tried again on its
  // next checked draw.
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfName(name);
  if (index < 0) {
    PicDB->LoadFromPacks(name, PackKindBmp, tint, false);
    index = PicDB->IndexOfName(name);
  }
  return index;
}

// The database holds the picture, usable, without trying to load it.
bool InDatabase(std::string_view name) {
  const int32_t index = PicDB->Names.ObjectOf(name);
  return ValidPicture(index) && PicDB->Entries[size_t(index)].Loaded;
}

// Number 500 with letter 1 gives "500A". A letter outside 1..6 adds nothing, leaving the bare
// number.
std::string TileNameOf(const TTileSlot& slot) {
  std::string name = std::to_string(slot.TileNumber);
  if (slot.TileLetter >= 1 && slot.TileLetter <= 6) name += char('A' + slot.TileLetter - 1);
  return name;
}

// Base 10000, add 13 and letter 2 give "10013B"; the sum is formed before it becomes text. A
// letter outside 1..4 adds nothing.
std::string OverlayNameOf(const TTileSlot& slot) {
  std::string name = std::to_string(int32_t(slot.OverlayBase) + slot.OverlayAdd);
  if (slot.OverlayLetter >= 1 && slot.OverlayLetter <= 4)
    name += char('A' + slot.OverlayLetter - 1);
  return name;
}

// Three bases, two adds and two letters make twelve overlays with a back picture, from "10013B" to
// "60014C". DrawTiles paints that part directly with the ground.
bool HasBackPicture(const TTileSlot& slot) {
  return (slot.OverlayBase == 10000 || slot.OverlayBase == 11000 || slot.OverlayBase == 60000) &&
         (slot.OverlayAdd == 13 || slot.OverlayAdd == 14) &&
         (slot.OverlayLetter == 2 || slot.OverlayLetter == 3);
}

// Isometric slot corners: rows run down-right, columns down-left.
int32_t IsoX(int32_t columns, int32_t row, int32_t column, int32_t viewX) {
  // The first term moves the grid right so that the last column of row 1 stays at or right of 0.
  // With 10 columns and view 0, column 1 lies at 9 * 181 = 1629 and column 10 at 1629 - 1620 = 9.
  // The sum is 64-bit, so an extreme view origin is clamped instead of overflowing.
  return platform::Clamp32(int64_t(columns - 1) * 181 + int64_t(row - 1) * 180 -
                           int64_t(column - 1) * 180 - viewX);
}

int32_t IsoY(int32_t row, int32_t column, int32_t viewY) {
  // Row and column count alike, so slots with the same sum share a height. Row 2, column 3 at view
  // 0 gives 90 + 180 + 1 = 271.
  return platform::Clamp32(int64_t(row - 1) * 90 + int64_t(column - 1) * 90 - int64_t(viewY) + 1);
}

// One notice per scene for a ground picture that is not there; the
// installed-content flags pick which. With flag 4 clear the fourth check
// wins, so the notices of the fourth and fifth expansions never show.
void ExpansionNotice(int32_t picture) {
  // Index -1 marks a layer picture that is absent; any other value leaves the notice available for
  // a later layer.
  if (picture != -1 || ExpansionNoticeShown) return;
  const auto clear = [](int flag) { return ExpansionInstalled[flag] == 0; };
  const char* text = nullptr;
  // The widest condition has to come first, because the narrower ones hold in its cases too. With
  // flags 1, 2 and 3 clear the first text is chosen; with flag 1 set and 2 and 3 clear, the
  // second.
  if (clear(1) && clear(2) && clear(3))
    text = ExpansionNotices[0];
  else if (clear(2) && clear(3))
    text = ExpansionNotices[1];
  else if (clear(3))
    text = ExpansionNotices[2];
  else if (clear(4))
    text = nullptr;
  else if (clear(5) && clear(4))
    text = ExpansionNotices[3];
  else if (clear(6) && clear(5) && clear(4))
    text = ExpansionNotices[4];
  if (text && TimedMsgBox) TimedMsgBox->ShowMessage(text, kNoticeMs, false, false);
  // Set even when no text was chosen or there is no message box, so the flags are not examined
  // again until something resets it.
  ExpansionNoticeShown = true;
}

// The frame buffer's size: the display's, limited to what the buffer holds.
void TargetSize(const TMap& map, int32_t& width, int32_t& height) {
  width = map.DXDraw ? map.DXDraw->Width() : int32_t(ScreenWidth);
  height = map.DXDraw ? map.DXDraw->Height() : int32_t(ScreenHeight);
  width = std::clamp(width, 0, 1024);
  // A pixel takes two bytes, so the height limit is the buffer size divided by the bytes of one
  // row. Width is clamped first because it enters this division, and a width of 0 takes the other
  // branch to avoid dividing by zero.
  height = width > 0
               ? std::clamp<int32_t>(height, 0, int32_t(kFrameBufferBytes / (size_t(width) * 2)))
               : 0;
}

void DebugText(int32_t x, int32_t y, const std::string& text) {
  if (DrawFont) DrawFont->TextOut12(x, y, text, 800, 14, 0xFFFFFF, 0, 0);
}

int32_t TileRowCount(const TMap& map) {
  // TileRows is a byte and could reach 255, while slots are numbered up to MaxTileRows; the limit
  // keeps the loops inside the grid.
  return std::min<int32_t>(map.TileRows, MaxTileRows);
}

int32_t TileColumnCount(const TMap& map) {
  return std::min<int32_t>(map.TileColumns, MaxTileRows);
}

}  // namespace

// --- Ground layers -------------------------------------------------------------

void TMap::DrawGround() {
  if (GroundHidden() || LayerCount <= 0) return;
  const uint8_t kind = CurrentSceneKind();
  const bool parallax = kind == 9 || kind == 11;
  const bool castle = FindCastleScene(CurrentScene());
  const bool bars = ColourBarsInUse();
  // Colour bars switch perspective off, so their colour is seen on flat layers. Otherwise it takes
  // both a flying scene and a robot look.
  const bool perspective = !bars && IsFlyingOnMap(CurrentScene(), true, false) && IsRobotStyle();
  const int32_t count = std::min(LayerCount, MaxLayers);
  // Shared by the screen-cover test and the drawing loop, so both work with the same position. The
  // parallax case is tested before the castle case and wins if both hold.
  const auto origin = [&](int32_t k, int64_t& x, int64_t& y) {
    const TGroundLayer& layer = Layers[size_t(k)];
    const int32_t picture = LayerPictures[size_t(k)];
    if (parallax) {
      // The far layer follows its own origin and never shows past its edges.
      x = int64_t(layer.X) - ParallaxX + ScreenOffsetX;
      y = int64_t(layer.Y) - ParallaxY + ScreenOffsetY;
      // Without a database the sizes are 0 and the position means nothing, which does no harm
      // because the loop then draws no layer.
      const int64_t w = PicDB ? PicDB->JpgWidth(picture) : 0;
      const int64_t h = PicDB ? PicDB->JpgHeight(picture) : 0;
      if (x > 0) x = 0;
      // x is at most 0 here, so its absolute value is how far the picture has moved left. For an
      // 800-wide view and a 1000-wide picture, x = -300 exceeds the spare 200 and becomes 800 -
      // 1000 = -200, lining up the right edges.
      if (w - ViewWidth < (x < 0 ? -x : x)) x = ViewWidth - w;
      if (y > 0) y = 0;
      if (h - ViewHeight < (y < 0 ? -y : y)) y = ViewHeight - h;
    } else if (castle) {
      // Castle scenes leave out the screen offset that other scenes add.
      x = int64_t(layer.X) - ViewX;
      y = int64_t(layer.Y) - ViewY;
    } else {
      x = int64_t(layer.X) - ViewX + ScreenOffsetX;
      y = int64_t(layer.Y) - ViewY + ScreenOffsetY;
    }
  };
  // A first layer that paints the whole screen spares the frame's clear.
  if (count >= 1 && PicDB && !perspective) {
    int64_t x, y;
    origin(1, x, y);
    SettleFrameBuffer(
        PicDB->JpgCoversScreen(LayerPictures[1], platform::Clamp32(x), platform::Clamp32(y)));
  }
  // Also reached when the block above was skipped, for lack of a database or because of
  // perspective, so the buffer is settled before the first layer is drawn.
  SettleFrameBuffer(false);
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t picture = LayerPictures[size_t(k)];
    int64_t x, y;
    origin(k, x, y);
    ExpansionNotice(picture);
    // Skips only the drawing, so every layer's index has still been through ExpansionNotice.
    if (!PicDB) continue;
    if (bars)
      PicDB->DrawJpg(picture, platform::Clamp32(x), platform::Clamp32(y), ColourBarsColour());
    else if (perspective)
      PicDB->DrawJpgPerspective(picture, platform::Clamp32(x), platform::Clamp32(y), GroundTint());
    else
      PicDB->DrawJpg(picture, platform::Clamp32(x), platform::Clamp32(y), GroundTint());
  }
  // Tiles come after the layers and cover them. DrawTiles leaves out the overlays, apart from back
  // pictures, whereas the battle and movie variants draw them with the tiles.
  if (TileKind == 1)
    DrawTiles();
  else if (TileKind == 2)
    DrawSquareTiles();
  // Objects are made on first use, so an entry may be null; it is passed over here instead of
  // being created through GroundObjAt.
  for (int32_t i = 1; i <= std::min(GroundObjCount, MaxGroundObjs); ++i)
    if (size_t(i) < GroundObjs.size() && GroundObjs[size_t(i)])
      GroundObjs[size_t(i)]->SetView(ViewX, ViewY);
  if (links::Ask(world::WorldLinks().InWorld, false) && castle)
    links::Call(world::WorldLinks().CastleEditDrawPlacements);
}

void TMap::DrawGroundInMovie() {
  if (GroundHidden() || LayerCount <= 0 || LayerCount > MaxLayers) return;
  // The camera is a further shift on top of the view origin. A layer at 500 with view 100, no
  // screen offset and camera 30 is drawn at 370.
  const TPoint camera = links::Ask(world::WorldLinks().MovieCamera, TPoint{});
  const int32_t cameraX = camera.X;
  const int32_t cameraY = camera.Y;
  const uint32_t colour = ColourBarsInUse() ? ColourBarsColour() : GroundTint();
  for (int32_t k = 1; k <= LayerCount; ++k) {
    const TGroundLayer& layer = Layers[size_t(k)];
    const int32_t picture = LayerPictures[size_t(k)];
    const int64_t x = int64_t(layer.X) - ViewX + ScreenOffsetX - cameraX;
    const int64_t y = int64_t(layer.Y) - ViewY + ScreenOffsetY - cameraY;
    ExpansionNotice(picture);
    if (PicDB) PicDB->DrawJpg(picture, platform::Clamp32(x), platform::Clamp32(y), colour);
  }
  // The tiles follow the camera too.
  const int32_t viewX = ViewX, viewY = ViewY;
  ViewX = platform::Clamp32(int64_t(viewX) + cameraX);
  ViewY = platform::Clamp32(int64_t(viewY) + cameraY);
  if (TileKind == 1)
    DrawTilesInMovie();
  else if (TileKind == 2)
    DrawSquareTiles();
  ViewX = viewX;
  ViewY = viewY;
  for (int32_t i = 1; i <= std::min(GroundObjCount, 255); ++i)
    if (size_t(i) < GroundObjs.size() && GroundObjs[size_t(i)])
      GroundObjs[size_t(i)]->SetView(ViewX, ViewY);
}

// Unlike DrawGround, this path has no parallax, castle or perspective case; every layer uses the
// plain view origin plus screen offset.
void TMap::DrawGroundInBattle() {
  if (GroundHidden() || LayerCount <= 0) return;
  const uint32_t colour = ColourBarsInUse() ? ColourBarsColour() : GroundTint();
  const int32_t count = std::min(LayerCount, MaxLayers);
  for (int32_t k = 1; k <= count; ++k) {
    const TGroundLayer& layer = Layers[size_t(k)];
    const int32_t picture = LayerPictures[size_t(k)];
    const int64_t x = int64_t(layer.X) - ViewX + ScreenOffsetX;
    const int64_t y = int64_t(layer.Y) - ViewY + ScreenOffsetY;
    ExpansionNotice(picture);
    if (PicDB) PicDB->DrawJpg(picture, platform::Clamp32(x), platform::Clamp32(y), colour);
  }
  if (TileKind == 1)
    DrawTilesInBattle();
  else if (TileKind == 2)
    DrawSquareTiles();
  for (int32_t i = 1; i <= std::min(GroundObjCount, MaxGroundObjs); ++i)
    if (size_t(i) < GroundObjs.size() && GroundObjs[size_t(i)])
      GroundObjs[size_t(i)]->SetView(ViewX, ViewY);
}

// --- Tile grids -------------------------------------------------------------------

void TMap::DrawTiles() {
  if (TileKind != 1 || !PicDB) return;
  const int32_t rows = TileRowCount(*this), columns = TileColumnCount(*this);
  const uint32_t tint = GroundTint();
  for (int32_t i = 1; i <= rows; ++i) {
    for (int32_t j = 1; j <= columns; ++j) {
      TTileSlot& slot = TileSlots[size_t(i)][size_t(j)];
      if (slot.TileLetter == 0) continue;
      // A grid filled without the pre-load gets its names once here.
      if (slot.TileName.empty()) slot.TileName = TileNameOf(slot);
      // The index is trusted only while the database entry still carries this slot's name;
      // otherwise the picture is resolved again with the current tint.
      if (!CachedNameIs(slot.TilePicture, slot.TileName))
        slot.TilePicture = ResolvePicture(slot.TileName, tint);
      const int32_t x = IsoX(TileColumns, i, j, ViewX);
      const int32_t y = IsoY(i, j, ViewY);
      PicDB->DrawToBuffer(slot.TilePicture, x, y, nullptr);
      if (!HasBackPicture(slot)) continue;
      if (slot.OverlayName.empty()) slot.OverlayName = OverlayNameOf(slot);
      if (!CachedNameIs(slot.BackPicture, slot.OverlayName, "_B"))
        slot.BackPicture = ResolvePicture(slot.OverlayName + "_B", tint);
      // The back picture stands 147 pixels above the slot corner, so a corner at y 271 puts it at
      // 124. Drawn right after its own tile, it can be covered by tiles later in the loop.
      PicDB->DrawToBuffer(slot.BackPicture, x, platform::Clamp32(int64_t(y) - 147), nullptr);
    }
  }
}

namespace {

// The tiles of a map with the overlays of another (the map itself, or a
// cut-scene's map; none draws no overlays), tile by tile.
void DrawTilesWithOverlays(TMap& map, TMap* overlays) {
  if (!PicDB) return;
  const int32_t rows = TileRowCount(map), columns = TileColumnCount(map);
  for (int32_t i = 1; i <= rows; ++i) {
    for (int32_t j = 1; j <= columns; ++j) {
      const TTileSlot& slot = map.TileSlots[size_t(i)][size_t(j)];
      // Uses the stored index without a name check, so the slots must have been resolved
      // beforehand, by PreloadTiles or DrawTiles.
      if (slot.TileLetter != 0)
        PicDB->DrawToBuffer(slot.TilePicture, IsoX(map.TileColumns, i, j, map.ViewX),
                            IsoY(i, j, map.ViewY), nullptr);
      // The overlay is placed with the view origin and column count of the map it comes from.
      // Drawing it straight after the tile lets later tiles paint over it where they overlap.
      if (overlays) overlays->DrawTileOverlay(i, j);
    }
  }
}

}  // namespace

void TMap::DrawTilesInBattle() {
  DrawTilesWithOverlays(*this, this);
}

void TMap::DrawTilesInMovie() {
  DrawTilesWithOverlays(*this, MovieMap);
}

void TMap::DrawTileOverlay(int32_t row, int32_t column) {
  // The row and column may come from another map's grid, so they are checked here against the
  // array limits.
  if (!PicDB || row < 1 || row > MaxTileRows || column < 1 || column > MaxTileRows) return;
  TTileSlot& slot = TileSlots[size_t(row)][size_t(column)];
  if (slot.OverlayBase == 0) return;
  if (slot.OverlayName.empty()) slot.OverlayName = OverlayNameOf(slot);
  if (!CachedNameIs(slot.OverlayPicture, slot.OverlayName))
    slot.OverlayPicture = ResolvePicture(slot.OverlayName, GroundTint());
  const int64_t lift = slot.OverlayBase == 10100 ? 3 : 0;
  const int64_t y = IsoY(row, column, ViewY);
  // An overlay normally starts 144 pixels above the slot corner; one with add 17 starts 6 below
  // it. For a corner at 271 that is 127 or 277, and base 10100 raises either by 3, to 124 or 274.
  const int64_t top = slot.OverlayAdd == 17 ? y + 6 - lift : y - 144 - lift;
  PicDB->DrawToBuffer(slot.OverlayPicture, IsoX(TileColumns, row, column, ViewX),
                      platform::Clamp32(top), nullptr);
}

void TMap::DrawSquareTiles() {
  if (!PicDB) return;
  const int32_t rows = TileRowCount(*this), columns = TileColumnCount(*this);
  for (int32_t a = 1; a <= rows; ++a) {
    for (int32_t b = 1; b <= columns; ++b) {
      // The first index runs across the screen and the second runs down: slot [2][1] at view 0 is
      // drawn at (480, 0). The tile number only says whether the slot is filled, as one picture
      // serves them all.
      TTileSlot& slot = TileSlots[size_t(a)][size_t(b)];
      if (slot.TileNumber == 0) continue;
      if (!CachedNameIs(slot.TilePicture, kSquareTile))
        slot.TilePicture = ResolvePicture(kSquareTile, GroundTint());
      PicDB->DrawToBuffer(slot.TilePicture, platform::Clamp32(int64_t(a - 1) * 480 - ViewX),
                          platform::Clamp32(int64_t(b - 1) * 480 - ViewY), nullptr);
    }
  }
}

// --- Loading and freeing tile pictures ----------------------------------------------

void TMap::PreloadTiles() {
  if (!PicDB) return;
  const int32_t rows = TileRowCount(*this), columns = TileColumnCount(*this);
  const uint32_t tint = GroundTint();
  for (int32_t i = 1; i <= rows; ++i) {
    for (int32_t j = 1; j <= columns; ++j) {
      TTileSlot& slot = TileSlots[size_t(i)][size_t(j)];
      // Names are rebuilt even if present, because the drawing methods build them only when empty
      // and would keep those of an earlier grid. Resetting BackPicture makes DrawTiles look it up
      // by its new name.
      slot.TileName = TileNameOf(slot);
      slot.OverlayName = OverlayNameOf(slot);
      slot.BackPicture = -1;
    }
  }

  // The player's scene number decides this, not the map's own MapNumber. Such a scene needs a
  // single picture, so every filled slot gets the same index and the name lists below are not
  // used.
  if (CurrentScene() == kSquareTileMap) {
    if (!InDatabase(kSquareTile)) {
      PicDB->LoadFromPacks(kSquareTile, PackKindBmp, tint, false);
      // Only names loaded here are noted, so FreeTilePictures leaves alone a picture that was
      // already in the database.
      TileNames.emplace_back(kSquareTile);
    }
    const int32_t index = PicDB->IndexOfName(kSquareTile);
    for (int32_t i = 1; i <= rows; ++i)
      for (int32_t j = 1; j <= columns; ++j)
        if (TileSlots[size_t(i)][size_t(j)].TileNumber != 0)
          TileSlots[size_t(i)][size_t(j)].TilePicture = index;
    return;
  }

  // Each distinct name is loaded (or recoloured) once; past the working
  // list's size every further name counts as new.
  using Working = std::vector<std::pair<std::string_view, int32_t>>;
  // On a match the known index is written straight into the caller's slot; without one the slot is
  // left unchanged for load to fill.
  const auto metBefore = [](const Working& list, std::string_view name, int32_t& index) {
    const std::string_view key = name.substr(0, kNameCompareLength);
    for (const auto& [known, knownIndex] : list) {
      if (known.substr(0, kNameCompareLength) == key) {
        index = knownIndex;
        return true;
      }
    }
    return false;
  };
  const auto load = [&](Working& list, const std::string& name) {
    int32_t index;
    if (InDatabase(name)) {
      // A picture already held may carry another map's tint, so it is recoloured to this one and
      // not added to TileNames.
      PicDB->RecolourFromPacks(name, PackKindBmp, tint);
      index = PicDB->IndexOfName(name);
    } else {
      PicDB->LoadFromPacks(name, PackKindBmp, tint, false);
      index = PicDB->IndexOfName(name);
      TileNames.push_back(name);
    }
    // The list keeps a view into the slot's own name, so that string must not change while the
    // list lives. Once 50 names are listed, a repeated further name goes through load again, which
    // costs time but still yields its index.
    if (list.size() < kWorkingNames) list.emplace_back(name, index);
    return index;
  };

  Working tiles;
  for (int32_t i = 1; i <= rows; ++i) {
    for (int32_t j = 1; j <= columns; ++j) {
      TTileSlot& slot = TileSlots[size_t(i)][size_t(j)];
      if (slot.TileNumber == 0) continue;
      if (!metBefore(tiles, slot.TileName, slot.TilePicture))
        slot.TilePicture = load(tiles, slot.TileName);
    }
  }

  Working overlays;
  TileOverlayCount = 0;
  for (int32_t i = 1; i <= rows; ++i) {
    for (int32_t j = 1; j <= columns; ++j) {
      TTileSlot& slot = TileSlots[size_t(i)][size_t(j)];
      if (slot.OverlayBase == 0) continue;
      if (!metBefore(overlays, slot.OverlayName, slot.OverlayPicture))
        slot.OverlayPicture = load(overlays, slot.OverlayName);
      // Goes on instead of stopping, so overlays after the 255th still get their picture though no
      // list entry. Counting further would wrap the byte to 0.
      if (TileOverlayCount >= kMaxOverlays) continue;
      // Counting before storing makes the first entry number 1, and the entries follow row by row,
      // then column by column.
      ++TileOverlayCount;
      TTileOverlay& entry = TileOverlays[TileOverlayCount];
      entry.Order = TileOverlayCount;
      entry.Picture = slot.OverlayPicture;
      entry.Row = uint8_t(i);
      entry.Column = uint8_t(j);
    }
  }
}

void TMap::FreeTilePictures() {
  if (PicDB) {
    // Pictures are found by name at this moment, not by a remembered index, and released in the
    // reverse of the order they were noted. The names are dropped even without a database.
    for (size_t k = TileNames.size(); k-- > 0;)
      PicDB->FreePicture(PicDB->Names.ObjectOf(TileNames[k]));
  }
  TileNames.clear();
}

// --- Developer overlays -------------------------------------------------------------

void TMap::DrawCellOverlay() {
  if (!FrameBuffer) return;
  int32_t width, height;
  TargetSize(*this, width, height);
  // Rounds up, so a screen size that is not a multiple of the cell size still counts its last
  // partial cell.
  const int32_t across = (width + CellSize - 1) / CellSize;
  const int32_t down = (height + CellSize - 1) / CellSize;
  // The remainder shifts the squares by the part of a cell already scrolled off, so they move
  // smoothly with the view.
  const int64_t left = int64_t(ScreenOffsetX) - ViewX % CellSize;
  const int64_t top = int64_t(ScreenOffsetY) - ViewY % CellSize;
  TColor colour = 0;  // a value without a colour keeps the one before
  for (int32_t i = 1; i <= across; ++i) {
    for (int32_t j = 1; j <= down; ++j) {
      // Cells count from 1, so i = 1 at view 0 is column 1.
      const int64_t column = ViewX / CellSize + int64_t(i);
      const int64_t row = ViewY / CellSize + int64_t(j);
      if (column < 0 || column > MaxCells || row < 0 || row > MaxCells) continue;
      const uint8_t value = Cell(int32_t(column), int32_t(row));
      if (value == 0) continue;
      switch (value) {
        case 1:
          colour = 0x0000FF;
          break;
        case 2:
          colour = 0xFF0000;
          break;
        case 4:
        case 5:
        case 6:
          colour = 0x00FFFF;
          break;
        case 8:
          colour = 0xFFFF00;
          break;
        case 16:
          colour = 0xC0C0C0;
          break;
        default:
          break;
      }
      // The square is inset on all sides, which leaves a gap between neighbouring cells so that
      // they can be told apart.
      TRect r{platform::Clamp32(left + (i - 1) * CellSize + 2),
              platform::Clamp32(top + (j - 1) * CellSize + 2),
              platform::Clamp32(left + i * CellSize - 1),
              platform::Clamp32(top + j * CellSize - 1)};
      FillRect16(width, height, FrameBuffer, r, colour);
    }
  }
}

void TMap::DrawRegionOverlay() {
  if (!FrameBuffer) return;
  int32_t width, height;
  TargetSize(*this, width, height);
  for (int32_t i = 1; i <= RegionCount; ++i) {
    const TMapRegion& region = Regions[size_t(i)];
    const int32_t left = platform::Clamp32(int64_t(region.Left) - ViewX);
    const int32_t top = platform::Clamp32(int64_t(region.Top) - ViewY);
    TRect r{left, top, platform::Clamp32(int64_t(region.Right) - ViewX),
            platform::Clamp32(int64_t(region.Bottom) - ViewY)};
    FrameRect16(width, height, FrameBuffer, r, 0x00FFFF, 2);
    std::string name;
    uint16_t id = 0;
    if (SceneTable) {
      // Region 12 takes its name from record 59012. The largest number, 255, gives 59255, which
      // still fits in 16 bits.
      const tables::RecordView record = SceneTable->RecordOf(uint16_t(59000 + region.Number));
      name = record.Str(tables::scene_field::Name, tables::scene_field::NameCapacity);
      id = record.U16(tables::scene_field::Id);
    }
    // Region 3 is labelled with "3-", the record's name and its id; without a scene table the
    // label is "3-0".
    DebugText(left, top, std::to_string(i) + "-" + name + std::to_string(id));
  }
}

void TMap::DrawSoundAreaOverlay() {
  if (!FrameBuffer) return;
  int32_t width, height;
  TargetSize(*this, width, height);
  for (int32_t i = 1; i <= std::min(SoundAreaCount, MaxSoundAreas); ++i) {
    const TSoundArea& area = SoundAreas[size_t(i)];
    // Range is turned from cells into pixels and reaches out in each direction, so the frame is
    // twice Range cells wide. The range label below shows this pixel value, not the stored cell
    // count.
    const int64_t half = int64_t(area.Range) * CellSize;
    const int64_t cx = int64_t(area.X) * CellSize - ViewX;
    const int64_t cy = int64_t(area.Y) * CellSize - ViewY;
    const int32_t left = platform::Clamp32(cx - half), top = platform::Clamp32(cy - half);
    TRect r{left, top, platform::Clamp32(cx + half), platform::Clamp32(cy + half)};
    FrameRect16(width, height, FrameBuffer, r, 0xFF00FF, 2);
    DebugText(left, top, "SFX number:" + std::to_string(i));
    DebugText(left, platform::Clamp32(int64_t(top) + 15), "SFX:" + std::to_string(area.Sound));
    DebugText(left, platform::Clamp32(int64_t(top) + 30), "SFX range:" + std::to_string(half));
    DebugText(left, platform::Clamp32(int64_t(top) + 45), "Sound name:");
  }
}

void DrawDeveloperOverlays(TMap& map) {
  if (map.DebugOverlay == 0 || !LocalPlayer) return;
  // Both the map's switch and the account kind must allow the overlays. Cells are filled first so
  // that the frames and labels drawn afterwards stay visible on top.
  if (AccountKind(int32_t(LocalPlayer->Id)) != 2) return;
  map.DrawCellOverlay();
  map.DrawRegionOverlay();
  map.DrawGroundObjOverlay();
  map.DrawSoundAreaOverlay();
}

// Red goes in the high byte: R 1, G 2, B 3 gives 0x010203. ColourBarsColour packs the same way, so
// either can be passed as a draw colour.
uint32_t TMap::GroundTint() const {
  return (uint32_t(GroundColour.R) << 16) | (uint32_t(GroundColour.G) << 8) | GroundColour.B;
}

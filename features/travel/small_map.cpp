/*
 * Paints a reduced 16-bit picture of the current scene over as many calls as it needs and copies a
 * scrolled part of it to the screen. Attach sizes the buffer and notes the ground layers, after
 * which repeated Build calls draw ground first, then objects, then the slot grid. The resume
 * point, totals and per-tile marks carry the ground work from one call to the next. The battle
 * picture has its own buffer but shares the sweep, stretch and slot drawing. Release saves the map
 * data before it empties everything.
 */
#include "features/travel/small_map.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/base_player.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

// Maps whose slot grid still shows the ground layers under it.
bool SmallMapGroundUnderGrid(int32_t scene) {
  return scene == 11305 || scene == 11456 || scene == 11302;
}

int32_t SmallMapSceneId() {
  return LocalPlayer ? int32_t(LocalPlayer->SceneNumber) : 0;
}

// Picture letters of the grid's ground (1..6) and structure (1..4) styles.
std::string SmallMapStyleLetter(uint8_t style, uint8_t last) {
  // Style 1 gives "A" and 3 gives "C"; a style outside the range gives no letter, so the picture
  // name is then the bare number.
  if (style < 1 || style > last) return {};
  return std::string(1, char('A' + style - 1));
}

// The cached index when it still names the picture, else the picture looked
// up (and loaded from the bitmap packs when missing).
int32_t SmallMapSlotPicture(int32_t& cached, const std::string& name) {
  // The name is compared because the slot's style or number may have changed since the index was
  // cached.
  if (cached >= 0 && PicDB->PicName(cached) == name) return cached;
  cached = PicDB->IndexOrLoad(name);
  return cached;
}

int32_t SmallMapAtLeastOne(int32_t v) {
  // StretchKeyedInto drops a zero side, so something reduced to nothing is kept as one pixel.
  return v == 0 ? 1 : v;
}

// A reduced size with a margin added; 1 when the reduction leaves nothing.
int32_t SmallMapPlus(int32_t v, int32_t margin) {
  return v == 0 ? 1 : v + margin;
}

}  // namespace

int32_t TMapInfo::InnerCells() const {
  // Leaves out the outer ring, matching the cells SweepTiles visits: 10 x 8 tiles give 8 x 6 = 48.
  // Fewer than three rows or columns give 0.
  return std::max(0, TileCols - 2) * std::max(0, TileRows - 2);
}

void TMapInfo::ClearCells() {
  // The marks cover the whole grid, ring included, although the sweep uses just the inner cells.
  Cells.assign(size_t(std::max(0, TileCols)) * size_t(std::max(0, TileRows)), 0);
}

TSmallMapFrameSet& SmallMapFrames() {
  static TSmallMapFrameSet frames;
  return frames;
}

TFq_SmallMap::TFq_SmallMap(TSmallMapFrameInfo* frame) : Frame(frame) {}

TFq_SmallMap::~TFq_SmallMap() = default;

TSmallMapKind TFq_SmallMap::Kind() const {
  // A map without a frame is treated as the world kind, which also settles its size limits.
  return Frame ? Frame->Kind : TSmallMapKind::World;
}

void TFq_SmallMap::ResetBuildState() {
  // Resets progress but not pixels or tile marks; a full redraw must clear those too, as ReloadMap
  // does.
  ObjectsDrawn = 0;
  GridDrawn = 0;
  Total = 0;
  ResumeCol = 1;
  ResumeRow = 1;
  BuildStopped = false;
}

void TFq_SmallMap::ClearPicture() {
  std::fill(Pixels.begin(), Pixels.end(), uint16_t{0});
}

void TFq_SmallMap::Attach(TMap* map) {
  // Runs before anything is set, since it saves the previous map and zeroes MapNumber, the offsets
  // and the parts. A null map therefore just detaches.
  Release();
  if (!map) return;
  MapNumber = SmallMapSceneId();
  SetSize(map->Width, map->Height);
  SceneMapRef = map;

  const int32_t zoom = Zoom();
  const int32_t layers = std::clamp(map->LayerCount, 0, MaxLayers);
  Parts.assign(size_t(layers), TMapInfo{});
  MiniPictureIndex.assign(size_t(layers), -1);
  for (int32_t i = 1; i <= layers; ++i) {
    // Parts count from 0 and the map's layers from 1, hence the i - 1.
    TMapInfo& part = Parts[size_t(i - 1)];
    const TGroundLayer& layer = map->Layers[size_t(i)];
    const int32_t index = map->LayerPictures[size_t(i)];
    const std::string name = std::to_string(layer.Picture);
    if (index >= 0) {
      part.Version = TMapInfo::kVersion;
      part.Check = TMapInfo::kCheck;
      part.Name = name;
      part.Kind = 1;
      part.PictureIndex = index;
      part.TileCols = std::max(0, PicDB->JpgTileCols(index));
      part.TileRows = std::max(0, PicDB->JpgTileRows(index));
      part.ClearCells();
      // Added in 64 bits so the sum cannot overflow before it is reduced by the zoom.
      part.OriginX = int32_t((int64_t{layer.X} + map->ScreenOffsetX) / zoom);
      part.OriginY = int32_t((int64_t{layer.Y} + map->ScreenOffsetY) / zoom);
      part.Stamp = PicDB->SizeInFirstPack(PackKindJpg, part.Name);
    }
    const int32_t mini = PicDB->IndexOrLoad(name + "_Mini_Form");
    if (mini >= 0) {
      MiniPictureIndex[size_t(i - 1)] = mini;
      // A mini picture takes over Kind and Stamp even when the tiled picture was found, and
      // BuildParts then stretches it and sweeps no tiles.
      part.Kind = 2;
      part.Stamp = PicDB->SizeInFirstPack(2, name + "_Mini_Form");
      UsesMiniPictures = 1;
    }
  }
  if (Kind() != TSmallMapKind::City) LoadMapData();
}

void TFq_SmallMap::Release() {
  // Must come first, while the parts and the map number still hold the data to be saved.
  if (Attached()) SaveMapData();
  Pixels.clear();
  Pixels.shrink_to_fit();
  Width = 0;
  Height = 0;
  Parts.clear();
  SceneMapRef = nullptr;
  // PadToView writes an offset just for an axis it pads, so an old value would shift the next map.
  CentringOffsetX = 0;
  CentringOffsetY = 0;
  MapNumber = 0;
  Padded = 0;
  ResetBuildState();
  MiniPictureIndex.clear();
  UsesMiniPictures = 0;
}

void TFq_SmallMap::ApplySize(int32_t w, int32_t h, int32_t maxW, int32_t maxH, int32_t oldWidth) {
  // The tests look at the picture's size and not at w or h: a picture at the limit gets the
  // largest view, a small one the 150 x 90 floor.
  if (Height >= maxH) h = maxH;
  if (Width >= maxW) w = maxW;
  if (Width < 150) w = 150;
  if (Height < 90) h = 90;
  // The limits come after the floors because a city's are lower: a 60-pixel-wide picture is raised
  // to 150, then cut to 76.
  h = std::min(h, maxH);
  w = std::min(w, maxW);
  if (!Frame) return;
  Frame->ViewWidth = w;
  Frame->ViewHeight = h;
  // Called after the new view size is stored, so the callback can compare it with the old width.
  if (Frame->Resize) Frame->Resize(oldWidth);
}

void TFq_SmallMap::SetSize(int32_t mapWidth, int32_t mapHeight) {
  const int32_t zoom = Zoom();
  Width = std::clamp(mapWidth / zoom, 0, TFq_SmallMap::MaxPictureSide);
  Height = std::clamp(mapHeight / zoom, 0, TFq_SmallMap::MaxPictureSide);
  if (Kind() == TSmallMapKind::City) {
    FullWidth = mapWidth;
    FullHeight = mapHeight;
  } else {
    // Taken before padding widens the picture, so BuildParts can stretch a mini picture to the
    // map's own area.
    FullWidth = Width;
    FullHeight = Height;
  }
  // The battle map sizes itself; it is given the world frame's limits here.
  const bool city = Kind() == TSmallMapKind::City;
  const int32_t maxW = city ? 76 : 160;
  const int32_t maxH = city ? 65 : 136;
  const int32_t oldWidth = Frame ? Frame->ViewWidth : 0;
  int32_t w = Frame ? Frame->ViewWidth : 0;
  int32_t h = Frame ? Frame->ViewHeight : 0;
  // A view larger than the picture shrinks to it plus 10. A 120-wide world map in a 160 view gives
  // 130, which ApplySize raises to 150; PadToView then sets an offset of 15 and a width of 150.
  if (w > Width) w = Width + 10;
  if (h > Height) h = Height + 10;
  if (h < Height && Height < maxH) h = Height + 10;
  if (w < Width && Width < maxW) w = Width + 10;
  ApplySize(w, h, maxW, maxH, oldWidth);

  PadToView(Width, Height, Frame ? Frame->ViewWidth : 0, Frame ? Frame->ViewHeight : 0);
  // Allocated after padding, so the buffer matches the final Width and Height that the blits use.
  Pixels.assign(size_t(Width) * size_t(Height), 0);
}

void TFq_SmallMap::PadToView(int32_t& width, int32_t& height, int32_t viewW, int32_t viewH) {
  if (viewW > width) {
    // The offset is taken from the old width, so it must be worked out before width is
    // overwritten. An odd difference leaves the extra pixel on the far side.
    CentringOffsetX = (viewW - width) / 2;
    width = viewW;
    Padded = 1;
  }
  if (viewH > height) {
    CentringOffsetY = (viewH - height) / 2;
    height = viewH;
    Padded = 1;
  }
}

void TFq_SmallMap::SetZoomLimits(bool enlarged) {
  // The enlarged limits are three times the normal ones. Just the view changes; the picture keeps
  // its size and pixels.
  const int32_t maxW = enlarged ? 480 : 160;
  const int32_t maxH = enlarged ? 408 : 136;
  const int32_t oldWidth = Frame ? Frame->ViewWidth : 0;
  int32_t w = std::min(Frame ? Frame->ViewWidth : 0, Width);
  int32_t h = std::min(Frame ? Frame->ViewHeight : 0, Height);
  if (h < Height && Height < maxH) h = Height;
  if (w < Width && Width < maxW) w = Width;
  ApplySize(w, h, maxW, maxH, oldWidth);
}

void TFq_SmallMap::StretchKeyedInto(std::vector<uint16_t>& target, int32_t targetW, int32_t targetH,
                                    const uint16_t* src, int32_t srcW, int32_t srcH, int32_t w,
                                    int32_t h, int32_t x, int32_t y) {
  if (!src || target.empty() || srcW <= 0 || srcH <= 0 || w <= 0 || h <= 0) return;
  if (w > TFq_SmallMap::MaxPictureSide || h > TFq_SmallMap::MaxPictureSide) return;
  // The buffer must hold the stated size, or the copy would write past its end.
  if (size_t(targetW) * size_t(targetH) > target.size()) return;
  // The stretch writes its whole rectangle, so it goes to a scratch that the
  // clipped keyed copy then places.
  thread_local std::vector<uint16_t> scratch;
  scratch.assign(size_t(w) * size_t(h), 0);
  // Row strides are in bytes, two for each 16-bit pixel.
  StretchCopy16(scratch.data(), src, w * 2, srcW * 2, TRect{0, 0, w, h}, TRect{0, 0, srcW, srcH});
  BlitKeyed16(targetW, targetH, target.data(), scratch.data(), targetW * 2, w * 2, x, y,
              TRect{0, 0, w, h});
}

void TFq_SmallMap::StretchPicture(int32_t picIndex, int32_t w, int32_t h, int32_t x, int32_t y,
                                  bool toBattle) {
  if (picIndex < 0) return;
  const uint16_t* src = PicDB->PicPixels(picIndex);
  if (!src) return;
  const int32_t srcW = PicDB->PicWidth(picIndex);
  const int32_t srcH = PicDB->PicHeight(picIndex);
  if (toBattle) {
    StretchKeyedInto(BattlePixels, BattleWidth, BattleHeight, src, srcW, srcH, w, h, x, y);
  } else {
    StretchKeyedInto(Pixels, Width, Height, src, srcW, srcH, w, h, x, y);
  }
}

void TFq_SmallMap::Build() {
  if (!Attached() || !SceneMapRef || (Frame && !Frame->Visible)) return;
  // After a sweep has used up its budget, further calls wait until FrameTime is at least 10 past
  // LastBuild.
  if (BuildStopped && FrameTime - LastBuild < 10) return;
  TMap& map = *SceneMapRef;
  const int32_t zoom = Zoom();

  if (Kind() == TSmallMapKind::City) {
    // While the view is being dragged, the scroll position and outline stay where the drag put
    // them.
    if (Frame && Frame->ViewDragMode == 0) {
      // Rounded half to even, as the view outline has always been placed.
      Frame->ScrollX = int32_t(std::nearbyint(double(map.ViewX) / zoom));
      Frame->ScrollY = int32_t(std::nearbyint(double(map.ViewY) / zoom));
      ViewRect = TRect{Frame->ScrollX, Frame->ScrollY, Frame->ScrollX + 800 / zoom,
                       Frame->ScrollY + 600 / zoom};
    }
  } else {
    ViewRect = TRect{map.ViewX / zoom, map.ViewY / zoom, map.ViewX / zoom + 800 / zoom,
                     map.ViewY / zoom + 600 / zoom};
  }

  if (map.TileKind == 0 || SmallMapGroundUnderGrid(SmallMapSceneId())) {
    // Objects and grid wait for the ground, since tiles drawn later would cover them.
    if (!BuildParts()) return;
  }
  if (!ObjectsDrawn) BuildObjects(map, false, false);
  // If a picture is missing GridDrawn stays 0, and a later call draws the grid again from its
  // first slot.
  if (map.TileKind != 0 && !GridDrawn) BuildGrid(map, false);
}

bool TFq_SmallMap::BuildParts() {
  // Every part's sweep starts from the resume point of the call's start.
  const int32_t startCol = ResumeCol;
  const int32_t startRow = ResumeRow;
  // Shared by all parts, so the budget limits the whole call and not each layer.
  int32_t callCount = 0;
  for (size_t i = 0; i < Parts.size(); ++i) {
    TMapInfo& part = Parts[i];
    const int32_t mini = i < MiniPictureIndex.size() ? MiniPictureIndex[i] : -1;
    if (mini >= 0) {
      if (part.Complete) return false;
      const uint16_t* src = PicDB->PicPixels(mini);
      // A mini picture without pixels is tried again next frame.
      if (!src) return false;
      part.Complete = 1;
      StretchKeyedInto(Pixels, Width, Height, src, PicDB->PicWidth(mini), PicDB->PicHeight(mini),
                       FullWidth, FullHeight, CentringOffsetX, CentringOffsetY);
      continue;
    }
    if (part.PictureIndex < 0 || part.Complete) continue;
    const TSweepEnd end =
        SweepTiles(part, startCol, startRow, callCount,
                   TTileSweep{Total, ResumeCol, ResumeRow, LastBuild, BuildStopped}, false,
                   SceneMapRef->GroundTint());
    // Stopped ends the call. Short moves on to the next part and leaves this one incomplete, so a
    // later call sweeps it again.
    if (end == TSweepEnd::Stopped) return false;
    if (end == TSweepEnd::Done) {
      part.Complete = 1;
      // The next part sweeps from its own start.
      Total = 0;
      ResumeCol = 1;
      ResumeRow = 1;
    }
  }
  return true;
}

TFq_SmallMap::TSweepEnd TFq_SmallMap::SweepTiles(TMapInfo& part, int32_t startCol, int32_t startRow,
                                                 int32_t& callCount, TTileSweep sweep,
                                                 bool toBattle, uint32_t tint) {
  const int32_t t = TileSide();
  // The outer ring is skipped: with 10 columns the sweep runs from 1 to 8.
  const int32_t lastCol = part.TileCols - 2;
  const int32_t lastRow = part.TileRows - 2;
  std::vector<uint16_t>& target = toBattle ? BattlePixels : Pixels;
  const int32_t targetW = toBattle ? BattleWidth : Width;
  const int32_t targetH = toBattle ? BattleHeight : Height;
  if (size_t(targetW) * size_t(targetH) > target.size()) return TSweepEnd::Short;
  int32_t count = 0;
  auto stop = [&] {
    sweep.LastBuild = FrameTime;
    sweep.Stopped = true;
    sweep.Total += count;
    return TSweepEnd::Stopped;
  };
  if (t > 0) scratch_.resize(size_t(t) * size_t(t));
  for (int32_t row = std::max(1, startRow); row <= lastRow; ++row) {
    // A new row is not begun once the budget is reached, but within a row the test allows one tile
    // more: with a budget of 50, a row goes on until 51.
    if (callCount >= BuildBudget) return stop();
    // The saved column applies to the resumed row alone; later rows start at 1.
    const int32_t firstCol = row == startRow ? std::max(1, startCol) : 1;
    for (int32_t col = firstCol; col <= lastCol; ++col) {
      if (callCount > BuildBudget) return stop();
      // Recorded before the tile is drawn, so a resumed sweep begins at the last tile visited.
      sweep.ResumeCol = col;
      sweep.ResumeRow = row;
      // A tile already drawn is counted but not painted again.
      if (part.Cell(col, row)) {
        ++count;
        ++callCount;
        continue;
      }
      try {
        PicDB->DecodeTile(part.PictureIndex, col, row, tint);
      } catch (const std::exception&) {
        // A tile that cannot be decoded stays undrawn.
      }
      const uint16_t* tile = PicDB->JpgTile(part.PictureIndex, col, row);
      // Left unmarked and uncounted, so a later sweep tries it again.
      if (!tile) continue;
      // When the zoom reduces a tile to nothing there is nothing to copy, yet it is marked below
      // so the part can finish.
      if (t > 0) {
        StretchCopy16(scratch_.data(), tile, t * 2, kJpgTileSize * 2, TRect{0, 0, t, t},
                      TRect{0, 0, kJpgTileSize, kJpgTileSize});
        BlitKeyed16(targetW, targetH, target.data(), scratch_.data(), targetW * 2, t * 2,
                    part.OriginX + col * t + CentringOffsetX,
                    part.OriginY + row * t + CentringOffsetY, TRect{0, 0, t, t});
      }
      part.Cell(col, row) = 1;
      ++count;
      ++callCount;
    }
  }
  if (count < BuildBudget) sweep.Total += count;
  // A part with no inner cells is done at once, as 0 >= 0.
  return sweep.Total >= part.InnerCells() ? TSweepEnd::Done : TSweepEnd::Short;
}

void TFq_SmallMap::BuildObjects(TMap& map, bool toBattle, bool loadMissing) {
  // Set before the loop, so an object whose picture is not found now is not retried until the
  // build state is reset.
  ObjectsDrawn = 1;
  const int32_t zoom = Zoom();
  const int32_t count = std::min<int32_t>(map.GroundObjCount, MaxGroundObjs);
  for (int32_t i = 1; i <= count; ++i) {
    if (size_t(i) >= map.GroundObjs.size() || !map.GroundObjs[size_t(i)]) continue;
    const TGroundObj& obj = *map.GroundObjs[size_t(i)];
    const int32_t w = SmallMapAtLeastOne(obj.Width / zoom);
    // Height rounds up while width rounds down: at zoom 10 a 45 x 45 object becomes 4 x 5.
    const int32_t h = SmallMapAtLeastOne(int32_t(std::ceil(double(obj.Height) / zoom)));
    const int32_t index =
        loadMissing ? PicDB->IndexOrLoad(obj.PicName) : PicDB->IndexOfName(obj.PicName);
    StretchPicture(index, w, h, obj.X / zoom + CentringOffsetX, obj.Y / zoom + CentringOffsetY,
                   toBattle);
  }
}

bool TFq_SmallMap::BuildGrid(TMap& map, bool toBattle) {
  // Rows the slot table does not hold are not drawn.
  const int32_t held = std::max<int32_t>(0, int32_t(map.TileSlots.size()) - 1);
  const int32_t rows = std::min<int32_t>({int32_t(map.TileRows), MaxTileRows, held});
  const int32_t cols = std::min<int32_t>(map.TileColumns, MaxTileRows);
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= cols; ++c) {
      TTileSlot& slot = map.TileSlots[size_t(r)][size_t(c)];
      // A missing picture abandons the grid with GridDrawn unset; slots with letter 0 have no
      // ground and are passed over.
      if (slot.TileLetter != 0 && !DrawSlotGround(slot, r, c, cols, toBattle)) return false;
      if (toBattle) DrawSlotStructure(r, c, true);
    }
  }
  GridDrawn = 1;
  return true;
}

bool TFq_SmallMap::DrawSlotGround(TTileSlot& slot, int32_t r, int32_t c, int32_t cols,
                                  bool toBattle) {
  const int32_t zoom = Zoom();
  const std::string letter = SmallMapStyleLetter(slot.TileLetter, 6);
  const int32_t ground =
      SmallMapSlotPicture(slot.TilePicture, std::to_string(slot.TileNumber) + letter);
  if (ground < 0) return false;
  // The margins of 1 and 2 pixels make neighbouring slots overlap, covering gaps left by integer
  // division.
  const int32_t w = SmallMapPlus(PicDB->PicWidth(ground) / zoom, 1);
  const int32_t h = SmallMapPlus(PicDB->PicHeight(ground) / zoom, 2);
  // Slots form a diamond. With 10 columns and zoom 10, slot (1, 1) lands at (162, 0) and (2, 1) at
  // (180, 9), before centring; a column step goes left and down instead.
  const int32_t x = ((cols + r - c - 1) * 180 + cols - 1) / zoom + CentringOffsetX;
  const int32_t y = ((r + c - 2) * 90 + 1) / zoom + CentringOffsetY;
  StretchPicture(ground, w, h, x, y, toBattle);

  const bool gate =
      slot.OverlayBase == 10000 || slot.OverlayBase == 11000 || slot.OverlayBase == 60000;
  if (gate && (slot.OverlayAdd == 13 || slot.OverlayAdd == 14) &&
      (slot.OverlayLetter == 2 || slot.OverlayLetter == 3)) {
    // Base 10000 with add 13 and letter 2 gives "10013B_B". It shares the ground's x but sits 147
    // map pixels higher.
    const std::string name = std::to_string(slot.OverlayBase + slot.OverlayAdd) +
                             SmallMapStyleLetter(slot.OverlayLetter, 4) + "_B";
    const int32_t back = PicDB->IndexOrLoad(name);
    if (back < 0) return false;
    const int32_t bw = SmallMapAtLeastOne(PicDB->PicWidth(back) / zoom);
    const int32_t bh = SmallMapAtLeastOne(PicDB->PicHeight(back) / zoom);
    StretchPicture(back, bw, bh, x, ((r + c - 2) * 90 - 146) / zoom + CentringOffsetY, toBattle);
  }
  return true;
}

void TFq_SmallMap::DrawSlotStructure(int32_t row, int32_t col, bool toBattlePicture) {
  TMap* slots = toBattlePicture ? BattleSceneMap : SceneMapRef;
  if (!slots) return;
  TMap& map = *slots;
  // Capped as in BuildGrid, because x depends on the column count and must line up with the
  // ground.
  const int32_t cols = std::min<int32_t>(map.TileColumns, MaxTileRows);
  if (row < 1 || col < 1 || row > MaxTileRows || col > MaxTileRows ||
      size_t(row) >= map.TileSlots.size())
    return;
  TTileSlot& slot = map.TileSlots[size_t(row)][size_t(col)];
  if (slot.OverlayBase == 0) return;
  const std::string name = std::to_string(slot.OverlayBase + slot.OverlayAdd) +
                           SmallMapStyleLetter(slot.OverlayLetter, 4);
  const int32_t index = SmallMapSlotPicture(slot.OverlayPicture, name);
  if (index < 0) return;
  const int32_t zoom = Zoom();
  const int32_t a = slot.OverlayBase == 10100 ? 3 : 0;
  const int32_t x = (cols + row - col - 1) * 180 + cols - 1;
  // Add 17 lies near ground level while others rise 150 map pixels higher: at slot (1, 1) y is 7
  // or -143. Base 10100 is lifted 3 more.
  const int32_t y =
      slot.OverlayAdd == 17 ? (row + col - 2) * 90 + 7 - a : (row + col - 2) * 90 - 143 - a;
  const int32_t w = SmallMapPlus(PicDB->PicWidth(index) / zoom, 1);
  const int32_t h = SmallMapPlus(PicDB->PicHeight(index) / zoom, 2);
  StretchPicture(index, w, h, x / zoom + CentringOffsetX, y / zoom + CentringOffsetY,
                 toBattlePicture);
}

void TFq_SmallMap::BlitPictureToScreen(const std::vector<uint16_t>& pixels, int32_t picW,
                                       int32_t picH, int32_t scrollX, int32_t scrollY, int32_t left,
                                       int32_t top, int32_t width, int32_t height) {
  if (!FrameBuffer || size_t(picW) * size_t(picH) > pixels.size()) return;
  // The whole window is filled first, since the copy may cover just part of it.
  FillRect16Raw(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, left, top,
                TRect{0, 0, width, height});
  // Only the part of the asked window that lies inside the picture is copied.
  TRect src{scrollX, scrollY, scrollX + width, scrollY + height};
  int32_t x = left;
  int32_t y = top;
  // A negative scroll moves the copy inward: scrollX -10 with left 600 starts at x 610 from
  // picture column 0.
  if (src.Left < 0) {
    x -= src.Left;
    src.Left = 0;
  }
  if (src.Top < 0) {
    y -= src.Top;
    src.Top = 0;
  }
  src.Right = std::min(src.Right, picW);
  src.Bottom = std::min(src.Bottom, picH);
  // Scrolled wholly outside the picture, the window shows just the fill.
  if (src.IsEmpty()) return;
  BlitKeyed16(ScreenWidth, ScreenHeight, FrameBuffer, pixels.data(), ScreenWidth * 2, picW * 2, x,
              y, src);
}

void TFq_SmallMap::DrawToScreen(int32_t scrollX, int32_t scrollY, int32_t left, int32_t top,
                                int32_t width, int32_t height) {
  if (!Attached() || !FrameBuffer) return;
  ScrollX = scrollX;
  ScrollY = scrollY;
  BlitPictureToScreen(Pixels, Width, Height, scrollX, scrollY, left, top, width, height);
}

void TFq_SmallMap::ReloadMap() {
  if (!Attached()) return;
  // Pixels, progress and tile marks go together: marks left set would make the sweep pass over
  // tiles on a blank picture. Size, offsets and the parts' pictures stay.
  ClearPicture();
  ResetBuildState();
  for (TMapInfo& part : Parts) {
    part.Complete = 0;
    part.ClearCells();
  }
}

// The battle frame's picture of the battlefield: set up from the battle
// ground, built a few tiles a frame like the world picture, and the fighters'
// signs over it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "battle/field/field_command.h"
#include "battle/field/field_fighters.h"
#include "battle/field/field_grid.h"
#include "battle/field/field_view.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "features/travel/small_map.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/bytes.h"
#include "platform/dev_switches.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/map.h"

namespace {

// The battle frame is as wide as its button row: "Btn_WinLose" (125) and
// "btn_forum2" (22) less their 6-pixel overlap.
constexpr int32_t kFightFrameWidth = 125 + 22 - 6;
// The frame's height follows the picture within these two limits: a field 400 high gives 400 / 8 =
// 50 and is raised to 90, one 1920 high gives 240 and is cut to 136.
constexpr int32_t kFightFrameMinHeight = 90;
constexpr int32_t kFightFrameMaxHeight = 136;

// Rounds half to even, as the battle map has always placed its outline and
// signs.
int32_t FightRound(double v) {
  // The value is clamped while still a double, because converting one too large for the integer
  // type is undefined. Halves go to the even side: 2.5 gives 2 and 3.5 gives 4.
  return platform::Clamp32(int64_t(std::nearbyint(std::clamp(v, -2e9, 2e9))));
}

// Keeps a small picture from vanishing in the zoom division: 5 / 8 is 0 and becomes 1.
int32_t FightAtLeastOne(int32_t v) {
  return v == 0 ? 1 : v;
}

// The battle ground's base: where its picture starts in field pixels.
void FightGroundBase(int32_t& x, int32_t& y) {
  x = BattleGround ? BattleGround->FMapOffsetX : 0;
  y = BattleGround ? BattleGround->FMapOffsetY : 0;
}

}  // namespace

// Sizes the battle picture and its frame from the field's full size. The zoom divisor must be set
// before, and the old picture saved before, as the pixels are replaced with black. If the
// allocation fails the pixels stay empty, which BuildFight and DrawFightToScreen take as no
// picture.
void TFq_SmallMap::SetFightSize(int32_t mapWidth, int32_t mapHeight) {
  try {
    const int32_t z = Zoom();
    BattleWidth = std::clamp(mapWidth / z, 0, MaxPictureSide);
    BattleHeight = std::clamp(mapHeight / z, 0, MaxPictureSide);
    FullWidth = mapWidth;
    FullHeight = mapHeight;

    const int32_t w = kFightFrameWidth;
    const int32_t h = std::clamp(BattleHeight, kFightFrameMinHeight, kFightFrameMaxHeight);
    if (Frame) {
      Frame->ViewWidth = w;
      Frame->ViewHeight = h;
      // The battle frame keeps its Left.
      if (Frame->Resize) Frame->Resize(0);
    }
    // Padding may enlarge both sides, so it comes after the frame has its new view size and before
    // the pixels are allocated.
    PadToView(BattleWidth, BattleHeight, Frame ? Frame->ViewWidth : w,
              Frame ? Frame->ViewHeight : h);
    BattlePixels.assign(size_t(BattleWidth) * size_t(BattleHeight), 0);
  } catch (...) {
    // A picture that cannot be had leaves the battle map without one.
    BattlePixels.clear();
  }
}

void TFq_SmallMap::ShowFightMap() {
  if (!DevSwitches().ChkFightMap) return;
  ZoomDivisor = FightZoom;
  // Must come before the new fields are filled in: it saves the picture shown so far, then resets
  // BattlePart and the build state.
  FreeCells();
  ObjectsDrawn = 0;
  BattlePart.Version = TMapInfo::kVersion;
  BattlePart.Check = TMapInfo::kCheck;

  TMap* map = BattleGround ? BattleGround->Map() : nullptr;
  if (!map || !PicDB) return;
  BattleSceneMap = map;
  const TGroundLayer& layer = map->Layers[1];
  BattlePart.Name = std::to_string(layer.Picture);
  FightMapKind = 1;
  SetFightSize(map->Width, map->Height);

  // A negative index means the layer's picture is not loaded yet, so it is fetched from the packs
  // and looked up again. If that fails too, BattleActive stays 0 and BuildFight does nothing.
  int32_t index = map->LayerPictures[1];
  if (index < 0) {
    PicDB->LoadFromPacks(BattlePart.Name, PackKindJpg, 0, false);
    index = PicDB->IndexOfJpg(BattlePart.Name);
  }
  BattleActive = index >= 0 ? 1 : 0;
  if (index < 0) return;
  BattlePart.PictureIndex = index;
  BattlePart.TileCols = std::max(0, PicDB->JpgTileCols(index));
  BattlePart.TileRows = std::max(0, PicDB->JpgTileRows(index));
  BattlePart.Complete = 0;
  BattlePart.ClearCells();
  // The sum is made in 64 bits so that two large offsets cannot overflow, then scaled to small-map
  // pixels: (160 + 80) / 8 = 30.
  BattlePart.OriginX = platform::Clamp32((int64_t{layer.X} + map->ScreenOffsetX) / FightZoom);
  BattlePart.OriginY = platform::Clamp32((int64_t{layer.Y} + map->ScreenOffsetY) / FightZoom);
  BattlePart.Stamp = PicDB->SizeInFirstPack(1, BattlePart.Name);
  if (Frame) Frame->BattleMapOff = 0;
  // The cache comes last, once the picture's size, origin, cell flags and stamp are set up for it.
  LoadFightMapData();
}

// The battle ground's own mode picks the branch. Any early return leaves the battle map empty and
// inactive, because FreeCells has already run.
void TFq_SmallMap::ShowFightPicture(const std::string& name, int32_t largePictureIndex) {
  if (!DevSwitches().ChkFightMap) return;
  ZoomDivisor = FightZoom;
  FreeCells();
  ObjectsDrawn = 0;
  if (!BattleGround || !PicDB) return;

  const int32_t mode = BattleGround->Mode();
  if (mode == 2) {
    const int32_t single = BattleGround->FNearPic;
    if (single < 0) return;
    BattlePart.Version = TMapInfo::kVersion;
    BattlePart.Check = TMapInfo::kCheck;
    BattlePart.Name = std::to_string(single);
    BattlePart.PictureIndex = single;
    BattlePart.Complete = 0;
    FightMapKind = 2;
    // A single picture has no tiles, so its size comes from the battle ground and the tile counts
    // stay 0.
    SetFightSize(BattleGround->FNearWidth, BattleGround->FNearHeight);
    BattlePart.Stamp = PicDB->SizeInFirstPack(2, PicDB->PicName(single));
  } else if (mode == 3) {
    if (largePictureIndex < 0) return;
    BattlePart.Version = TMapInfo::kVersion;
    BattlePart.Check = TMapInfo::kCheck;
    BattlePart.Name = name;
    BattlePart.PictureIndex = largePictureIndex;
    BattlePart.TileCols = std::max(0, PicDB->JpgTileCols(largePictureIndex));
    BattlePart.TileRows = std::max(0, PicDB->JpgTileRows(largePictureIndex));
    BattlePart.Complete = 0;
    FightMapKind = 3;
    BattlePart.ClearCells();
    BattlePart.Stamp = PicDB->SizeInFirstPack(3, name);
    SetFightSize(platform::Clamp32(int64_t{BattlePart.TileCols} * kJpgTileSize),
                 platform::Clamp32(int64_t{BattlePart.TileRows} * kJpgTileSize));
  } else {
    return;
  }
  if (Frame) Frame->BattleMapOff = 0;
  LoadFightMapData();
  BattleActive = 1;
}

void TFq_SmallMap::BuildFight() {
  if (!BattleActive || BattlePixels.empty() || !PicDB) return;
  if (!Frame || Frame->BattleMapOff != 0) return;
  // After a step that ran out of budget the builder rests until FrameTime has moved on by 10:
  // stopped at 1000, it goes on at 1010.
  if (BattleBuildStopped && FrameTime - BattleLastBuild < 10) return;
  const int32_t z = Zoom();

  // The outline of the battle camera's view.
  const int32_t screenW = ScreenWidth / z;
  const int32_t screenH = ScreenHeight / z;
  const int32_t outlineW = Frame->ViewWidth < screenW ? Frame->ViewWidth / z : screenW;
  const int32_t outlineH = Frame->ViewHeight < screenH ? Frame->ViewHeight / z : screenH;
  // While the outline is dragged the scroll belongs to the drag, and following the camera would
  // pull it back.
  if (Frame->ViewDragMode == 0) {
    if (const TFieldView* view = FightFieldView()) {
      int32_t bx = 0;
      int32_t by = 0;
      FightGroundBase(bx, by);
      // Camera positions are in field pixels, so the ground's base comes off before scaling:
      // camera 500, base 100 and zoom 8 give scroll 50.
      Frame->ScrollX = FightRound((double(view->CameraX) - bx) / z);
      Frame->ScrollY = FightRound((double(view->CameraY) - by) / z);
    }
    ViewRect =
        TRect{Frame->ScrollX, Frame->ScrollY, Frame->ScrollX + outlineW, Frame->ScrollY + outlineH};
  }
  // This test stands below the outline code so that the outline keeps following the camera once
  // the picture is finished.
  if (BattlePart.Complete) return;

  const bool swept = FightMapKind == 3 || (FightMapKind == 1 && BattlePart.PictureIndex >= 0);
  if (swept && !BattleTilesDone) {
    int32_t callCount = 0;
    const uint32_t tint = FightMapKind == 1 && BattleSceneMap ? BattleSceneMap->GroundTint() : 0;
    // The sweep works on references to the battle's own counters, so it can resume at the next
    // call without disturbing the world picture's progress.
    const TSweepEnd end = SweepTiles(BattlePart, BattleResumeCol, BattleResumeRow, callCount,
                                     TTileSweep{BattleTotal, BattleResumeCol, BattleResumeRow,
                                                BattleLastBuild, BattleBuildStopped},
                                     true, tint);
    if (end == TSweepEnd::Stopped) return;
    if (end == TSweepEnd::Done) {
      BattleTilesDone = 1;
      // Nothing is drawn over a kind 3 ground, so the finished sweep completes it; kind 1 still
      // waits for its objects and grid.
      if (FightMapKind == 3) BattlePart.Complete = 1;
    }
  }

  if (FightMapKind == 2) {
    BattlePart.Complete = 1;
    const int32_t single = BattlePart.PictureIndex;
    if (single < 0 || !PicDB->PicPixels(single)) return;
    const int32_t w = FightAtLeastOne(PicDB->PicWidth(single) / z);
    const int32_t h = FightAtLeastOne(PicDB->PicHeight(single) / z);
    // The stretched picture is copied colour-keyed, so pixels it leaves out would show old content
    // without this clearing.
    ClearFightPixels();
    StretchPicture(single, w, h, CentringOffsetX, CentringOffsetY, true);
    return;
  }

  if (FightMapKind != 1 || !BattleSceneMap) return;
  // The objects and the grid go over the swept ground once; the picture is
  // complete when all three are in.
  if (!ObjectsDrawn) BuildObjects(*BattleSceneMap, true, true);
  // A map with TileKind 0 has no grid to draw, and the completeness test must not wait for
  // GridDrawn.
  const bool grid = BattleSceneMap->TileKind != 0;
  // BuildGrid fails while a picture is missing; returning keeps the part incomplete, so the next
  // step tries again.
  if (grid && !GridDrawn && !BuildGrid(*BattleSceneMap, true)) return;
  if (BattleTilesDone && ObjectsDrawn && (!grid || GridDrawn)) BattlePart.Complete = 1;
}

void TFq_SmallMap::DrawFightToScreen(int32_t scrollX, int32_t scrollY, int32_t left, int32_t top,
                                     int32_t width, int32_t height) {
  if (!Frame || Frame->BattleMapOff != 0 || BattlePixels.empty() || !FrameBuffer) return;
  ScrollX = scrollX;
  ScrollY = scrollY;
  BlitPictureToScreen(BattlePixels, BattleWidth, BattleHeight, scrollX, scrollY, left, top, width,
                      height);
}

// Sides 1 and 2 swap their signs in a city battle, while side 4 has the same one in both.
// DrawFighterSigns skips a fighter whose name comes back empty.
std::string TFq_SmallMap::FighterSignName(uint8_t side, bool cityBattle) {
  switch (side) {
    case 1:
      return cityBattle ? "Icon_Sign_1" : "Icon_Sign_5";
    case 2:
      return cityBattle ? "Icon_Sign_5" : "Icon_Sign_1";
    case 4:
      return "Icon_Sign_10";
    default:
      return {};
  }
}

void TFq_SmallMap::DrawFighterSigns() {
  if (!Frame || Frame->BattleMapOff != 0 || !PicDB) return;
  const TFieldFighters* fighters = FightFieldFighters();
  const TFieldGrid* grid = FightFieldGrid();
  if (!fighters || !grid) return;
  const TFieldCommand* command = FightFieldCommand();
  const bool city = command && command->IsCityBattle();
  const int32_t z = Zoom();
  int32_t bx = 0;
  int32_t by = 0;
  FightGroundBase(bx, by);

  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = fighters->ShownCandidate(slot);
    if (!f || !f->FShown) continue;
    const std::string name = FighterSignName(f->FSide, city);
    if (name.empty()) continue;
    const TFightCell* cell = grid->CellAt(f->FCellX, f->FCellY);
    if (!cell) continue;
    const int32_t sign = PicDB->IndexOrLoad(name);
    if (sign < 0) continue;
    const int32_t w = PicDB->PicWidth(sign);
    const int32_t h = PicDB->PicHeight(sign);
    // The field position is scaled like the outline, then moved back by half the sign to centre
    // it: (900 - 100) / 8 = 100, and a sign 12 wide starts at 94.
    const int32_t x = FightRound((double(cell->ScreenX) - bx) / z) - w / 2;
    const int32_t y = FightRound((double(f->HeightOffset()) + cell->ScreenY - by) / z) - h / 2;
    // Held in 64 bits so the subtractions below cannot overflow before Clamp32 narrows the result.
    const int64_t sx = Frame->ScrollX;
    const int64_t sy = Frame->ScrollY;
    // Tests only a point 2 pixels inside the sign's corner, so a sign may reach past the view's
    // right or lower edge. With scroll 50 and a view 141 wide, x from 49 to 188 passes.
    if (!(sx < x + 2 && x + 2 < sx + Frame->ViewWidth)) continue;
    if (!(sy < y + 2 && y + 2 < sy + Frame->ViewHeight)) continue;
    PicDB->Draw(sign, platform::Clamp32(x - sx + Frame->Left + 2),
                platform::Clamp32(y - sy + Frame->Top + 2), true, 0);
  }
}

void TFq_SmallMap::ClearFightPixels() {
  // Negative sides are raised to 0, as they would turn into huge sizes when made unsigned. The
  // assignment also gives the buffer its proper size again.
  BattlePixels.assign(size_t(std::max(0, BattleWidth)) * size_t(std::max(0, BattleHeight)), 0);
}

void TFq_SmallMap::ReloadFightMap() {
  // Also a spectator's battle map reloads.
  if (!LocalPlayer || LocalPlayer->BattleRole == 0 || !BattleActive) return;
  ClearFightPixels();
  ResetFightBuild();
  BattlePart.Complete = 0;
  // The cell flags must go along with the pixels, or blackened tiles would still count as drawn.
  BattlePart.ClearCells();
}

void TFq_SmallMap::ResetFightBuild() {
  ObjectsDrawn = 0;
  GridDrawn = 0;
  BattleLastBuild = 0;
  BattleBuildStopped = false;
  // Sweeps start at column and row 1 because the outermost ring of tiles is not part of the
  // picture.
  BattleResumeCol = 1;
  BattleResumeRow = 1;
  BattleTotal = 0;
  BattleTilesDone = 0;
}

void TFq_SmallMap::FreeCells() {
  // Saving comes first, while the pixels and the name and flags in BattlePart still exist. With no
  // pixels there is nothing to save, so repeated calls do no harm.
  if (!BattlePixels.empty()) SaveFightMapData();
  BattlePixels.clear();
  BattlePixels.shrink_to_fit();
  BattlePart = TMapInfo{};
  FightMapKind = 0;
  BattleSceneMap = nullptr;
  CentringOffsetX = 0;
  CentringOffsetY = 0;
  Padded = 0;
  ResetFightBuild();
  BattleActive = 0;
}

#include "world/map.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "data/scene_table.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/manager/all_form_manager.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "world/ground_obj.h"
#include "world/map_record.h"
#include "world/world_links.h"

TMap* SceneMap = nullptr;
[[maybe_unused]] const bool kTrackedSceneMap = platform::TrackSingleton("SceneMap", SceneMap);
TMap* MovieMap = nullptr;
std::array<TGroundObjEntry, MaxGroundObjs + 1> GroundObjEntries{};

namespace {

// Ground pictures that always stand at the same place, whichever layer.
constexpr int32_t kFixedLayerX = -173;
constexpr int32_t kFixedLayerY = -139;
bool IsFixedLayerPicture(int32_t picture) {
  return picture == 10003 || picture == 10191 || picture == 10193 || picture == 10196;
}

// The home's look once the player is inside it.
constexpr int32_t kHomeInsideKind = 5;
constexpr uint32_t kMiniGameKeepingPictures = 18;

std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// The map number a name stands for; 0 when it is not a 16-bit number.
uint16_t MapNumberOf(const std::string& name) {
  if (name.empty() || name.size() > 5) return 0;
  uint32_t value = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + uint32_t(c - '0');
  }
  return value <= 0xFFFF ? uint16_t(value) : 0;
}

int32_t Saturated(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The bytes of one entry of "Data\Ground.MMG", never beyond the entry nor the
// file; nothing when the archive does not hold the name (its index then
// answers offset 0, which is the archive's first bytes, not a map).
std::optional<std::vector<uint8_t>> ReadGroundEntry(const std::string& name) {
  if (!GroundPack || !GroundPack->Contains(name)) return std::nullopt;
  const int64_t offset = GroundPack->OffsetOf(name);
  const int64_t size = GroundPack->SizeOf(name);
  if (offset < 0 || size <= 0) return std::nullopt;
  const std::optional<std::string> path = platform::ResolvePath(ExeDir + "Data\\Ground.MMG");
  if (!path) return std::nullopt;
  return platform::ReadFileRange(*path, uint64_t(offset), uint64_t(size));
}

// The ground picture of a layer entry, with the three maps that choose theirs
// at load.
int32_t LayerPictureFor(const std::string& mapName, int32_t picture) {
  const world::TWorldLinks& hooks = world::WorldLinks();
  if (mapName == "10000" && LocalPlayer && LocalPlayer->HouseKind < kHomeInsideKind) {
    switch (links::Ask(hooks.HouseStyle, uint8_t(0), LocalPlayer->HouseKind)) {
      case 1:
        return 10005;
      case 2:
        return 10004;
      case 3:
        return 10000;
      default:
        return picture;
    }
  }
  if (mapName == "10186") return 10191;
  if (mapName == "10500") {
    switch (links::Ask(hooks.CityStage, uint8_t(0))) {
      case 1:
        return 59250;
      case 2:
        return 59251;
      case 3:
        return 59252;
      default:
        return picture;
    }
  }
  return picture;
}

}  // namespace

uint8_t CurrentSceneKind() {
  if (!LocalPlayer || !SceneTable) return 0;
  return SceneTable->GetSceneType(LocalPlayer->SceneNumber);
}

TMap::TMap() : TMap(nullptr, std::string()) {}

TMap::TMap(platform::Display* display, std::string dataFolder)
    : DataFolder(std::move(dataFolder)), DXDraw(display) {
  TileSlots.resize(MaxTileRows + 1);
  LayerPictures.fill(-1);
  MakeGroundObjs();
  // The tile slots are new, hence empty: a battle ground skips the 1,444.
  ResetAllButTiles();
}

TMap::TMap(KeepOnDestroy, platform::Display* display, std::string dataFolder)
    : TMap(display, std::move(dataFolder)) {
  freeOnDestroy_ = false;
}

TMap::~TMap() {
  // A battle map shares the scene's pictures and leaves everything as it is.
  if (!freeOnDestroy_) return;
  try {
    Reset();
    // A second map of the scene's own map shows the scene's object pictures.
    const bool sharesScenePictures =
        this != SceneMap && SceneMap && MapNumber != 0 && MapNumber == SceneMap->MapNumber;
    if (!sharesScenePictures) FreeGroundObjPictures(true);
  } catch (const std::exception&) {
    // Nothing may leave a destructor; the objects and lists go with the map.
  }
}

void TMap::MakeGroundObjs() {
  GroundObjs.clear();
  GroundObjs.resize(size_t(MaxGroundObjs) + 1);
}

TGroundObj& TMap::GroundObjAt(int32_t entry) {
  std::unique_ptr<TGroundObj>& obj = GroundObjs.at(size_t(entry));
  if (!obj) {
    obj = std::make_unique<TGroundObj>();
    obj->TargetId = GroundObjTargetBase + entry;
  }
  return *obj;
}

// A battle ground drawn from its layers never sets a cell: the 811 KB grid
// waits for the first map that does.
void TMap::MakeCells() {
  if (cells_.empty()) cells_.assign(size_t(MaxCells + 1) * (MaxCells + 1), 1);
}

TSceneCells TMap::Cells() {
  MakeCells();
  return {cells_.data(), ScreenOffsetX, ScreenOffsetY};
}

uint8_t TMap::Cell(int32_t column, int32_t row) const {
  if (column < 0 || column > MaxCells || row < 0 || row > MaxCells) return 0;
  if (cells_.empty()) return 1;
  return cells_[size_t(column) * (MaxCells + 1) + size_t(row)];
}

void TMap::SetCell(int32_t column, int32_t row, uint8_t value) {
  if (column < 0 || column > MaxCells || row < 0 || row > MaxCells) return;
  MakeCells();
  cells_[size_t(column) * (MaxCells + 1) + size_t(row)] = value;
}

void TMap::Reset() {
  ResetAllButTiles();
  for (auto& row : TileSlots)
    for (TTileSlot& slot : row) {
      slot.TileNumber = slot.OverlayBase = 0;
      slot.TileLetter = slot.OverlayAdd = slot.OverlayLetter = 0;
      slot.OverlayDepth = 0;
    }
}

void TMap::ResetAllButTiles() {
  LayerCount = 0;
  FillCells();
  SoundAreaCount = 0;
  ClearGroundObjs();
  GroundObjCount = 0;
  Width = Height = 0;
  CellsAcross = CellsDown = 0;
  RegionCount = 0;
  RecordByteA = 100;
  RecordByteB = 0;
  ScreenOffsetX = ScreenOffsetY = 0;
  SmallMapName.clear();
  TileKind = TileRows = TileColumns = 0;
  TileOverlayCount = 0;
  ArrowDirection = 0;
}

void TMap::LoadMap(const std::string& path, bool keepPictures) {
  std::string target = path;
  if (UpperAscii(FileNameOf(path)) == "10000.MAP" && LocalPlayer &&
      LocalPlayer->HouseKind == uint32_t(kHomeInsideKind))
    target = DataFolder + "\\DATA\\" + "10186" + ".Map";
  Reset();

  const std::string fileName = FileNameOf(target);
  const std::string mapName = fileName.substr(0, fileName.find('.'));
  LayerNames.clear();
  TMapRecordWork work;
  const std::optional<std::vector<uint8_t>> entry = ReadGroundEntry(fileName);
  if (entry) {
    ReadMapRecord(*entry, *this, work);
    if (!work.Complete) platform::ReportBadFile("Data\\Ground.MMG " + fileName, "map cut short");
  } else {
    // Refused: the map stays empty.
    GroundObjEntries.fill(TGroundObjEntry{});
    platform::ReportBadFile("Data\\Ground.MMG " + fileName, "no such map in the archive");
  }

  try {
    if (work.Complete && (mapName == "58002" || mapName == "11099")) {
      // Reported on every load of these maps, changed or not.
      if (LocalPlayer) LocalPlayer->ReportedRobotStyle = LocalPlayer->RobotStyle;
      if (FConnect) FConnect->Send(23, 132, 0);
    }
    MapNumber = entry ? MapNumberOf(mapName) : 0;
    for (const TMapRecordWork::Layer& layer : work.Layers) {
      const int32_t picture = LayerPictureFor(mapName, layer.Picture);
      AddLayer(layer.X, layer.Y, picture);
      LayerNames.push_back(std::to_string(picture));
    }
    // Every load, also of a battle or cut-scene map: the walking grid follows
    // the cells the scene map now has.
    if (LocalPlayer && LocalPlayer->RebuildWalkGrid)
      LocalPlayer->RebuildWalkGrid(CellsAcross, CellsDown);
    if (TileKind != 0) PreloadTiles();
  } catch (const std::exception&) {
    // The load goes on with what it has.
  }

  const bool keepJpgs = keepPictures || links::Ask(world::WorldLinks().MiniGame, uint8_t(0)) ==
                                            kMiniGameKeepingPictures;
  if (!keepJpgs && PicDB) PicDB->FreeJpgs();
  LoadLayerPictures();
  if (LocalPlayer) LocalPlayer->BattleCounter = 0;
  LayerPictures.fill(-1);
  if (PicDB)
    for (int32_t i = 1; i <= LayerCount; ++i)
      LayerPictures[size_t(i)] = PicDB->IndexOfJpg(std::to_string(Layers[size_t(i)].Picture));
  const uint8_t sceneKind = CurrentSceneKind();
  if (sceneKind == 4 || sceneKind == 6) ReloadGroundObjPictures(GroundColour);
  for (int32_t i = 1; i <= work.GroundObjsRead; ++i) {
    const TGroundObjEntry& e = GroundObjEntries[size_t(i)];
    AddGroundObj(e.X, e.Y, std::to_string(e.Number));
  }
}

void TMap::ChangeMap(uint16_t mapNumber, int32_t x, int32_t y) {
  if (AllFormManager) AllFormManager->CloseHouseWindows();
  Sleep(100);
  StopMusic();
  Sleep(100);
  FreeGroundObjPictures(true);
  FreeTilePictures();
  // The number is formatted here, so a message can never name another file.
  LoadMap(DataFolder + "\\DATA\\" + std::to_string(mapNumber) + ".Map", false);
  CenterView(x, y);
}

void TMap::CenterView(int32_t x, int32_t y) {
  const int64_t displayWidth = DXDraw ? DXDraw->Width() : ViewWidth;
  const int64_t displayHeight = DXDraw ? DXDraw->Height() : ViewHeight;
  const int64_t cx = x, cy = y;

  if (cx - HalfViewWidth <= 0)
    ViewX = 0;
  else if (cx + HalfViewWidth <= Width)
    ViewX = Saturated(cx - HalfViewWidth);
  else
    ViewX = displayWidth < Width ? Saturated(int64_t(Width) - displayWidth - 20) : 0;

  if (cy - HalfViewHeight <= 0)
    ViewY = 0;
  else if (cy + HalfViewHeight <= Height)
    ViewY = Saturated(cy - HalfViewHeight);
  else
    ViewY = displayHeight < Height ? Saturated(int64_t(Height) - displayHeight) : 0;

  const uint8_t sceneKind = CurrentSceneKind();
  if (sceneKind == 9 || sceneKind == 11) {
    ParallaxX = ViewX;
    ParallaxY = ViewY;
    const int32_t picture = LayerPictures[1];
    const int64_t halfW = PicDB ? PicDB->JpgWidth(picture) / 2 : 0;
    const int64_t halfH = PicDB ? PicDB->JpgHeight(picture) / 2 : 0;
    FirstLayerX = Saturated(std::max<int64_t>(cx - halfW, 0));
    FirstLayerY = Saturated(std::max<int64_t>(cy - halfH, 0));
    Layers[1].X = FirstLayerX;
    Layers[1].Y = FirstLayerY;
  } else {
    ParallaxX = ParallaxY = 0;
    FirstLayerX = FirstLayerY = 0;
  }
}

void TMap::SetViewOrigin(int32_t x, int32_t y) {
  ViewX = x;
  ViewY = y;
}

namespace {
// Cell c covers the pixels 20(c - 1) + 1 .. 20c.
int64_t CellIndexOf(int64_t pixels) {
  return pixels > 0 ? (pixels + CellSize - 1) / CellSize : -((-pixels) / CellSize);
}
}  // namespace

uint8_t TMap::CellAt(int32_t x, int32_t y) const {
  const int64_t column = CellIndexOf(int64_t(x) - ScreenOffsetX);
  const int64_t row = CellIndexOf(int64_t(y) - ScreenOffsetY);
  if (column < 1 || column > MaxCells || row < 1 || row > MaxCells) return 0;
  return Cell(int32_t(column), int32_t(row));
}

int32_t TMap::SoundAreaAt(int32_t cellX, int32_t cellY) const {
  const int64_t x = int64_t(cellX) - ScreenOffsetX / CellSize;
  const int64_t y = int64_t(cellY) - ScreenOffsetY / CellSize;
  for (int32_t i = 1; i <= SoundAreaCount && i <= MaxSoundAreas; ++i) {
    const TSoundArea& a = SoundAreas[size_t(i)];
    if (a.X - a.Range <= x && x <= a.X + a.Range && a.Y - a.Range <= y && y <= a.Y + a.Range)
      return i;
  }
  return 0;
}

void TMap::AddLayer(int32_t x, int32_t y, int32_t picture) {
  if (LayerCount >= MaxLayers) return;
  ++LayerCount;
  TGroundLayer& layer = Layers[size_t(LayerCount)];
  layer = TGroundLayer{x, y, picture, 0};
  if (LayerCount == 1) layer.X = layer.Y = 0;
  if (IsFixedLayerPicture(picture)) {
    layer.X = kFixedLayerX;
    layer.Y = kFixedLayerY;
  }
}

void TMap::FillCells() {
  std::fill(cells_.begin(), cells_.end(), uint8_t(1));
}

void TMap::LoadLayerPictures() {
  if (!PicDB) return;
  for (auto name = LayerNames.rbegin(); name != LayerNames.rend(); ++name)
    PicDB->LoadFromPacks(*name, PackKindJpg, GroundTint(), false);
}

TFightGround::TFightGround(platform::Display* display, std::string dataFolder)
    : TMap(KeepOnDestroy{}, display, std::move(dataFolder)) {}
TFightGround::~TFightGround() = default;

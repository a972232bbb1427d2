#include "world/map.h"

#include "world/ground_obj.h"

TMap* SceneMap = nullptr;
TMap* MovieMap = nullptr;
std::array<TGroundObjEntry, MaxGroundObjs + 1> GroundObjEntries{};

TMap::TMap() : TMap(nullptr, std::string()) {}

TMap::TMap(platform::Display* display, std::string dataFolder)
    : DataFolder(std::move(dataFolder)), DXDraw(display) {
  cells_.assign(size_t(MaxCells + 1) * (MaxCells + 1), 1);
  TileSlots.resize(MaxTileRows + 1);
  LayerPictures.fill(-1);
  MakeGroundObjs();
  Reset();
}

TMap::TMap(KeepOnDestroy, platform::Display* display, std::string dataFolder)
    : TMap(display, std::move(dataFolder)) {
  freeOnDestroy_ = false;
}

TMap::~TMap() = default;

void TMap::MakeGroundObjs() {
  GroundObjs.clear();
  for (int32_t i = 0; i <= MaxGroundObjs; ++i) {
    GroundObjs.push_back(std::make_unique<TGroundObj>());
    GroundObjs.back()->TargetId = GroundObjTargetBase + i;
  }
}

uint8_t TMap::Cell(int32_t column, int32_t row) const {
  if (column < 0 || column > MaxCells || row < 0 || row > MaxCells) return 0;
  return cells_[size_t(column) * (MaxCells + 1) + size_t(row)];
}

void TMap::SetCell(int32_t column, int32_t row, uint8_t value) {
  if (column < 0 || column > MaxCells || row < 0 || row > MaxCells) return;
  cells_[size_t(column) * (MaxCells + 1) + size_t(row)] = value;
}

void TMap::LoadMap(const std::string&, bool) {}
void TMap::ChangeMap(uint16_t, int32_t, int32_t) {}
void TMap::CenterView(int32_t, int32_t) {}
void TMap::SetViewOrigin(int32_t x, int32_t y) {
  ViewX = x;
  ViewY = y;
}
uint8_t TMap::CellAt(int32_t, int32_t) const {
  return 0;
}
int32_t TMap::SoundAreaAt(int32_t, int32_t) const {
  return 0;
}
void TMap::AddLayer(int32_t, int32_t, int32_t) {}
void TMap::FillCells() {
  std::fill(cells_.begin(), cells_.end(), uint8_t(1));
}
void TMap::LoadLayerPictures() {}
void TMap::Reset() {}

TFightGround::TFightGround(platform::Display* display, std::string dataFolder)
    : TMap(KeepOnDestroy{}, display, std::move(dataFolder)) {}
TFightGround::~TFightGround() = default;

// The house layout: its records, occupancy grids, isometric cells and the
// placement rules every furniture feature asks.
#include "player/layouts.h"

#include <cmath>
#include <cstdlib>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "player/player.h"

namespace {

constexpr uint8_t kLayoutSupports = 1;
constexpr uint8_t kLayoutNeedsSupport = 2;
constexpr uint8_t kLayoutWallHung = 4;
constexpr uint16_t kLayoutBarSupporter = 38049;

bool LayoutInRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

int32_t CeilDiv(double a, double b) {
  return int32_t(std::ceil(a / b));
}

}  // namespace

TRect FloorAreaRect(uint8_t kind) {
  static constexpr TRect kAreas[8] = {{0, 0, 0, 0},     {29, 38, 44, 50}, {29, 32, 44, 50},
                                      {29, 27, 44, 50}, {31, 39, 42, 50}, {31, 27, 42, 50},
                                      {31, 15, 42, 50}, {27, 23, 38, 34}};
  return kind >= 1 && kind <= 7 ? kAreas[kind] : TRect{};
}

uint8_t FloorKindAt(int32_t x, int32_t y, uint8_t floor) {
  switch (floor) {
    case 1:
      return x >= 29 && x <= 44 && y >= 38 && y <= 50 ? 1 : 0;
    case 0:
      if (x < 29 || x > 44) return 0;
      if (y >= 32 && y <= 50) return 2;
      return y >= 27 && y <= 50 ? 3 : 0;
    case 5:
      if (x < 31 || x > 42) return 0;
      if (y >= 39 && y <= 50) return 4;
      if (y >= 27 && y <= 50) return 5;
      return y >= 15 && y <= 50 ? 6 : 0;
    case 6:
      return x >= 26 && x <= 38 && y >= 22 && y <= 34 ? 7 : 0;
    default:
      return 0;
  }
}

void TGY_FurnitureMng::SetupGrid(int32_t cellWidth, int32_t cellHeight, int32_t mapWidth,
                                 int32_t mapHeight) {
  TLayoutModel::SetupGrid(cellWidth, cellHeight, mapWidth, mapHeight);
  CellW = cellWidth;
  CellH = cellHeight;
  if (CellW <= 0 || CellH <= 0) return;
  const double W = CellW, H = CellH;
  const double A = W * CeilDiv(mapWidth, W), B = H * CeilDiv(mapHeight, H);
  const double s = H / W;
  // The grid diamond's corners where the cell edges' lines through the
  // map's corners meet: top from y = -s x and y = s (x - A); right from
  // y = s (x - A) and y = B - s (x - A); left from y = -s x and y = B + s x.
  const int32_t topX = int32_t(std::ceil(A / 2)), topY = int32_t(std::ceil(-s * A / 2));
  const int32_t rightX = int32_t(std::ceil(A + B / (2 * s)));
  const int32_t leftX = int32_t(std::ceil(-B / (2 * s))), leftY = int32_t(std::ceil(B / 2));
  GridColumns = CeilDiv(std::abs(rightX - topX), W / 2);
  GridRows = CeilDiv(std::abs(leftY - topY), H / 2);
  GridLevels = kLevels;
  RefX = leftX;
  RefY = topY;
  TLayoutModel::SetViewOrigin(RefX, RefY);
}

void SetupHomeLayout(TGY_FurnitureMng& home, const TFItem* items) {
  home.SetupGrid(60, 30, 1472, 960);
  const uint8_t floors[][2] = {{0, 3}, {1, 1}, {5, 6}, {6, 7}};
  for (const auto& floor : floors) {
    home.SetFloorRect(floor[0], FloorAreaRect(floor[1]));
    home.FloorKinds[floor[0]] = floor[1];
  }
  home.FirstOrigin = {home.RefX + 67, home.RefY - 183};
  home.SecondOrigin = {home.RefX + 69, home.RefY - 170};
  // A login straight into a house keeps this origin on every floor: only an
  // arrival chooses between the two.
  home.SetViewOrigin(home.FirstOrigin.X, home.FirstOrigin.Y);
  home.SetMode(1);
  home.SetItemTable(items);
}

bool TGY_FurnitureMng::InFloorRect(int32_t x, int32_t y, uint8_t floor) const {
  return floor < 8 && LayoutInRect(FloorRects[floor], x, y);
}

void TGY_FurnitureMng::SetMode(uint8_t mode) {
  TLayoutModel::SetMode(mode);
  if (mode == 1 || mode == 3) {
    PendingRecord = {};
    PendingSlot = 0;
  }
}

TPoint TGY_FurnitureMng::CellToScreen(int32_t x, int32_t y, int32_t level) const {
  if (x < 0 || x > 1000 || y < 0 || y > 1000 || level < 0 || level > 1000) return {-1, -1};
  const double w = CellW / 2, h = CellH / 2;
  return {int32_t(GridRows * w + (x - y) * w + ViewX),
          int32_t((x + y - 2) * h + ViewY - (level - 1) * 30)};
}

THouseCell TGY_FurnitureMng::PixelToCell(int32_t px, int32_t py, int32_t level) const {
  if (CellW <= 0 || CellH <= 0) return {0, 0, level};
  const double u = double(px) / CellW + double(py) / CellH - GridRows / 2.0 + 1;
  const double v = double(py) / CellH - double(px) / CellW + GridRows / 2.0 + 1;
  const auto cell = [](double c) {
    const double t = std::trunc(c);
    return int32_t(c >= 0 ? t : t - 1);
  };
  return {cell(u), cell(v), level};
}

THouseCell LocalPlayerCell() {
  if (!LocalPlayer || !LocalPlayer->HomeLayout) return {};
  const THouseCell c = LocalPlayer->HomeLayout->ScreenToCell(LocalPlayer->PosX, LocalPlayer->PosY);
  return {c.X, c.Y, 0};
}

// On floor 5 a wall piece hangs inside the room the player stands in, so
// the walls between its rooms count; elsewhere the floor's own rectangle.
TRect TGY_FurnitureMng::WallBound(const TFurnitureRec& rec) const {
  if (LocalPlayer && LocalPlayer->FloorKind == 5) {
    const THouseCell at = LocalPlayerCell();
    for (uint8_t k : {4, 5, 6})
      if (LayoutInRect(FloorAreaRect(k), at.X, at.Y)) return FloorAreaRect(k);
  }
  return FloorRects[rec.Floor < 8 ? rec.Floor : 0];
}

THouseCell TGY_FurnitureMng::ScreenToCell(int32_t x, int32_t y) const {
  return PixelToCell(int32_t(int64_t(x) - ViewX), int32_t(int64_t(y) - ViewY), 1);
}

void TGY_FurnitureMng::SetHoverPoint(int32_t x, int32_t y) {
  HoverCell = ScreenToCell(x, y);
  HoverRecord = uint16_t(FurnitureAt(HoverCell.X, HoverCell.Y, ViewerFloor));
}

bool TGY_FurnitureMng::ItemKnown(uint16_t item) const {
  return item != 0 && TLayoutModel::Items && TLayoutModel::Items->IndexOf(item) != 0;
}

uint8_t TGY_FurnitureMng::ItemFlags(uint16_t item) const {
  const TFItem* table = TLayoutModel::Items;
  const uint16_t index = table && item ? table->IndexOf(item) : 0;
  return index ? table->Record(index).U8(tables::item_field::FurnitureFlags) : uint8_t(0);
}

bool TGY_FurnitureMng::Extent(const TFurnitureRec& rec, int32_t& width, int32_t& depth,
                              int32_t& height) const {
  const TFItem* table = TLayoutModel::Items;
  const uint16_t index = table && rec.ItemId ? table->IndexOf(rec.ItemId) : 0;
  if (index == 0) return false;
  const tables::RecordView r = table->Record(index);
  namespace f = tables::item_field;
  width = r.U8(f::PlaceByte2);
  depth = r.U8(f::PlaceByte1);
  height = r.U8(f::PlaceByte3);
  if (rec.Rotation == 1) std::swap(width, depth);
  return true;
}

bool TGY_FurnitureMng::ItemSize(uint16_t ItemId, uint8_t& SizeX, uint8_t& SizeY,
                                uint8_t& Height) const {
  TFurnitureRec probe;
  probe.ItemId = ItemId;
  int32_t w = 0, d = 0, h = 0;
  if (!Extent(probe, w, d, h)) return false;
  SizeX = uint8_t(w);
  SizeY = uint8_t(d);
  Height = uint8_t(h);
  return true;
}

int32_t TGY_FurnitureMng::FloorGrid(uint8_t floor) {
  switch (floor) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 5:
      return 2;
    case 6:
      return 3;
    default:
      return -1;
  }
}

uint8_t TGY_FurnitureMng::GridValueAtGrid(int32_t gx, int32_t gy, int32_t level,
                                          uint8_t floor) const {
  const int32_t g = FloorGrid(floor);
  if (g < 0 || gx < 1 || gx > kGridW || gy < 1 || gy > kGridH || level < 1 || level > kLevels)
    return kNoValue;
  return grids_[size_t(((g * (kGridW + 1) + gx) * (kGridH + 1) + gy) * (kLevels + 1) + level)];
}

uint8_t TGY_FurnitureMng::GridValueAt(int32_t x, int32_t y, int32_t level, uint8_t floor) const {
  if (x < kGridX0 || y < kGridY0) return kNoValue;
  return GridValueAtGrid(x - kGridX0, y - kGridY0, level, floor);
}

bool TGY_FurnitureMng::SetCellValue(int32_t x, int32_t y, int32_t level, uint8_t value,
                                    uint8_t floor) {
  const int32_t g = FloorGrid(floor), gx = x - kGridX0, gy = y - kGridY0;
  if (g < 0 || gx < 1 || gx > kGridW || gy < 1 || gy > kGridH || level < 1 || level > kLevels)
    return false;
  grids_[size_t(((g * (kGridW + 1) + gx) * (kGridH + 1) + gy) * (kLevels + 1) + level)] = value;
  return true;
}

bool TGY_FurnitureMng::MarkFootprint(const TFurnitureRec& rec, uint8_t value, uint8_t floor) {
  int32_t w = 0, d = 0, h = 0;
  if (!Extent(rec, w, d, h)) return false;
  for (int32_t x = rec.X; x < rec.X + w; ++x)
    for (int32_t y = rec.Y; y < rec.Y + d; ++y)
      for (int32_t z = rec.Z; z < rec.Z + h; ++z)
        if (!SetCellValue(x, y, z, value, floor)) return false;
  return true;
}

int32_t TGY_FurnitureMng::FreeSlot() const {
  if (Count >= kEntries) return 0;
  for (int32_t n = 1; n <= kEntries; ++n)
    if (Records[size_t(n)].ItemId == 0) return n;
  return 0;
}

void TGY_FurnitureMng::SyncViews(uint32_t n) {
  const TFurnitureRec& r = Records[n];
  Items[n] = r.ItemId;
  Places[n] = {r.X, r.Y, r.Z, r.Rotation, r.StandsOn, r.Floor, r.Retained};
}

void TGY_FurnitureMng::PutRecord(uint32_t n, const TFurnitureRec& rec) {
  if (n < 1 || n > uint32_t(kEntries)) return;
  const bool was = Records[n].ItemId != 0;
  Records[n] = rec;
  if (was && rec.ItemId == 0 && Count > 0) --Count;
  if (!was && rec.ItemId != 0) ++Count;
  SyncViews(n);
}

bool TGY_FurnitureMng::AddFurniture(uint32_t number, uint16_t item, const TPlace& place) {
  if (number < 1 || number > uint32_t(kEntries) || item == 0) return false;
  TFurnitureRec r;
  r.ItemId = item;
  r.X = place.X;
  r.Y = place.Y;
  r.Z = place.Level;
  r.Rotation = place.Rotation;
  r.StandsOn = place.BaseRecord;
  r.Floor = place.Floor;
  r.Retained = place.Retained;
  PutRecord(number, r);
  return true;
}

void TGY_FurnitureMng::Clear() {
  Count = 0;
  Records.fill(TFurnitureRec{});
  Items.fill(0);
  Places.fill(TPlace{});
  grids_.fill(0);
}

int32_t TGY_FurnitureMng::FurnitureAt(int32_t x, int32_t y, uint8_t floor) const {
  if (!InFloorRect(x, y, floor)) return 0;
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TFurnitureRec& r = Records[size_t(n)];
    int32_t w = 0, d = 0, h = 0;
    if (r.ItemId == 0 || !Extent(r, w, d, h)) continue;
    if (x >= r.X && x < r.X + w && y >= r.Y && y < r.Y + d) return n;
  }
  return 0;
}

int32_t TGY_FurnitureMng::FindFurniture(uint16_t ItemId, uint8_t Floor, bool SkipRetained) const {
  if (ItemId == 0) return 0;
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TFurnitureRec& r = Records[size_t(n)];
    if (r.ItemId != ItemId) continue;
    if (Floor != kAnyFloor && r.Floor != Floor) continue;
    if (SkipRetained && r.Retained != 0) continue;
    return n;
  }
  return 0;
}

int32_t TGY_FurnitureMng::FindNearby(uint32_t Record, uint16_t ItemId, int32_t Range) const {
  if (Record < 1 || Record > uint32_t(kEntries) || ItemId == 0) return 0;
  const TFurnitureRec& centre = Records[Record];
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TFurnitureRec& r = Records[size_t(n)];
    if (r.ItemId != ItemId || r.Floor != centre.Floor) continue;
    if (std::abs(r.X - centre.X) + std::abs(r.Y - centre.Y) <= Range) return n;
  }
  return 0;
}

int32_t TGY_FurnitureMng::RecordAtOrigin(const THouseCell& c) const {
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TFurnitureRec& r = Records[size_t(n)];
    if (r.ItemId != 0 && r.X == c.X && r.Y == c.Y && r.Z == c.Level) return n;
  }
  return 0;
}

uint8_t TGY_FurnitureMng::CanPlace(const THouseCell& c, int32_t kind, uint32_t ignore,
                                   uint8_t floor) const {
  if (kind == 0) return 0;
  const uint8_t v = GridValueAt(c.X, c.Y, c.Level, floor);
  if ((kind >= 1 && kind <= kEntries) || kind == kAdornment) {
    if (floor >= 8 || !LayoutInRect(FloorAreaRect(FloorKinds[floor]), c.X, c.Y) || c.Level < 1 ||
        c.Level > kLevels)
      return 1;
    return v == 0 || (ignore != 0 && v == ignore) ? 0 : 1;
  }
  if (kind >= 241 && kind <= 248) return v == 0 || (v >= 241 && v <= 248) ? 0 : 1;
  return 1;
}

bool TGY_FurnitureMng::FootprintBlocked(const THouseCell& c, const TFurnitureRec& rec,
                                        uint32_t ignore) const {
  int32_t w = 0, d = 0, h = 0;
  if (!Extent(rec, w, d, h)) return true;
  for (int32_t x = c.X; x < c.X + w; ++x)
    for (int32_t y = c.Y; y < c.Y + d; ++y)
      for (int32_t z = c.Level; z < c.Level + h; ++z)
        if (CanPlace({x, y, z}, 1, ignore, rec.Floor) != 0) return true;
  return false;
}

uint8_t TGY_FurnitureMng::ValidatePlace(const TFurnitureRec& rec, uint32_t slot,
                                        bool wallCheck) const {
  const auto sane = [](int32_t v) { return v >= 0 && v <= 1000; };
  if (!sane(rec.X) || !sane(rec.Y) || !sane(rec.Z) || !ItemKnown(rec.ItemId)) return 255;
  if (slot == 0) slot = uint32_t(FreeSlot());
  if (slot == 0 || slot > uint32_t(kEntries) || Records[slot].ItemId != 0) return 255;
  const bool zero = rec.X == 0 && rec.Y == 0 && rec.Z == 0;
  const TRect area = FloorAreaRect(rec.Floor < 8 ? FloorKinds[rec.Floor] : 0);
  if (!zero && !LayoutInRect(area, rec.X, rec.Y)) return 1;
  const TFItem& table = *TLayoutModel::Items;
  const tables::RecordView item = table.Record(table.IndexOf(rec.ItemId));
  if (rec.Rotation == 1 && item.U16(tables::item_field::PlaceWord2) == 0) return 3;
  int32_t w = 0, d = 0, h = 0;
  Extent(rec, w, d, h);
  if (!zero && !LayoutInRect(area, rec.X + w - 1, rec.Y + d - 1)) return 1;
  if (!table.IsItemSet39052(rec.ItemId) && rec.Retained == 0 &&
      FootprintBlocked({rec.X, rec.Y, rec.Z}, rec, 0))
    return 2;
  if (wallCheck && (ItemFlags(rec.ItemId) & kLayoutWallHung)) {
    const TRect bound = WallBound(rec);
    const bool turned = rec.Rotation == 1;
    if (turned ? bound.Left < rec.X : bound.Top < rec.Y)
      for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < d; ++y)
          for (int32_t z = rec.Z; z < rec.Z + h; ++z) {
            const int32_t cx = turned ? rec.X - 1 + x : rec.X + x;
            const int32_t cy = turned ? rec.Y + y : rec.Y - 1 + y;
            if (GridValueAt(cx, cy, z, rec.Floor) != kAdornment) return 255;
          }
  }
  return 0;
}

uint8_t TGY_FurnitureMng::ValidateMove(uint32_t n, const TFurnitureRec& rec) const {
  if (n < 1 || n > uint32_t(kEntries) || Records[n].ItemId == 0 || HasItemsOnTop(n) || rec.Z < 0 ||
      rec.Z > kLevels)
    return 255;
  const TRect area = FloorAreaRect(rec.Floor < 8 ? FloorKinds[rec.Floor] : 0);
  if (!LayoutInRect(area, rec.X, rec.Y) || !ItemKnown(rec.ItemId)) return 255;
  const TFItem& table = *TLayoutModel::Items;
  const tables::RecordView item = table.Record(table.IndexOf(rec.ItemId));
  if (rec.Rotation == 1 && item.U16(tables::item_field::PlaceWord2) == 0) return 255;
  int32_t w = 0, d = 0, h = 0;
  Extent(rec, w, d, h);
  if (!LayoutInRect(area, rec.X + w - 1, rec.Y + d - 1)) return 255;
  if (!table.IsItemSet39052(rec.ItemId) && FootprintBlocked({rec.X, rec.Y, rec.Z}, rec, n))
    return 255;
  const uint8_t flags = ItemFlags(rec.ItemId);
  if ((flags & kLayoutNeedsSupport) && rec.Z >= 2) {
    for (int32_t x = rec.X; x < rec.X + w; ++x)
      for (int32_t y = rec.Y; y < rec.Y + d; ++y) {
        const uint8_t v = GridValueAt(x, y, rec.Z - 1, rec.Floor);
        if (v < 1 || v > kEntries) return 255;
        const TFurnitureRec& s = Records[v];
        if (!(ItemFlags(s.ItemId) & kLayoutSupports)) return 255;
        if (s.ItemId == kLayoutBarSupporter && !(s.Rotation == 1 ? s.X == x : s.Y == y)) return 255;
      }
  } else if (flags & kLayoutWallHung) {
    if (rec.Z != table.TestFurnitureBytes(rec.ItemId)) return 255;
    const TRect bound = WallBound(rec);
    const bool turned = rec.Rotation == 1;
    const bool needWall =
        turned ? bound.Left < rec.X : (bound.Top < rec.Y || rec.Y == 27 || rec.Y == 39);
    if (needWall)
      for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < d; ++y)
          for (int32_t z = rec.Z; z < rec.Z + h; ++z) {
            const int32_t cx = turned ? rec.X - 1 + x : rec.X + x;
            const int32_t cy = turned ? rec.Y + y : rec.Y - 1 + y;
            if (GridValueAt(cx, cy, z, rec.Floor) != kAdornment) return 255;
          }
  }
  return 0;
}

uint8_t TGY_FurnitureMng::AddFurniture(uint32_t slot, const TFurnitureRec& rec, bool wallCheck) {
  if (!TLayoutModel::Items) return 255;
  if (slot == 0) slot = uint32_t(FreeSlot());
  if (slot == 0 || ValidatePlace(rec, slot, wallCheck) != 0) return 255;
  const TFItem& table = *TLayoutModel::Items;
  if (!table.IsItemSet39052(rec.ItemId) && rec.Retained == 0 &&
      !MarkFootprint(rec, uint8_t(slot), rec.Floor))
    return 255;
  PutRecord(slot, rec);
  if (table.GetFlag39053(rec.ItemId) != 0 && LocalPlayer) {
    LocalPlayer->HomeItemFlagsReady = false;
    LocalPlayer->UpdateHomeItemFlags();
  }
  return 0;
}

bool TGY_FurnitureMng::RemoveFurniture(uint32_t slot) {
  if (!TLayoutModel::Items || slot == 0 || CheckRemovable(slot) != 0) return false;
  const TFurnitureRec rec = Records[slot];
  const TFItem& table = *TLayoutModel::Items;
  if (!table.IsItemSet39052(rec.ItemId) && rec.Retained == 0 && !MarkFootprint(rec, 0, rec.Floor))
    return false;
  PutRecord(slot, TFurnitureRec{});
  if (table.GetFlag39053(rec.ItemId) != 0 && LocalPlayer) {
    LocalPlayer->HomeItemFlagsReady = false;
    LocalPlayer->UpdateHomeItemFlags();
  }
  return true;
}

uint8_t TGY_FurnitureMng::StackOn(uint32_t a, uint32_t b) {
  TFurnitureRec* ra = RecordAt(a);
  TFurnitureRec* rb = RecordAt(b);
  if (!ra || !rb || ra->ItemId == 0 || rb->ItemId == 0 || rb->StandsOn != 0) return 0;
  for (int32_t k = 1; k <= TFurnitureRec::kStackSlots; ++k)
    if (rb->Stacked[size_t(k)] == 0) {
      rb->Stacked[size_t(k)] = uint16_t(a);
      ra->StandsOn = uint16_t(b);
      SyncViews(a);
      return uint8_t(k);
    }
  return 0;
}

bool TGY_FurnitureMng::HasItemsOnTop(uint32_t n) const {
  if (n < 1 || n > uint32_t(kEntries)) return true;
  const TFurnitureRec& r = Records[n];
  if (!ItemKnown(r.ItemId)) return true;
  if (r.StandsOn != 0 || r.Retained != 0 || TLayoutModel::Items->IsItemSet39052(r.ItemId))
    return false;
  int32_t w = 0, d = 0, h = 0;
  Extent(r, w, d, h);
  const int32_t above = r.Z + h;
  if (above - 1 >= kLevels) return false;
  for (int32_t x = r.X; x < r.X + w; ++x)
    for (int32_t y = r.Y; y < r.Y + d; ++y) {
      const uint8_t v = GridValueAt(x, y, above, r.Floor);
      if (v >= 1 && v <= kEntries && v != n && !(ItemFlags(Records[v].ItemId) & kLayoutWallHung))
        return true;
    }
  return false;
}

bool TGY_FurnitureMng::HasStackedItems(uint32_t Record) const {
  if (Record < 1 || Record > uint32_t(kEntries)) return true;
  for (int32_t n = 1; n <= kEntries; ++n) {
    const TFurnitureRec& r = Records[size_t(n)];
    if (r.ItemId == 0 || r.StandsOn != Record) continue;
    if (ItemFlags(r.ItemId) & kLayoutWallHung) continue;
    return true;
  }
  return false;
}

bool TGY_FurnitureMng::IsUtensilShown(uint32_t n, int32_t mapX, int32_t mapY) const {
  const TFurnitureRec* r = RecordAt(n);
  if (!r) return false;
  const THouseCell c = ScreenToCell(mapX, mapY);
  const uint8_t k = FloorKindAt(c.X, c.Y, r->Floor);
  if (ViewerEnclosed == 1 && (k == 5 || k == 6)) return false;
  if (r->Floor == ViewerFloor) return ViewerAreaKind >= k;
  if (k != 4 && k != 7) return false;
  return ViewerAreaKind == 7 || (ViewerAreaKind > 3 && ViewerEnclosed == 1);
}

bool TGY_FurnitureMng::HasItem39367Beside(uint32_t n) const {
  constexpr uint16_t kBesideItem = 39367;
  const TFurnitureRec* r = RecordAt(n);
  const TFItem* table = TLayoutModel::Items;
  const uint16_t index = r && table && r->ItemId ? table->IndexOf(r->ItemId) : 0;
  if (index == 0) return false;
  namespace f = tables::item_field;
  const int32_t width = table->Record(index).U8(f::PlaceByte2);
  const int32_t depth = table->Record(index).U8(f::PlaceByte1);
  const auto found = [&](int32_t x, int32_t y, uint8_t rotation) {
    const int32_t m = RecordAtOrigin({x, y, r->Z});
    return m != 0 && Records[size_t(m)].ItemId == kBesideItem &&
           Records[size_t(m)].Rotation == rotation;
  };
  const bool door = IsItemSet39224(r->ItemId);
  // Doors run along their depth either way; other pieces along the edge
  // their rotation faces.
  const int32_t span = door || r->Rotation == 1 ? depth : width;
  for (int32_t k = 0; k <= span - 2; ++k) {
    if (door && r->Rotation == 0 && found(r->X + width, r->Y + k, 1)) return true;
    if (door && r->Rotation == 1 && found(r->X + k, r->Y + width, 0)) return true;
    if (!door && r->Rotation == 1 && found(r->X + width, r->Y + k, 1)) return true;
    if (!door && r->Rotation == 0 && found(r->X + k, r->Y + depth, 0)) return true;
  }
  return false;
}

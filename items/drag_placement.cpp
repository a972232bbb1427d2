// Where a dragged piece of furniture would land in the house: the wall or
// floor tile under the mouse, the target cell snapped to a wall or raised
// onto furniture that carries things, and the dragged picture drawn there,
// cut into one-cell columns for the depth pass.
#include <array>
#include <string>
#include <utility>

#include "actors/actor_context.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "items/drag_item.h"
#include "items/house_drop_links.h"
#include "items/item_icon.h"
#include "platform/hook_calls.h"
#include "player/layouts.h"
#include "player/player.h"
#include "player/player_links.h"

namespace {

constexpr uint16_t kWallPieceItem = 39041;
// Bits of one record byte, so they combine: 3 is an item that stands on furniture and carries
// others itself.
constexpr uint8_t kHangsOnWall = 4, kStandsOnFurniture = 2, kCarries = 1;
constexpr int32_t kLastPlacedColumn = 44, kLastPlacedRow = 50;
constexpr int32_t kWallPiece = 300;  // the wall pieces' pictures are 300 x 300

// An id with record 0 reads as 0, just like a missing table, so such an item has no placement
// flags and an empty footprint.
uint8_t ItemByte(uint16_t id, size_t offset) {
  if (!ItemTable) return 0;
  const uint16_t record = ItemTable->IndexOf(id);
  return record ? ItemTable->Record(record).U8(offset) : uint8_t(0);
}

uint16_t ItemWord(uint16_t id, size_t offset) {
  if (!ItemTable) return 0;
  const uint16_t record = ItemTable->IndexOf(id);
  return record ? ItemTable->Record(record).U16(offset) : uint16_t(0);
}

uint8_t PlaceFlags(int32_t id) {
  return id > 0 && id <= 0xFFFF ? ItemByte(uint16_t(id), 415) : uint8_t(0);
}

// Pictures are named by the decimal number a record word holds.
int32_t WordPicture(uint16_t id, size_t offset) {
  const uint16_t word = ItemWord(id, offset);
  return word && PicDB ? PicDB->IndexOfName(std::to_string(word)) : -1;
}

bool IsFurnitureSource(const TFq_GrBasic* s) {
  return s && s->ObjectRole == TObjectRole::Furniture;
}

using TCell3 = std::array<int32_t, 3>;  // x, y, level

// The house on view is the player's layout model.
TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

TCell3 CellUnder(const TGY_FurnitureMng& home, int32_t mapX, int32_t mapY) {
  const THouseCell c = home.ScreenToCell(mapX, mapY);
  return {c.X, c.Y, c.Level};
}

TPoint CellPoint(const TGY_FurnitureMng& home, const TCell3& c) {
  return home.CellToScreen(c[0], c[1], c[2]);
}

TRect FloorRect(const TGY_FurnitureMng& home, int32_t floor) {
  return floor >= 0 && floor < 8 ? home.FloorRects[size_t(floor)] : TRect{};
}

TAdornTile AdornTile(int32_t floor, int32_t column, int32_t row) {
  if (floor < 0 || floor > 255) return {};
  return links::Ask(HouseDropLinks().AdornTileAt, TAdornTile{}, uint8_t(floor), column, row);
}

bool Contains(const TRect& r, const TCell3& c) {
  return c[0] >= r.Left && c[0] <= r.Right && c[1] >= r.Top && c[1] <= r.Bottom;
}

// The footprint (width, height) of a dragged item; the own record's quarter
// turn swaps them.
std::pair<int32_t, int32_t> Footprint(int32_t id, int32_t ownRecord) {
  // An item 2 wide and 1 high becomes 1 by 2 once its record is turned. Items from the inventory
  // have no record and pass 0, which leaves the size as listed.
  int32_t w = id > 0 && id <= 0xFFFF ? ItemByte(uint16_t(id), 402) : 0;
  int32_t h = id > 0 && id <= 0xFFFF ? ItemByte(uint16_t(id), 401) : 0;
  const TGY_FurnitureMng* home = Home();
  const TFurnitureRec* own = home && ownRecord > 0 ? home->RecordAt(uint32_t(ownRecord)) : nullptr;
  if (own && own->Rotation == 1) std::swap(w, h);
  return {w, h};
}

// The fixed area rectangle 1..7 of the house floors (the housing layer
// sets them); empty without it.
TRect AreaRect(uint8_t kind) {
  return FloorAreaRect(kind);
}

TPoint MouseOnMap() {
  const TViewFrame view = CurrentViewFrame();
  const int32_t x = InputDevice ? InputDevice->MouseX : 0;
  const int32_t y = InputDevice ? InputDevice->MouseY : 0;
  return {x + view.ViewX, y + view.ViewY};
}

}  // namespace

// FindHoverTile has to come before UpdateTargetCell, which snaps wall items to the HoverTile found
// in the same step. A source that is neither furniture nor an inventory icon changes nothing but
// FurnitureMode.
void TFq_DragItem::PlacementStep() {
  if (!Visible) return;
  FurnitureMode = 0;
  const bool hangs = (PlaceFlags(ItemId) & kHangsOnWall) != 0;
  if (IsFurnitureSource(Source)) {
    if (hangs) {
      FurnitureMode = 1;
      FindHoverTile();
    }
    UpdateTargetCell();
  } else if (dynamic_cast<const TWk_EquipImage*>(Source)) {
    if (hangs) {
      FurnitureMode = 1;
      if (LocalPlayer && IsHouseMap(LocalPlayer->MapNo)) FindHoverTile();
    }
    UpdateTargetCell();
  }
}

void TFq_DragItem::FindHoverTile() {
  // Cleared first, so that each early return below leaves "no tile" and not the one of an earlier
  // frame.
  HoverTile = {0, 0};
  if (!Home() || !InputDevice) return;
  const TGY_FurnitureMng& house = *Home();
  const int32_t floor = LocalPlayer->FloorKind;
  const TCell3 own = CellUnder(house, LocalPlayer->PosX, LocalPlayer->PosY);
  TRect r{};
  if (floor == 5) {
    bool inside = false;
    // Floor 5 is made up of separate areas, and only the one the player stands in is scanned; r
    // keeps the area at which the loop broke off.
    for (const int32_t kind : {4, 5, 6}) {
      r = AreaRect(uint8_t(kind));
      if ((inside = Contains(r, own))) break;
    }
    if (!inside) return;  // the player stands in none of the areas: nothing to scan
  } else if (floor == 6) {
    r = AreaRect(7);
  } else {
    r = FloorRect(house, floor);
  }
  // Tile numbers and house cells differ by a fixed offset: a floor starting at cell (28, 16) has
  // its wall strips at column 1 and row 1.
  const int32_t leftCol = r.Left - 27, topRow = r.Top - 15;
  const TPoint mouse = MouseOnMap();
  // A missing picture gives -1, so a separate -2 keeps a failed lookup from being repeated for
  // every tile.
  int32_t leftPicture = -2, backPicture = -2;  // -2: not looked up yet
  const auto wallPieceHit = [&](int32_t column, int32_t row) {
    if (leftPicture == -2) {
      leftPicture = WordPicture(kWallPieceItem, 411);
      backPicture = WordPicture(kWallPieceItem, 409);
    }
    const bool left = column == leftCol;
    const int32_t picture = left ? leftPicture : backPicture;
    if (picture < 0 || !PicDB) return false;
    const TPoint anchor = CellPoint(
        house, left ? TCell3{column + 27, row + 14, 1} : TCell3{column + 26, row + 15, 1});
    // The picture is centred on the anchor and moved 15 down: anchor (500, 400) gives the corner
    // (350, 265), and a mouse at (500, 400) tests pixel (150, 135).
    const int32_t x0 = anchor.X - kWallPiece / 2, y0 = anchor.Y - kWallPiece / 2 + 15;
    if (mouse.X < x0 || mouse.X >= x0 + kWallPiece || mouse.Y < y0 || mouse.Y >= y0 + kWallPiece)
      return false;
    return PicDB->PixelHit(picture, mouse.X - x0, mouse.Y - y0, 0);
  };
  bool found = false;
  // The scan runs from the highest row and column back to the strips, and the first hit wins. It
  // does not stop there, since the tiles still to come must have their hovered flags cleared.
  for (int32_t row = r.Bottom - 14; row >= topRow; --row) {
    for (int32_t column = r.Right - 26; column >= leftCol; --column) {
      const TAdornTile at = AdornTile(floor, column, row);
      TFq_GrBasic* tile = at.Tile;
      if (!tile || (column == leftCol && row == topRow)) continue;
      if (column == leftCol || row == topRow) {
        tile->Hovered = found ? false : wallPieceHit(column, row);
      } else if (at.Piece == 0 || found) {
        tile->Hovered = false;
      } else {
        // The tile's own hit test sets its hovered flag.
        tile->PaintTree(*InputDevice);
      }
      if (!found && tile->Hovered) {
        found = true;
        HoverTile = {column, row};
      }
    }
  }
}

void TFq_DragItem::UpdateTargetCell() {
  if (!Home() || !ItemTable) return;
  const TGY_FurnitureMng& house = *Home();
  const TViewFrame view = CurrentViewFrame();
  TCell3 cell = CellUnder(house, Left + Width / 2 + view.ViewX, Top + Height / 2 + view.ViewY);
  int32_t ownRecord = 0;
  if (IsFurnitureSource(Source)) {
    // For furniture already placed the tag is its record number, which lets the stacking loop
    // below recognise the cells the piece itself fills.
    ownRecord = Source->Tag;
  } else if (!dynamic_cast<const TWk_EquipImage*>(Source)) {
    return;
  }
  if (ItemId <= 0 || ItemId > 0xFFFF) return;
  const uint16_t id = uint16_t(ItemId);
  const uint8_t flags = PlaceFlags(id);
  const int32_t floor = LocalPlayer->FloorKind;
  const bool inRange = cell[0] <= kLastPlacedColumn && cell[1] <= kLastPlacedRow;
  if ((flags & kHangsOnWall) != 0 && inRange) {
    const int32_t layer = ItemTable->TestFurnitureBytes(id);
    if (layer == 0) return;
    const TRect r = FloorRect(house, floor);
    const int32_t x = HoverTile[0], y = HoverTile[1];
    const int32_t leftCol = r.Left - 27, topRow = r.Top - 15;
    // A tile off the grid counts as taken: no side is chosen against it.
    const auto free = [&](int32_t column, int32_t row) {
      const TAdornTile at = AdornTile(floor, column, row);
      return at.Tile && at.Piece == 0;
    };
    // Bit 1 is the back wall, bit 2 the left wall, and 0 leaves the cell under the drag centre. A
    // side is open only where the neighbouring tile exists and bears no piece.
    int32_t side = 0;
    if (x == leftCol && y > topRow) {
      if (free(1, y)) side = 2;
    } else if (x > leftCol && y == topRow) {
      if (free(x, 1)) side = 1;
    } else if (x > leftCol && y > topRow) {
      if (y + 14 < r.Bottom && free(x, y + 1)) side += 1;
      if (x + 26 < r.Right && free(x + 1, y)) side += 2;
      if (side == 3) {
        // Both sides are open, so the mouse decides: with the corner at x 640, a mouse at 655
        // takes the left wall and one at 630 the back wall.
        const TPoint s = CellPoint(house, {x + 26, y + 14, layer});
        const int32_t mouseX = (InputDevice ? InputDevice->MouseX : 0) + view.ViewX;
        side = mouseX >= s.X ? 2 : 1;
      }
    }
    if (side == 0) {
      WallSide = 0;
    } else if (side == 1) {
      WallSide = 0;
      // HoverTile (5, 8) becomes cell (31, 23) here and (32, 22) on the left wall.
      cell = {x + 26, y + 15, layer};
    } else {
      WallSide = 1;
      cell = {x + 27, y + 14, layer};
    }
  }
  if ((flags & kStandsOnFurniture) != 0 && inRange) {
    // Plain copies: clang 14 cannot capture structured bindings in a lambda.
    const std::pair<int32_t, int32_t> size = Footprint(id, ownRecord);
    const int32_t w = size.first, h = size.second;
    const auto everyCell = [&](int32_t layer, auto&& test) {
      for (int32_t dy = 0; dy < h; ++dy)
        for (int32_t dx = 0; dx < w; ++dx)
          if (!test(house.GridValueAt(cell[0] + dx, cell[1] + dy, layer, uint8_t(floor))))
            return false;
      return true;
    };
    const auto carries = [&](int32_t v) {
      const TFurnitureRec* rec = house.RecordAt(uint32_t(v));
      return rec && (PlaceFlags(rec->ItemId) & kCarries) != 0;
    };
    // Climbs from the lowest layer through furniture that carries things under the whole
    // footprint. With a carrying table on layer 1 and layer 2 empty, the piece lands on layer 2;
    // over furniture that carries nothing the loop stops and the cell keeps its level.
    for (int32_t layer = 1; layer <= TGY_FurnitureMng::kLevels; ++layer) {
      const int32_t v = house.GridValueAt(cell[0], cell[1], layer, uint8_t(floor));
      if (v == 0) {
        if (everyCell(layer, [](int32_t c) { return c == 0; })) cell[2] = layer;
        break;
      }
      // Over its own old place the piece stays on that layer. An inventory item, whose ownRecord
      // is 0, cannot get here, as a value of 0 was dealt with above.
      if (v == ownRecord) {
        cell[2] = layer;
        break;
      }
      if (v <= TGY_FurnitureMng::kEntries && (!carries(v) || !everyCell(layer, carries))) break;
    }
  }
  TargetCell = cell;
}

bool TFq_DragItem::DrawFurniturePlacement(int32_t Col, int32_t Row) {
  if (!PicDB || !LocalPlayer) return false;
  TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
  int32_t sliceLeft = 0;
  if (Col != 0 && Row != 0) {
    int32_t width = Col == 1 && Row == 1 ? 60 : 30;
    // Slice (1, 1) is the 60 pixels around the middle, 120 to 180. A step in Col moves right, (2,
    // 1) being 180 to 210, and a step in Row moves left, (1, 2) being 90 to 120.
    sliceLeft = Col == Row ? 120 : Col > Row ? 120 + (Col - Row + 1) * 30 : 120 - (Row - Col) * 30;
    // The usual rule would give 60 to 90 here; for this item the slice takes 30 to 60 along with
    // it.
    if (ItemId == 37202 && Col == 1 && Row == 3) {
      width = 60;
      sliceLeft = 30;
    }
    src = Rect(sliceLeft, 0, sliceLeft + width, 300);
  }
  const bool hangs = (PlaceFlags(ItemId) & kHangsOnWall) != 0;
  const TViewFrame view = CurrentViewFrame();
  const bool furniture = IsFurnitureSource(Source);
  const bool inventory = dynamic_cast<const TWk_EquipImage*>(Source) != nullptr;
  if (furniture && hangs) FurnitureMode = 1;
  const bool inventoryFurniture =
      inventory && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind) && hangs;
  if (inventoryFurniture) FurnitureMode = 1;
  if (furniture || inventoryFurniture) {
    int32_t picture = PictureIndex;
    if (hangs && TargetCell[0] - 26 < 19 && TargetCell[1] - 14 < 37 && WallSide == 1)
      picture = WordPicture(uint16_t(ItemId), 411);
    if (const TGY_FurnitureMng* home = Home()) {
      const TPoint p = CellPoint(*home, TargetCell);
      TargetScreen = {p.X, p.Y, TargetCell[2]};
    }
    // An inventory item is drawn under the mouse although its target is worked out; placed
    // furniture is drawn at the target itself.
    if (inventoryFurniture) {
      PicDB->DrawRect(picture, Left, Top, src, true, 0);
    } else {
      // Adding sliceLeft puts each slice where it lies in the whole picture, so the slices of one
      // frame line up.
      PicDB->DrawRect(picture, TargetScreen[0] - view.ViewX - Width / 2 + sliceLeft,
                      TargetScreen[1] - view.ViewY - Height / 2 + 15, src, true, 0);
    }
    return true;
  }
  if (Source && Source->ObjectRole == TObjectRole::HousePiece && Home()) {
    // UpdateTargetCell leaves TargetCell alone for house pieces, so their cell is worked out here
    // from the drag centre.
    const TCell3 cell =
        CellUnder(*Home(), Left + Width / 2 + view.ViewX, Top + Height / 2 + view.ViewY);
    const TPoint p = CellPoint(*Home(), cell);
    PicDB->DrawRect(PictureIndex, p.X - view.ViewX - Width / 2, p.Y - view.ViewY - Height / 2 + 15,
                    src, true, 0);
    return true;
  }
  return false;
}

void TFq_DragItem::DrawDragSlice(int32_t Column, int32_t Row, int32_t Level) {
  if (!Visible || !Source || Level != TargetCell[2]) return;
  const bool furniture = IsFurnitureSource(Source);
  if (!furniture && Source->ObjectRole != TObjectRole::HousePiece) return;
  const auto [w, h] = furniture ? Footprint(ItemId, Source->Tag) : std::pair<int32_t, int32_t>{};
  const int32_t dx = Column - TargetCell[0], dy = Row - TargetCell[1];
  // A house piece has the footprint 0 by 0 and is drawn whole here, like a one-cell item.
  if (w <= 1 && h <= 1) {
    if (dx == 0 && dy == 0) DrawDragged(0, 0);
    return;
  }
  // With the target at (30, 20) and a size of 2 by 1, cell (31, 20) asks for slice (2, 1). The + 1
  // matters because 0 means the whole picture.
  if (dx >= 0 && dx < w && dy >= 0 && dy < h) DrawDragged(dx + 1, dy + 1);
}

bool TFq_DragItem::DraggingFloorFurniture() const {
  return Visible && Grabbed && ItemTable && ItemId > 0 && ItemId <= 0xFFFF &&
         ItemTable->GetFurniturePlaceKind(uint16_t(ItemId)) == 0;
}

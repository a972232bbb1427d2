// The adornment pieces: the four floors' bitmaps, the server's lists and
// changes, and the pieces themselves, which mark their cells in the local
// player's layout model with the adornment value.
#include "features/housing/pillar_manage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/fur_adjust.h"
#include "features/housing/home_adorn_form.h"
#include "features/housing/utensil_manage.h"
#include "graphics/furniture_record.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "player/layouts.h"
#include "player/player.h"

// Keeps the adornment pieces in three matching forms: the piece objects, a bitmap for each floor,
// and the adornment value in the player's layout grid. AddPiece and RemovePiece update all three
// together, and the server's lists, its changes and the mouse moves go through them. SetDecorMode
// copies the floor's bitmap when decor mode starts; when it ends, SendChanges compares the two and
// sends the difference. The wire numbers bytes from a base that depends on the floor, so WireBase
// must be applied on the way in and out.
TPillarManage* PillarManage = nullptr;

namespace {
namespace pillar_manage {

constexpr int32_t kGridX0 = TGY_FurnitureMng::kGridX0;
constexpr int32_t kGridY0 = TGY_FurnitureMng::kGridY0;
constexpr int32_t kWallHungFlag = 4;
constexpr int32_t kRemoveRefusalMs = 2000;

TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// The area kind of the cell the player stands on, on the player's floor.
uint8_t PlayerAreaKind(const TGY_FurnitureMng& home) {
  const THouseCell c = home.ScreenToCell(LocalPlayer->PosX, LocalPlayer->PosY);
  return FloorKindAt(c.X, c.Y, LocalPlayer->FloorKind);
}

// Packs the four floors that have pieces into slots 0..3. It must accept the same floors as
// WireBase, because ChangeByte uses Bitmap's result unchecked once WireBase has accepted the
// floor.
int32_t FloorSlot(int32_t floor) {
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

TFurnitureRec Probe(int32_t x, int32_t y, int32_t floor) {
  TFurnitureRec r;
  r.ItemId = TPillarManage::kPieceItem;
  r.X = x + kGridX0;
  r.Y = y + kGridY0;
  r.Z = 1;
  r.Floor = uint8_t(floor);
  return r;
}

bool InGrid(int32_t x, int32_t y) {
  return x >= 1 && x <= TPillarManage::kColumns && y >= 1 && y <= TPillarManage::kRows;
}

// Wall-hung furniture with that rotation hangs on the piece from this cell.
bool WallHungAt(const TGY_FurnitureMng& home, int32_t houseX, int32_t houseY, uint8_t rotation) {
  const uint8_t floor = PlayerHouseFloor();
  for (int32_t level = 1; level <= TGY_FurnitureMng::kLevels; ++level) {
    const uint8_t v = home.GridValueAt(houseX, houseY, level, floor);
    // Grid values from 1 to kEntries are numbers of furniture records; others have no record to
    // look up.
    if (v < 1 || v > TGY_FurnitureMng::kEntries) continue;
    const TFurnitureRec& rec = home.Records[v];
    if (!ItemTable || ItemTable->IndexOf(rec.ItemId) == 0) continue;
    const uint8_t flags =
        ItemTable->Record(ItemTable->IndexOf(rec.ItemId)).U8(tables::item_field::FurnitureFlags);
    if ((flags & kWallHungFlag) != 0 && rec.Rotation == rotation) return true;
  }
  return false;
}

}  // namespace pillar_manage
}  // namespace

bool OnFurnitureFloor() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind);
}

uint8_t PlayerHouseFloor() {
  return LocalPlayer ? LocalPlayer->FloorKind : uint8_t(0);
}

// Works out the cell positions once with a temporary layout, so AddPiece and the cursor need no
// player's layout for them. One column and one row past the grid are filled as well.
TPillarManage::TPillarManage() {
  floodStack_.reserve(size_t(kColumns) * kRows * 2);
  // The cells' top vertices under the house's set-up view origin; they
  // never change.
  TGY_FurnitureMng grid;
  SetupHomeLayout(grid, nullptr);
  for (int32_t x = 1; x <= kColumns + 1; ++x)
    for (int32_t y = 1; y <= kRows + 1; ++y) {
      const TPoint p = grid.CellToScreen(x + pillar_manage::kGridX0, y + pillar_manage::kGridY0, 1);
      PiecePositions[size_t(x)][size_t(y)] = {uint16_t(p.X), uint16_t(p.Y)};
    }
}

// The pieces are several megabytes and most sessions never enter a house:
// they are made at the first question about one.
void TPillarManage::MakePieces() const {
  // Holds 8 x 19 x 37 = 5624 objects. Column 0 and row 0 exist so that grid numbers index
  // directly, though pieces stand only from 1 on.
  pieces_ = std::make_unique<THomePillar[]>(size_t(kFloors) * (kColumns + 1) * (kRows + 1));
  for (int32_t f = 0; f < kFloors; ++f)
    for (int32_t x = 0; x <= kColumns; ++x)
      for (int32_t y = 0; y <= kRows; ++y) {
        THomePillar& p =
            pieces_[(size_t(f) * (kColumns + 1) + size_t(x)) * (kRows + 1) + size_t(y)];
        p.GridX = x;
        p.GridY = y;
        p.Floor = uint8_t(f);
      }
}

// The array is made once and then kept, so a returned pointer stays good for the manager's life.
// Only coordinates outside the array give nullptr; an empty cell still returns its object.
THomePillar* TPillarManage::Piece(int32_t floor, int32_t x, int32_t y) {
  if (floor < 0 || floor >= kFloors || x < 0 || x > kColumns || y < 0 || y > kRows) return nullptr;
  if (!pieces_) MakePieces();
  // Floor 1, x 2, y 3 gives (1 * 19 + 2) * 37 + 3 = 780. MakePieces must use the same formula.
  return &pieces_[(size_t(floor) * (kColumns + 1) + size_t(x)) * (kRows + 1) + size_t(y)];
}

const THomePillar* TPillarManage::Piece(int32_t floor, int32_t x, int32_t y) const {
  return const_cast<TPillarManage*>(this)->Piece(floor, x, y);
}

// Numbers cells row by row from 1: (18, 1) is 18 and (1, 2) is 19. Outside the grid the result is
// 0, which is no cell.
int32_t TPillarManage::PieceIndex(int32_t x, int32_t y) {
  return pillar_manage::InGrid(x, y) ? (y - 1) * kColumns + x : 0;
}

// Inverse of PieceIndex, without a range check. The bitmap's 84 bytes hold 672 bits for 648 cells,
// so bit 649 gives row 37, which AddPiece and RemovePiece refuse.
void TPillarManage::PieceCell(int32_t p, int32_t& x, int32_t& y) {
  y = (p - 1) / kColumns + 1;
  x = (p - 1) % kColumns + 1;
}

// On floor 6, wire byte 1 is bitmap byte 19, whose first bit is cell 145: x 1, y 9.
int32_t TPillarManage::WireBase(int32_t floor) {
  switch (floor) {
    case 0:
    case 5:
      return 0;
    case 1:
      return 52;
    case 6:
      return 18;
    default:
      return -1;
  }
}

// Current and snapshot bitmaps lie side by side: floor 5 has slot 2, so its current one is entry 4
// and its snapshot entry 5.
TPillarManage::TBitmap* TPillarManage::Bitmap(int32_t floor, bool snapshot) {
  const int32_t s = pillar_manage::FloorSlot(floor);
  return s < 0 ? nullptr : &PieceBits[size_t(s * 2 + (snapshot ? 1 : 0))];
}

// Floor 5 has three looks split by house row, within columns 31 to 42. Grid cell (5, 12) is house
// cell (31, 26) and gets looks[2]. A result of 0 makes LookPicture return -1.
uint16_t TPillarManage::LookItem(int32_t floor, int32_t houseX, int32_t houseY) const {
  if (!UtensilManage) return floor == 0 || floor == 1 ? kPieceItem : uint16_t(0);
  const auto& looks = UtensilManage->WallLooks;
  switch (floor) {
    case 0:
    case 1:
      return looks[0];
    case 5:
      if (houseX < 31 || houseX > 42) return 0;
      if (houseY >= 38 && houseY <= 50) return looks[1];
      if (houseY >= 26 && houseY <= 37) return looks[2];
      if (houseY >= 15 && houseY <= 25) return looks[3];
      return 0;
    case 6:
      return looks[4];
    default:
      return 0;
  }
}

// The item's place word, written as a decimal string, is the picture's name. An item without a
// second word uses the first for see-through too.
int32_t TPillarManage::LookPicture(uint16_t item, bool seeThrough) {
  if (item == 0 || !ItemTable || !PicDB || ItemTable->IndexOf(item) == 0) return -1;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(item));
  uint16_t word = r.U16(tables::item_field::PlaceWord1);
  if (seeThrough && r.U16(tables::item_field::PlaceWord2) != 0)
    word = r.U16(tables::item_field::PlaceWord2);
  return word == 0 ? -1 : PicDB->IndexOrLoad(std::to_string(word));
}

// Refuses a cell outside the grid, a floor without pieces, a missing layout or a blocked
// footprint, and then changes nothing. On success it also leaves the cell's look in
// WallLookPicture.
bool TPillarManage::AddPiece(int32_t x, int32_t y, int32_t floor) {
  namespace p = pillar_manage;
  TBitmap* bits = Bitmap(floor, false);
  TGY_FurnitureMng* home = p::Home();
  if (!p::InGrid(x, y) || !bits || !home) return false;
  const TFurnitureRec probe = p::Probe(x, y, floor);
  if (home->FootprintBlocked({probe.X, probe.Y, 1}, probe, 0)) return false;
  WallLookPicture = LookPicture(LookItem(floor, probe.X, probe.Y), false);
  THomePillar& piece = *Piece(floor, x, y);
  const TPos16 at = PiecePositions[size_t(x)][size_t(y)];
  piece.DrawX = at.X;
  piece.DrawY = at.Y;
  // ItemId serves as the mark that the cell is taken and is the same on each floor; the area's
  // look is in PictureIndex.
  piece.ItemId = UtensilManage ? UtensilManage->WallLooks[0] : kPieceItem;
  piece.PictureIndex = WallLookPicture;
  piece.Width = WallLookPicture >= 0 && PicDB ? PicDB->PicWidth(WallLookPicture) : 0;
  piece.Height = WallLookPicture >= 0 && PicDB ? PicDB->PicHeight(WallLookPicture) : 0;
  piece.SrcX = piece.SrcY = 0;
  piece.SrcW = piece.Width;
  piece.SrcH = piece.Height;
  piece.UseSrcRect = true;
  piece.Visible = true;
  piece.Present = 1;
  piece.Hovered = false;
  // Cell 19, which is (1, 2), sets bit 2 of byte 3, a value of 4.
  const int32_t index = PieceIndex(x, y);
  (*bits)[size_t((index - 1) / 8 + 1)] |= uint8_t(1u << ((index - 1) % 8));
  home->MarkFootprint(probe, TGY_FurnitureMng::kAdornment, uint8_t(floor));
  return true;
}

// Refuses while wall-hung furniture leans on the piece from the next column (rotation 1) or the
// next row (rotation 0). It does not check that a piece stands here and zeroes the footprint
// regardless, so call it for taken cells.
bool TPillarManage::RemovePiece(int32_t x, int32_t y, int32_t floor) {
  namespace p = pillar_manage;
  TBitmap* bits = Bitmap(floor, false);
  TGY_FurnitureMng* home = p::Home();
  if (!p::InGrid(x, y) || !bits || !home) return false;
  const int32_t hx = x + p::kGridX0, hy = y + p::kGridY0;
  if ((x < kColumns && p::WallHungAt(*home, hx + 1, hy, 1)) ||
      (y < kRows && p::WallHungAt(*home, hx, hy + 1, 0))) {
    ShowTimedMessage("Remove furniture first", p::kRemoveRefusalMs);
    return false;
  }
  THomePillar& piece = *Piece(floor, x, y);
  piece.ItemId = 0;
  piece.Present = 0;
  const int32_t index = PieceIndex(x, y);
  (*bits)[size_t((index - 1) / 8 + 1)] &= uint8_t(~(1u << ((index - 1) % 8)));
  home->MarkFootprint(p::Probe(x, y, floor), 0, uint8_t(floor));
  return true;
}

// Takes newY before newX. The old cell is emptied before the new one is tried, so test the target
// first, as ObjectClick does.
bool TPillarManage::MovePiece(int32_t x, int32_t y, int32_t floor, int32_t newY, int32_t newX) {
  if (!pillar_manage::InGrid(x, y) || !pillar_manage::InGrid(newX, newY)) return false;
  if (x == newX && y == newY) return false;
  if (!RemovePiece(x, y, floor)) return false;
  return AddPiece(newX, newY, floor);
}

void TPillarManage::ClearFloorPieces(int32_t floor) {
  for (int32_t x = 1; x <= kColumns; ++x)
    for (int32_t y = 1; y <= kRows; ++y)
      if (const THomePillar* p = Piece(floor, x, y); p && p->ItemId != 0) RemovePiece(x, y, floor);
}

// Wipes the snapshots too, which RemovePiece does not touch.
void TPillarManage::ClearAllPieces() {
  for (const int32_t f : {0, 1, 5, 6})
    ClearFloorPieces(f);
  for (TBitmap& b : PieceBits)
    b.fill(0);
}

// Only adds: zero bits are skipped, so the floor must have been cleared before. Byte 3 with value
// 4 has k = 3 set, giving cell 16 + 3 = 19, which is (1, 2).
void TPillarManage::ApplyListByte(int32_t floor, int32_t byte, uint8_t value) {
  for (int32_t k = 1; k <= 8; ++k) {
    if ((value & (1u << (k - 1))) == 0) continue;
    int32_t x = 0, y = 0;
    PieceCell((byte - 1) * 8 + k, x, y);
    AddPiece(x, y, floor);
  }
}

// Byte 0 is the minor, followed by blocks of floor, kind, count and data. Kind 1 carries
// consecutive bytes from the floor's first, kind 2 pairs of byte number and value. A body with no
// blocks leaves the pieces alone; one that breaks off keeps what was applied so far.
void TPillarManage::RecvPieces(std::string_view Body) {
  if (Body.size() <= 1) return;
  ClearAllPieces();
  const auto at = [&](size_t i) { return uint8_t(Body[i]); };
  size_t i = 1;
  // An unknown floor is stepped over whole, and no byte lands past the
  // bitmap's end, so the blocks after either are read as sent.
  while (Body.size() - i >= 2) {
    const int32_t floor = at(i), kind = at(i + 1);
    i += 2;
    const int32_t base = WireBase(floor);
    if (kind == 1) {
      if (i >= Body.size()) return;
      const int32_t n = at(i++);
      for (int32_t j = 1; j <= n; ++j) {
        if (i >= Body.size()) return;
        const uint8_t value = at(i++);
        if (base >= 0 && base + j <= kBitmapBytes) ApplyListByte(floor, base + j, value);
      }
    } else if (kind == 2) {
      // The four floor areas are set before the pairs are applied, since AddPiece tests each
      // footprint against this layout.
      if (TGY_FurnitureMng* home = pillar_manage::Home(); home && OnFurnitureFloor())
        for (const uint8_t f : {0, 1, 5, 6})
          home->SetFloorRect(f, FloorAreaRect(home->FloorKinds[f]));
      if (i >= Body.size()) return;
      const int32_t n = at(i++);
      for (int32_t j = 0; j < n; ++j) {
        if (Body.size() - i < 2) return;
        const int32_t byte = at(i) + base;
        const uint8_t value = at(i + 1);
        i += 2;
        if (base >= 0 && byte >= 1 && byte <= kBitmapBytes) ApplyListByte(floor, byte, value);
      }
      if (PlayerHouseFloor() == 5) FurAdjust().SetupFloor5();
    }
  }
}

// Touches only the bits that differ: going from 5 to 6 removes the piece of bit 1, adds that of
// bit 2 and leaves bit 3 alone. The floor must have a bitmap, and the byte must be 1..84.
void TPillarManage::ChangeByte(int32_t floor, int32_t byte, uint8_t value) {
  TBitmap& bits = *Bitmap(floor, false);
  // A copy, because AddPiece and RemovePiece write this same byte while the loop still compares
  // against the old value.
  const uint8_t was = bits[size_t(byte)];
  if (was == value) return;
  for (int32_t k = 1; k <= 8; ++k) {
    const uint8_t bit = uint8_t(1u << (k - 1));
    if ((was & bit) == (value & bit)) continue;
    int32_t x = 0, y = 0;
    PieceCell((byte - 1) * 8 + k, x, y);
    if ((was & bit) == 0)
      AddPiece(x, y, floor);
    else
      RemovePiece(x, y, floor);
  }
  // The byte is stored even where a piece could not follow it.
  bits[size_t(byte)] = value;
}

// Changes for one floor: byte 1 is the floor, byte 2 the kind, and the data starts at byte 3.
// Unlike RecvPieces it clears nothing first.
void TPillarManage::RecvPieceChanges(std::string_view Body) {
  if (Body.size() < 3) return;
  const int32_t floor = uint8_t(Body[1]), kind = uint8_t(Body[2]);
  const int32_t base = WireBase(floor);
  if (base < 0) return;
  const auto at = [&](size_t i) { return uint8_t(Body[i]); };
  if (kind == 1) {
    for (size_t j = 1; j + 2 < Body.size(); ++j) {
      const int32_t byte = base + int32_t(j);
      if (byte > kBitmapBytes) return;
      ChangeByte(floor, byte, at(j + 2));
    }
  } else if (kind == 2) {
    // An odd byte left at the end is ignored.
    const size_t pairs = (Body.size() - 3) / 2;
    for (size_t p = 0; p < pairs; ++p) {
      const int32_t byte = at(3 + 2 * p) + base;
      if (byte > kBitmapBytes) return;
      if (byte >= 1) ChangeByte(floor, byte, at(4 + 2 * p));
    }
  }
}

// Does nothing when the floor equals its snapshot, so the snapshot must date from the start of
// decor mode.
void TPillarManage::SendChanges() {
  const int32_t floor = PlayerHouseFloor();
  const TBitmap* now = Bitmap(floor, false);
  const TBitmap* was = Bitmap(floor, true);
  if (!now) return;
  int32_t changed = 0;
  for (int32_t b = 1; b <= kBitmapBytes; ++b)
    if ((*now)[size_t(b)] != (*was)[size_t(b)]) ++changed;
  if (changed == 0) return;
  PiecesText.clear();
  const uint16_t tool = HomeAdornForm ? HomeAdornForm->AdornToolNumber : uint16_t(0);
  PiecesText.push_back(char(tool & 0xFF));
  PiecesText.push_back(char(tool >> 8));
  // 42 pairs take 84 bytes, as much as the whole bitmap; from 43 on the pairs would be longer.
  if (changed < kPairFormLimit) {
    const int32_t base = WireBase(floor);
    PiecesText.push_back(char(2));
    for (int32_t b = 1; b <= kBitmapBytes; ++b)
      if ((*now)[size_t(b)] != (*was)[size_t(b)]) {
        PiecesText.push_back(char(uint8_t(b - base)));
        PiecesText.push_back(char((*now)[size_t(b)]));
      }
  } else {
    PiecesText.push_back(char(1));
    for (int32_t b = 1; b <= kBitmapBytes; ++b)
      PiecesText.push_back(char((*now)[size_t(b)]));
  }
  if (FConnect) FConnect->Send(65, 11, 0);
}

void TPillarManage::SendChangesAndClose() {
  SendChanges();
  if (HomeAdornForm) HomeAdornForm->Visible = false;
}

void TPillarManage::SetDecorMode(uint8_t Mode) {
  if (Mode >= 1 && Mode <= 3) {
    // The snapshot is taken only on entry from mode 0. Switching between adding, removing and
    // arranging keeps it, so the changes of the whole session are sent together.
    if (DecorMode == 0) {
      const int32_t floor = PlayerHouseFloor();
      if (TBitmap* snap = Bitmap(floor, true)) *snap = *Bitmap(floor, false);
    }
    DecorMode = Mode;
    if (UtensilManage) UtensilManage->DecorMode = true;
    return;
  }
  // Leaving can be refused: decor mode then stays on and nothing is sent.
  if (Mode != 0 || DecorMode == 0) return;
  const int32_t floor = PlayerHouseFloor();
  const TBitmap* now = Bitmap(floor, false);
  const bool changed = now && *now != *Bitmap(floor, true);
  const TGY_FurnitureMng* home = pillar_manage::Home();
  const uint8_t k = home ? pillar_manage::PlayerAreaKind(*home) : uint8_t(0);
  // Nobody is walled into an inner room: the way out of the middle room
  // needs a gap in row 38 or a door on row 39, the back room row 26 or 27
  // as well.
  if (floor == 5 || floor == 6) {
    const bool refuse = (k != 4 && k != 7 && !HasWallGap(4) && CountWallOpenings(4) == 0) ||
                        (k == 6 && !HasWallGap(5) && CountWallOpenings(5) == 0);
    if (refuse) {
      ShowTimedMessage("Keep passage clear", 1000);
      return;
    }
  }
  if (changed)
    SendChangesAndClose();
  else if (HomeAdornForm)
    HomeAdornForm->Visible = false;
  DecorMode = 0;
  if (UtensilManage) UtensilManage->DecorMode = false;
}

// Looks at columns 31 to 42 of floor 5's layout, even from floor 6. One cell without the adornment
// value is enough. Kind 0 means the area the player stands in; kinds other than 4 and 5 have no
// wall row and give false.
bool TPillarManage::HasWallGap(uint8_t kind) const {
  const uint8_t floor = PlayerHouseFloor();
  const TGY_FurnitureMng* home = pillar_manage::Home();
  if ((floor != 5 && floor != 6) || !home) return false;
  if (kind == 0) kind = pillar_manage::PlayerAreaKind(*home);
  const int32_t row = kind == 4 ? 38 : kind == 5 ? 26 : 0;
  if (row == 0) return false;
  for (int32_t x = 31; x <= 42; ++x)
    if (home->GridValueAt(x, row, 1, 5) != TGY_FurnitureMng::kAdornment) return true;
  return false;
}

// Counts records one row past the wall rows 38 and 26, since an item hung on a wall stands in the
// next row. Away from floor 5 the count is 0, so on floor 6 leaving decor mode depends on
// HasWallGap alone.
int32_t TPillarManage::CountWallOpenings(uint8_t kind) const {
  const TGY_FurnitureMng* home = pillar_manage::Home();
  if (PlayerHouseFloor() != 5 || !home || !ItemTable) return 0;
  if (kind == 0) kind = pillar_manage::PlayerAreaKind(*home);
  const int32_t row = kind == 4 ? 39 : kind == 5 ? 27 : 0;
  if (row == 0) return 0;
  int32_t n = 0;
  for (int32_t r = 1; r <= TGY_FurnitureMng::kEntries; ++r) {
    const TFurnitureRec& rec = home->Records[size_t(r)];
    if (rec.ItemId != 0 && rec.Y == row && ItemTable->IsItemSet39218(rec.ItemId)) ++n;
  }
  return n;
}

/*
 * Keeps the battle grid's cell records: where each cell lies on the field, which fighter stands on
 * it and which building covers it. Positions are laid out once for the normal view and once for
 * the fixed one, and a new field starts from one of the two. Cell lookups test the coordinates
 * before indexing, so a cell off the grid does no harm. Building queries fill ElementMap on first
 * need, which is why they are not const. Marking and clearing fighters share OccupantId,
 * FighterSlot and Overlap, and a leaving fighter's cells are cleared while its id and position are
 * still known.
 */
#include <algorithm>

#include "actors/base_player.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "graphics/mouse_info.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

// The slanted formation of the fixed view: whole records copied in this
// order, each copy reading the grid as the earlier copies left it.
struct TCopy {
  int8_t ToX, ToY, FromX, FromY;
};
// The order matters because later copies overwrite earlier sources: (4, 25) must take (5, 26)
// before that cell receives (6, 26), and (4, 27) must take (6, 28) before that cell receives (10,
// 26).
constexpr TCopy kSlantCopies[16] = {
    {5, 24, 5, 24},  {4, 25, 5, 26},  {4, 26, 5, 28},  {3, 27, 5, 30},
    {5, 25, 6, 24},  {5, 26, 6, 26},  {4, 27, 6, 28},  {4, 28, 6, 30},
    {6, 27, 10, 24}, {6, 28, 10, 26}, {5, 29, 10, 28}, {5, 30, 10, 30},
    {7, 28, 11, 24}, {6, 29, 11, 26}, {6, 30, 11, 28}, {5, 31, 11, 30},
};

// Calls fn for each cell of the footprint of a fighter of the size placed
// at (x, y), on the grid or not.
template <typename Fn>
void ForEachFootprintCell(int32_t size, int32_t x, int32_t y, Fn fn) {
  AnyFootprintCell(size, x, y, [&](TBattleCell c, bool) {
    fn(c.X, c.Y);
    return false;
  });
}

}  // namespace

TFightCell* TFieldGrid::CellAt(int32_t x, int32_t y) {
  return IsValidBattleCell(x, y) ? &Cells[BattleCellIndex(x, y)] : nullptr;
}

const TFightCell* TFieldGrid::CellAt(int32_t x, int32_t y) const {
  return IsValidBattleCell(x, y) ? &Cells[BattleCellIndex(x, y)] : nullptr;
}

namespace {

void LayCellPositions(TFieldGrid::TCells& Cells, bool FixedView) {
  // Column 0 and row 0 keep the zeros of creation.
  for (int32_t x = 1; x < kBattleGridWidth; ++x) {
    for (int32_t y = 1; y < kBattleGridHeight; ++y) {
      const TFieldPixel p = BattleCellToScreen(x, y);
      TFightCell& c = Cells[BattleCellIndex(x, y)];
      c.ScreenX = p.X + 50;
      c.ScreenY = p.Y + 25;
      if (!FixedView || (y != 24 && y != 26 && y != 28 && y != 30)) continue;
      // Row 24 gives step 0: columns 5 and 6 move 50 right, columns 10 and 11 move 50 left. Row 26
      // shifts them by 25, row 28 not at all, and row 30 by 25 the other way.
      const int32_t step = (y - 24) / 2;  // 0..3
      if (x == 5 || x == 6) c.ScreenX += 50 - 25 * step;
      if (x == 10 || x == 11) c.ScreenX += -50 + 25 * step;
    }
  }
  // The copies must wait until the loop has laid and shifted all cells, since they carry the
  // shifted positions along.
  if (!FixedView) return;
  for (const TCopy& copy : kSlantCopies)
    Cells[BattleCellIndex(copy.ToX, copy.ToY)] = Cells[BattleCellIndex(copy.FromX, copy.FromY)];
}

}  // namespace

void TFightField::ComputeCellPositions() {
  LayCellPositions(Cells, FixedView != 0);
}

const TFieldGrid::TCells& TFightField::NewCells(bool fixedView) {
  // Every field starts from one of two grids: laid out once, then copied.
  static const auto kLaidOut = [] {
    auto grids = std::make_unique<std::array<TCells, 2>>();
    LayCellPositions((*grids)[0], false);
    LayCellPositions((*grids)[1], true);
    return grids;
  }();
  return (*kLaidOut)[fixedView ? 1 : 0];
}

// Unlike FighterAt, this looks behind the slot number: a slot whose fighter has id 0 counts as
// empty even if the cell still names it.
uint8_t TFightField::OccupiedFighterAt(int32_t x, int32_t y) const {
  const TFightCell* c = CellAt(x, y);
  if (!c || c->FighterSlot == 0) return 0;
  const TFightHum* f = Fighter(c->FighterSlot);
  return f && f->CharId != 0 ? c->FighterSlot : 0;
}

// Screen y grows downward, so height 2 gives -100 and draws things on the cell 100 pixels higher.
int32_t TFieldGrid::CellHeightOffset(int32_t x, int32_t y) const {
  const TFightCell* c = CellAt(x, y);
  return c ? -50 * c->Height : 0;
}

bool TFightField::IsRiverCell(int32_t x, int32_t y) const {
  const TFightCell* c = CellAt(x, y);
  return c && c->Kind == 6;
}

// A cell of kind 0 still belongs to the area when a shown, sunk building covers it, which is why
// BuildingAreaAt does not test the kind as BuildingAt does.
bool TFightField::IsBattleAreaCell(int32_t x, int32_t y) {
  const TFightCell* c = CellAt(x, y);
  return c && (c->Kind != 0 || BuildingAreaAt(x, y) != 0);
}

bool TFightField::HasTrap(int32_t x, int32_t y) const {
  return IsValidBattleCell(x, y) && TrapMap[BattleCellIndex(x, y)] != 0;
}

void TFightField::BuildElementMap() {
  // With no elements the flag stays unset, so a later call tries again. Once built, the map is not
  // refreshed here.
  if (ElementCount == 0 || ElementMapBuilt) return;
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const TFieldElement* e = Elements[i].get();
    if (!e) continue;
    const int32_t cells = std::min<int32_t>(e->CellCount, TFieldElement::kMaxCells);
    for (int32_t k = 0; k < cells; ++k) {
      const int32_t x = e->Cells[k][0];
      const int32_t y = e->Cells[k][1];
      // Where two elements claim one cell, the higher index is written last and wins; 0 stays for
      // cells without an element.
      if (IsValidBattleCell(x, y)) ElementMap[BattleCellIndex(x, y)] = static_cast<uint8_t>(i);
    }
  }
  ElementMapBuilt = 1;
}

uint8_t TFightField::BuildingAt(int32_t x, int32_t y, bool durabilityTest) {
  const TFightCell* c = CellAt(x, y);
  if (!c || c->Kind == 0) return 0;
  BuildElementMap();
  const uint8_t e = ElementMap[BattleCellIndex(x, y)];
  const TFieldElement* b = e ? Elements[e].get() : nullptr;
  if (!b) return 0;
  // With the flag set and MaxDurability 300, Damage 300 answers 0 while 299 goes on to the state
  // tests below.
  if (durabilityTest && b->DurabilityFlag && b->Damage >= b->MaxDurability) return 0;
  if (b->Destroyed || !b->Shown || b->Sunk) return 0;
  return e;
}

uint8_t TFightField::BuildingAreaAt(int32_t x, int32_t y) {
  if (!IsValidBattleCell(x, y)) return 0;
  BuildElementMap();
  const uint8_t e = ElementMap[BattleCellIndex(x, y)];
  const TFieldElement* b = e ? Elements[e].get() : nullptr;
  return b && b->Sunk && b->Shown ? e : 0;
}

// The element's state is not looked at, so a destroyed, hidden or sunk one still reports its
// index.
uint8_t TFightField::ElementIndexAt(int32_t x, int32_t y) {
  const TFightCell* c = CellAt(x, y);
  if (!c || c->Kind == 0) return 0;
  BuildElementMap();
  return ElementMap[BattleCellIndex(x, y)];
}

// A SnapMap entry of (0, 0) means no redirection. With keep, a cell off the grid comes back
// unchanged, so the caller must still check the result.
TBattleCell TFightField::SnapCell(int32_t x, int32_t y, bool keep) const {
  if (IsValidBattleCell(x, y)) {
    const auto& s = SnapMap[BattleCellIndex(x, y)];
    if (s[0] != 0 || s[1] != 0) return {s[0], s[1]};
  }
  return keep ? TBattleCell{x, y} : TBattleCell{0, 0};
}

TBattleCell TFightField::MouseCell(bool snap, bool keep) const {
  if (!MouseInfo) return {-1, -1};
  const TBattleCell cell = ScreenToBattleCell(MouseInfo->x + CameraX, MouseInfo->y + CameraY);
  return snap ? SnapCell(cell.X, cell.Y, keep) : cell;
}

bool TFightField::IsSoldier(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  return IsCityWarBattle() && f && f->FOwnerId != 0 && f->Kind == 7;
}

void TFightField::MarkFighterCells(uint8_t slot, int32_t x, int32_t y) {
  const TFightHum* f = Fighter(slot);
  if (!f) return;
  // This must be tested before marking, which overwrites OccupantId. Ids are not compared, so
  // marking a fighter again without clearing it first also sets Overlap.
  if (TFightCell* c = CellAt(x, y); c && c->OccupantId != 0) c->Overlap = 1;
  const auto mark = [&](int32_t cx, int32_t cy) {
    if (TFightCell* c = CellAt(cx, cy)) {
      c->OccupantId = static_cast<int32_t>(f->CharId);
      c->FighterSlot = slot;
    }
  };
  ForEachFootprintCell(f->FReach, x, y, mark);
  mark(x, y);
}

void TFightField::ClearFighterCells(uint8_t bodySize, uint32_t id, uint8_t slot, int32_t x,
                                    int32_t y) {
  ForEachFootprintCell(bodySize, x, y, [&](int32_t cx, int32_t cy) {
    TFightCell* c = CellAt(cx, cy);
    if (!c) return;
    // Cells that another fighter has since taken match neither the id nor the slot and keep their
    // occupant.
    if (c->OccupantId == static_cast<int32_t>(id) || c->FighterSlot == slot) {
      c->OccupantId = 0;
      c->FighterSlot = 0;
    }
  });
}

void TFightField::RemoveFighter(int32_t slot) {
  TFightHum* f = slot >= 1 ? Fighter(slot) : nullptr;
  if (!f) return;
  if (TFightCell* c = CellAt(f->FCellX, f->FCellY)) {
    // On an overlapped cell the marks may belong to the other fighter, so they are left and only
    // the flag is dropped.
    if (!c->Overlap)
      ClearFighterCells(f->FReach, f->CharId, static_cast<uint8_t>(slot), f->FCellX, f->FCellY);
    c->Overlap = 0;
  }
  LastRemovedSlot = static_cast<uint8_t>(slot);
  f->CharId = 0;
  // This destroys the old fighter, so f must not be used from here on. The slot itself stays
  // filled with a fresh fighter.
  Fighters[slot] = std::make_unique<TFightHum>(slot);
  // The fresh fighter has no replaced look.
  TurnValues[slot] = 0;
  if (UsedSlotCount > 0) --UsedSlotCount;
}

uint8_t TFieldGrid::FighterAt(int32_t x, int32_t y) const {
  const TFightCell* c = CellAt(x, y);
  return c ? c->FighterSlot : 0;
}

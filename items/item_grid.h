#pragma once
#include <array>
#include <cstdint>

class TFItem;

// The place map behind every bag window: 5 columns of numbered cells (left to
// right, then top to bottom) in which an item covers the rectangle of its
// footprint and a stackable item piles up in one cell. It only answers and
// records; a fault inside an operation ends it with its failure result and
// the cells written before stay.
class TGY_ItemGrid {
 public:
  struct TGridCell {
    uint8_t Anchor = 0;  // the cell where the covering item is anchored; 0 free
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool operator==(const TGridCell&) const = default;
  };
  // Columns and rows, inclusive.
  struct TCellRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  struct TSize {
    uint8_t W = 1, H = 1;
  };

  static constexpr uint8_t kColumns = 5;
  static constexpr uint8_t kMaxCells = 50;

  // A table of nullptr reads the global item table at each call.
  TGY_ItemGrid(const TFItem* itemTable, uint8_t maxStack, uint8_t cellCount);

  bool SetItemTable(const TFItem* table);
  void Clear();

  // The item's footprint; 1 x 1 for an unknown id or a zero byte.
  TSize ItemSize(uint16_t id, const TFItem* table = nullptr) const;
  static TCellRect CellRect(uint8_t cell, TSize size);
  bool FillCells(const TCellRect& rect, uint8_t anchor, uint8_t count, uint16_t id);
  bool IsStackable(uint16_t id) const;
  // How many of `count` may be placed at `cell`; the cells of the item
  // anchored at ownAnchor count as free.
  uint8_t PlaceableCount(uint8_t cell, uint16_t id, uint8_t ownAnchor, uint8_t count) const;
  // The first cell from `start` that takes the whole count; 0 when none.
  uint8_t FindStackPlace(uint16_t id, uint8_t count, uint8_t start) const;
  // The first wholly free place for the footprint; 0 when none.
  uint8_t FindPlace(uint16_t id) const;
  // Places what fits of `count` at `cell` (a cell of 0 is searched first and
  // set) and answers the count placed.
  uint8_t AddItem(uint16_t id, uint8_t count, uint8_t& cell);
  // Takes `count` from the item anchored at `cell`; false when the cell is
  // empty or not an anchor.
  bool RemoveItem(uint8_t cell, uint8_t count);
  bool CopyCellsTo(TGY_ItemGrid* other) const;
  // Cells 1..CellCount whose item id is 0.
  uint8_t FreeCells() const;

  const TGridCell& Cell(uint8_t n) const { return cells_[n <= kMaxCells ? n : 0]; }
  uint8_t CellCount() const { return cellCount_; }
  uint8_t MaxStack() const { return maxStack_; }
  uint8_t LastRow() const { return lastRow_; }
  // Rows after this one take nothing (the extra packs open a row per pack).
  void SetLastRow(uint8_t row) { lastRow_ = row; }

 private:
  const TFItem* Table() const;
  bool InsideGrid(uint8_t cell, TSize size) const;

  uint8_t cellCount_ = kMaxCells;
  std::array<TGridCell, kMaxCells + 1> cells_{};
  const TFItem* table_ = nullptr;
  uint8_t maxStack_ = 50;
  uint8_t firstColumn_ = 1;
  uint8_t columns_ = kColumns;
  uint8_t firstRow_ = 0;
  uint8_t lastRow_ = 9;
};

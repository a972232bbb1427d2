#pragma once
#include <array>
#include <cstdint>

// The forge's upgrade chains: items that turn into the next item of their
// chain for forge pills instead of gaining a forge level. A chain is found
// by the item record's word 20 (its key) and the item's place in the row.
struct TUpgradeChainRow {
  uint16_t Key = 0;
  std::array<uint16_t, 7> Steps{};  // in upgrade order; 0: no further step
};

extern const std::array<TUpgradeChainRow, 19> UpgradeChainTable;

// The item's column (1..7) in the last row of the key that holds it, as the
// upgrade text shows it; 0 when no row holds it.
int32_t LastChainColumn(uint16_t key, uint16_t item);

// The first row of the key that holds the item: its column, and whether a
// next step follows it. Column 0 when no row holds it.
struct TChainPlace {
  int32_t Column = 0;
  bool HasNext = false;
};
TChainPlace FirstChainPlace(uint16_t key, uint16_t item);

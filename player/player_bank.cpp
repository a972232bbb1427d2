// The local player's copy of the item bank: fifty cells on a grid of five
// columns, where an item covers the rectangle of its footprint from its
// anchor cell and a stackable item piles up to 50 in one cell.
#include <cstdint>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "player/player_items.h"

namespace {

constexpr uint8_t kColumns = 5;
constexpr uint8_t kRows = 10;
constexpr uint8_t kCells = 50;
constexpr uint8_t kMaxStack = 50;
// A bound on the rounds of one answer, as a count of 255 pieces one by one
// into 50 cells can never need more.
constexpr int32_t kMaxRounds = 2'501;
constexpr int32_t kFullMs = 2'000;
// "The bank holds all it can, nothing more can be stored."
constexpr const char* kBankFull =
    "\xBF\xFA\xB2\xF8\xAA\xAB\xAB\x7E\xA4\x76\xB9\x46\xA4\x57\xAD\xAD,"
    "\xB5\x4C\xAA\x6B\xA6\x41\xB7\x73\xBC\x57";

struct TFootprint {
  uint8_t W = 1, H = 1;
};

// An unknown item or a zero size byte counts as one cell.
TFootprint FootprintOf(uint16_t id) {
  uint16_t picture = 0;
  TFootprint f;
  if (ItemIconFootprint(id, picture, f.W, f.H)) {
    if (f.W == 0) f.W = 1;
    if (f.H == 0) f.H = 1;
  }
  return f;
}

bool Stackable(uint16_t id) {
  return ItemTable && ItemTable->IsStackable(id);
}

}  // namespace

uint8_t TPlayerItems::FindBankItemSlot(uint16_t id, bool onlyNotFull) const {
  for (uint8_t s = 1; s <= kCells; ++s) {
    const TBankThing& b = BankItems[s];
    if (b.Count > 0 && b.ItemId == id && (!onlyNotFull || b.Count < kMaxStack)) return s;
  }
  return 0;
}

uint8_t TPlayerItems::FindFreeBankSlot(uint16_t id) const {
  const TFootprint f = FootprintOf(id);
  for (uint8_t s = 1; s <= kCells; ++s) {
    const int32_t column = (s - 1) % kColumns;  // 0-based
    const int32_t row = (s - 1) / kColumns;
    if (column + f.W > kColumns || row + f.H > kRows) continue;
    if (s % kColumns == 0 && f.W != 1) continue;
    if (s >= 45 && s <= 49 && f.H != 1) continue;
    if (s == 50 && (f.W != 1 || f.H != 1)) continue;
    bool free = true;
    for (int32_t r = 0; r < f.H && free; ++r)
      for (int32_t c = 0; c < f.W && free; ++c) {
        const TBankThing& b = BankItems[size_t(s + c + kColumns * r)];
        free = b.ItemId == 0 && b.Anchor == 0;
      }
    if (free) return s;
  }
  return 0;
}

void TPlayerItems::MarkBankCells(uint8_t slot, uint16_t id, uint8_t anchor) {
  if (slot < 1 || slot > kCells) return;
  const TFootprint f = FootprintOf(id);
  const int32_t column = (slot - 1) % kColumns;
  for (int32_t r = 0; r < f.H; ++r)
    for (int32_t c = 0; c < f.W; ++c) {
      const int32_t cell = slot + c + kColumns * r;
      // A footprint that would run past the grid's edge marks only what lies
      // inside it, never a cell of the next row or past the table.
      if (column + c >= kColumns || cell > kCells) continue;
      BankItems[size_t(cell)].Anchor = anchor;
    }
}

void TPlayerItems::AddBankItems(uint16_t id, int32_t count,
                                const TBankThing::TAttributes& attributes) {
  if (id == 0) return;
  for (int32_t round = 0; count > 0 && round < kMaxRounds; ++round) {
    uint8_t slot = Stackable(id) ? FindBankItemSlot(id, true) : 0;
    if (slot == 0) slot = FindFreeBankSlot(id);
    if (slot == 0) {
      ShowTimedMessage(kBankFull, kFullMs);
      return;
    }
    const uint8_t taken = BankItems[slot].AddItems(id, count, attributes);
    MarkBankCells(slot, id, slot);
    if (taken == 0) return;
    count -= taken;
  }
}

void TPlayerItems::RemoveBankItems(uint16_t id, int32_t count) {
  for (int32_t round = 0; count > 0 && round < kMaxRounds; ++round) {
    const uint8_t slot = FindBankItemSlot(id, false);
    if (slot == 0) return;
    const uint8_t taken = BankItems[slot].TakeItems(count);
    // Only an emptied cell gives up its footprint: the cells a remaining
    // stack covers must not look free to the next store.
    if (BankItems[slot].Count == 0) MarkBankCells(slot, id, 0);
    count -= taken;
  }
}

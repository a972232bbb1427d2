#pragma once
#include <cstdint>
#include <functional>

// The storage windows beside the bag that the bag's drops, the count dialog
// and the status window reach: the extra packs and the tactics bags, which
// lie above the items. Filled in app/; an empty slot does nothing.
struct TStorageWindowLinks {
  // The extra packs: an inventory item put into a pack cell, a pack item
  // taken to an inventory slot and moved between pack cells, each with the
  // neighbour search on request and the count (neutral: nothing).
  std::function<void(uint8_t slot, uint8_t cell, bool tryNeighbours, uint8_t count)> PackPut;
  std::function<void(uint8_t cell, uint8_t slot, bool tryNeighbours, uint8_t count)> PackTake;
  std::function<void(uint8_t from, uint8_t to, bool tryNeighbours, uint8_t count)> PackMove;
  // The status window's pack button renews the pack window before it shows
  // (neutral: nothing).
  std::function<void()> RefreshPacks;
  // An inventory item dropped on tactics cell `cell` of bag window `window`
  // (neutral: nothing).
  std::function<void(int32_t window, uint8_t slot, int32_t cell, uint8_t count)> TacticsPut;
  // The bag window of a fitted container opens at its status-window icon
  // (neutral: nothing).
  std::function<void(int32_t bagNumber, int32_t equipIcon)> OpenFittedTacticsBag;
  // The bag window of this number hides (neutral: nothing).
  std::function<void(int32_t bagNumber)> HideTacticsBag;
};

TStorageWindowLinks& StorageWindowLinks();

// The extra packs take items (not 0) or are open for withdrawal only (0).
extern uint8_t PackPutAllowed;

#pragma once
#include <cstdint>
#include <functional>

class TFq_DragItem;
class TFq_GrBasic;

// An adornment tile of the house (a wall or partition piece's place): the
// control the mouse hit-tests and the piece standing there (0 none). No
// tile outside the grid.
struct TAdornTile {
  static constexpr int32_t kLastColumn = 18, kLastRow = 36;
  TFq_GrBasic* Tile = nullptr;
  uint32_t Piece = 0;
};

// What the bag drops and the count dialog ask of the house's furniture
// manager, which lies above the items. Filled in app/; an empty slot gives
// the neutral answer beside it.
struct THouseDropLinks {
  // Where the pieces to recycle come from: 0 the inventory, 1 the garage
  // item store (neutral: 0).
  std::function<uint8_t()> RecycleSource;
  // The count the recycling question is about; neutral: nothing.
  std::function<void(uint16_t count)> SetRecycleCount;
  // The OK of a recycling question; neutral: nothing.
  std::function<void()> ConfirmRecycle;
  // The player owns the house shown (neutral: false).
  std::function<bool()> OwnHouse;
  // The adornment tile (column 0..18, row 0..36) of a floor; neutral: no
  // tile.
  std::function<TAdornTile(uint8_t floor, int32_t column, int32_t row)> AdornTileAt;
  // A bag item released over the map: in the player's own house the house
  // takes it (furniture placed, sold on sale furniture, recycled) and
  // answers true; neutral: false, the item goes to the floor drop.
  std::function<bool(TFq_DragItem& drag, TFq_GrBasic* target)> DropInOwnHouse;
  // The vehicle case window: its first free slot 1..4 (neutral: 0, full),
  // and a vehicle of a bag slot dropped on one of its slots (neutral:
  // nothing).
  std::function<uint8_t()> VehicleCaseFreeSlot;
  std::function<void(uint8_t bagSlot, int32_t caseSlot)> DropOnVehicleCase;
  // The garage window: its first free place 1..4 (neutral: 0, full), and a
  // vehicle of a bag slot dropped on one of its places (neutral: nothing).
  std::function<uint8_t()> ParkFreeSlot;
  std::function<void(uint8_t bagSlot, int32_t parkSlot)> DropOnPark;
  // The house keeps room for one more good (neutral: true).
  std::function<bool()> HasGoodsRoom;
  // The price dialog for a bag slot's item dropped on row 1..5 of the
  // vending machine window (0 none); neutral: nothing.
  std::function<void(uint16_t itemId, uint8_t bagSlot, uint8_t count, uint8_t row)> AskVendingPrice;
  // The cupboard window: its first free slot (neutral: 0, full), and a bag
  // slot's item dropped on one of its slots (neutral: nothing).
  std::function<uint8_t()> CupboardFreeSlot;
  std::function<void(uint8_t bagSlot, int32_t slot)> DropOnCupboard;
  // A design item of a bag slot dropped on a slot of the bookcase (desk 0)
  // or the book desk (desk 1); neutral: nothing.
  std::function<void(uint8_t desk, uint8_t bagSlot, int32_t slot)> DropOnBookStore;
  // The owner's prize machine window: its first empty position (neutral: 0,
  // full), and a bag slot's stack dropped on a position (neutral: nothing).
  std::function<uint8_t()> EggMachineFreeSlot;
  std::function<void(uint8_t bagSlot, int32_t position)> DropOnEggMachine;
  // A bag slot's item dropped on a slot of the ice box; neutral: nothing.
  std::function<void(uint8_t bagSlot, int32_t slot)> DropOnIceBox;
  // A bag slot's item dropped on the oven, the washing machine or the
  // beer barrel window (or one of its icons); neutral: nothing.
  std::function<void(uint8_t bagSlot)> DropOnOven;
  std::function<void(uint8_t bagSlot, uint16_t itemId)> DropOnWasher;
  std::function<void(uint8_t bagSlot, uint16_t itemId)> DropOnBeerBarrel;
  // A bag slot's item dropped on the stall case window: more of its sale
  // entry's item; neutral: nothing.
  std::function<void(uint8_t bagSlot)> DropOnStallCase;
};
THouseDropLinks& HouseDropLinks();

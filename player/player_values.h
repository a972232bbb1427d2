#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// Small values of the local player that single replies set and other parts
// read: the mastery bar, the home's bookcase and book desk, the saved return
// point, and the queue of dropped items waiting for the server's answers.
struct TPlayerValues {
  uint16_t Mastery = 0;
  std::array<uint16_t, 11> BookcaseItems{};  // slots 1..10
  std::array<uint16_t, 11> BookDeskItems{};  // slots 1..10
  bool RecordPointSaved = false;
  // The ice box's stacks, entries 1..10 (entry 0 unused; item 0 empty).
  struct TIceBoxEntry {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
  };
  std::array<TIceBoxEntry, 11> IceBox{};
  // The own stall cases' sale entries 1..4 (entry 0 unused; item 0 free):
  // the furniture and content slot that show the item, and its pieces and
  // price. Only the stall case reply changes them.
  struct TSaleEntry {
    uint8_t FurnitureNo = 0;
    uint8_t ContentSlot = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint32_t Price = 0;
  };
  std::array<TSaleEntry, 5> SaleEntries{};
  // Which crafting tools of the house layout stand in the home (the tool
  // bits of the item table's home feature items), once worked out.
  uint8_t HomeItemFlags = 0;
  bool HomeItemFlagsReady = false;
  // The house's effects (the bit of value 32: an hourglass works on it).
  uint8_t HouseEffectFlags = 0;
  bool HasHouseEffects = false;
  // The own house: 0 open to visitors, 1 forbidden; the music centre's
  // entry the house plays (0 none).
  uint8_t HouseAccess = 0;
  int32_t HouseMusicEntry = 0;
  // The own door plate (at most 14 bytes), and 1 while the mouse is over the
  // item lying on a special floor.
  std::string DoorPlate;
  uint8_t FloorItemHover = 0;
  // 1 while more than 24 of the 50 garage things hold an item (the garage
  // store's messages set it).
  uint8_t GarageFull = 0;

  struct TDropEntry {
    uint16_t ItemId = 0;
    uint16_t Count = 0;  // 0: free
  };
  std::array<TDropEntry, 21> DropQueue{};  // slots 1..20, the oldest first
  // Queues a drop in the first free slot; false when all 20 are taken.
  bool QueueDrop(uint16_t id, uint16_t count);
  // One piece of the oldest drop has arrived: its count drops by one and an
  // entry that reaches 0 leaves the queue. An empty queue asks the server
  // (23/1) and answers false.
  bool PopDropQueue();
};

// The replies that set these values (5/13, 5/21, 5/24, 5/33, 5/38) and the
// empty drop queue's request 23/1.
inline constexpr const char* kPlayerValuesOwner = "player values";
void RegisterPlayerValueMessages(net::Dispatcher& handlers, net::Composer& builders);

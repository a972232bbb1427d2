#pragma once
#include <array>
#include <cstdint>

// The camps and houses set up on the map, as far as a click needs them:
// the camp item and its owner by camp number 1..300 (filled by the camp
// messages), and the request to open one.
struct TCampRecord {
  uint16_t ItemId = 0;  // 0: no camp
  uint32_t OwnerId = 0;
};

class TGy_CampManage {
 public:
  std::array<TCampRecord, 301> Camps{};
  // The camp the last request 65/1 asked to open.
  uint32_t OpenOwnerId = 0;
  uint16_t OpenItemId = 0;

  // Refuses for 2,000 ms while the local player fishes, collects or mines;
  // else keeps both and sends request 65/1.
  void RequestOpen(uint32_t OwnerId, uint16_t ItemId);
};

extern TGy_CampManage* CampManage;

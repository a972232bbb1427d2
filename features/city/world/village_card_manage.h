#pragma once
#include <cstdint>
#include <string>

// What the strategic map's icons need of the city cards: whether a card is
// being aimed, its kind and item, and applying it to a city. The cards'
// own window and replies fill this later.
class TRz_VillageCardManage {
 public:
  bool Choosing = false;  // a card waits for its target
  uint8_t CardKind = 0;   // 1 and 3 only on cities, 2 also on NPC bases
  uint16_t CardItem = 0;
  int32_t AppliedCity = 0;  // the last city a card was applied to
  void ApplyToCity(int32_t city) {
    AppliedCity = city;
    Choosing = false;
  }
};

extern TRz_VillageCardManage* VillageCardManage;

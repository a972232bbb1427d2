#pragma once
#include <cstdint>

class THuman;

// The horse a character rides: one of its own pets carried as a mount, and
// what its speed bonus is made from.
class THorse {
 public:
  uint8_t State = 0;     // 0 fit; other values slow it down
  uint16_t Kind = 0;     // the horse's kind (1010, 1091 ...)
  uint32_t NpcId = 0;    // its NPC record (byte 37 tunes kind 1010)
  uint16_t Picture = 0;  // the mount's role picture (NPC record word 14)
  uint8_t PetSlot = 0;   // slot 1..10 of the carried pet in the owner's Pets

  // Takes the pet's NPC record: its id, role picture and kind (record byte
  // 35), which is also the result; 0 without a record.
  uint8_t Setup(uint32_t npcId);
  // Pixels per millisecond added to the rider's speed.
  double SpeedBonus() const;
  // The mounted pet under its rider, at the rider's point and facing,
  // standing or walking as the rider does (horse_draw.cpp).
  void Draw(THuman& owner);
};

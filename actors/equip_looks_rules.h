#pragma once
#include <cstdint>

// The item and NPC look-ups the look code reads (PickItemByLook,
// IsItemUsableInMode, PartSlotOfPos, IsNpcClass4000, ItemLookWord, ...) live
// in data/lookups.h; this adds the two that read a figure.
#include "data/lookups.h"

class THuman;

// Body type of a figure for looks: BodyType for player kinds (1, 2), the
// NPC record's body-type byte (offset 35) for every other kind.
uint8_t LookBodyType(const THuman& h);
// The pose class of a held item: 0 none, 1 and 2 the two weapon rows, 6 the
// wide weapons; class bits 0x20 or 0x80 give 2.
uint8_t WeaponPoseOf(const THuman& h, uint16_t item);

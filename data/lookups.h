#pragma once
#include <cstdint>
#include <span>
#include <string>

// Small look-ups over the item, NPC and building tables shared by many
// windows and by the figure drawing. Every look-up is stateless and answers
// neutrally (0, false, the default) without a table or for an unknown id.
// The item picture of a record for a body type is ItemPictureNumber
// (data/item_table.h).

// ---- item looks ----

// An item's look picture word (offsets 22, 24, 26, 28) for look type 1..4;
// 0 for other look types, item 0 and unknown items.
uint16_t ItemLookWord(uint16_t item, int32_t lookType);
// The item when its look word for look type 1..4 is not 1000; the default
// otherwise, also for item 0 and any other look type.
uint16_t PickItemByLook(uint8_t lookType, uint16_t defaultItem, uint16_t item);
// For the item PickItemByLook picks: an unknown item is usable; use-flag
// bit 7 forbids modes 0 and 2, bit 5 modes 0..5.
bool IsItemUsableInMode(uint8_t lookType, uint16_t defaultItem, uint16_t item, int32_t mode);
// Use-flag byte (offset 408); 0 for unknown items.
uint8_t ItemClassByte(uint16_t item);
// Kind byte (offset 15); 0 for unknown items.
uint8_t ItemKind(uint16_t item);
// Part slot of an equipment position: 11..16 give 1..6, 17 gives 7, 18
// gives 12, anything else 0.
uint8_t PartSlotOfPos(uint8_t position);

// ---- levels and jobs ----

// level + 120 x tier.
int32_t EffectiveLevel(int32_t level, int32_t tier);
// 195 for EXP-curve byte 0 (or less), 200 otherwise.
int32_t MaxLevelOf(int32_t expCurve);
// The advanced jobs 7..10, whose effective level adds 120.
bool IsValue7To10(int32_t job);
// value == job + 6 for jobs 1..6; false for other jobs.
bool IsElementOfType(int32_t value, int32_t job);

// ---- NPCs ----

// The NPC record's class word (offset 81); 0 for id 0 and unknown ids.
uint16_t NpcClassWord(uint32_t npcId);
// The class word div 1000 is 4 or 5.
bool IsNpcClass4000(uint32_t npcId);

// ---- fixed id sets ----

// Card kinds 1..3 of the city cards 34465..34467; 0 otherwise.
uint8_t CityCardKind(uint16_t item);
uint16_t CityCardItem(int32_t kind);
// 35033, 35058, 35067 or any item of sub-kind 159.
bool IsMallTaggedItem(uint16_t item);
// The grade of a maid item from its list number (1..12): 0 for other items;
// list numbers 7..12 count as 1..6; fine gives that value, else 1 or 2.
uint8_t MaidGrade(uint16_t item, bool fine);

struct TLookupPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TLookupPoint&) const = default;
};
// (0, offset) of the furniture drawn raised; (0, 0) for other items.
void FurnitureDrawOffset(uint16_t item, TLookupPoint& out);
void ZeroOffset(uint16_t item, TLookupPoint& out);
// Slot 1..n of the first placed furniture (placed[0] is slot 1) holding the
// item; 0 for item 0 and when absent.
uint16_t IndexOfPlacedFurniture(uint16_t item, std::span<const uint16_t> placed);

// ---- buildings, grids, item types ----

// The building's resource word (offset 17 for types up to 1, 19 for 2, 21
// for 3 and above) x 10, + 1 for mode 1; 0 when absent or above 65,535.
int32_t BuildingResourceValue(int32_t building, int32_t type, int32_t mode);
// The neighbour of a slot in an area numbered row by row in rows of five,
// toward direction 1..9 (5 the slot itself); 0 when the slot or the
// neighbour lies outside rows x cols or the direction is not 1..9.
int32_t GridNeighbourSlot(int32_t slot, int32_t rows, int32_t cols, int32_t dir);
// Item types 1..10 in the same group: {4}, {5, 10}, {1, 2, 3, 6, 7, 8, 9}.
bool IsSlotCompatible(int32_t a, int32_t b);

// ---- barricades ----

// The Big5 name of obstacle kind 1; empty for any other kind.
std::string BarricadeName(int32_t kind);
// The scene-element list index of element 21441 for obstacle kind 1; 0 for
// other kinds and while no element list answers.
using ElementIndexOfNumberFn = int32_t (*)(int32_t number);
void SetElementIndexOfNumber(ElementIndexOfNumberFn fn);
int32_t BarricadeElement(int32_t kind);

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "actors/pattern.h"

class THuman;

// The attribute fields a look slot takes from the item as the inventory or
// the server gives them, in their order. SetEquipLook stores the first
// eleven, SetCostumeLook the first eight, SetCostumeLook17 all twelve.
struct TEquipAttrs {
  uint8_t Wear = 0;
  uint8_t Attribute1 = 0;
  uint8_t ForgeLevel = 0;
  uint16_t InsertedItemId = 0;
  double TimeValue = 0;
  uint8_t PlusLevel = 0;
  uint8_t Attribute3 = 0;
  uint16_t LookItemId = 0;
  uint8_t Attribute4 = 0;
  uint8_t Attribute5 = 0;
  uint8_t Attribute6 = 0;
  uint8_t BagNumber = 0;
};

// The look number of part 1..4 of an item record for body type column
// 1..4 (0 for an unknown item); ERangeError for any other column.
int32_t ItemLookNumber(uint16_t item, int32_t part, int32_t column);
// Applies an item record's four look numbers in body type column 1..4 to
// the colour digits with the group selector (actors/pattern.h);
// ERangeError for any other column.
void ApplyLookRecord(TPattDigits& digits, uint16_t item, uint8_t group, int32_t column);

// Putting an item into a look slot of any character. A position above 6, a
// costume slot above 12 or a look column outside 1..4 is an ERangeError: the
// operation stops there and what it wrote before stays.
void SetEquipLook(THuman& h, uint16_t itemId, const TEquipAttrs& attrs, bool showText);
// Positions 11..16 and 18 only; anything else is ignored.
void SetCostumeLook(THuman& h, uint16_t itemId, const TEquipAttrs& attrs, bool showText);
// Position 17 only, into the caller's slot.
void SetCostumeLook17(THuman& h, uint16_t itemId, uint8_t slot, const TEquipAttrs& attrs,
                      bool showText);
// Exchanges two costume slots; Attribute6 and BagNumber stay with their slot.
// Both slots are checked before anything moves.
void SwapCostumeLooks(THuman& h, int32_t slotA, int32_t slotB);
// Mode 1 put on, 2 taken off. Compares the bonus values with EquipStatSnapshot.
void ShowEquipChangeText(const THuman& h, uint16_t itemId, uint8_t mode, bool toStore);
// The text ShowEquipChangeText shows; empty when nothing is shown.
std::string EquipChangeText(const THuman& h, uint16_t itemId, uint8_t mode, bool toStore);

// The services of other subsystems the look operations call; each does
// nothing (or finds nothing) until its owner sets it.
struct TEquipLookLinks {
  // The battle fighter standing for a character (FighterIndexById), and
  // the fighter of a pet (PetIndexByOwner); neutral: nullptr.
  std::function<THuman*(uint32_t charId)> FighterById;
  std::function<THuman*(uint32_t petId, uint32_t ownerId)> PetFighter;
  // The status window's figure is assigned from the character; neutral:
  // nothing.
  std::function<void(const THuman& source)> AssignStatusFigure;
  // The status and equipment window (items): shown (neutral: false), the
  // kind of the member it shows (1 the player, 4 or 24 a partner; neutral:
  // 0), the picture of worn icon 0..6 and of a costume position 11..18
  // (neutral: nothing), and the hiding of its mech icon (neutral: nothing).
  std::function<bool()> EquipFormVisible;
  std::function<uint8_t()> EquipFormMemberKind;
  std::function<void(int32_t slot, int32_t picture)> SetEquipIconPicture;
  std::function<void(int32_t position, int32_t picture)> SetCostumeIconPicture;
  std::function<void()> HideMechIcon;
};
TEquipLookLinks& EquipLookLinks();

// The bonus values saved before an equipment change, in this order: MATK,
// MDEF, ATK, DEF, SPD, MaxHP, MaxSP.
using TEquipStatSnapshot = std::array<int32_t, 7>;
TEquipStatSnapshot& EquipStatSnapshot();
// The seven bonus values of the wearer into EquipStatSnapshot.
void TakeEquipStatSnapshot(const THuman& wearer);

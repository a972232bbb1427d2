#pragma once
#include <array>
#include <cstdint>
#include <vector>

// What the look code reads and sets of the equipment window, until the
// window itself exists: its visible flag, the kind of the member it shows,
// the slot pictures it is asked to show and the image of costume slot 12.
// It records the calls so their order and arguments can be checked.
struct TEquipFormFacade {
  struct TSlotPicture {
    int32_t Slot = 0;
    int32_t Picture = -1;
    bool operator==(const TSlotPicture&) const = default;
  };

  bool Visible = false;
  // Kind of the member shown (1 the player, 4 or 24 a pet or partner); 0 none.
  uint8_t ShownMemberKind = 0;
  bool Costume12ImageVisible = true;
  std::vector<TSlotPicture> EquipSlotPictures;
  std::vector<TSlotPicture> CostumeSlotPictures;

  // Slot 0..6.
  void SetEquipSlotPicture(int32_t slot, int32_t picture);
  // Equipment position 11..18.
  void SetCostumeSlotPicture(int32_t position, int32_t picture);
};

TEquipFormFacade& EquipForm();
// Puts a fresh window back (tests).
void ResetEquipForm();

// The bonus values saved before an equipment change, in this order: MATK,
// MDEF, ATK, DEF, SPD, MaxHP, MaxSP.
using TEquipStatSnapshot = std::array<int32_t, 7>;
TEquipStatSnapshot& EquipStatSnapshot();

#pragma once
#include <array>
#include <cstdint>
#include <string>

// A partner kept at the inn, as the inn replies describe it (NpcId 0: an
// empty entry). Equipment and costumes keep only their item ids; skills,
// equipment (1..6) and costumes (1..12) are indexed from 1.
struct TInnPartner {
  uint16_t NpcId = 0;
  std::string Name;  // at most 10 bytes
  uint16_t Hp = 0, Sp = 0, Str = 0, Con = 0, Int = 0, Wis = 0, Agi = 0;
  uint8_t Level = 0;
  uint32_t Exp = 0;
  uint16_t Attr37 = 0;
  uint8_t SetupByte = 0, Attr64 = 0, Loyalty = 0, Attr67 = 0;
  uint16_t Attr66 = 0;
  uint32_t Attr69 = 0;
  std::array<uint8_t, 7> SkillLevels{};
  std::array<uint32_t, 7> SkillPoints{};
  std::array<uint16_t, 7> EquipIds{};
  std::array<uint16_t, 13> CostumeIds{};
  uint8_t State = 0, TrainingValue = 0, Potential = 0, Caged = 0, TrainingStage = 0, FlagByte = 0;
  uint16_t LookNpcId = 0;
  std::array<uint8_t, 5> ExtraBytes{};
};
inline constexpr int32_t kInnEntries = 11;  // entry 0 is never used by the windows
using TInnBlock = std::array<TInnPartner, kInnEntries>;

// The local player's pets and companions: the working pet, the companion
// colours and the partner table (partner_table.cpp).
struct TPlayerPartners {
  uint16_t ApproachNpcSlot = 0;
  uint8_t PetGreetingShown = 0;
  uint32_t WorkingPetId = 0;
  uint8_t WorkingPetFloor = 0;
  int32_t WorkingPetSpotX = 0;
  int32_t WorkingPetSpotY = 0;
  std::array<uint32_t, 10> CompanionColours{};  // 1..9
  // The player's relations with the nine companions: entries 1..9 by
  // companion index, value types 1..12 at 0..11 (sympathy, trust, intimacy,
  // kindness, fatigue, hate and the six affinities). All 0 until the server
  // sends the table.
  static constexpr int32_t kPartnerValueTypes = 12;
  std::array<std::array<uint8_t, kPartnerValueTypes>, 10> PartnerTable{};
  uint8_t PetsHidden = 0;
  // The partners the player keeps at the inn.
  TInnBlock InnPartners{};
};

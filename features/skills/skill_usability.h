#pragma once
#include <cstdint>

class THuman;

// Result codes of CanUseSkill.
inline constexpr uint8_t kSkillUsable = 0;
inline constexpr uint8_t kSkillWrongWeapon = 1;
inline constexpr uint8_t kSkillLowSp = 2;
inline constexpr uint8_t kSkillLowEnergy = 3;
inline constexpr uint8_t kSkillNeedsForm = 4;
inline constexpr uint8_t kSkillInUse = 5;
inline constexpr uint8_t kSkillInvisible = 6;
inline constexpr uint8_t kSkillNeedsStr = 7;
inline constexpr uint8_t kSkillNeedsInt = 8;
inline constexpr uint8_t kSkillUnknown = 252;
inline constexpr uint8_t kSkillNoMotion = 253;
inline constexpr uint8_t kSkillNone = 254;
inline constexpr uint8_t kSkillRefused = 255;

// The command-skill placeholder: the player's class command.
inline constexpr uint16_t kCommandSkillPlaceholder = 65535;

// Whether the user (the local player, one of its pets or partners, or the
// fighter standing for one) may use the skill now. A basic action becomes
// the attack the user's weapon or form performs; on any refusal the id is
// 0. With showMessage the refusal's text shows in the timed box.
uint8_t CanUseSkill(const THuman& user, uint16_t& skillId, uint8_t energy, bool showMessage);

// The skill the battle energy gauge unlocks for the user; 0 when none.
uint16_t SpecialSkillOf(const THuman& user);

// Weapon-bound partner skills: the partner NPC's own weapons, and whether
// the weapon worn allows a weapon-bound skill (always, for NPCs and skills
// of no row).
bool IsPartnerWeaponItem(uint32_t npcId, uint16_t itemId);
bool PartnerSkillWeaponOk(uint32_t npcId, uint16_t skillId, uint16_t weaponIndex);

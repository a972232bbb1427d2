#pragma once
#include <array>
#include <cstdint>

// The fixed id lists of the companions (partner NPCs with fixed ids), their
// equipment groups and gear pairs, and the special partners' item pairs.
// Stateless; only IsCompanionEquip and PartnerSkillItemOk read the NPC and
// item tables.

// Index 1..9 of a companion id (12052 is 8, 12028 is 9); 0 for other ids.
uint8_t CompanionIndexOfId(uint32_t npcId);
// The companion id of index 1..9; 0 otherwise.
uint16_t CompanionIdOfIndex(int32_t index);
bool IsMainCompanion(uint32_t npcId);

// Group 1..12 or 20 (fits every companion) of an item; 0 for other items.
uint8_t CompanionEquipGroup(uint16_t item);
// The item is in a group 1..6 the NPC owns, or in group 20.
bool IsCompanionWeapon(uint32_t npcId, uint16_t item);
// a is in group 1..6 and b in the same group or in group 20.
bool IsCompanionWeaponPair(uint16_t a, uint16_t b);
// The item is one of the NPC's gear pair.
bool IsCompanionGear(uint32_t npcId, uint16_t item);
// a and b belong to the same gear pair (an item with itself counts).
bool IsCompanionGearPair(uint16_t a, uint16_t b);
// The item is in a group 7..12 the NPC owns (group 20 does not count).
bool IsCompanionSkill(uint32_t npcId, uint16_t item);
// a is in group 7..12 and b in the same group or in group 20.
bool IsCompanionSkillPair(uint16_t a, uint16_t b);
bool IsCompanionWeapon6(uint16_t item);
// The item is in the equipment list the NPC record names (row at offset
// 136). A row outside 1..27 names no list.
bool IsCompanionEquip(uint32_t npcId, uint16_t item);
// The six items (0 = none) of companion gear row 1..27 (the row at NPC record
// offset 136); null for any other row.
const std::array<uint16_t, 6>* CompanionGearRow(int32_t row);
// The costume items (0 = none) of the six special partners (12002, 12004,
// 12017, 12015, 12007, 12064); null for any other NPC.
const std::array<uint16_t, 4>* SpecialCostumeRow(uint32_t npcId);
bool IsSpecialEquip(uint16_t item);
bool IsSpecialEquip2(uint16_t item);
bool IsItem21191Set(uint16_t item);

// The NPC is one of the eleven special partners and the item one of its pair.
bool PartnerItemFits(uint32_t npcId, uint16_t item);
// For a special partner using one of the eleven partner skills, the item
// record (by record number) must hold an item of the skill's pair; true in
// every other case.
bool PartnerSkillItemOk(uint32_t npcId, uint16_t skillId, uint32_t itemRecord);

// The body type for skill motions: 2 for companions 12007 and 12017 when
// the actor is not a player (kind 1 or 2), else the given type.
uint8_t MotionBodyType(uint32_t npcId, uint8_t bodyType, uint8_t actorKind);
// Companion 12052 in its special form: not a player (neither by class nor by
// actor kind 1 or 2), form flag 1 and item 19071 in equipment slot 12.
bool IsSpecialCompanionForm(bool isPlayer, uint8_t actorKind, uint32_t id, uint8_t formFlag,
                            uint16_t slot12Item);
bool IsNpcGroup18082(uint32_t npcId);
bool IsActorOfNpcGroup18082(uint8_t actorKind, uint32_t id);
// 14079, 21088 and 21090 become their variant for mode 0..2 (14082, 21094,
// 21097, one less per mode); other skills and modes are left.
void CompanionSkillVariant(uint16_t& skillId, int32_t mode);
bool IsNpc14230(uint32_t npcId);

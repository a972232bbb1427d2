#pragma once
#include <array>
#include <cstdint>
#include <functional>

// Small fixed rules on characters' forms and skills that the battle, the
// skill windows and the figure drawing share: the form code of a (body type,
// form byte) pair and the pseudo skill id standing for it, tests on the skill
// and NPC tables, the basic skill of a weapon kind and a few number classes.
// The skill and NPC tests read SkillTable and NpcTable (none: not found).

// Form code 1..13 of a pair; 0 for every pair without one (body types 1 and
// 2 have none).
uint8_t CommandCode(uint8_t bodyType, uint8_t form);
// The pair a code stands for, from its own table (not the inverse of
// CommandCode: 3 gives body type 1, 13 form byte 5). Answers 0 with both set
// for codes 1..13, 255 with both untouched otherwise.
uint8_t CommandCodeParts(uint8_t code, uint8_t& bodyType, uint8_t& form);
// 65500 + the form code; 0 when the pair has none.
uint16_t CommandSkillId(uint8_t bodyType, uint8_t form);
bool IsCommandSkillId(uint32_t id);

// Whether the skill needs a target chosen, by its mode byte (and its area
// byte for mode 3); false for skill 10001 and unknown ids.
bool SkillTargetMode(uint16_t skillId);
// The skill's mode byte is set (never for 10001 or an unknown id).
bool IsSkillFlag116(uint16_t skillId);

// 250 for the items 20037 and 20038, else the kind given.
uint8_t ItemKindForSkill(uint16_t itemId, uint8_t kind);
// The basic skill of a weapon kind in mode 0 or 1 (other modes answer 0 for
// the kinds whose two modes differ); 0 for kinds without one.
uint16_t DefaultSkillOfItemKind(uint8_t kind, uint8_t mode, uint32_t npcId, uint16_t itemId);

// The pose group 1..5 of a weapon kind in a skill motion record; 0 for the
// kinds every motion serves (12..55, 61 and above).
uint8_t WeaponMotionGroup(uint8_t kind);
// Whether the skill motion record has a pose for the weapon kind (its flag
// of the kind's group is 1); always true for kinds outside the groups.
bool HasWeaponMotion(uint8_t kind, uint16_t motionIndex);

// The basic skills a quick battle still animates in full. With the battle
// field's quick mode and the main window's quick switch both set, no skill
// is listed.
bool IsListedBasicSkill(uint16_t skillId, uint8_t fieldQuickMode, uint8_t mainQuickSwitch);
// The same with the running battle field and the main window's switch.
bool IsListedBasicSkill(uint16_t skillId);

// The main window's switches the form rules read; a new main window puts
// them back.
struct TFormRuleSwitches {
  // Beside the memory mode; with the battle field's quick mode it shortens
  // every skill animation. Nothing sets it yet.
  uint8_t QuickBattleSwitch = 0;
};
TFormRuleSwitches& FormRuleSwitches();

// Action codes 257, 259 and 260 of a fighter's chosen action.
bool IsAction257(uint16_t action);
// A skill's action kind 1, 2, 4 or 5.
bool IsMode1245(uint8_t kind);
bool IsNotMode1224(int32_t value);
// 0 above 10, 1 for odd body types, 2 for even ones, 0 and negatives; the
// second argument is not read.
uint8_t OddEvenKind(int32_t bodyType, int32_t ignored = 0);

// Byte 110 of the NPC's record; 0 for an unknown id.
uint8_t GetNpcByte110(uint32_t npcId);
// Byte 110 as a class 1..6 (201 -> 3, 206 -> 6, 211 -> 2, 216 -> 5,
// 221 -> 1, 226 -> 4); 0 for any other value.
uint8_t NpcByte110Class(uint32_t npcId);

// The skills the status-point retrieval window lists. Nothing fills them:
// they stay empty for the whole run.
extern std::array<uint16_t, 500> SkillsBelowStats;
extern uint16_t SkillsBelowStatsCount;
// Does nothing: the list stays empty.
void CollectSkillsBelowStats(int32_t type, int32_t str, int32_t con, int32_t intel, int32_t wis,
                             int32_t agi);

// The battle field and the skill motion table live above the rules.
struct TFormRulesLinks {
  // The running battle field's quick-mode byte. Neutral: 0 (no battle).
  std::function<uint8_t()> FieldQuickMode;
  // Pose flag 1..5 of a skill motion record. Neutral: 0 (no pose).
  std::function<uint8_t(uint16_t motionIndex, uint8_t group)> MotionPoseFlag;
};
TFormRulesLinks& FormRulesLinks();

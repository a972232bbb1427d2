/*
 * Answers small fixed questions about forms, skills, weapon kinds and NPCs, mostly through
 * switches over literal codes. The skill and NPC tests fetch a record from the shared table
 * pointer and read one or two bytes of it, so without a table they fall back to the not-found
 * answer. Results feed one another: a form pair becomes a code and then a pseudo skill id, and a
 * weapon kind becomes a pose group and then a motion flag query. The battle field and the motion
 * table are reached only through the function slots of FormRulesLinks, which answer neutrally
 * until they are filled.
 */
#include "data/form_rules.h"

#include <algorithm>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "platform/hook_calls.h"

std::array<uint16_t, 500> SkillsBelowStats{};
uint16_t SkillsBelowStatsCount = 0;

namespace {

// The row index is the code less one: code 12 reads row 11, which is {3, 2}. Reordering rows
// changes what the codes mean.
struct FormCodeRow {
  uint8_t BodyType;
  uint8_t Form;
};

// CommandCodeParts' own table, codes 1..13.
constexpr FormCodeRow kFormCodeParts[13] = {
    {2, 0}, {2, 1}, {1, 3}, {4, 2}, {4, 1}, {3, 0}, {3, 1},
    {4, 4}, {4, 5}, {4, 0}, {4, 6}, {3, 2}, {4, 5},
};

// Must stay in ascending order, because IsListedBasicSkill looks it up with a binary search.
constexpr uint16_t kListedBasicSkills[] = {
    10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011,
    10012, 10015, 10016, 10018, 10019, 10020, 10023, 10024, 10025, 10026, 10027,
    10050, 12100, 13100, 15996, 60001, 60002, 60021, 60041, 60045, 60046,
};

// Without a table the view is empty and its Data is null, which the callers test before they trust
// a mode of 0.
tables::RecordView FormRulesSkillRecord(uint16_t id) {
  return SkillTable ? SkillTable->RecordOf(id) : tables::RecordView{};
}

}  // namespace

// Codes are not unique to a pair: (3, 4) and (4, 2) both give 4. Codes 1 and 2 are not produced
// here, though CommandCodeParts accepts them.
uint8_t CommandCode(uint8_t bodyType, uint8_t form) {
  if (bodyType == 3) {
    switch (form) {
      case 0:
        return 6;
      case 1:
        return 7;
      case 2:
        return 12;
      case 3:
        return 3;
      case 4:
        return 4;
      default:
        return 0;
    }
  }
  if (bodyType == 4) {
    switch (form) {
      case 0:
        return 10;
      case 1:
        return 5;
      case 2:
        return 4;
      case 3:
        return 13;
      case 4:
        return 8;
      case 5:
        return 9;
      case 6:
        return 11;
      default:
        return 0;
    }
  }
  return 0;
}

uint8_t CommandCodeParts(uint8_t code, uint8_t& bodyType, uint8_t& form) {
  if (code < 1 || code > 13) return 255;
  bodyType = kFormCodeParts[code - 1].BodyType;
  form = kFormCodeParts[code - 1].Form;
  return 0;
}

uint16_t CommandSkillId(uint8_t bodyType, uint8_t form) {
  const uint8_t code = CommandCode(bodyType, form);
  // The zero case is kept apart so that a pair without a code does not become 65500. The highest
  // id, 65513, still fits 16 bits.
  return code == 0 ? 0 : uint16_t(65500 + code);
}

bool IsCommandSkillId(uint32_t id) {
  return id >= 65501 && id <= 65513;
}

bool SkillTargetMode(uint16_t skillId) {
  const tables::RecordView r = FormRulesSkillRecord(skillId);
  if (!r.Data || skillId == 10001) return false;
  switch (r.U8(tables::skill_field::TargetMode)) {
    case 0:
      return false;
    case 3:
      // Mode 3 alone also depends on the area byte: shape 1 answers false, any other shape true.
      return r.U8(tables::skill_field::AreaShape) != 1;
    default:
      return true;
  }
}

// Differs from SkillTargetMode only for mode 3 with area shape 1, which is true here and false
// there.
bool IsSkillFlag116(uint16_t skillId) {
  const tables::RecordView r = FormRulesSkillRecord(skillId);
  return r.Data && skillId != 10001 && r.U8(tables::skill_field::TargetMode) != 0;
}

// Kind 250 has its own case in DefaultSkillOfItemKind but no pose group, so HasWeaponMotion
// answers true for it.
uint8_t ItemKindForSkill(uint16_t itemId, uint8_t kind) {
  return itemId == 20037 || itemId == 20038 ? 250 : kind;
}

uint16_t DefaultSkillOfItemKind(uint8_t kind, uint8_t mode, uint32_t npcId, uint16_t itemId) {
  // The kinds whose two modes differ answer 0 in any other mode.
  const auto byMode = [mode](uint16_t mode0, uint16_t mode1) -> uint16_t {
    return mode == 0 ? mode0 : mode == 1 ? mode1 : 0;
  };
  switch (kind) {
    case 0:
      return 10001;
    case 1:
    case 2:
    case 6:
    case 8:
    case 56:
      return 10002;
    case 3:
      return 10005;
    case 4:
      return byMode(10019, 10020);
    case 5:
    case 10:
    case 58:
      return 10004;
    case 7:
    case 9:
    case 57:
      return 10003;
    case 11:
      // The NPC and item pair changes only the mode 1 answer; mode 0 stays 10007 for it too.
      return byMode(10007, npcId == 12061 && itemId == 20058 ? 10056 : 10018);
    case 59:
      return 10006;
    case 60:
      return 10007;
    case 250:
      return byMode(10026, 10027);
    default:
      return 0;
  }
}

uint8_t WeaponMotionGroup(uint8_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 56:
      return 1;
    case 0:
    case 7:
    case 9:
    case 57:
      return 2;
    case 5:
    case 10:
    case 58:
      return 3;
    case 4:
    case 59:
      return 4;
    case 11:
    case 60:
      return 5;
    default:
      return 0;
  }
}

bool HasWeaponMotion(uint8_t kind, uint16_t motionIndex) {
  const uint8_t group = WeaponMotionGroup(kind);
  // Decided before the link is asked, so these kinds pass even while MotionPoseFlag is unfilled;
  // the grouped kinds then fail on the neutral 0.
  if (group == 0) return true;
  return links::Ask(FormRulesLinks().MotionPoseFlag, uint8_t(0), motionIndex, group) == 1;
}

bool IsListedBasicSkill(uint16_t skillId, uint8_t fieldQuickMode, uint8_t mainQuickSwitch) {
  if (fieldQuickMode != 0 && mainQuickSwitch != 0) return false;
  return std::binary_search(std::begin(kListedBasicSkills), std::end(kListedBasicSkills), skillId);
}

bool IsListedBasicSkill(uint16_t skillId) {
  return IsListedBasicSkill(skillId, links::Ask(FormRulesLinks().FieldQuickMode, uint8_t(0)),
                            FormRuleSwitches().QuickBattleSwitch);
}

TFormRuleSwitches& FormRuleSwitches() {
  static TFormRuleSwitches switches;
  return switches;
}

bool IsAction257(uint16_t action) {
  return action == 257 || action == 259 || action == 260;
}

bool IsMode1245(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 5;
}

bool IsNotMode1224(int32_t value) {
  return value != 1 && value != 2 && value != 24;
}

// For example 7 gives 1, 8 and -3 give 2, and 11 gives 0.
uint8_t OddEvenKind(int32_t bodyType, int32_t) {
  if (bodyType > 10) return 0;
  return bodyType > 0 && bodyType % 2 == 1 ? 1 : 2;
}

uint8_t GetNpcByte110(uint32_t npcId) {
  return NpcTable ? NpcTable->RecordOf(npcId).U8(tables::npc_field::Byte110) : 0;
}

uint8_t NpcByte110Class(uint32_t npcId) {
  switch (GetNpcByte110(npcId)) {
    case 201:
      return 3;
    case 206:
      return 6;
    case 211:
      return 2;
    case 216:
      return 5;
    case 221:
      return 1;
    case 226:
      return 4;
    default:
      return 0;
  }
}

void CollectSkillsBelowStats(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

// The static is built on the first call, so other start-up code can fill the slots whatever the
// order of initialisation.
TFormRulesLinks& FormRulesLinks() {
  static TFormRulesLinks links;
  return links;
}

// Item rules that read the robot and skill tables and the local player.
#include <cmath>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/robot_table.h"
#include "data/skill_table.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

namespace f = tables::item_field;

bool TFItem::GetRobotOfItem(uint16_t robotId, uint16_t itemId) const {
  if (itemId == 0) return false;
  const tables::RecordView r = Known(itemId);
  if (!r.Data || r.U8(f::Kind) != 55) return false;
  const uint16_t robotClass = RobotTable ? RobotTable->GetWord37(r.U16(f::LookWord1)) : 0;
  return robotClass == 0 || robotId == 0 || robotId == robotClass;
}

namespace {

// The local player's grade of a skill, by the skill's key; 0 when not learnt.
int32_t LocalSkillLevel(uint16_t skillId) {
  if (!SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(skillId);
  return key <= 500 ? links::Ask(ItemTableLinks().LocalSkillGrade, uint8_t(0), key) : 0;
}

// Round half to even, as the pop-up's figures are computed.
int32_t Boosted(int32_t level) {
  return 10'000 + RoundEven(level * 1'000.0);
}

}  // namespace

int32_t TFItem::GetDisplayValue(uint16_t id) const {
  switch (id) {
    case 34206:
    case 34220:
      return Boosted(LocalSkillLevel(14014));
    case 34414:
      return RoundEven(Boosted(LocalSkillLevel(14014)) * 1.3);
    case 34232:
      return 20'000;
    case 34394:
    case 34395:
    case 34396:
      return 10'000;
    default:
      break;
  }
  if (IsItemSet34237(id)) return RoundEven(Boosted(GetParam45Of34356(id)) * 1.3);
  return 0;
}

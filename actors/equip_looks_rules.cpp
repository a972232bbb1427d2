/*
 * Reads a figure's body type and sorts a held item into a pose class, which SetEquipLook turns
 * into a colour group.
 */
#include "actors/equip_looks_rules.h"

#include "actors/human.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"

namespace {

tables::RecordView NpcRecord(uint32_t id) {
  return NpcTable ? NpcTable->RecordOf(id) : tables::RecordView{};
}

}  // namespace

uint8_t LookBodyType(const THuman& h) {
  if (h.Kind == 1 || h.Kind == 2) return h.BodyType;
  return NpcRecord(h.CharId).U8(tables::npc_field::BodyType);
}

uint8_t WeaponPoseOf(const THuman& h, uint16_t item) {
  if (item == 0) return 0;
  const uint16_t look = ItemLookWord(item, LookBodyType(h));
  const uint8_t flags = ItemClassByte(item);
  // The class bits win over the look number: look 2232 with bit 0x20 gives 2, not 1.
  if (flags & (0x20 | 0x80)) return 2;
  switch (look) {
    case 2232:
    case 3232:
    case 4232:
    case 5232:
      return 1;
    case 2331:
    case 3331:
    case 4331:
    case 5331:
      return 2;
    case 2347:
    case 3347:
    case 4256:
      return 6;
    default:
      break;
  }
  const int32_t rest = look % 1000;
  const int32_t thousands = look / 1000;
  // Look 3334 splits into 3 and 334 and gives 6; 3336 is outside and depends on bit 0x10.
  if (thousands >= 2 && thousands <= 5 && rest >= 332 && rest <= 335) return 6;
  return (flags & 0x10) ? 6 : 0;
}

#include "player/partner_equip_figure.h"

#include "actors/row_slot_items.h"
#include "data/companion_rules.h"
#include "player/player.h"

int32_t TPlayer::PetTableValue(uint32_t npcId, int32_t type) const {
  const uint8_t entry = CompanionIndexOfId(npcId);
  if (entry == 0 || type < 1 || type > 12) return 0;
  return PetTable[entry][size_t(type - 1)];
}

bool TPlayer::IsRepeatedPartnerSlotItem(const THuman& figure, int32_t index) {
  return IsRepeatedRowItem(figure, index, true);
}

bool TPlayer::IsOutrankedPartnerSlotItem(const THuman& figure, int32_t index) {
  return IsOutrankedRowItem(figure, index, true);
}

bool TPartnerEquipFigure::IsRepeatedPartnerSlotItem(int32_t index) const {
  return TPlayer::IsRepeatedPartnerSlotItem(human_, index);
}

bool TPartnerEquipFigure::IsOutrankedPartnerSlotItem(int32_t index) const {
  return TPlayer::IsOutrankedPartnerSlotItem(human_, index);
}

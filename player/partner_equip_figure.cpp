/*
 * Both row tests of a partner's figure go through TPlayer's static functions, which pass true as
 * the last argument to the row-item checks shared in actors/row_slot_items.h; nothing is stored
 * here.
 */
#include "player/partner_equip_figure.h"

#include "actors/row_slot_items.h"
#include "player/player.h"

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

#pragma once
#include "actors/equip_figure_adapter.h"

// A partner's display figure for the equipment recomputation: the row
// tests are the local player's partner forms.
class TPartnerEquipFigure : public THumanEquipFigure {
 public:
  using THumanEquipFigure::THumanEquipFigure;
  bool IsRepeatedPartnerSlotItem(int32_t index) const override;
  bool IsOutrankedPartnerSlotItem(int32_t index) const override;
};

#include "actors/equip_figure_adapter.h"

TEquipSlotView EquipSlotViewOf(const TEquip& slot) {
  TEquipSlotView view;
  view.ItemId = slot.ItemId;
  view.BonusByte = slot.Attribute1;         // the slot's first attribute byte
  view.ForgeLevel = slot.ForgeLevel;        // the forge count
  view.SocketItemId = slot.InsertedItemId;  // the inserted stone
  view.TuningByte = slot.Attribute3;        // the attribute byte after the enhancement level
  return view;
}

TEquipSlotView THumanEquipFigure::EquipAt(int32_t position) const {
  if (position >= 0 && position < int32_t(human_.EquipLooks.size()))
    return EquipSlotViewOf(human_.EquipLooks[size_t(position)]);
  const int32_t part = position - int32_t(human_.EquipLooks.size());
  if (part >= 0 && part < int32_t(human_.CostumeLooks.size()))
    return EquipSlotViewOf(human_.CostumeLooks[size_t(part)]);
  return {};
}

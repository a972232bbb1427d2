#pragma once
#include "actors/human.h"
#include "data/equip_figure.h"

// The equipment of a position: forge level, bonus and tuning bytes and the
// inserted stone, read off the slot's generic fields in one place.
TEquipSlotView EquipSlotViewOf(const TEquip& slot);

// A figure as the equipment recomputation sees it: positions 0..6 are the
// worn slots, 7..19 the part slots 0..12. The partner tests answer false
// here; the local player's partners override them (player/).
class THumanEquipFigure : public TEquipFigure {
 public:
  explicit THumanEquipFigure(THuman& human) : human_(human) {}
  virtual ~THumanEquipFigure() = default;
  THumanEquipFigure(const THumanEquipFigure&) = delete;
  THumanEquipFigure& operator=(const THumanEquipFigure&) = delete;

  int32_t GetAttribute(int32_t index) const override { return human_.GetAttribute(index); }
  int32_t StoredAttribute(int32_t index) const override { return human_.StoredAttribute(index); }
  void StoreAttribute(int32_t index, int32_t value) override {
    human_.StoreAttribute(index, value);
  }
  void SetAttribute(int32_t index, int32_t value, int32_t second) override {
    human_.SetAttribute(index, value, second);
  }
  TEquipSlotView EquipAt(int32_t position) const override;
  uint8_t ActorKind() const override { return human_.Kind; }
  uint16_t NpcId() const override { return human_.NpcId(); }
  bool IsRepeatedSlotItem(int32_t index) const override { return human_.IsRepeatedSlotItem(index); }
  bool IsOutrankedSlotItem(int32_t index) const override {
    return human_.IsOutrankedSlotItem(index);
  }
  bool IsBarredSlotItem(int32_t index) const override { return human_.IsBarredSlotItem(index); }
  bool IsRepeatedPartnerSlotItem(int32_t) const override { return false; }
  bool IsOutrankedPartnerSlotItem(int32_t) const override { return false; }

 protected:
  THuman& human_;
};

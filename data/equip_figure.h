#pragma once
#include <cstdint>

#include "data/attribute_reader.h"

// One equipment position as the bonus recomputation reads it.
struct TEquipSlotView {
  uint16_t ItemId = 0;  // 0: empty
  uint8_t ForgeLevel = 0;
  uint8_t BonusByte = 0;
  uint16_t SocketItemId = 0;  // the inserted stone, 0: none
  uint8_t TuningByte = 0;     // two signed nibbles, high for bonus slot 1
};

// Positions 0..19: the seven worn slots, then the thirteen part slots.
inline constexpr int32_t kEquipPositionCount = 20;

// A figure whose bonus attributes the recomputation rewrites: its
// attributes, the bonus store and setter, its equipment and the slot tests
// of the part row. The figures live above the tables, so the tables see
// them only through this.
class TEquipFigure : public TAttributeReader {
 public:
  // Writes the stored field, without side effects.
  virtual void StoreAttribute(int32_t index, int32_t value) = 0;
  // The setter with its side effects (maximum HP and SP follow 207 and 208).
  virtual void SetAttribute(int32_t index, int32_t value, int32_t second) = 0;
  // Position 0..19; an empty slot outside.
  virtual TEquipSlotView EquipAt(int32_t position) const = 0;
  virtual uint8_t ActorKind() const = 0;
  virtual uint16_t NpcId() const = 0;
  // The part-row tests by index 7..11 of the part slots (positions 14..18);
  // false for other indexes. The barred test is the figure's own (row 0).
  virtual bool IsRepeatedSlotItem(int32_t index) const = 0;
  virtual bool IsOutrankedSlotItem(int32_t index) const = 0;
  virtual bool IsBarredSlotItem(int32_t index) const = 0;
  // The local player's partner forms of the first two.
  virtual bool IsRepeatedPartnerSlotItem(int32_t index) const = 0;
  virtual bool IsOutrankedPartnerSlotItem(int32_t index) const = 0;

 protected:
  TEquipFigure() = default;
  TEquipFigure(const TEquipFigure&) = default;
  TEquipFigure& operator=(const TEquipFigure&) = default;
  ~TEquipFigure() = default;
};

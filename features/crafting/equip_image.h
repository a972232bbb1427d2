#pragma once
#include <cstdint>

#include "items/item_icon.h"

// An item picture that only shows: it ignores left clicks, double clicks and
// drags, and a right click asks the item mall about a lottery egg or a
// kind-26 item. The rankings' equipment detail, the auction and the
// equipment-set windows use it.
class TOq_EquipImage : public TWk_EquipImage {
 public:
  explicit TOq_EquipImage(TFq_GrBasic* Parent = nullptr);

  void DblClick() override {}
  void LeftButtonUp(TShiftState, int32_t, int32_t) override {}
  void LeftButtonDown(TShiftState, int32_t, int32_t) override {}
  // 75/10 for an item with a lottery-egg word, else 75/11 for a kind-26
  // item, the item left in the mall window first; nothing otherwise.
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

#pragma once
#include <cstdint>

#include "items/item_grid_form.h"

namespace registration {
class WindowRegistry;
}

// The seller's item stall window: five selling lines and five supply lines
// of bag items, the stall name and sign style, opening, renaming and
// stopping the stall.
class TGy_ItemStallForm : public TGy_ItemGridForm {
 public:
  TGy_ItemStallForm();
  ~TGy_ItemStallForm() override;

  // The sign picture of styles 1..6 ("Icon_ThingStall_L_1", "..._R_1",
  // "..._L_2" and so on); -1 for any other style or a missing picture. The
  // furniture stalls use the same table.
  static int32_t SignPicture(int32_t style);
};

extern TGy_ItemStallForm* ItemStallForm;

void RegisterWindowClasses_itemStall(registration::WindowRegistry& Factories);

#pragma once
#include <cstdint>

#include "gui/forms/form.h"

namespace registration {
class WindowRegistry;
}

// The obtained-items store: what the mall and the prize games delivered
// waits here in 200 slots until withdrawn into the bag.
class TObtItemForm : public TFq_Form {
 public:
  static constexpr int32_t kSlots = 200;
  TObtItemForm();

  // Empty slots: a slot with an item id counts as used, whatever its count.
  int32_t FreeSlotCount() const;
  void Clear();
};

extern TObtItemForm* ObtItemForm;

void RegisterWindowClasses_obtItemForm(registration::WindowRegistry& Factories);

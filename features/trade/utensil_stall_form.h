#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

namespace registration {
class WindowRegistry;
}

// The seller's furniture stall window: the bag's furniture stepped through
// with a preview, three stall slots at a price each, opening and stopping.
class TZi_UtensilStallForm : public TFq_FixedForm {
 public:
  TZi_UtensilStallForm();
  ~TZi_UtensilStallForm() override;

  // The bag slot of the piece in the preview, 0 none.
  int32_t CurrentSlot = 0;
  // The preview refreshed from CurrentSlot.
  void ShowCurrentPiece();
  // Everything emptied, the stall marks released.
  void ClearSlots();
};

extern TZi_UtensilStallForm* UtensilStallForm;

void RegisterWindowClasses_utensilStall(registration::WindowRegistry& Factories);

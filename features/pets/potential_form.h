#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// The partner potential window, as far as the other windows reach it: it is
// opened for the character the status window shows, keeps the tool kind a
// potential tool chose, and hands the character to point forging. The rows,
// the ring and the tool tries are not part of it yet.
class TPotentialForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 268;
  static constexpr int32_t kHeight = 532;

  TPotentialForm();
  ~TPotentialForm() override;

  uint8_t ToolKind = 0;  // 1..6; 0 none
  uint8_t PetIndex = 0;  // the character shown: 0 the player, 1..10 a partner slot
  bool Registered = false;

  TFq_FixedButton* UsePointButton = nullptr;

  void Show() override;
  void Hide() override;
  // Kind 1..6 chooses that tool; any other kind chooses none.
  void OpenWithTool(uint8_t Kind);
  // Shows the window for the player (0) or the partner in slot 1..10.
  void ShowFor(uint8_t PetSlot);
  // Raises the shown character's potential with points.
  void UsePointClick();
};

extern TPotentialForm* PotentialForm;

void RegisterWindowClasses_potential(registration::WindowRegistry& Factories);

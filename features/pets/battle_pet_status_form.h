#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The partner status popup of the line-up window: waiting, main pet or
// fight for one partner row, through the team window's row commands and
// the line-up's choice.
class TBattlePetStatusForm : public TFq_Form {
 public:
  TBattlePetStatusForm();

  uint16_t Slot = 0;                          // the partner's slot 1..10
  uint16_t Row = 0;                           // its line-up row; 0 none
  std::array<TFq_FixedButton*, 4> Buttons{};  // 1..3

  // 1 waiting, 2 main pet, 3 fight.
  void Command(uint8_t Code);
  // Placed beside the line-up row each frame.
  void Paint() override;
};

extern TBattlePetStatusForm* BattlePetStatusForm;

// The size of a picture of the sample or game skins, loaded on first use;
// 0 x 0 when missing.
void LineUpPictureSize(const char* Name, int32_t& Width, int32_t& Height);

void RegisterWindowClasses_battlePetStatus(registration::WindowRegistry& Factories);

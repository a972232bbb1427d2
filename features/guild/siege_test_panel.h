#pragma once
// The developers' castle siege panel: opens the fort editor for viewing,
// toggles the siege windows and the guild storehouse and asks the server to
// add to the guild's resources. Only the developer panel opens it.

#include <cstdint>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

class TRz_DebugTestForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 320;
  static constexpr int32_t kHeight = 220;

  TRz_DebugTestForm();

  // The resource of the last resource button, which 39/64 carries.
  uint8_t ResourceNumber = 0;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_Button* ViewButton = nullptr;
  TFq_Button* MercButton = nullptr;
  TFq_Button* SummonButton = nullptr;
  TFq_Button* WeaponButton = nullptr;
  TFq_FixedButton* DepotButton = nullptr;
  TFq_FixedButton* SummonedButton = nullptr;
  TFq_FixedButton* ResourceButtons[3]{};
  TFq_FixedButton* ApplyButton = nullptr;
  TFq_Editor* TextBox = nullptr;
  TFq_FixedButton* SkillButton = nullptr;

  void ViewClick();
  // Hides the panel, then shows or hides the window of the class.
  void ToggleClick(const char* WindowClass);
  void ResourceClick(uint8_t Resource);
  void SummonedClick();
  void ApplyClick();
};

extern TRz_DebugTestForm* DebugTestForm;

void RegisterWindowClasses_siegeTestPanel(registration::WindowRegistry& Factories);

#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_FixedButton;
class THv_ComboBox;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The developers' small test window of the city, shown and hidden by the
// debug menu for the accounts it admits: a list of placeholder entries and
// three test buttons (nothing; ask to enter with character slot 2; walk
// the third step of the stored route).
class TYb_TestForm1 : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 400;
  static constexpr int32_t kHeight = 300;

  TYb_TestForm1();
  ~TYb_TestForm1() override;

  TFq_FixedButton* CloseButton = nullptr;
  THv_ComboBox* List = nullptr;
  TFq_Button* ComputerButton = nullptr;
  TFq_Button* AddEnerButton = nullptr;
  TFq_Button* PowDownButton = nullptr;

  void ComputerClick() {}
  void AddEnerClick();
  void PowDownClick();
};

extern TYb_TestForm1* Yb_TestForm1;

void RegisterWindowClasses_devTestPanel(registration::WindowRegistry& Factories);

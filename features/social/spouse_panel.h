#pragma once
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"

class THuman;
class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The small spouse panel the status window's spouse button opens: the
// spouse's figure, name, level, element, online state and the marriage's
// anniversary.
class TGw_partnerInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 180;

  TGw_partnerInfoForm();
  ~TGw_partnerInfoForm() override;

  std::unique_ptr<THuman> Figure;
  // The looks used while the person is not in the world list.
  int32_t Look1 = 0;
  int32_t Look5 = 0;
  uint8_t TextShade = 0;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  void ToggleVisible();
  // The status window's spouse button.
  void SpouseButtonClick();
  // The figure takes the local player's spouse id and, when the world list
  // knows the spouse, the name and the element from there.
  void FillFromSpouse();

  void SetColor(uint32_t AColor) override;
  void Show() override;
  void Paint() override;

 private:
  const char* StateIcon() const;
  uint8_t State = 255;  // 255: not in the world list
};

extern TGw_partnerInfoForm* PartnerInfoForm;

// The anniversary's name by the anniversary byte; empty for 0.
const char* AnniversaryName(uint8_t Byte);

void RegisterWindowClasses_spousePanel(registration::WindowRegistry& Factories);

#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;

// The camp window ("Camp") at the top right: five camp values as numbers
// and as a five-cornered chart. The character status window's camp button
// opens and closes it, and hiding that window hides it too. Nothing in the
// game fills the values yet, so it shows five zeros and a chart shrunk to
// its centre. One instance, MoralForm, made by the loading routine.
class TFq_MoralForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 227;
  static constexpr int32_t kHeight = 360;

  TFq_MoralForm();
  ~TFq_MoralForm() override;

  std::array<int32_t, 5> Values{};
  std::array<TPoint, 5> ChartPoints{};  // offsets of the corners from the centre
  int32_t Icon = -1;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Paint() override;
};

extern TFq_MoralForm* MoralForm;

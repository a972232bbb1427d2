#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_GrBasic;

// The three trade kinds (items, partners, furniture) that the player popup's
// trade button opens to its right. It works with the main window's popup
// only and never outlives it.
class TTradeRBForm : public TFq_FixedForm {
 public:
  TTradeRBForm();
  ~TTradeRBForm() override;

  std::array<TFq_FixedButton*, 4> Buttons{};  // 1..3, owned as children

  void SetOrigin(int32_t ALeft, int32_t ATop) { SetPosition(ALeft, ATop); }
  void ButtonClick(int32_t No);
  bool IsOwnButton(const TFq_GrBasic* Object) const;
  void PaintTree(TFq_HInputDevice& Device) override;
};

extern TTradeRBForm* TradeRBForm;

#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;
class TGy_CompoundForm;
class TKz_ItemUnit;

// How many pieces of a stack go into the compound window as one material:
// the quantity is the slider's position + 1, from 1 to the stack's count.
// OK hands it to the compound window, which owns the one dialog.
class TOq_Compound_2Menu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 115;

  explicit TOq_Compound_2Menu(TGy_CompoundForm* Owner);

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* MinButton = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  TFq_FixedButton* PlusButton = nullptr;
  TFq_FixedButton* MinusButton = nullptr;
  TFq_ScrollButton* Slider = nullptr;
  TFq_Editor* CountBox = nullptr;
  TKz_ItemUnit* ItemIcon = nullptr;
  int32_t SourceSlot = 0;

  // Opens for bag slot 1..50, centred on the mouse.
  void Open(int32_t Slot);
  void Show() override;
  void Paint() override;
  void OkClick();
  int32_t Quantity() const;

 private:
  TGy_CompoundForm* owner_;
};

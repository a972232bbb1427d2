#pragma once
#include <cstdint>

#include "features/city/windows/struct_produce_form.h"
#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The new-building panel: the kind picked in the production panel with its
// level, build time, costs and hit points. OK (or the icon) puts it on the
// mouse in the placing mode; the rotate button turns its picture; Cancel
// goes back to the production panel.
class TStructBottomForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 163;

  TStructBottomForm();
  ~TStructBottomForm() override;

  TProduceEntry Entry;
  uint8_t Variant = 1;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* RotateButton = nullptr;

  // The costs the panel shows; Free for the first mine of a kind.
  struct TCosts {
    int32_t Gold = 0, Ore = 0, Food = 0, Minutes = 0, People = 0;
    int32_t Level = 1;
    bool Free = false;
  };
  static TCosts CostsOf(uint16_t Kind);

  void Clear();
  bool IsOverIcon(int32_t X, int32_t Y) const;
  void OkClick();
  void RotateClick();
  void CancelClick();

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void Place();
};

extern TStructBottomForm* StructBottomForm;

void RegisterWindowClasses_structBottom(registration::WindowRegistry& Factories);

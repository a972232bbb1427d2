#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Editor;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The farm restock window: how many units to restock one farm with, at
// most up to a stock of 50, paid as that many level-1 farms; sends 92/43.
class TMillForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 161;
  static constexpr int32_t kHeight = 166;
  static constexpr int32_t kFarmKind = 140;
  static constexpr int32_t kMaxStock = 50;

  TMillForm();
  ~TMillForm() override;

  int32_t MinePic = -1;  // "Icon_Mine"
  int32_t FoodPic = -1;  // "Icon_Food"
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* LessButton = nullptr;
  TFq_FixedButton* MoreButton = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  TFq_Editor* AmountEditor = nullptr;
  int32_t OreCost = 0;
  int32_t GoldCost = 0;
  int32_t FarmStockShown = 0;
  uint8_t FarmSlot = 0;  // record slot of the farm, set before showing

  // The typed amount (an empty editor counts 0).
  int32_t Amount() const;
  void SetAmount(int32_t n);
  // The farm's stock; 0 when the slot holds no record.
  float FarmStock() const;

  void ShowForFarm();
  void Close() { Hide(); }
  void OkClick();
  void Increase();
  void Decrease();
  void MaxClick();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
};

extern TMillForm* MillForm;

void RegisterWindowClasses_millForm(registration::WindowRegistry& Factories);

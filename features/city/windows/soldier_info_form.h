#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The forces list of the own city: the soldier kind the barracks train,
// with its picture, name, attack and defence, and the soldiers in the city.
// It hangs under the production panel, or under the selected-building panel
// while that one is hidden.
class TSoldierInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 205;
  static constexpr uint16_t kSoldierKind = 137;

  TSoldierInfoForm();
  ~TSoldierInfoForm() override;

  uint16_t ShownBuilding = 0;
  uint8_t ShownVariant = 0;
  uint16_t SoldierNpc = 0;
  // The soldier's strength, constitution and level from the NPC table.
  int32_t Str = 0;
  int32_t Con = 0;
  int32_t Level = 0;
  TFq_panel* RepairIcon = nullptr;

  void SetKind(uint16_t Building);
  int32_t Attack() const;
  int32_t Defense() const;
  // Under the production panel, else under the selected-building panel.
  void Dock();
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  // A number from the window's digit strip, the strip's eleventh cell after
  // it when Suffix is set.
  static void DrawDigits(const std::string& Text, int32_t X, bool Suffix, int32_t Y);
};

extern TSoldierInfoForm* SoldierInfoForm;

void RegisterWindowClasses_soldierInfo(registration::WindowRegistry& Factories);

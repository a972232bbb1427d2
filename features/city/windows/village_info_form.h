#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The city summary bar at the top right of the screen while the player is on
// a city map: the four resources against their capacities, the hourly
// yields, prosperity, military and taxes, and whether the city fights or
// attacks. Its two buttons, left of the bar, open the strategic map and the
// building tree. It only shows the city model and sends nothing.
class TVillageInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 299;
  static constexpr int32_t kHeight = 79;
  // The bar's left edge from the screen's right edge.
  static constexpr int32_t kFromRight = 439;

  TVillageInfoForm();
  ~TVillageInfoForm() override;

  TFq_FixedButton* MapButton = nullptr;   // "Btn_VillMap"
  TFq_FixedButton* TreeButton = nullptr;  // "LISTticon"

  // The bar is wanted on a city map, out of battle, while no mini-game runs.
  static bool Wanted();
  void ToggleMap();
  void ToggleBuildingTree();
  // The city model was reset: nothing to do.
  void Reset() {}

  // The taxes the status column shows.
  static int32_t TaxesShown();
  // An hourly yield (rate x 60 / divisor, to the nearest); false when the
  // divisor makes it no number.
  static bool HourlyYield(uint16_t Rate, double Divisor, int32_t& Out);

  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;

 private:
  void DrawIcon(const char* Name, int32_t X, int32_t Y);
  void PaintFigures(int32_t X, int32_t Y);
};

extern TVillageInfoForm* VillageInfoForm;

void RegisterWindowClasses_villageInfo(registration::WindowRegistry& Factories);

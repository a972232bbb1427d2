#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The small window under the right-hand city panels that shows the soldier
// training while it runs: its percentage, its bar, the minutes left and the
// soldiers still waiting. It has no buttons and hides itself once no
// training runs or the player leaves the city.
class TMakeSoldierForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 163;

  TMakeSoldierForm();
  ~TMakeSoldierForm() override;

  TFq_panel* TitleIconPanel = nullptr;
  int32_t FramePicture = -1;

  // The three lines the progress shows.
  struct TLines {
    std::string Progress;
    std::string Remains;
    std::string Waiting;
  };
  static TLines ProgressLines();

  void Show() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  // Under the production panel, else under the forces list at the
  // production panel's left edge, else under the selected-building panel.
  void PlaceBelowPanels();
};

extern TMakeSoldierForm* MakeSoldierForm;

void RegisterWindowClasses_makeSoldier(registration::WindowRegistry& Factories);

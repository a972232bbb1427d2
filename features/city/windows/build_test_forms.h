#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_Button;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The developers' building test window: one button that hides and shows
// the actors of a city map, so that only its buildings are drawn. Its
// caption reads "Show" while the actors are shown and "Hide" while not.
class TBuildTestForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 120;
  static constexpr int32_t kHeight = 80;

  TBuildTestForm();
  ~TBuildTestForm() override;

  TFq_Button* ActorsButton = nullptr;

  void ActorsClick();
  void Paint() override;

 private:
  void ShowCaption();
};

// A building window the developers left empty; it is never shown.
class TMakeStructForm : public TFq_FixedForm {
 public:
  TMakeStructForm();
  ~TMakeStructForm() override;
};

extern TBuildTestForm* BuildTestForm;
extern TMakeStructForm* MakeStructForm;

void RegisterWindowClasses_buildTest(registration::WindowRegistry& Factories);

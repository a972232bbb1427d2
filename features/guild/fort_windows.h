#pragma once
// The two windows beside the fort editor: the editor window at the top
// right corner (the fort kind in hand, its costs, the castle switch) and the
// resource window left of it (the guild's three resources and what the fort
// in hand costs). Both hide themselves outside the editor scenes.

#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}

// "Wood", "Gold Mine", "FiberLeather".
const char* FortResourceName(int32_t Resource);

class TRz_CastleEditForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 140;
  static constexpr int32_t kHeight = 228;

  TRz_CastleEditForm();

  uint8_t KindSelector = 0;
  uint8_t SwitchTarget = 0;
  std::array<uint16_t, 3> ShownCosts{};

  TFq_FixedButton* KindArrowL = nullptr;
  TFq_FixedButton* KindArrowR = nullptr;
  TFq_FixedButton* KindButton = nullptr;
  TFq_panel* PreviewPanel = nullptr;
  TFq_panel* SmallPanel = nullptr;
  std::array<TFq_panel*, 3> ResourceIcons{};
  TFq_FixedButton* CastleArrowL = nullptr;
  TFq_FixedButton* CastleArrowR = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void KindClick(uint8_t Kind);
  void ClearKindSelection(bool WithSound);
  void CastleArrowClick(int32_t Tag);
  void ResetSelection();
  void KindArrowClick(int32_t Tag);

 private:
  void HideControls();
};

class TRz_CastleResourceForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 134;
  static constexpr int32_t kHeight = 79;
  static constexpr std::array<int32_t, 3> kIconTops{5, 29, 53};

  TRz_CastleResourceForm();

  std::array<TFq_panel*, 3> ResourceIcons{};

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void RequestResources();
  void DrawAmounts();
};

extern TRz_CastleEditForm* CastleEditForm;
extern TRz_CastleResourceForm* CastleResourceForm;

void RegisterWindowClasses_fortWindows(registration::WindowRegistry& Factories);

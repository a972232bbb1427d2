#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}

// What a blueprint makes: its product at inventory size under "Finish" and
// the materials of the product's first recipe, each at its inventory size
// with its name and count. Laid out anew every frame for one, two, four or
// three and five materials; sends and receives nothing.
class TZi_blueprintForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kCell = 34;
  static constexpr uint32_t kCaptionColour = 0x1594FF;

  TZi_blueprintForm();

  int32_t BlueprintItemId = 0;
  TFq_Component* TitleIcon = nullptr;
  std::array<TFq_Component*, 6> MaterialPanels{};  // 1..5
  TFq_Component* ProductPanel = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  // The materials counted in the layout last chosen; 0 before any.
  int32_t LayoutMaterials = 0;

  void Toggle();
  // The bag's use of a blueprint: shown with it, or hidden.
  void ToggleFor(int32_t ItemId);
  void Paint() override;
  // The layout of this frame (Paint runs it before drawing the captions).
  void Layout();
  // The caption of material 1..5 drawn this frame, empty when none.
  std::string CaptionText(int32_t K) const;
  int32_t CaptionLeft(int32_t K) const;

  // Where a caption of Length bytes starts to stand centred near Xc.
  static int32_t CaptionX(int32_t Xc, int32_t Length) { return Xc - 9 * (Length / 2); }

 private:
  struct TCaption {
    int32_t X = 0, Y = 0;
    bool Shown = false;
    std::string Text;
  };
  void Place(TFq_Component& Panel, uint16_t ItemId, int32_t X0, int32_t Y0);
  void SetFrame(const char* Picture, int32_t Width, int32_t Height);
  TCaption finish_;
  std::array<TCaption, 6> captions_{};
};

extern TZi_blueprintForm* BlueprintForm;

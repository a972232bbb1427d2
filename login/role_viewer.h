#pragma once
#include <cstdint>
#include <functional>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// A character role's large picture over the whole game screen, shown by the
// star-sky screen; the frame draws it while it is visible and the world
// stays idle meanwhile.
class TZi_SHowHumInfoForm : public TFq_FixedForm {
 public:
  TZi_SHowHumInfoForm();

  int32_t RoleModel = 0;
  int32_t RoleStyle = 0;
  int32_t LargePicture = -1;  // a large (JPEG) picture, -1 none
  int32_t Overlay = -1;       // drawn over it for model 4 style 3, -1 none
  TFq_FixedButton* MinimiseButton = nullptr;

  // The local player's own picture, and the always-shown bars and the mini
  // maps hidden.
  void Show() override;
  // Back to the star-sky screen; the bars stay hidden.
  void Hide() override;
  void LoadPicture();
  // Every frame while visible.
  void Draw();
};

extern TZi_SHowHumInfoForm* ShowHumInfoForm;

// The star-sky screen, which opens the viewer, lives in another subsystem;
// an empty slot does nothing.
struct TRoleViewerLinks {
  // The star-sky screen forgets that its viewer is open.
  std::function<void()> ClearStarSkyViewerFlag;
};
TRoleViewerLinks& RoleViewerLinks();

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TFq_SelectText;
class TFq_FixedButton;

// The developer's skin choice: a list of skins; choosing one hands its
// colour to every window and reloads the pictures of its folder.
class TFq_SkinSelectForm : public TFq_Form {
 public:
  TFq_SkinSelectForm();

  TFq_SelectText* SkinList = nullptr;  // child of ListPanel
  // Per entry, in the list's order: a path inside the skin's folder (only
  // its folder part is used) and the skin colour (16-bit).
  std::vector<std::string> SkinFolders;
  std::vector<uint16_t> SkinColors;
  int32_t CurrentSkin = 0;  // the skin whose pictures are loaded
  TFq_panel* ListPanel = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseButton2 = nullptr;
  int32_t SkinIcon = -1;

  // Once, after registration.
  void Layout();
  void Paint() override;
  // An index outside the entries (-1: a click below the last line) is
  // refused and changes nothing.
  void SelectSkin(int32_t Index);
};

extern TFq_SkinSelectForm* SkinSelectForm;

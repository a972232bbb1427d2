#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// The adornment window of decor mode: it keeps the adornment tool's
// furniture number, which 65/11 carries, and its showing and hiding enter
// and leave decor mode. Decor mode runs with it hidden; its mode buttons
// are hidden from the start.
class TGy_HomeAdornForm : public TFq_FixedForm {
 public:
  TGy_HomeAdornForm();
  ~TGy_HomeAdornForm() override;
  void Show() override;
  // Leaves decor mode; the window goes when the mode may end.
  void Hide() override;
  void CloseClick() { Hide(); }
  void AddNewClick();
  void EditClick();
  void RemoveClick();
  // Decor mode without showing the window (the adornment tool's click).
  void EnterDecorMode();

  uint16_t AdornToolNumber = 0;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallClose = nullptr;
  TFq_FixedButton* AddButton = nullptr;
  TFq_FixedButton* EditButton = nullptr;
  TFq_FixedButton* RemoveButton = nullptr;
};

extern TGy_HomeAdornForm* HomeAdornForm;

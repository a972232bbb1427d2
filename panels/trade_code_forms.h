#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_Editor;

// Sets the first security code of the trade lock: the code twice, then 35/5.
class TRz_SaveTradePassSetForm : public TFq_FixedForm {
 public:
  TRz_SaveTradePassSetForm();
  ~TRz_SaveTradePassSetForm() override;

  std::array<TFq_Editor*, 3> Editors{};  // 1 the new code, 2 its repetition
  uint8_t CurrentEditor = 0;

  void Show() override;
  void Hide() override;
  void Submit();
  void EnterPressed();
  void TabPressed();
  void EditorClicked(int32_t No);
  void RevSetCode(uint8_t Result);  // 35/5 sub-code 1

 private:
  void FocusCurrent();
};

// Opens the trade lock until the next login: the code, then 35/6.
class TRz_SaveTradeUnLockForm : public TFq_FixedForm {
 public:
  TRz_SaveTradeUnLockForm();
  ~TRz_SaveTradeUnLockForm() override;

  TFq_Editor* Editor = nullptr;

  void Show() override;
  void Hide() override;
  void Submit();
  void RevUnlock(uint8_t Result);  // 35/5 sub-code 2

 private:
  void FocusEditor();
};

extern TRz_SaveTradePassSetForm* SaveTradePassSetForm;
extern TRz_SaveTradeUnLockForm* SaveTradeUnLockForm;

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;

// The first failed check of the change-password window's six entries (the
// old, new and repeated password, then the same for the delete password):
// its refusal text, or empty when all pass.
std::string ChangePasswordRefusal(const std::array<std::string, 6>& Entries);

// Changes the account password and the delete password while in the game:
// six hidden entries checked here, a confirmation, then 35/1. The entries are
// wiped whenever the window shows or hides.
class TFq_ChangePassWordForm : public TFq_FixedForm {
 public:
  TFq_ChangePassWordForm();
  ~TFq_ChangePassWordForm() override;

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // 1 old password, 2 new, 3 new again, 4 old delete password, 5 new, 6 new
  // again (index 0 unused).
  std::array<TFq_Editor*, 7> Editors{};
  uint8_t CurrentEditor = 1;

  void Show() override;
  void Hide() override;
  // The OK button, and Enter or Tab in the sixth entry.
  void OkAction();
  // Enter or Tab: the next entry, after the sixth the OK action.
  void NextEditor();
  void EditorClicked(int32_t Tag);
  // The six texts, in editor order.
  std::array<std::string, 6> Entries() const;

  // The new password of the change last asked, until the server's answer:
  // the reconnection keeps it when the change succeeded.
  std::string SentPassword;
  // The question's OK: 35/1 is sent and the window hides.
  void Confirmed();

 private:
  void WipeEntries();
  bool OutOfBattle() const;
};

extern TFq_ChangePassWordForm* ChangePassWordForm;

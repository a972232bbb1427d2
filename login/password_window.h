#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "login/test_account_windows.h"

class TFq_Editor;
class TFq_FixedButton;

// The rules a character's password and second password must pass, each
// typed twice: the result code of the first rule broken (0 when all pass)
// and its refusal text.
struct TPasswordCheck {
  uint8_t Result = 0;
  TPasswordRefusal Refusal;
};
TPasswordCheck CheckCharacterPasswords(std::string_view Password, std::string_view Again,
                                       std::string_view Second, std::string_view SecondAgain);

// Asks a character's password and second password, each twice, for the
// creation of a character (kind 1) and for its deletion (kind 2). The caller
// sets it up, puts its own handlers on OK and cancel, shows it and
// validates before sending. The texts live only in the editors and are
// wiped on show and hide.
class TGy_InputPwAndDarkPw : public TFq_FixedForm {
 public:
  TGy_InputPwAndDarkPw();
  ~TGy_InputPwAndDarkPw() override;

  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  // 1 password, 2 again, 3 second password, 4 again (index 0..3).
  std::array<TFq_Editor*, 4> Editors{};
  uint8_t CurrentField = 0;
  std::string Background;

  // 1 creation, 2 deletion; other kinds do nothing.
  void Setup(uint8_t Kind);
  // 0 when the four texts pass, else the first rule broken; ShowErrors puts
  // its text in the timed message box.
  uint8_t Validate(bool ShowErrors);
  void Show() override;
  void Hide() override;
  // Enter or Tab in an editor: the next editor, and after the fourth OK.
  void NextField();
  void FieldFocused(int32_t Tag);
  void ClearFields();
  void Paint() override;

  const std::string& Password() const;
  const std::string& SecondPassword() const;
};

extern TGy_InputPwAndDarkPw* InputPwAndDarkPw;

#include "login/login_windows.h"

#include "gui/lists/editor.h"

TFq_SelectServer* SelectServerForm = nullptr;
TFq_IDPassored* IDPassoredForm = nullptr;
TFq_SelectCharacter* SelectCharacterForm = nullptr;

void TFq_IDPassored::ResetLogin() {
  WipePasswordBox();
  TFq_Form::Hide();
  LoginSentTime = 0;
  if (SelectServerForm) SelectServerForm->Show();
}

void TFq_IDPassored::ClearBoxes() {
  AccountText.clear();
  if (AccountBox) AccountBox->Clear();
  WipePasswordBox();
}

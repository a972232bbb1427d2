#include "login/login_windows.h"

#include <algorithm>

TFq_SelectServer* SelectServerForm = nullptr;
TFq_IDPassored* IDPassoredForm = nullptr;
TFq_SelectCharacter* SelectCharacterForm = nullptr;

void TFq_IDPassored::ResetLogin() {
  Visible = false;
  LoginSentTime = 0;
  if (SelectServerForm) SelectServerForm->Show();
}

void TFq_IDPassored::ClearBoxes() {
  AccountText.clear();
  // Zeroed in place so the bytes do not linger in the string's buffer.
  std::fill(PasswordText.begin(), PasswordText.end(), '\0');
  PasswordText.clear();
}

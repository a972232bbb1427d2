#include "login/login_windows.h"

TFq_SelectServer* SelectServerForm = nullptr;
TFq_IDPassored* IDPassoredForm = nullptr;
TFq_SelectCharacter* SelectCharacterForm = nullptr;

void TFq_IDPassored::ResetLogin() {
  Visible = false;
  LoginSentTime = 0;
  if (SelectServerForm) SelectServerForm->Show();
}

/*
 * Holds the login windows' global pointers, null until the windows are created, and the two
 * TFq_IDPassored methods that abandon a login or empty its boxes.
 */
#include "login/login_windows.h"

#include "gui/lists/combo_box.h"
#include "net/game_sockets.h"
#include "platform/singletons.h"

TFq_SelectServer* SelectServerForm = nullptr;
TFq_IDPassored* IDPassoredForm = nullptr;
TFq_SelectCharacter* SelectCharacterForm = nullptr;
// The constant exists so that its initializer registers the pointer at program start.
[[maybe_unused]] const bool kTrackedSelectServerForm =
    platform::TrackSingleton("SelectServerForm", SelectServerForm);
[[maybe_unused]] const bool kTrackedIDPassoredForm =
    platform::TrackSingleton("IDPassoredForm", IDPassoredForm);
[[maybe_unused]] const bool kTrackedSelectCharacterForm =
    platform::TrackSingleton("SelectCharacterForm", SelectCharacterForm);

TLoginWindowsLinks& LoginWindowsLinks() {
  static TLoginWindowsLinks links;
  return links;
}

void TFq_IDPassored::ResetLogin() {
  WipePasswordBox();
  RestartAnimation();
  SetControlsVisible(false);
  // Calls the base Hide, because this class's own would overwrite LastAccount and LastPassword
  // with the abandoned attempt.
  TFq_Form::Hide();
  if (StopMovie) StopMovie();
  if (ClientSocket1) ClientSocket1->Close();
  LoginSentTime = 0;
  if (SelectServerForm) SelectServerForm->Show();
}

void TFq_IDPassored::ClearBoxes() {
  AccountText.clear();
  if (AccountBox) AccountBox->Clear();
  WipePasswordBox();
}

/*
 * Lets the player fetch a code from the server and read it in a window. RevOpen shows the window
 * with an empty field, RequestCode asks with the selected target, and the answer is either
 * RevCode, which fills the field, or RevTaken, which closes the window. Both answers are also told
 * in the chat log and in a timed box. Closing goes through Hide, which reports to the server and
 * clears the event manager's Dialog.
 */
#include "features/events/serial_number_form.h"

#include <string>

#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/actor_set.h"

TGetSerialNumberForm* GetSerialNumberForm = nullptr;

namespace {

// The chat line and the timed box are independent, so the text still appears in one when the other
// does not exist. Without a local player the line carries id 0.
void Tell(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->Id : 0, text, 0, 255, 0);
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, TGetSerialNumberForm::kNoticeMs, false, false);
}

}  // namespace

TGetSerialNumberForm::TGetSerialNumberForm() {
  ClassTag = "TGetSerialNumberForm";
  SetPicture("Form_MosAct_GetSN", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 378, 23, 17, 17);
  SmallCloseButton->SetHint("Turn off");
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  CloseButton = NewPictureButton(this, "Btn_Close_1", 155, 218, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  GetCodeButton = NewPictureButton(this, "Btn_GetSerialNumber", 285, 60, 88, 25);
  GetCodeButton->OnLeftUp = [this] { RequestCode(); };
  CodeField = NewTextField(this, 124, 70, 100, 12);
  CodeField->ClassTag = "IDField";
  CodeField->SetInputFilter(1);
  CodeField->SetMaxLength(10);
  Visible = false;
}

void TGetSerialNumberForm::RevOpen(std::string_view payload) {
  // Opened by the flag alone: the server, not the player, brings it up.
  Visible = true;
  CodeField->Clear();
  // Byte 0 is the minor and byte 1 a flag compared as the character '1'. The button shows for any
  // other flag, but not when the flag is absent.
  GetCodeButton->Visible = payload.size() >= 2 && payload[1] != '1';
}

void TGetSerialNumberForm::RevCode(std::string_view payload) {
  // A code cut short would be a wrong code: keep nothing of it.
  if (payload.size() < 2 + kCodeLength) return;
  // The code starts after the minor and one further byte, so at least 11 bytes are needed;
  // anything after the ninth character is ignored.
  const std::string code(payload.substr(2, kCodeLength));
  CodeField->SetText(code);
  Tell(std::string(kSerialReceived) + code);
  GetCodeButton->Visible = false;
}

void TGetSerialNumberForm::RevTaken(std::string_view) {
  Hide();
  Tell(kSerialAlreadyReceived);
}

void TGetSerialNumberForm::RequestCode() {
  const int32_t target = HumManage ? HumManage->SelectedTarget.Index : 0;
  if (FConnect) FConnect->Send(41, 1, uint8_t(target));
}

void TGetSerialNumberForm::Hide() {
  TFq_Form::Hide();
  if (FConnect) FConnect->Send(20, 6, 0);
  if (EventManage) EventManage->Dialog = 0;
}

void RegisterWindowClasses_eventcode(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TGetSerialNumberForm",
                      WindowClass<TGetSerialNumberForm>("features/events", {&GetSerialNumberForm}));
}

#include "hud/account/cafe_id_form.h"

#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "platform/tcp_socket.h"
#include "text/chinese.h"

TFq_CafeIDForm* CafeIDForm = nullptr;

namespace {

TFq_FixedButton* NewCafeButton(TFq_GrBasic* Parent, const char* Picture, int32_t X) {
  auto* button = new TFq_FixedButton(Parent);
  button->SetPicture(Picture, X, 100, 70, 25, true, 0, 0, 70, 25);
  button->SetColor(0xFFFFFF);
  return button;
}

}  // namespace

TFq_CafeIDForm::TFq_CafeIDForm() {
  ClassTag = "TFq_CafeIDForm";
  SetPicture("form_module", 276, 177, 250, 140, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  EscClosable = false;
  NumberEditor = new TFq_Editor(this);
  NumberEditor->SetPicture("editorBG", 50, 66, 150, 22, true, 0, 0, 50, 20);
  NumberEditor->SetColor(0xFFFFFF);
  NumberEditor->AllowPaste = true;
  OkButton = NewCafeButton(this, "btn_ok_1", 40);
  OkButton->OnLeftUp = [this] { Confirm(); };
  CancelButton = NewCafeButton(this, "btn_cancel", 140);
  CancelButton->OnLeftUp = [this] { Refuse(); };
  NumberEditor->OnEnter = [this] { OkButton->Press(); };
  Visible = false;
}

const std::string& TFq_CafeIDForm::Number() const {
  return NumberEditor->Text;
}

void TFq_CafeIDForm::Paint() {
  TFq_Form::Paint();
  Tju_Chinese::DrawText(Left + 50, Top + 48, 0, Color, 0, 150, 16, "Enter inet no. ");
}

void TFq_CafeIDForm::Show() {
  TFq_Form::Show();
  if (InputDevice) InputDevice->SetFocusObject(NumberEditor);
}

void TFq_CafeIDForm::Hide() {
  TFq_Form::Hide();
  NumberEditor->Clear();
}

void TFq_CafeIDForm::Confirm() {
  if (FConnect) FConnect->Send(55, 1, 0);
  NumberEditor->Clear();
  Hide();
}

void TFq_CafeIDForm::Refuse() {
  Hide();
  if (ClientSocket1) ClientSocket1->Close();
}

#include "hud/account/change_password_form.h"

#include "actors/box_speaker.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/account_links.h"
#include "hud/system_form_links.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/secret.h"
#include "player/player.h"

TFq_ChangePassWordForm* ChangePassWordForm = nullptr;

namespace {

constexpr int32_t kPasswordLeft = 180, kPasswordTop = 146, kPasswordWidth = 440,
                  kPasswordHeight = 307;

bool LengthIn(const std::string& Text, size_t Low, size_t High) {
  return Text.size() >= Low && Text.size() <= High;
}

}  // namespace

TFq_FixedButton* NewAccountButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                                  int32_t W, int32_t H) {
  auto* button = new TFq_FixedButton(Parent);
  button->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  return button;
}

TAccountLinks& AccountLinks() {
  static TAccountLinks links;
  return links;
}

std::string ChangePasswordRefusal(const std::array<std::string, 6>& e) {
  if (!LengthIn(e[0], 4, 12)) return "Old pass have to be 4-12 chars";
  if (e[1] != e[2]) return "Pass not match";
  if (!LengthIn(e[1], 4, 12)) return "New password must be 4-12 chars";
  if (!LengthIn(e[3], 6, 10)) return "Old del pass to be 6-12 char";
  if (e[4] != e[5]) return "Pass not match";
  if (!LengthIn(e[4], 6, 10)) return "Make new pass length 6 to 10";
  if (e[1] == e[4]) return "Can't use same pass";
  return {};
}

TFq_ChangePassWordForm::TFq_ChangePassWordForm() {
  ClassTag = "TFq_ChangePassWordForm";
  SetPicture("Form_ChangePassword_1", kPasswordLeft, kPasswordTop, kPasswordWidth, kPasswordHeight,
             true, 0, 0, kPasswordWidth, kPasswordHeight);
  CloseButton = NewAccountButton(this, "Btn_Close_s_1", 418, 23, 17, 17);
  CloseButton->CloseSound = true;
  CloseButton->OnLeftUp = [this] { Hide(); };
  OkButton = NewAccountButton(this, "Btn_OK_2", 142, 270, 67, 25);
  OkButton->OnLeftUp = [this] { OkAction(); };
  CancelButton = NewAccountButton(this, "Btn_Cancel_s", 222, 270, 67, 25);
  CancelButton->CloseSound = true;
  CancelButton->OnLeftUp = [this] { Hide(); };
  // Editor 0 exists only to keep the numbering of the others.
  for (size_t i = 1; i < Editors.size(); ++i) {
    auto* editor = new TFq_Editor(this);
    editor->SetPosition(95, 48 + 29 * int32_t(i));
    editor->SetSize(102, 12);
    editor->SetInputFilter(2);
    editor->Password = true;
    editor->AllowPaste = true;
    editor->PixelHitTest = false;
    editor->Tag = int32_t(i);
    editor->SetColor(0xFFFFFF);
    editor->SetMaxLength(i <= 3 ? 12 : 10);
    editor->OnEnter = [this] { NextEditor(); };
    editor->OnTab = [this] { NextEditor(); };
    editor->OnLeftUpTag = [this](int32_t Tag) { EditorClicked(Tag); };
    Editors[i] = editor;
  }
  Visible = false;
}

TFq_ChangePassWordForm::~TFq_ChangePassWordForm() {
  WipeEntries();
  platform::WipeSecret(SentPassword);
  if (ChangePassWordForm == this) ChangePassWordForm = nullptr;
}

void TFq_ChangePassWordForm::WipeEntries() {
  for (size_t i = 1; i < Editors.size(); ++i) {
    if (!Editors[i]) continue;
    platform::WipeSecret(Editors[i]->Text);
    Editors[i]->Clear();
  }
}

std::array<std::string, 6> TFq_ChangePassWordForm::Entries() const {
  std::array<std::string, 6> texts;
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = Editors[i + 1]->Text;
  return texts;
}

void TFq_ChangePassWordForm::Show() {
  TFq_FixedForm::Show();
  WipeEntries();
  CurrentEditor = 1;
}

void TFq_ChangePassWordForm::Hide() {
  TFq_FixedForm::Hide();
  // The passwords do not wait in a hidden window for the next showing.
  WipeEntries();
}

bool TFq_ChangePassWordForm::OutOfBattle() const {
  return !LocalPlayer || LocalPlayer->BattleRole == 0;
}

void TFq_ChangePassWordForm::OkAction() {
  std::array<std::string, 6> entries = Entries();
  bool allEmpty = true;
  for (const std::string& text : entries)
    allEmpty = allEmpty && text.empty();
  const std::string refusal = allEmpty ? std::string() : ChangePasswordRefusal(entries);
  for (std::string& text : entries)
    platform::WipeSecret(text);
  if (allEmpty) return;
  if (!refusal.empty()) {
    ShowTimedMessage(refusal, 2'000);
    return;
  }
  if (!MsgBox) return;
  if (LocalPlayer) SetBoxSpeaker(*MsgBox, LocalPlayer, 0, false);
  if (OutOfBattle()) links::Call(SystemFormLinks().StartTransition, uint8_t{1});
  MsgBox->ShowMessageBox(
      "Change passwords?", false, [this] { Confirmed(); },
      [this] {
        if (OutOfBattle()) links::Call(SystemFormLinks().StartTransition, uint8_t{2});
      },
      false);
}

void TFq_ChangePassWordForm::Confirmed() {
  platform::WipeSecret(SentPassword);
  SentPassword = Editors[2]->Text;
  if (FConnect) FConnect->Send(35, 1, 0);
  if (OutOfBattle()) links::Call(SystemFormLinks().StartTransition, uint8_t{2});
  Hide();
}

void TFq_ChangePassWordForm::NextEditor() {
  if (CurrentEditor >= 6) {
    OkAction();
    CurrentEditor = 1;
  } else {
    ++CurrentEditor;
  }
  if (InputDevice) InputDevice->SetFocusObject(Editors[CurrentEditor]);
}

void TFq_ChangePassWordForm::EditorClicked(int32_t Tag) {
  if (Tag < 1 || Tag > 6) return;
  CurrentEditor = uint8_t(Tag);
  if (InputDevice) InputDevice->SetFocusObject(Editors[CurrentEditor]);
}

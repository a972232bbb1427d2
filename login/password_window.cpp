/*
 * Builds a full-screen form of four masked editors and leaves the judging of their texts to one
 * free function, CheckCharacterPasswords. Setup has to come before the caller's own button
 * handlers, because it resets both of them. CurrentField is 0 until a field is reached and joins
 * the keyboard path through NextField to the mouse path through FieldFocused. The typed texts have
 * to be read before Hide, which wipes them.
 */
#include "login/password_window.h"

#include "data/text_helpers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/login_windows.h"
#include "login/tag_button.h"
#include "platform/secret.h"
#include "platform/singletons.h"

TGy_InputPwAndDarkPw* InputPwAndDarkPw = nullptr;
[[maybe_unused]] const bool kTrackedInputPwAndDarkPw =
    platform::TrackSingleton("InputPwAndDarkPw", InputPwAndDarkPw);

namespace {

struct EditorPlace {
  int32_t Top;
  int32_t MaxBytes;
};
// The byte limits equal the upper lengths in CheckCharacterPasswords, 12 and 10, so the two have
// to change together.
constexpr EditorPlace kEditors[4] = {{254, 12}, {286, 12}, {330, 10}, {362, 10}};
constexpr int32_t kEditorLeft = 317;

}  // namespace

// Codes are shared: 3 stands for the password and 4 for the second password, too short or too long
// alike, and 5 covers bad characters as well as two equal passwords. With "abc" twice and "abcde"
// twice the answer is 3, as the password's lower limit is tested before the second's.
TPasswordCheck CheckCharacterPasswords(std::string_view Password, std::string_view Again,
                                       std::string_view Second, std::string_view SecondAgain) {
  // The character test treats both cases alike; the comparisons do not.
  if (HasNonAlnumChar(Password) || HasNonAlnumChar(Second)) return {5, {"Incorrect pass", 3'000}};
  if (Password != Again) return {1, {"Pass not match", 2'000}};
  if (Second != SecondAgain) return {2, {"Pass not match", 2'000}};
  if (Password.size() < 4) return {3, {"Password below 4 ch", 2'000}};
  if (Second.size() < 6) return {4, {"Pass below 6 chars", 2'000}};
  if (Password.size() > 12) return {3, {"Password exceed 12 chars", 2'000}};
  if (Second.size() > 10) return {4, {"Pass exceeds 10 char", 2'000}};
  if (Password == Second) return {5, {"Can't use same pass", 2'000}};
  return {};
}

TGy_InputPwAndDarkPw::TGy_InputPwAndDarkPw() {
  ClassTag = "TGy_InputPwAndDarkPw";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;
  OkButton = new TLoginButton(this);
  OkButton->PictureName = "btn_ok_1";
  OkButton->SetPosition(433, 454);
  OkButton->SetSize(88, 25);
  CancelButton = new TLoginButton(this);
  CancelButton->PictureName = "Btn_Cacnel_1";
  CancelButton->SetPosition(325, 454);
  CancelButton->SetSize(88, 25);
  for (size_t i = 0; i < Editors.size(); ++i) {
    auto* editor = new TLoginBox(this);
    editor->PictureName = "Panel26";
    editor->SetPosition(kEditorLeft, kEditors[i].Top);
    editor->SetSize(104, 14);
    editor->Password = true;
    editor->SetMaxLength(kEditors[i].MaxBytes);
    // Tags run from 1 to 4 so that a click reported to FieldFocused uses the same numbering as
    // CurrentField.
    editor->Tag = int32_t(i + 1);
    editor->OnEnter = [this] { NextField(); };
    editor->OnTab = [this] { NextField(); };
    editor->OnLeftUpTag = [this](int32_t Tag) { FieldFocused(Tag); };
    Editors[i] = editor;
  }
}

TGy_InputPwAndDarkPw::~TGy_InputPwAndDarkPw() {
  for (TFq_Editor* editor : Editors)
    if (editor) platform::WipeSecret(editor->Text);
}

// A reference to the editor's live text, not a copy, so it does not outlast ClearFields.
const std::string& TGy_InputPwAndDarkPw::Password() const {
  return Editors[0]->Text;
}
const std::string& TGy_InputPwAndDarkPw::SecondPassword() const {
  return Editors[2]->Text;
}

void TGy_InputPwAndDarkPw::Setup(uint8_t Kind) {
  if (Kind != 1 && Kind != 2) return;
  Background = Kind == 1 ? "Form_InputPw_1" : "Form_InputPw_2";
  OkButton->PictureName = "Btn_Ok_1";
  OkButton->PictureIndex = -1;
  // A handler left from an earlier Setup must not survive a change of kind; OK does nothing until
  // the caller assigns one.
  OkButton->OnLeftUp = nullptr;
  CancelButton->PictureName = Kind == 1 ? "Btn_Prev_L" : "Btn_Cancel_1";
  CancelButton->PictureIndex = -1;
  CancelButton->OnLeftUp = [this] { Hide(); };
}

uint8_t TGy_InputPwAndDarkPw::Validate(bool ShowErrors) {
  const TPasswordCheck check = CheckCharacterPasswords(Editors[0]->Text, Editors[1]->Text,
                                                       Editors[2]->Text, Editors[3]->Text);
  if (check.Result != 0 && ShowErrors)
    ShowTimedMessage(check.Refusal.Text, check.Refusal.DurationMs);
  return check.Result;
}

void TGy_InputPwAndDarkPw::ClearFields() {
  for (TFq_Editor* editor : Editors) {
    platform::WipeSecret(editor->Text);
    editor->Clear();
  }
}

void TGy_InputPwAndDarkPw::Show() {
  ClearFields();
  CurrentField = 0;
  TFq_FixedForm::Show();
}

void TGy_InputPwAndDarkPw::Hide() {
  // The texts go with the window, not only when it opens again.
  ClearFields();
  CurrentField = 0;
  TFq_FixedForm::Hide();
}

void TGy_InputPwAndDarkPw::NextField() {
  // Counts on from the last focused field: after a click in field 2 it becomes 3 and Editors[2]
  // gets the focus; from 4 it becomes 5, which falls through to OK.
  ++CurrentField;
  if (CurrentField >= 1 && CurrentField <= 4) {
    if (InputDevice) InputDevice->SetFocusObject(Editors[CurrentField - 1]);
    return;
  }
  CurrentField = 0;
  FireHook(OkButton->OnLeftUp);
}

void TGy_InputPwAndDarkPw::FieldFocused(int32_t Tag) {
  if (Tag >= 1 && Tag <= 4) CurrentField = uint8_t(Tag);
}

void TGy_InputPwAndDarkPw::Paint() {
  if (!Visible) return;
  DrawNamedPicture(Background.c_str(), 0, 50);
}

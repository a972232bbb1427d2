/*
 * Lets the player choose between two looks of the message box and keeps the choice in a small text
 * file per character. Show takes the look in use from MsgBox, clicks on the marks change only
 * ChoiceIsOne, and Confirm writes the file before it sets the look. Closing or cancelling just
 * hides the window, and the next Show drops the pending choice.
 */
#include "battle/ui/msg_skins_form.h"

#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "player/player.h"

TZi_MsgSkinsForm* MsgSkinsForm = nullptr;

namespace {

TFq_FixedButton* MsgSkinButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                               int32_t Y, int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

void SetMsgSkinMark(TFq_FixedButton& b, bool Chosen) {
  b.SetPicture(Chosen ? "btn_Check_1" : "btn_UnCheck_1", b.Left, b.Top, 16, 16, true, 0, 0, 16, 16);
}

}  // namespace

std::string MsgSkinFileName(uint32_t CharId) {
  return "user\\" + std::to_string(CharId) + "MsgSkin.txt";
}

TZi_MsgSkinsForm::TZi_MsgSkinsForm() {
  ClassTag = "TZi_MsgSkinsForm";
  SetPicture("Form_SelectMsgForm_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  CloseMark = MsgSkinButton(this, "Btn_Close_S_1", 301, 26, 18, 18);
  CloseMark->OnLeftUp = [this] { Hide(); };
  CancelButton = MsgSkinButton(this, "Btn_Cancel_1", 189, 349, 56, 20);
  CancelButton->OnLeftUp = [this] { Hide(); };
  ConfirmButton = MsgSkinButton(this, "Btn_confirm_1", 109, 349, 56, 20);
  ConfirmButton->OnLeftUp = [this] { Confirm(); };
  LookOneMark = MsgSkinButton(this, "btn_Check_1", 21, 60, 16, 16);
  // ChoiceClick compares with 1, so the first mark must carry that tag.
  LookOneMark->Tag = 1;
  LookTwoMark = MsgSkinButton(this, "btn_UNCheck_1", 21, 197, 16, 16);
  LookTwoMark->Tag = 2;
  for (TFq_FixedButton* mark : {LookOneMark, LookTwoMark})
    mark->OnLeftUpTag = [this](int32_t Tag) { ChoiceClick(Tag); };
}

TZi_MsgSkinsForm::~TZi_MsgSkinsForm() {
  // Leaves the pointer alone if another window has taken it over.
  if (MsgSkinsForm == this) MsgSkinsForm = nullptr;
}

void TZi_MsgSkinsForm::Show() {
  TFq_FixedForm::Show();
  // Without a message box look 1 is marked; any look other than 1 marks the second.
  ChoiceIsOne = !MsgBox || MsgBox->MsgSkin == 1;
  RefreshMarks();
}

void TZi_MsgSkinsForm::ChoiceClick(int32_t Tag) {
  ChoiceIsOne = Tag == 1;
  RefreshMarks();
}

void TZi_MsgSkinsForm::RefreshMarks() {
  SetMsgSkinMark(*LookOneMark, ChoiceIsOne);
  SetMsgSkinMark(*LookTwoMark, !ChoiceIsOne);
}

void TZi_MsgSkinsForm::Confirm() {
  const uint8_t look = ChoiceIsOne ? 1 : 2;
  // A missing message box counts as look 1, so confirming 1 then writes nothing, while 2 is still
  // stored.
  const uint8_t inUse = MsgBox ? MsgBox->MsgSkin : 1;
  if (look != inUse) {
    // The digit and a line end: look 2 makes the three bytes "2", CR, LF.
    const std::string text = std::to_string(look) + "\r\n";
    // With no player the choice goes to the file of id 0.
    const uint32_t id = LocalPlayer ? LocalPlayer->Id : 0;
    // A failed write changes nothing the player can see but the window
    // staying open: the look in use is what the file still says.
    if (!platform::CreateDir("user") ||
        !platform::WriteFileAtomic(MsgSkinFileName(id), text.data(), text.size()))
      return;
  }
  // Reached only when the look is unchanged or the write succeeded, so a failed write never
  // changes the box.
  if (MsgBox) MsgBox->MsgSkin = look;
  Hide();
}

void RegisterWindowClasses_msgSkins(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_MsgSkinsForm",
                      registration::WindowClass<TZi_MsgSkinsForm>("battle", {&MsgSkinsForm}));
}

void RegisterMsgSkinsEntry(registration::StepRegistry& Entry) {
  Entry.Register("MsgSkins", [] {
    // MsgBox is looked up when the step runs, not when it is registered, so the box may be created
    // in between.
    if (MsgBox) MsgBox->LoadMsgSkin();
  });
}

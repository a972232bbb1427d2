/*
 * Builds a small dialog with a memo for a note, an OK button and two ways to close it. OK passes
 * control to CreateDupMisForm and hides the dialog with the memo's text left in place, while
 * closing hides it and clears the memo.
 */
#include <functional>
#include <utility>

#include "features/travel/create_dup_mis_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/memo.h"
#include "gui/widgets/fixed_button.h"

TEnterDupMsgForm* EnterDupMsgForm = nullptr;

namespace enter_dup_msg_detail {

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, std::function<void()> action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

}  // namespace enter_dup_msg_detail

TEnterDupMsgForm::TEnterDupMsgForm() {
  namespace d = enter_dup_msg_detail;
  ClassTag = "TEnterDupMsgForm";
  SetPicture("Form_DupEnterMsg", 0, 0, 262, 224, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  OkButton = d::Button(this, "Btn_OK_s", 54, 116, 67, 25, [this] { Confirm(); });
  CloseButton = d::Button(this, "Btn_Close_2", 135, 116, 67, 25, [this] { Close(); });
  CloseCross = d::Button(this, "Btn_Close_s_1", 232, 7, 17, 17, [this] { Close(); });
  Memo = new TFq_Memo(this);
  Memo->SetBounds(20, 54, 220, 54);
  Memo->SetColor(0xFFFFFF);
  Memo->MaxLength = kNoteLimit;
  Memo->Focusable = true;
  Visible = false;
}

TEnterDupMsgForm::~TEnterDupMsgForm() {
  // The global is reset only if it points at this object, so destroying another instance leaves it
  // alone.
  if (EnterDupMsgForm == this) EnterDupMsgForm = nullptr;
}

void TEnterDupMsgForm::Show() {
  TFq_Form::Show();
  if (InputDevice) InputDevice->SetFocusObject(Memo);
}

void TEnterDupMsgForm::Confirm() {
  // With no CreateDupMisForm, OK does nothing but hide the dialog.
  if (CreateDupMisForm) CreateDupMisForm->SendCreate();
  Hide();
}

void TEnterDupMsgForm::Close() {
  Hide();
  Memo->Clear(false);
}

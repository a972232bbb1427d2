/*
 * Turns the window's showing, hiding and clicks into mode numbers for PillarManage: 3 on showing,
 * editing or entering without the window, 1 for adding, 2 for removing and 0 on hiding. Each
 * change goes through Decor, which does nothing while PillarManage is null. The window keeps no
 * mode of its own.
 */
#include "features/housing/home_adorn_form.h"

#include "features/housing/pillar_manage.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"

TGy_HomeAdornForm* HomeAdornForm = nullptr;

namespace {

void Decor(uint8_t mode) {
  if (PillarManage) PillarManage->SetDecorMode(mode);
}

}  // namespace

TGy_HomeAdornForm::TGy_HomeAdornForm() {
  ClassTag = "TGy_HomeAdornForm";
  constexpr int32_t kWidth = 223, kHeight = 244;
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  // At a screen width of 800 the left edge is 800 - 223 = 577 and the top 550 - 244 = 306; a width
  // not above 0 counts as 800.
  SetPicture("Form_HomeAdorn_1", screenW - kWidth, 550 - kHeight, kWidth, kHeight, false, 0, 0, 0,
             0);
  CloseButton = NewActionButton(this, "Btn_Close_1", 69, 215, 88, 25, [this] { CloseClick(); });
  SmallClose = NewActionButton(this, "Btn_Close_s_1", 200, 22, 17, 17, [this] { CloseClick(); });
  AddButton = NewActionButton(this, "Btn_AddNew_1", 80, 67, 67, 25, [this] { AddNewClick(); });
  EditButton = NewActionButton(this, "btn_edit_1", 80, 105, 67, 25, [this] { EditClick(); });
  RemoveButton = NewActionButton(this, "Btn_Remove_1", 80, 146, 67, 25, [this] { RemoveClick(); });
  for (TFq_FixedButton* b : {AddButton, EditButton, RemoveButton})
    if (b) b->Visible = false;
  Visible = false;
}

TGy_HomeAdornForm::~TGy_HomeAdornForm() {
  if (HomeAdornForm == this) HomeAdornForm = nullptr;
}

void TGy_HomeAdornForm::Show() {
  TFq_FixedForm::Show();
  Decor(3);
}

void TGy_HomeAdornForm::Hide() {
  Decor(0);
}

void TGy_HomeAdornForm::AddNewClick() {
  Decor(1);
}

void TGy_HomeAdornForm::EditClick() {
  Decor(3);
}

void TGy_HomeAdornForm::RemoveClick() {
  Decor(2);
}

void TGy_HomeAdornForm::EnterDecorMode() {
  Decor(3);
}

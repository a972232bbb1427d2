/*
 * Lets the player turn eleven display switches on and off in a small window. The switches
 * themselves live in SystemForm, counted from 0, while this window counts from 1 and keeps a copy
 * in Edited for drawing. A click changes the copy, writes it to SystemForm and passes switches 10
 * and 11 on to the figure drawing; hiding the open window saves the settings. Each paint copies
 * the switches back from SystemForm.
 */
#include "hud/huminfo_form.h"

#include "actors/figure_links.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "hud/picture_buttons.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"

TZi_HuminfoForm* Zi_HuminfoForm = nullptr;

namespace {

bool InRange(int32_t I) {
  return I >= 1 && I <= TZi_HuminfoForm::kSwitches;
}

}  // namespace

bool PlayerInfoSwitch(int32_t N) {
  // Switch 1 is HumInfo[0] and switch 11 is HumInfo[10].
  if (!InRange(N) || !SystemForm) return true;
  return SystemForm->HumInfo[size_t(N - 1)];
}

void ApplyPlayerInfoSwitches() {
  FigureLinks().ShowOwnEffects = PlayerInfoSwitch(10);
  FigureLinks().ShowOthersEffects = PlayerInfoSwitch(11);
}

TZi_HuminfoForm::TZi_HuminfoForm() {
  ClassTag = "TZi_HuminfoForm";
  SetPicture("Form_Huminfo_1", 150, 100, 186, 353, true, 0, 0, 186, 353);
  SetBorders(0, 0, 0, 0);
  for (int32_t i = 1; i <= kSwitches; ++i) {
    // The boxes stand 24 pixels apart: box 1 at 46 and box 11 at 286, clear of the buttons at 324.
    TFq_Button* box = NewPictureButton(this, "btn_Check_1", 19, 24 * i + 22, 16, 16,
                                       [this, i] { CheckClick(i); });
    // An empty box has no picture and still takes the click.
    box->PixelHitTest = false;
    Checks[size_t(i)] = box;
  }
  OkButton = NewPictureButton(this, "Btn_OK_2", 28, 324, 67, 25, [this] { Commit(); });
  CloseButton = NewPictureButton(this, "Btn_Close_2", 96, 324, 67, 25, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  NewPictureButton(this, "Btn_Close_s_1", 164, 20, 17, 17, [this] { Hide(); });
  Visible = false;
}

bool TZi_HuminfoForm::FixedTick(int32_t I) {
  return MemoryMode == ShortMemory && (I == 2 || I == 3);
}

void TZi_HuminfoForm::ShowCheck(int32_t I) {
  TFq_Button* box = Checks[size_t(I)];
  const char* picture = Edited[size_t(I)] ? "btn_Check_1" : "";
  // This runs at every paint, so the picture is set again only when it differs.
  if (box->PictureName != picture)
    box->SetPicture(picture, box->Left, box->Top, 16, 16, true, 0, 0, 16, 16);
  box->Visible = !FixedTick(I);
}

void TZi_HuminfoForm::RefreshChecks() {
  for (int32_t i = 1; i <= kSwitches; ++i) {
    Edited[size_t(i)] = PlayerInfoSwitch(i) ? 1 : 0;
    ShowCheck(i);
  }
}

void TZi_HuminfoForm::Show() {
  TFq_Form::Show();
  RefreshChecks();
}

void TZi_HuminfoForm::Hide() {
  // Visibility is read before the base class hides the window, so hiding a closed window does not
  // save.
  const bool wasVisible = Visible;
  TFq_Form::Hide();
  if (wasVisible && SystemForm) SystemForm->SaveSettings();
}

void TZi_HuminfoForm::CheckClick(int32_t I) {
  if (!InRange(I) || FixedTick(I)) return;
  Edited[size_t(I)] = Edited[size_t(I)] ? 0 : 1;
  if (SystemForm) SystemForm->HumInfo[size_t(I - 1)] = Edited[size_t(I)] != 0;
  ApplyPlayerInfoSwitches();
  ShowCheck(I);
}

void TZi_HuminfoForm::Commit() {
  if (SystemForm)
    for (int32_t i = 1; i <= kSwitches; ++i)
      SystemForm->HumInfo[size_t(i - 1)] = Edited[size_t(i)] != 0;
  ApplyPlayerInfoSwitches();
  Hide();
}

void TZi_HuminfoForm::PaintTree(TFq_HInputDevice& Device) {
  // The settings file may have been read again while the window is open.
  if (Visible) RefreshChecks();
  TFq_Form::PaintTree(Device);
}

void TZi_HuminfoForm::Paint() {
  TFq_Form::Paint();
  // ShowCheck hides the two fixed boxes in this mode, so their ticks are painted straight onto the
  // window.
  if (MemoryMode != ShortMemory || !PicDB) return;
  const int32_t tick = PicDB->IndexOfName("icon_check_1");
  if (tick < 0) return;
  const TPoint p = AbsolutePos();
  for (const int32_t y : {73, 103})
    PicDB->Draw(tick, p.X + 19, p.Y + y, true, 0);
}

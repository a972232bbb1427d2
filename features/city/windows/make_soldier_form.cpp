// The soldier training window.
#include "features/city/windows/make_soldier_form.h"

#include <algorithm>
#include <string>

#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

TMakeSoldierForm* MakeSoldierForm = nullptr;

namespace {

void SoldierText(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText12(X, Y, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, 12, Text);
}

// This count decides whether the window lives: PaintTree hides the form at 0, and a missing
// StructManage counts as 0 too.
uint8_t SoldiersInTraining() {
  return StructManage ? StructManage->TrainingBlock[0] : 0;
}

}  // namespace

TMakeSoldierForm::TMakeSoldierForm() {
  ClassTag = "TMakeSoldierForm";
  // The position is only a starting point, as PlaceBelowPanels moves the form on Show and again on
  // each Paint.
  SetPicture("Form_StructBottom", ScreenWidth - kWidth, 392, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Visible = false;
  Movable = false;
  TitleIconPanel = new TFq_panel(this);
  TitleIconPanel->SetPicture("btn_1", 9, 14, 41, 35, false, 0, 0, 41, 35);
  TitleIconPanel->SkinName.clear();
  if (PicDB) FramePicture = PicDB->IndexOfName("Icon_StructFrame");
}

TMakeSoldierForm::~TMakeSoldierForm() {
  // The global is cleared only while it still points here, so destroying one instance cannot drop
  // the pointer to another.
  if (MakeSoldierForm == this) MakeSoldierForm = nullptr;
}

TMakeSoldierForm::TLines TMakeSoldierForm::ProgressLines() {
  TLines lines;
  if (!StructManage) return lines;
  // The clamps keep elapsed from going negative and total from being 0, which the division below
  // could not take.
  const int32_t elapsed = std::max(0, StructManage->TrainingProgress(1));
  const int32_t total = std::max(1, StructManage->TrainingProgress(2));
  // The product is widened to 64 bits before the division. With 30 elapsed of 600 this gives 5%,
  // and the remaining 570 / 60 passes 9 to MinutesText.
  int32_t percent = int32_t(int64_t(elapsed) * 100 / total);
  // Training that has reached or passed its total still reads 99%.
  if (percent >= 100) percent = 99;
  lines.Progress = "Prog:" + std::to_string(percent) + "%";
  lines.Remains = "Remains: " + MinutesText((total - elapsed) / 60);
  // The soldier being trained now is not counted as waiting, so a count of 3 shows 2.
  lines.Waiting = "Making soldiers:" + std::to_string(std::max(0, SoldiersInTraining() - 1));
  return lines;
}

void TMakeSoldierForm::Show() {
  TFq_FixedForm::Show();
  PlaceBelowPanels();
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
}

void TMakeSoldierForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The form closes itself here, before anything is drawn. TSelectedStructForm::Paint is the
  // counterpart that opens it while training runs.
  if (!CityWindowsWanted() || SoldiersInTraining() == 0) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

// Each case overlaps the panel above by 3 pixels: a panel with Top 100 and Height 200 puts this
// form at 297. If no case applies, the last position stays.
void TMakeSoldierForm::PlaceBelowPanels() {
  const TFq_Component* forces = SoldierInfoForm;
  if (StructProduceForm && StructProduceForm->Visible) {
    Left = StructProduceForm->Left;
    Top = StructProduceForm->Top + StructProduceForm->Height - 3;
  } else if (forces && forces->Visible) {
    if (StructProduceForm) Left = StructProduceForm->Left;
    Top = forces->Top + forces->Height - 3;
  } else if (SelectedStructForm) {
    // The panel stands at the top of the screen.
    Left = SelectedStructForm->Left;
    Top = SelectedStructForm->Height - 3;
  }
}

void TMakeSoldierForm::Paint() {
  // The panels above can open, close or move between frames, so the place is worked out anew
  // before the base class draws.
  PlaceBelowPanels();
  TFq_FixedForm::Paint();
  if (SoldiersInTraining() == 0) return;
  const TPoint at = AbsolutePos();
  // The constructor's lookup fails when PicDB was not there yet, so it is tried again until an
  // index is found.
  if (FramePicture < 0 && PicDB) FramePicture = PicDB->IndexOfName("Icon_StructFrame");
  if (FramePicture >= 0 && PicDB) PicDB->Draw(FramePicture, at.X + 12, at.Y + 14, true, 0);
  SoldierText(at.X + 52, at.Y + 32, "Make soldier");
  const TLines lines = ProgressLines();
  SoldierText(at.X + 13, at.Y + 62, lines.Progress);
  if (StructManage) StructManage->DrawTrainingProgress(at.X + 63, at.Y + 65);
  SoldierText(at.X + 13, at.Y + 98, lines.Remains);
  SoldierText(at.X + 13, at.Y + 116, lines.Waiting);
}

void RegisterWindowClasses_makeSoldier(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMakeSoldierForm", registration::WindowClass<TMakeSoldierForm>(
                                              "features/city", {&MakeSoldierForm}));
}

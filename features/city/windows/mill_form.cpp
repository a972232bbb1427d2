// The farm restock window.
#include "features/city/windows/mill_form.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "data/building_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "graphics/pic_db.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TMillForm* MillForm = nullptr;

namespace {

constexpr int32_t kMillTextMs = 1200;

void MillAtMax() {
  CityTimedBox("Farm restock at max" + std::to_string(TMillForm::kMaxStock) + "pcs ", kMillTextMs);
}

void MillText(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText12(X, Y, 0, 0xFFFFFF, 0, 18, 176, Text);
}

}  // namespace

TMillForm::TMillForm() {
  ClassTag = "TMillForm";
  // 80 and 83 are half of the 161 by 166 window, which centres it on the screen.
  SetPicture("Form_StructMill", ScreenWidth / 2 - 80, ScreenHeight / 2 - 83, kWidth, kHeight, true,
             0, 0, kWidth, kHeight);
  Visible = false;
  if (PicDB) {
    MinePic = PicDB->IndexOfName("Icon_Mine");
    FoodPic = PicDB->IndexOfName("Icon_Food");
  }
  OkButton = NewActionButton(this, "Btn_Ok_s", 10, 137, 67, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 83, 137, 67, 25, [this] { Close(); });
  CancelButton->CloseSound = true;
  LessButton = NewActionButton(this, "Btn_ArrowL_12", 33, 74, 17, 17, [this] { Decrease(); });
  MoreButton = NewActionButton(this, "Btn_ArrowR_12", 96, 74, 17, 17, [this] { Increase(); });
  MaxButton = NewActionButton(this, "Max", 117, 72, 34, 19, [this] { MaxClick(); });
  AmountEditor = NewTextField(this, 30, 74, 68, 20, 0xFFFFFF);
  AmountEditor->SetInputFilter(1);
  // Two characters are enough for the limit of 50 but still let 99 be typed, so OkClick has to
  // check the limit itself.
  AmountEditor->SetMaxLength(2);
  AmountEditor->SetAlignment(2);
  AmountEditor->Relayout();
  AmountEditor->SetText("0");
}

TMillForm::~TMillForm() {
  if (MillForm == this) MillForm = nullptr;
}

// Reads the leading digits and stops at the first other character, so "12a" gives 12. The result
// is never negative.
int32_t TMillForm::Amount() const {
  int32_t v = 0;
  for (const char c : AmountEditor->Text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    // Stopping above 9999 keeps v at 99999 or less, so the multiplication cannot overflow however
    // long the text is.
    if (v > 9999) break;
  }
  return v;
}

void TMillForm::SetAmount(int32_t n) {
  AmountEditor->SetText(std::to_string(n));
}

// The record is looked up on each call, so the limit checks and the painted stock follow changes
// made while the window is open.
float TMillForm::FarmStock() const {
  const TArchitectureMng* grid = CityGrid();
  const TStructRec* rec = grid ? grid->Building(FarmSlot) : nullptr;
  return rec ? rec->Stock : 0.0f;
}

// FarmSlot must be set before this call, as TSelectedStructForm::ActionClick does. The amount
// restarts at 0, so a number typed for another farm is not carried over.
void TMillForm::ShowForFarm() {
  Show();
  SetAmount(0);
}

void TMillForm::OkClick() {
  const int32_t n = Amount();
  if (LocalPlayer && LocalPlayer->BattleState != 0) return;
  if (!StructManage) return;
  if (StructManage->RefuseInCityBattle()) {
    CityTimedBox("Can't use in battle", kMillTextMs);
    return;
  }
  // The amount goes out as one byte: a negative one is never sent.
  if (n < 0) return;
  // The limit counts what the farm already holds: with a stock of 45, an amount of 5 passes and 6
  // is refused. The window stays open so the amount can be changed.
  if (float(n) + FarmStock() > float(kMaxStock)) {
    MillAtMax();
    return;
  }
  // When the cost cannot be met nothing is sent and the window stays open.
  if (StructManage->CanAfford(kFarmKind, 1, false, true, n, false)) {
    if (FConnect) FConnect->Send(92, 43, 0);
    Hide();
  }
}

void TMillForm::Increase() {
  const int32_t n = Amount();
  if (!StructManage || !StructManage->CanAfford(kFarmKind, 1, false, true, n, false)) return;
  // The same limit as in OkClick, tested for the amount after the step. The stock may be
  // fractional: at 48.5 the step to 1 passes (49.5) and the step to 2 is refused (50.5).
  if (FarmStock() + float(n) + 1.0f > float(kMaxStock)) {
    MillAtMax();
    return;
  }
  SetAmount(n + 1);
}

void TMillForm::Decrease() {
  const int32_t n = Amount();
  if (!StructManage || !StructManage->CanAfford(kFarmKind, 1, false, true, n, false)) return;
  if (n - 1 > 0) SetAmount(n - 1);
}

void TMillForm::MaxClick() {
  // A farm already above the limit asks for nothing rather than a
  // negative amount.
  const double room = kMaxStock - std::trunc(double(FarmStock()));
  SetAmount(room > 0 ? int32_t(room) : 0);
}

void TMillForm::Paint() {
  try {
    TFq_FixedForm::Paint();
    // A field the player has emptied is filled with 0 again at the next paint.
    if (AmountEditor->Text.empty()) AmountEditor->SetText("0");
    const int32_t n = Amount();
    // The costs are derived from the field on each paint, so typing, the arrows and Max need no
    // update code of their own. Without a building table both costs show 0.
    GoldCost = BuildingTable ? n * BuildingTable->GetCost(1, kFarmKind, 1, 0) : 0;
    OreCost = BuildingTable ? n * BuildingTable->GetCost(2, kFarmKind, 1, 0) : 0;
    FarmStockShown = int32_t(std::trunc(double(FarmStock())));
    const TPoint at = AbsolutePos();
    MillText(at.X + 102, at.Y + 54, "Farms: " + std::to_string(FarmStockShown));
    MillText(at.X + 57, at.Y + 116, std::to_string(GoldCost));
    MillText(at.X + 112, at.Y + 116, std::to_string(OreCost));
  } catch (const std::exception&) {
    // A paint that fails leaves the window as it was drawn so far.
  }
}

void TMillForm::PaintTree(TFq_HInputDevice& Device) {
  // Leaving the city closes the window from here, before it is drawn or handles its children.
  if (!CityWindowsWanted()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

void RegisterWindowClasses_millForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMillForm",
                      registration::WindowClass<TMillForm>("features/city", {&MillForm}));
}

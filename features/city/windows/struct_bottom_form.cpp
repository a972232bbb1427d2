// The new-building panel.
#include "features/city/windows/struct_bottom_form.h"

#include <cmath>
#include <string>

#include "data/building_table.h"
#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

TStructBottomForm* StructBottomForm = nullptr;

namespace {

// The same 32-bit discount the city's own check takes, so that the panel
// shows what the check asks.
constexpr float kBottomDiscount = 0.7F;

void BottomText(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText12(X, Y, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, 12, Text);
}

void BottomIcon(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  // A negative index means the name is not in the picture store; the icon is left out and the rest
  // of the panel still draws.
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

}  // namespace

TStructBottomForm::TStructBottomForm() {
  ClassTag = "TStructBottomForm";
  SetPicture("Form_StructBottom_1", ScreenWidth / 2 - 70, ScreenHeight / 2 - 81, kWidth, kHeight,
             true, 0, 0, kWidth, kHeight);
  Visible = false;
  Movable = false;
  OkButton = NewActionButton(this, "Btn_Ok_3", 15, 135, 56, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_3", 78, 135, 56, 25, [this] { CancelClick(); });
  RotateButton = NewActionButton(this, "Btn_Redo_1", 104, 10, 33, 26, [this] { RotateClick(); });
  RotateButton->SetHint("\xC2\xE0\xA4\xE8\xA6\x56");
  Clear();
}

TStructBottomForm::~TStructBottomForm() {
  if (StructBottomForm == this) StructBottomForm = nullptr;
}

void TStructBottomForm::Clear() {
  Entry = TProduceEntry{};
  Variant = 1;
}

// X and Y are on the same origin as AbsolutePos, so the window's corner is taken off first. The
// right and lower bounds are outside: with the window at 600,200 the point 635,220 hits the icon
// and 730,220 misses it.
bool TStructBottomForm::IsOverIcon(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  return x >= 35 && x < 130 && y >= 20 && y < 100;
}

TStructBottomForm::TCosts TStructBottomForm::CostsOf(uint16_t Kind) {
  TCosts c;
  // Without a kind or the data behind it the result keeps its defaults, which are zero costs at
  // level 1.
  if (Kind == 0 || !BuildingTable || !StructManage) return c;
  const TStructManage& city = *StructManage;
  // Kind 120 is priced at the city's current BuildLevel; other kinds start at level 1.
  c.Level = Kind == 120 ? city.BuildLevel : 1;
  // While the city has none of kind 101 or 102, that kind costs nothing. The early return leaves
  // the minutes at 0 as well.
  if ((Kind == 101 || Kind == 102) && city.CountOfKind(Kind) == 0) {
    c.Free = true;
    return c;
  }
  // A built 128 brings the discount. The float 0.7 is slightly below 0.7, which matters at halves:
  // a cost of 5 becomes 3.4999999 and rounds to 3, where an exact 3.5 would round to 4.
  const double factor = city.SlotOfBuiltKind(128) != 0 ? double(kBottomDiscount) : 1.0;
  const auto cost = [&](uint8_t r) {
    return int32_t(std::nearbyint(double(BuildingTable->GetCost(r, Kind, c.Level, 0)) * factor));
  };
  c.Gold = cost(1);
  c.Ore = cost(2);
  c.Food = cost(3);
  c.People = cost(5);
  // The build time is taken straight from the table; the discount does not touch it.
  c.Minutes = BuildingTable->GetCost(4, Kind, c.Level, 0);
  return c;
}

void TStructBottomForm::Place() {
  if (!StructProduceForm) return;
  if (StructProduceForm->Visible) {
    Left = StructProduceForm->Left;
    Top = StructProduceForm->Top + StructProduceForm->Height - 3;
  } else if (SoldierInfoForm && SoldierInfoForm->Visible) {
    // The production panel is hidden in this branch, but its Left still gives the column, so the
    // panels line up.
    Left = StructProduceForm->Left;
    Top = SoldierInfoForm->Top + SoldierInfoForm->Height - 3;
  } else {
    Top = 190;
  }
}

void TStructBottomForm::Show() {
  TFq_FixedForm::Show();
  // This panel and the task window share the screen space, so each one hides the other when it is
  // shown.
  if (StructChgForm && StructChgForm->Visible) StructChgForm->Hide();
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
}

void TStructBottomForm::PaintTree(TFq_HInputDevice& Device) {
  // Kind 0 means no building was picked, so Entry must be filled before the panel is drawn or it
  // closes itself here.
  if (Visible && (!CityWindowsWanted() || Entry.Kind == 0)) {
    Hide();
    return;
  }
  if (!Visible) return;
  // Placing comes before the base call so that this pass already draws the panel at its new
  // position.
  Place();
  TFq_FixedForm::PaintTree(Device);
}

void TStructBottomForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const uint16_t k = Entry.Kind;
  if (StructManage) {
    TRect source, dest;
    const int32_t pic = StructManage->FitStructPicture(k, 0, 60, 60, Variant, source, dest);
    if (pic != -1) DrawPictureInCell(pic, at.X + 48, at.Y + 13, 3, source, dest);
  }
  const std::string name = CityBuildingName(k);
  // The name is centred on column 78 at 6 pixels per byte: ten bytes are 60 pixels wide and start
  // at 48.
  BottomText(at.X + 78 - int32_t(name.size()) * 6 / 2, at.Y + 13, name);
  if (k == 0) return;
  const TCosts c = CostsOf(k);
  BottomText(at.X + 10, at.Y + 10, "LV:" + std::to_string(c.Level));
  BottomIcon("Icon_Time", at.X + 16, at.Y + 73);
  BottomText(at.X + 38, at.Y + 75, MinutesText(c.Minutes));
  if (c.Free) BottomText(at.X + 11, at.Y + 48, "Free");
  BottomIcon("Icon_Metal", at.X + 14, at.Y + 91);
  BottomText(at.X + 38, at.Y + 95, std::to_string(c.Gold));
  BottomIcon("Icon_Food", at.X + 76, at.Y + 91);
  BottomText(at.X + 103, at.Y + 95, std::to_string(c.Food));
  BottomIcon("Icon_Mine", at.X + 14, at.Y + 114);
  BottomText(at.X + 38, at.Y + 113, std::to_string(c.Ore));
  BottomIcon("Main_Word_Hp", at.X + 78, at.Y + 74);
  int32_t hp = BuildingTable ? BuildingTable->GetLevelValue(k, c.Level) : 0;
  // For kinds with this flag the table value is only the input to UnitStrength, and the current
  // strength it returns is shown instead.
  if (BuildingTable && BuildingTable->GetByte333(k)) {
    int32_t current = 0, maximum = 0;
    TStructManage::UnitStrength(k, c.Level, hp, current, maximum);
    hp = current;
  }
  BottomText(at.X + 103, at.Y + 74, std::to_string(hp));
  BottomIcon("Icon_People", at.X + 76, at.Y + 109);
  BottomText(at.X + 103, at.Y + 113, std::to_string(c.People));
}

void TStructBottomForm::OkClick() {
  const uint16_t k = Entry.Kind;
  if (!StructManage || !BuildingTable || k == 0 || BuildingTable->IndexOf(k) == 0) return;
  // The placing mode starts only after the ghost has loaded; on failure the panel stays open and
  // the mode is unchanged.
  if (!StructManage->LoadGhost(k, 0, Variant)) return;
  StructManage->CommandMode = 1;
  Hide();
}

void TStructBottomForm::RotateClick() {
  Variant = Variant == 0 ? 1 : 0;
  if (!StructManage) return;
  StructManage->GhostVariant = Variant;
  // In the placing mode the ghost is already on the mouse, so OkClick loads it again with the new
  // variant.
  if (StructManage->CommandMode != 0) OkClick();
}

void TStructBottomForm::CancelClick() {
  Hide();
  // CancelMode ends a placing that may be running before the production panel comes back.
  if (StructManage) StructManage->CancelMode();
  if (StructProduceForm) StructProduceForm->Show();
}

void TStructBottomForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  // A click on the icon tests the prerequisites before it acts as OK. The base class has handled
  // the click by then, whether or not it hit the icon.
  if (!IsOverIcon(X, Y) || !StructManage || !StructManage->CheckPrerequisites(Entry.Kind, true, 0))
    return;
  PlayClickSound();
  OkClick();
}

void RegisterWindowClasses_structBottom(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TStructBottomForm", registration::WindowClass<TStructBottomForm>(
                                               "features/city", {&StructBottomForm}));
}

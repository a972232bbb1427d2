/*
 * Draws a docked panel with the picture, name, attack, defence and number of one soldier kind.
 * SetKind goes from a building kind through the building table to an NPC number and keeps that
 * NPC's strength, constitution and level; the constructor calls it once with a fixed kind. Paint
 * works out attack and defence anew from these kept stats and the formula table, and reads the
 * army size from StructManage. It also docks the panel again each time, so the panel follows the
 * one above it.
 */
#include "features/city/windows/soldier_info_form.h"

#include <string>

#include "data/building_table.h"
#include "data/formula_table.h"
#include "data/npc_table.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/manager/window_registry.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "platform/registration.h"
#include "text/chinese.h"
#include "text/helpers.h"

TSoldierInfoForm* SoldierInfoForm = nullptr;

namespace {

constexpr const char* kForcesDigitStrip = "Num_MainInfo_2";

void ForcesLabel(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText12(X, Y, 2, 0xFFFFFF, 0xFF0000, 176, 18, Text);
}

// Without a formula table the factors are 0, so attack and defence show 0.
double ForcesFactor(uint16_t Offset) {
  return FormulaTable ? FormulaTable->Double(Offset) : 0.0;
}

}  // namespace

TSoldierInfoForm::TSoldierInfoForm() {
  ClassTag = "TSoldierInfoForm";
  SetPicture("Form_Soldier", ScreenWidth - kWidth, 190, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Visible = false;
  Movable = false;
  RepairIcon = new TFq_panel(this);
  RepairIcon->SetPicture("Btn_StructRepair", 60, 160, 35, 34, true, 0, 0, 35, 34);
  RepairIcon->SetHint("Repair");
  // The building table must be loaded before this call, or the shown kind and the stats stay 0
  // until SetKind runs again.
  SetKind(kSoldierKind);
}

TSoldierInfoForm::~TSoldierInfoForm() {
  if (SoldierInfoForm == this) SoldierInfoForm = nullptr;
}

void TSoldierInfoForm::SetKind(uint16_t Building) {
  // Index 0 means the table has no such kind; the window hides and keeps its earlier values.
  if (!BuildingTable || BuildingTable->IndexOf(Building) == 0) {
    Hide();
    return;
  }
  const tables::RecordView rec = BuildingTable->Record(BuildingTable->IndexOf(Building));
  ShownBuilding = rec.U16(15);
  SoldierNpc = rec.U16(73);
  if (SoldierNpc == 0) Hide();
  if (!NpcTable || NpcTable->IndexOf(SoldierNpc) == 0) return;
  const tables::RecordView npc = NpcTable->RecordOf(SoldierNpc);
  Str = npc.U16(46);
  Con = npc.U16(48);
  Level = npc.U8(37);
}

int32_t TSoldierInfoForm::Attack() const {
  // Two neighbouring doubles, 8 bytes apart, weigh strength and level, and only the sum is
  // rounded. With factors 1.5 and 2, strength 20 and level 10 give 30 + 20 = 50.
  return RoundHalfUp(Str * ForcesFactor(TFormula::AtkFactors) +
                     Level * ForcesFactor(TFormula::AtkFactors + 8));
}

int32_t TSoldierInfoForm::Defense() const {
  return RoundHalfUp(Con * ForcesFactor(TFormula::DefFactors) +
                     Level * ForcesFactor(TFormula::DefFactors + 8));
}

void TSoldierInfoForm::Dock() {
  if (StructProduceForm && StructProduceForm->Visible) {
    Left = StructProduceForm->Left;
    // The 3 pixels taken off let this panel overlap the lower edge of the one above: a top of 190
    // and a height of 100 give 287.
    Top = StructProduceForm->Top + StructProduceForm->Height - 3;
  } else if (SelectedStructForm) {
    Left = SelectedStructForm->Left;
    Top = SelectedStructForm->Height - 3;
  }
}

void TSoldierInfoForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible && !CityWindowsWanted()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

void TSoldierInfoForm::DrawDigits(const std::string& Text, int32_t X, bool Suffix, int32_t Y) {
  if (!PicDB) return;
  const int32_t strip = PicDB->IndexOfName(kForcesDigitStrip);
  if (strip < 0) return;
  // Eleven cells one under the other: 10 pixels high in the game's strip.
  const int32_t cell = PicDB->PicHeight(strip) / 11;
  for (size_t i = 0; i < Text.size(); ++i) {
    const int32_t c = Text[i] - '0';
    // A character that is no digit is skipped but still takes its 8 pixels, as the position comes
    // from the index i.
    if (c < 0 || c > 9) continue;
    PicDB->DrawRect(strip, X + 8 * int32_t(i), Y + 1, Rect(0, c * cell, 8, c * cell + cell), true,
                    0);
  }
  // The suffix steps 9 pixels per character where digits step 8, so after one digit it stands one
  // pixel clear of it.
  if (Suffix)
    PicDB->DrawRect(strip, X + 9 * int32_t(Text.size()), Y + 1, Rect(0, 10 * cell, 10, 11 * cell),
                    true, 0);
}

void TSoldierInfoForm::Paint() {
  TFq_FixedForm::Paint();
  Dock();
  const TPoint at = AbsolutePos();
  const int32_t x = at.X, y = at.Y;
  if (StructManage) {
    TRect source, dest;
    const int32_t pic =
        StructManage->FitStructPicture(ShownBuilding, 0, 60, 60, ShownVariant, source, dest);
    // A result of -1 means there is no picture to draw, and the two rectangles are then not used.
    if (pic != -1) DrawPictureInCell(pic, x + 48, y + 13, 3, source, dest);
  }
  ForcesLabel(x + 5, y + 5, "Forces list");
  ForcesLabel(x + 40, y + 80, "Arms");
  ForcesLabel(x + 70, y + 80, CityBuildingName(ShownBuilding));
  ForcesLabel(x + 40, y + 95, "Attack");
  DrawDigits(std::to_string(Attack()), x + 70, false, y + 95);
  ForcesLabel(x + 40, y + 110, "Defense");
  DrawDigits(std::to_string(Defense()), x + 70, false, y + 110);
  ForcesLabel(x + 40, y + 125, "Qty");
  DrawDigits(std::to_string(StructManage ? StructManage->Army : 0), x + 70, false, y + 125);
  ForcesLabel(x + 17, y + 140, "Total dmg");
  DrawDigits("0", x + 70, true, y + 140);
}

void RegisterWindowClasses_soldierInfo(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSoldierInfoForm", registration::WindowClass<TSoldierInfoForm>(
                                              "features/city", {&SoldierInfoForm}));
}

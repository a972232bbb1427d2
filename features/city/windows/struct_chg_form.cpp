// The building task window and the task detail window.
#include "features/city/windows/struct_chg_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/map_rules.h"
#include "data/text_helpers.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

TStructChgForm* StructChgForm = nullptr;
TStructChgInfo* StructChgInfo = nullptr;

namespace {

// The upgrade discount is the 32-bit float the city's check uses.
constexpr float kChgDiscount = 0.7F;

// Slots count from 1 to kSlots. Any other slot, or a missing city grid, gives null, which callers
// must test before they read the record.
const TStructRec* ChgRecord(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  return grid && slot >= 1 && slot <= TStructManage::kSlots ? grid->Building(slot) : nullptr;
}

bool ChgKnown(int32_t kind) {
  return BuildingTable && kind != 0 && BuildingTable->IndexOf(kind) != 0;
}

// An unknown kind has a maximum level of 0, so the level test in StartUpgrade refuses it.
int32_t ChgMaxLevel(int32_t kind) {
  if (!ChgKnown(kind)) return 0;
  return BuildingTable->Record(BuildingTable->IndexOf(kind)).U8(tables::building_field::MaxLevel);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t ChgNearest(double v) {
  return int32_t(std::nearbyint(v));
}

void ChgText(int32_t X, int32_t Y, const std::string& Text) {
  Tju_Chinese::DrawText12(X, Y, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, 12, Text);
}

void ChgIcon(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

bool ChgUnderAttack() {
  return LocalPlayer && LocalPlayer->CityAttacked != 0;
}

// Packs three bytes: the slot, then the kind with its low byte first. Slot 4 with kind 300
// (0x012C) gives 04 2C 01. The order must stay the same for the requests that share this form.
std::string ChgSlotKind(int32_t slot, int32_t kind) {
  std::string s;
  s.push_back(char(uint8_t(slot)));
  s.push_back(char(uint8_t(kind & 0xFF)));
  s.push_back(char(uint8_t(kind >> 8 & 0xFF)));
  return s;
}

void ChgSend(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

}  // namespace

// --- The task window ----------------------------------------------------------------

TStructChgForm::TStructChgForm() {
  ClassTag = "TStructChgForm";
  SetPicture("Form_StructBottom", ScreenWidth / 2 - 80, ScreenHeight / 2 - 83, kWidth, kHeight,
             true, 0, 0, kWidth, kHeight);
  Visible = false;
  Movable = false;
  TitleIcon = new TFq_panel(this);
  // The icon starts without a picture and hidden; DrawTitle gives it one that fits the task.
  TitleIcon->SetPicture("", 12, 14, 35, 34, false, 0, 0, 35, 34);
  TitleIcon->SkinName.clear();
  OkButton = NewActionButton(this, "Btn_Ok_s", 10, 137, 67, 25, [this] { OkClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 83, 137, 67, 25, [this] { CancelClick(); });
  AcquireButton = NewActionButton(this, "Icon_Acquire", 83, 54, 74, 21, [this] { AcquireClick(); });
  AcquireButton->Visible = false;
  Reset();
}

TStructChgForm::~TStructChgForm() {
  if (StructChgForm == this) StructChgForm = nullptr;
}

// Action uses the same numbers as a building's State: 5 repair, 6 upgrade and 10 search. With 0
// the window has nothing to offer, and PaintTask hides it unless a task is running.
void TStructChgForm::Reset() {
  BuildingObject = 0;
  Action = 0;
}

int32_t TStructChgForm::Slot() const {
  return StructSlotOfObject(BuildingObject);
}

// Buildings of kind 120 are upgraded together, so their number multiplies the price. The floor of
// 1 keeps the price from falling to zero when none is counted.
int32_t TStructChgForm::UpgradeCount(int32_t Kind) {
  if (Kind != 120 || !StructManage) return 1;
  return std::max(1, StructManage->CountOfKind(120));
}

std::string TStructChgForm::StateWord(int32_t State) {
  switch (State) {
    case 2:
      return "building";
    case 5:
      return "Repair";
    case 6:
      return "Upgrade";
    case 10:
      return "Search";
    default:
      return "";
  }
}

// One point pays for two minutes, with an odd minute rounded up: 1 and 2 minutes cost 1 point, 3
// minutes cost 2. Nothing left to wait costs nothing.
int32_t TStructChgForm::InstantPrice(int32_t Minutes) {
  return Minutes <= 0 ? 0 : (Minutes + 1) / 2;
}

// Fills Out with the price of going from Level to the next level. Out is cleared first, so after a
// false result it holds only defaults.
bool TStructChgForm::UpgradePreview(int32_t Kind, int32_t Level, TPreview& Out) {
  Out = {};
  if (!ChgKnown(Kind)) return false;
  const double factor =
      StructManage && StructManage->SlotOfBuiltKind(127) != 0 ? double(kChgDiscount) : 1.0;
  Out.Count = UpgradeCount(Kind);
  const int32_t next = Level + 1;
  const TFBuilding& t = *BuildingTable;
  // The product is taken in 64 bits and rounded once at the end. Three buildings at 5 each with
  // the discount give 15 * 0.7, just under 10.5, so 10; rounding each one first would give 3 * 3 =
  // 9.
  Out.Gold = ChgNearest(double(int64_t(t.GetCost49(Kind, next)) * Out.Count) * factor);
  Out.Ore = ChgNearest(double(int64_t(t.GetCost47(Kind, next)) * Out.Count) * factor);
  Out.Food = ChgNearest(double(int64_t(t.GetCost51(Kind, next)) * Out.Count) * factor);
  // The time grows with the number of buildings but gets no discount.
  Out.Minutes = t.GetCost55(Kind, next) * Out.Count;
  return true;
}

bool TStructChgForm::RepairPreview(int32_t Kind, int32_t Level, int32_t Hp, TPreview& Out) {
  Out = {};
  if (!ChgKnown(Kind)) return false;
  const int32_t full = BuildingTable->GetLevelValue(Kind, Level);
  // A level value of 0 would be the divisor two lines down, so such a level has no repair price.
  if (full == 0) return false;
  // The price is 30 percent of the building cost, scaled by the share of hit points lost. At 250
  // of 1000 the factor is 0.75 * 0.3 = 0.225, so a cost of 400 becomes 90.
  const double f = (1.0 - double(Hp) / double(full)) * 0.3;
  const TFBuilding& t = *BuildingTable;
  Out.Minutes = ChgNearest(double(t.GetCost55(Kind, Level)) * f);
  Out.Gold = ChgNearest(double(t.GetCost(1, Kind, Level, 0)) * f);
  Out.Ore = ChgNearest(double(t.GetCost(2, Kind, Level, 0)) * f);
  Out.Food = ChgNearest(double(t.GetCost(3, Kind, Level, 0)) * f);
  return true;
}

// The price of a search is fixed and does not depend on the level; the table is asked only whether
// the kind has a value at that level.
bool TStructChgForm::SearchPreview(int32_t Kind, int32_t Level, TPreview& Out) {
  Out = {};
  if (!ChgKnown(Kind) || BuildingTable->GetLevelValue(Kind, Level) == 0) return false;
  Out.Minutes = 5;
  Out.Gold = 20;
  return true;
}

void TStructChgForm::Show() {
  TFq_FixedForm::Show();
  if (StructBottomForm && StructBottomForm->Visible) StructBottomForm->Hide();
  const TStructRec* rec = ChgRecord(Slot());
  // The window is already visible at this point, so a refusal has to hide it again. An upgrade of
  // such a building needs both 105 and 106 in the city, and one of them missing is enough to
  // refuse.
  if (Action == 6 && rec && BuildingTable && BuildingTable->IsBuilding100(rec->Kind) &&
      StructManage && (!StructManage->HasKind(105) || !StructManage->HasKind(106))) {
    std::string text = CityCut(CityBuildingName(100) + " requires ", 22);
    text = CityCut(text + CityBuildingName(105), 36);
    text = CityCut(text + ",", 37);
    text = CityCut(text + CityBuildingName(106), 51);
    CityTimedBox(text, 1000);
    Hide();
    return;
  }
  ChgSend(92, 11);
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
  // This must follow the base Show, because the acquire button appears only while the window is
  // visible.
  CheckResources();
}

void TStructChgForm::Hide() {
  TFq_FixedForm::Hide();
  // The message box is shared by other windows. Comparing its text with the question asked here
  // closes it only while it still shows that question.
  if (MsgBox && MsgBox->Visible && !AskedQuestion.empty() && MsgBox->Text == AskedQuestion)
    MsgBox->Hide();
  AskedQuestion.clear();
}

// Decides whether the missing resources can be bought. The button is hidden first, so every early
// return leaves it hidden; it comes back only when the cost check fails and the shortfall is
// marked as buyable. A search never offers it.
void TStructChgForm::CheckResources() {
  AcquireButton->Visible = false;
  const TStructRec* rec = ChgRecord(Slot());
  if (!rec || !StructManage) return;
  TStructManage& city = *StructManage;
  bool passed = true;
  if (Action == 5)
    passed = city.CanAffordRepair(rec->Kind, rec->Level, true, rec->Hp);
  else if (Action == 6)
    passed = city.CanAfford(rec->Kind, rec->Level, true, false, UpgradeCount(rec->Kind), false);
  else
    return;
  if (!passed && Visible && city.ShortfallBuyable) AcquireButton->Visible = true;
}

void TStructChgForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible && !CityWindowsWanted()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

// Takes either the state of a running task or the chosen Action, which works because both use the
// same numbers. An unknown number hides the icon and gives an empty word.
void TStructChgForm::DrawTitle(int32_t State) {
  const char* pic = State == 2    ? "Icon_Making"
                    : State == 5  ? "Btn_StructRepair"
                    : State == 6  ? "Btn_StructUp"
                    : State == 10 ? "Btn_Search"
                                  : nullptr;
  TitleIcon->Visible = pic != nullptr;
  if (pic) ChangePicture(*TitleIcon, pic);
  const TPoint at = AbsolutePos();
  ChgIcon("Icon_StructFrame", at.X + 12, at.Y + 14);
  ChgText(at.X + 52, at.Y + 32, StateWord(State));
}

void TStructChgForm::DrawProgress(int32_t Task) {
  if (!StructManage) return;
  TStructManage& city = *StructManage;
  // Both figures are kept in fields because CompleteClick later works out the price from them.
  // Progress values of 1800 and 5400 give 30 of 90 minutes, so 60 remain.
  ElapsedMinutes = std::max(0, city.TaskProgress(Task, 1) / 60);
  TotalMinutes = city.TaskProgress(Task, 2) / 60;
  // A task shorter than one minute divides down to 0 and is counted as one minute.
  if (TotalMinutes == 0) TotalMinutes = 1;
  int32_t percent = city.TaskPercent(Task);
  // While the task is still listed the display stops at 99, so it never claims to be finished
  // early.
  if (percent >= 100) percent = 99;
  const TPoint at = AbsolutePos();
  ChgText(at.X + 13, at.Y + 62, "Prog:");
  city.DrawTaskProgress(Task, at.X + 73, at.Y + 47);
  ChgText(at.X + 103, at.Y + 62, std::to_string(percent) + "%");
  ChgIcon("Icon_Sand", at.X + 13, at.Y + 102);
  const int32_t sand = PicDB ? PicDB->IndexOfName("Icon_Sand") : -1;
  // The label starts after the icon's real width; without the picture the width counts as 0.
  const int32_t sandWidth = sand >= 0 ? PicDB->PicWidth(sand) : 0;
  ChgText(at.X + 13 + sandWidth + 5, at.Y + 102, "Remains: ");
  ChgText(at.X + 13, at.Y + 120, MinutesText(TotalMinutes - ElapsedMinutes));
}

void TStructChgForm::DrawCosts(const TPreview& P) {
  const TPoint at = AbsolutePos();
  ChgIcon("Icon_Time", at.X + 16, at.Y + 73);
  ChgText(at.X + 38, at.Y + 75, MinutesText(P.Minutes));
  ChgIcon("Icon_Metal", at.X + 14, at.Y + 91);
  ChgText(at.X + 38, at.Y + 95, std::to_string(P.Gold));
  ChgIcon("Icon_Food", at.X + 76, at.Y + 91);
  ChgText(at.X + 103, at.Y + 95, std::to_string(P.Food));
  ChgIcon("Icon_Mine", at.X + 14, at.Y + 114);
  ChgText(at.X + 38, at.Y + 113, std::to_string(P.Ore));
  ChgIcon("Icon_People", at.X + 76, at.Y + 109);
  ChgText(at.X + 103, at.Y + 113, std::to_string(P.People));
}

// Draws one of two views: the progress of a running task, or the price of the chosen action. The
// result is false only when the call has hidden the window.
bool TStructChgForm::PaintTask() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage) return true;
  TaskNumber = uint8_t(StructManage->FindTask(rec->Kind, slot));
  // Task number 0 means that no task runs for this building.
  if (TaskNumber != 0) {
    // The window docks only while a task runs, 5 pixels below the panel above it. In the price
    // view it keeps its position.
    if (StructProduceForm && StructProduceForm->Visible) {
      Left = StructProduceForm->Left;
      Top = StructProduceForm->Top + StructProduceForm->Height + 5;
    } else if (SoldierInfoForm && SoldierInfoForm->Visible) {
      if (StructProduceForm) Left = StructProduceForm->Left;
      Top = SoldierInfoForm->Top + SoldierInfoForm->Height + 5;
    } else {
      Top = 190;
    }
    // A running task leaves nothing to confirm, so OK is hidden; the price view shows it again.
    OkButton->Visible = false;
    DrawTitle(rec->State);
    DrawProgress(TaskNumber);
    return true;
  }
  OkButton->Visible = true;
  TPreview p;
  bool drawn = false;
  if (Action == 5) {
    const int32_t full = BuildingTable ? BuildingTable->GetLevelValue(rec->Kind, rec->Level) : 0;
    if (rec->Hp < full) drawn = RepairPreview(rec->Kind, rec->Level, rec->Hp, p);
    // Once the hit points are full there is nothing to repair, so the window closes itself at the
    // next paint.
    if (rec->Hp >= full) {
      Hide();
      return false;
    }
  } else if (Action == 6) {
    drawn = UpgradePreview(rec->Kind, rec->Level, p);
  } else if (Action == 10) {
    drawn = SearchPreview(rec->Kind, rec->Level, p);
  } else {
    Hide();
    return false;
  }
  DrawTitle(Action);
  // The title is drawn even when no price could be worked out; only the costs are left out.
  if (!drawn) return true;
  if (Action == 6)
    ChgText(AbsolutePos().X + 16, AbsolutePos().Y + 57, "Upgrades: " + std::to_string(p.Count));
  DrawCosts(p);
  return true;
}

void TStructChgForm::Paint() {
  TFq_FixedForm::Paint();
  PaintTask();
}

void TStructChgForm::OkClick() {
  if (Action == 5)
    StartRepair();
  else if (Action == 6)
    StartUpgrade();
  else if (Action == 10)
    StartSearch();
}

// Runs the checks in order and stops at the first that fails, with the window left open. The
// request is written and sent only after all of them pass.
void TStructChgForm::StartUpgrade() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage || !BuildingTable) return;
  TStructManage& city = *StructManage;
  if (city.RefuseInCityBattle()) return;
  // State 1 is the only one in which a new task may start; the other start methods ask for it too.
  if (rec->State != 1) return CityTimedBox("Working...", 1000);
  const int32_t k = rec->Kind, level = rec->Level;
  // Military kinds also need a built 139 in the city.
  if (BuildingTable->IsByte331Kind3(k) && city.SlotOfBuiltKind(139) == 0)
    return CityTimedBox(CityCut("Upgrade military" + CityBuildingName(139), 30), 1000);
  // With a maximum of 10, level 9 passes because 10 < 10 is false, and level 10 is refused because
  // 10 < 11.
  if (ChgMaxLevel(k) < level + 1) return CityTimedBox("Building at max LV", 1000);
  if (ChgUnderAttack()) return CityTimedBox("Can't upgrade on attack", 1000);
  if (!city.CanAfford(k, level, true, true, UpgradeCount(k), false)) return;
  if (city.FreeTaskEntry() == 0) return CityTimedBox("Task schedule is full", 1000);
  // Kind 100 sends the plain upgrade request only once FortFlag holds. Before that it needs a
  // prosperity of at least 30 and goes through the map, and this window stays open.
  if (k != 100 || city.FortFlag()) {
    city.CityRequest = ChgSlotKind(slot, k);
    ChgSend(92, 5);
    Hide();
    return;
  }
  // Building the fort founds the city on the world map first.
  if (city.Counters[5] < 30) return CityTimedBox("Prosperity is below 30!", 1000);
  if (VillageStrategicMap) VillageStrategicMap->BeginFoundCity(k, uint8_t(slot));
}

void TStructChgForm::StartRepair() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage || !BuildingTable) return;
  TStructManage& city = *StructManage;
  if (rec->State != 1) return CityTimedBox("Crafting now", 1000);
  if (city.RefuseInCityBattle()) return;
  // The same limit closes the window in PaintTask; it is tested here again because OK acts on the
  // record as it is now.
  if (rec->Hp >= BuildingTable->GetLevelValue(rec->Kind, rec->Level))
    return CityTimedBox("Can't repair, HP is full", 1000);
  if (ChgUnderAttack()) return CityTimedBox("Can't repair on attack", 1000);
  if (!city.CanAffordRepair(rec->Kind, rec->Level, true, rec->Hp)) return;
  if (city.FreeTaskEntry() == 0) return CityTimedBox("Task schedule is full", 1000);
  city.CityRequest = ChgSlotKind(slot, rec->Kind);
  ChgSend(92, 6);
  // The object is copied before Hide, so the detail window opens for the same building whatever
  // hiding changes.
  const int32_t object = BuildingObject;
  Hide();
  if (StructChgInfo) StructChgInfo->ShowFor(object);
}

void TStructChgForm::StartSearch() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage) return;
  TStructManage& city = *StructManage;
  if (rec->State != 1) return CityTimedBox("Crafting now", 1000);
  if (city.RefuseInCityBattle()) return;
  if (ChgUnderAttack()) return CityTimedBox("Can't upgrade on attack", 1000);
  if (!city.CanAffordSearch(rec->Kind, rec->Level, true)) return;
  if (city.FreeTaskEntry() == 0) return CityTimedBox("Task schedule is full", 1000);
  // Only a building at its maximum level can be searched; below that the click ends without a
  // message.
  if (rec->Level != ChgMaxLevel(rec->Kind)) return;
  city.CityRequest = ChgSlotKind(slot, rec->Kind);
  ChgSend(92, 16);
  Hide();
}

void TStructChgForm::CancelClick() {
  Hide();
  if (StructManage) StructManage->CancelMode();
}

void TStructChgForm::AcquireClick() {
  const TStructRec* rec = ChgRecord(Slot());
  if (!rec || !StructManage) return;
  TStructManage& city = *StructManage;
  if (city.RefuseInCityBattle()) return CityTimedBox("Can't use in battle", 1200);
  // Both handlers run later, when the question is answered, and use this window, so it must still
  // exist then.
  const auto ok = [this] { SendAcquire(); };
  const auto cancel = [this] { ClearAcquire(); };
  if (Action == 5)
    city.AskRepairResources(rec->Kind, rec->Level, rec->Hp, ok, cancel);
  else if (Action == 6)
    city.AskBuildResources(rec->Kind, rec->Level, UpgradeCount(rec->Kind), true, ok, cancel);
  else
    return;
  // The text is stored after the question has been put, which lets Hide recognise the box as its
  // own.
  if (MsgBox) AskedQuestion = MsgBox->Text;
}

void TStructChgForm::SendAcquire() {
  // The answer can come after the window has changed, so battle, building and action are tested
  // again before anything is sent.
  if ((LocalPlayer && LocalPlayer->BattleState != 0) || BuildingObject == 0 ||
      (Action != 5 && Action != 6))
    return;
  AcquirePayload.clear();
  // The payload is two bytes, the action and then the slot: an upgrade in slot 4 gives 06 04.
  AcquirePayload.push_back(char(Action));
  AcquirePayload.push_back(char(uint8_t(Slot())));
  ChgSend(23, 151);
}

void TStructChgForm::ClearAcquire() {
  AcquirePayload.clear();
}

// --- The task detail window ----------------------------------------------------------

TStructChgInfo::TStructChgInfo() {
  ClassTag = "TStructChgInfo";
  SetPicture("Form_StructBottom_1", ScreenWidth / 2 - 70, ScreenHeight / 2 - 81, kInfoWidth,
             kInfoHeight, true, 0, 0, kInfoWidth, kInfoHeight);
  Visible = false;
  CancelButton->SetPosition(42, 135);
  // The base constructor has already made the buttons. Cancel is moved and given a new handler, so
  // here it cancels the running task instead of just closing the window.
  CancelButton->OnLeftUp = [this] { DetailCancelClick(); };
  AcquireButton->Visible = false;
  CompleteButton =
      NewActionButton(this, "Icon_Complete", 27, 75, 90, 21, [this] { CompleteClick(); });
}

TStructChgInfo::~TStructChgInfo() {
  if (StructChgInfo == this) StructChgInfo = nullptr;
}

void TStructChgInfo::ShowFor(int32_t Object) {
  // The building must be set before Show, which looks up its record. Action is left alone; while a
  // task runs the view goes by the building's state instead.
  BuildingObject = Object;
  Show();
}

void TStructChgInfo::Show() {
  // The base Show may turn the acquire button on through CheckResources, so it is switched off
  // again at the end.
  TStructChgForm::Show();
  if (StructProduceForm && StructProduceForm->Visible) StructProduceForm->Hide();
  if (StructChgForm && StructChgForm != this && StructChgForm->Visible) StructChgForm->Hide();
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
  AcquireButton->Visible = false;
}

// Picks the lowest visible panel in a fixed order: production, forces list, soldier training,
// selected building. If none of them applies the window stays where it is.
void TStructChgInfo::PlaceBelowPanels() {
  const TFq_Component* forces = SoldierInfoForm;
  const bool training = MakeSoldierForm && MakeSoldierForm->Visible;
  if (StructProduceForm && StructProduceForm->Visible) {
    Left = StructProduceForm->Left;
    Top = StructProduceForm->Top + StructProduceForm->Height - 3;
  } else if (forces && forces->Visible) {
    if (StructProduceForm) Left = StructProduceForm->Left;
    // With the training window open its height is added too: a forces list at 190 with height 205
    // and a training window of 100 give 190 + 205 - 3 + 100 = 492.
    Top = forces->Top + forces->Height - 3 + (training ? MakeSoldierForm->Height : 0);
  } else if (training) {
    Left = MakeSoldierForm->Left;
    Top = MakeSoldierForm->Top + MakeSoldierForm->Height - 3;
  } else if (SelectedStructForm) {
    Left = SelectedStructForm->Left;
    Top = SelectedStructForm->Top + SelectedStructForm->Height - 3;
  }
}

void TStructChgInfo::Paint() {
  TFq_FixedForm::Paint();
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage) return;
  TaskNumber = uint8_t(StructManage->FindTask(rec->Kind, slot));
  PlaceBelowPanels();
  const int32_t full = BuildingTable ? BuildingTable->GetLevelValue(rec->Kind, rec->Level) : 0;
  const bool drawsNothing =
      (Action == 5 && rec->Hp >= full) || (Action != 5 && Action != 6 && Action != 10);
  // The window closes only when there is neither a running task nor an action to price. This is
  // how it disappears after its task has ended.
  if (TaskNumber == 0 && drawsNothing) {
    Hide();
    return;
  }
  PaintTask();
}

void TStructChgInfo::DetailCancelClick() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage || StructManage->RefuseInCityBattle()) return;
  // Only building, repair, upgrade and search can be cancelled. Nothing is sent until the player
  // confirms the question.
  if (rec->State != 6 && rec->State != 5 && rec->State != 2 && rec->State != 10) return;
  const std::string text =
      "Cancel" + CityBuildingName(rec->Kind) + " of " + StateWord(rec->State) + "is";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [this] { SendCancel(); }, [] {}, false);
}

void TStructChgInfo::SendCancel() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  // The battle and the state are tested again, because the task may have ended or a fight begun
  // while the question was open.
  if (!rec || !StructManage || StructManage->RefuseInCityBattle()) return;
  if (rec->State != 6 && rec->State != 5 && rec->State != 2 && rec->State != 10) return;
  TaskInfoRequest = ChgSlotKind(slot, rec->Kind);
  ChgSend(92, 7);
}

void TStructChgInfo::CompleteClick() {
  const int32_t slot = Slot();
  const TStructRec* rec = ChgRecord(slot);
  if (!rec || !StructManage) return;
  if (StructManage->RefuseInCityBattle()) return CityTimedBox("Can't use in battle", 1200);
  TaskNumber = uint8_t(StructManage->FindTask(rec->Kind, slot));
  // The price uses the minutes stored by the last DrawProgress: 45 minutes left cost 46 / 2 = 23
  // points.
  const int32_t price = InstantPrice(TotalMinutes - ElapsedMinutes);
  const std::string text = "Instant completion require " + std::to_string(price) + "Points. Sure?";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [this] { SendInstantComplete(); }, [this] { DropInstantComplete(); }, false);
}

void TStructChgInfo::SendInstantComplete() {
  // Paint keeps looking the task up while the question is open. If the task has ended by then the
  // number is 0 and no request goes out.
  if (TaskNumber == 0) return;
  TaskInfoRequest = std::string(1, char(TaskNumber));
  ChgSend(23, 147);
  // Clearing the number stops a second confirmation from sending the request again before the next
  // paint finds the task.
  TaskNumber = 0;
}

void TStructChgInfo::DropInstantComplete() {
  TaskNumber = 0;
}

void RegisterWindowClasses_structChg(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TStructChgForm",
                      registration::WindowClass<TStructChgForm>("features/city", {&StructChgForm}));
  Factories.AddWindow("TStructChgInfo",
                      registration::WindowClass<TStructChgInfo>("features/city", {&StructChgInfo}));
}

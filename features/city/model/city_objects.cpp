// The building objects of the city kept in step with the grid's records:
// adding, replacing and removing them, the ruins they leave, the reset
// before a new layout and the task clocks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "battle/rules/battle_grid.h"
#include "data/building_table.h"
#include "data/lookups.h"
#include "features/city/model/air_manage.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/placement_rules.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_produce_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/windows/village_info_form.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "world/scene_element.h"

namespace {

// The template of a building's element; null when the kind, its element
// number or the template is missing.
const TSceElement* CityTemplateOf(int32_t kind, int32_t level, int32_t variant) {
  // Both lookups answer 0 for "not found". Only variant 1 selects the second look; another value,
  // such as 2, is read as 0. The pointer returned leads into SwmData, so the caller must not free
  // it.
  if (!BuildingTable || BuildingTable->IndexOf(kind) == 0 || !SwmData) return nullptr;
  const int32_t number = BuildingResourceValue(kind, level, variant == 1 ? 1 : 0);
  if (number == 0) return nullptr;
  const int32_t index = SwmData->IndexOfNumber(number);
  if (index == 0) return nullptr;
  return &SwmData->Template(index);
}

}  // namespace

const TSceElement* CityElementTemplate(int32_t kind, int32_t level, int32_t variant) {
  return CityTemplateOf(kind, level, variant);
}

// Index 0 is accepted here, although the searches below start at 1 and use 0 to say "none". The
// result can also be null for an index in range when no object was created there.
TGdStruct* TStructManage::Object(int32_t index) const {
  if (index < 0 || index > kSlots) return nullptr;
  return Objects[size_t(index)].get();
}

// An object counts as free when its Kind is 0.
int32_t TStructManage::FirstFreeObject() const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Objects[size_t(i)] && Objects[size_t(i)]->Kind == 0) return i;
  return 0;
}

// The answer comes from the Slot kept in each object, not from ObjectOfSlotTable. Slot 0 is turned
// away first because it names no building.
int32_t TStructManage::ObjectOfSlot(int32_t slot) const {
  if (slot < 1 || slot > kSlots) return 0;
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Objects[size_t(i)] && Objects[size_t(i)]->Slot == slot) return i;
  return 0;
}

// Returns the object's index, or 0 on failure. Passing 0 as object takes the first free one, while
// ReplaceStruct passes the old index to keep it. The template is checked before anything changes,
// so a record of an unknown kind leaves a building already on the slot untouched.
int32_t TStructManage::AddStruct(const TStructRec& rec, int32_t slot, int32_t object,
                                 uint8_t area) {
  if (slot < 1 || slot > kSlots) return 0;
  const TSceElement* tpl = CityTemplateOf(rec.Kind, rec.Level, rec.Variant);
  if (!tpl) return 0;
  // A second building for a held slot replaces the first: two objects on one
  // slot would leave one that no removal reaches.
  if (ObjectOfSlot(slot) != 0) RemoveStruct(slot, false);
  // This search comes after the removal above, so the object just reset can be considered too.
  if (object == 0) object = FirstFreeObject();
  if (object < 1 || object > kSlots) return 0;
  rSceCheckInfo info;
  GetSceCheckInfo(*tpl, info);
  TArchitectureMng* grid = CityGrid();
  if (grid) grid->AddBuilding(slot, rec, area, 0);
  TGdStruct& o = *Objects[size_t(object)];
  o.Kind = rec.Kind;
  o.Index = object;
  const TCityPoint at = CityCellPoint(rec.X, rec.Y);
  o.DrawX = at.X;
  o.DrawY = at.Y;
  o.Slot = uint16_t(slot);
  o.FootWidth = info.FootprintW;
  o.FootDepth = info.FootprintH;
  // Damage and durability are set after Assign, which would otherwise overwrite them with the
  // template's values. The durability comes from the table's value for the building's level.
  // BuildingTable needs no test here, since without it no template would have been found.
  o.Element.Assign(*tpl);
  o.Element.Damage = 0;
  o.Element.Durability = uint16_t(BuildingTable->GetLevelValue(rec.Kind, rec.Level));
  o.UserData[0] = info.PicIndex;
  o.Width = info.PicW;
  o.Height = info.PicH;
  o.ShownFlag = 1;
  // The table stores the index in one byte, so object indices have to stay below 256.
  ObjectOfSlotTable[size_t(slot)] = uint8_t(object);
  ++ObjectCount;
  if (BuildingTable->IsBuilding138(rec.Kind) && AirManage) AirManage->AddBase(slot);
  if (rec.Kind == 124 && StudentManage) StudentManage->SpawnStudents(slot);
  // A building in state 2 does not switch these flags on yet. They follow when ReplaceStruct puts
  // a record in another state on the same slot.
  if (rec.State != 2) {
    if (rec.Kind == 109) TaxFlag = true;
    if (rec.Kind == 100) {
      FortBuilt = true;
      SharedShown = true;
    }
  }
  return object;
}

// The grid's record is removed even when no object stands for the slot; the false result then
// reports just the missing object. The ruin is made first, from the record as it stood before the
// grid drops it.
bool TStructManage::RemoveStruct(int32_t slot, bool leaveRuins) {
  if (slot < 1 || slot > kSlots) return false;
  TArchitectureMng* grid = CityGrid();
  const TStructRec rec = grid ? *grid->Building(slot) : TStructRec{};
  if (leaveRuins) AddRuin(rec);
  if (grid) grid->RemoveBuilding(slot);
  const int32_t object = ObjectOfSlot(slot);
  if (object == 0) return false;
  if (StructChgInfo && StructChgInfo->Shows(object)) StructChgInfo->Hide();
  ObjectOfSlotTable[size_t(slot)] = 0;
  TGdStruct& o = *Objects[size_t(object)];
  // The kind is saved before Reset, because the clean-up below still depends on it. Farms are
  // released by object index, but air bases by slot.
  const int32_t kind = o.Kind;
  o.Reset();
  if (kind == TFarmerManage::kFarmKind && FarmerManage) FarmerManage->RemoveFarm(object);
  if (kind == TAirManage::kBaseKind && AirManage) AirManage->RemoveBase(slot);
  if (kind == 109) TaxFlag = false;
  if (kind == 100) {
    FortBuilt = false;
    SharedShown = false;
  }
  if (ObjectCount > 0) --ObjectCount;
  return true;
}

// The index is looked up before the removal and handed back to AddStruct, so the building keeps
// its object number and others that hold that number still reach it. No ruin is left.
bool TStructManage::ReplaceStruct(int32_t slot, const TStructRec& rec) {
  const int32_t object = ObjectOfSlot(slot);
  if (object == 0 || Objects[size_t(object)]->Kind == 0) return false;
  RemoveStruct(slot, false);
  AddStruct(rec, slot, object, AreaKind());
  return true;
}

bool TStructManage::LeavesRuin(int32_t kind) {
  return kind != 140;
}

// Uses the first inactive mark. When all kRuins marks are active, the building disappears without
// a ruin, as does kind 140.
void TStructManage::AddRuin(const TStructRec& rec) {
  const TSceElement* tpl = CityTemplateOf(rec.Kind, rec.Level, rec.Variant);
  if (!tpl || !LeavesRuin(rec.Kind)) return;
  for (int32_t i = 1; i <= kRuins; ++i) {
    TRuinMarkRec& m = Ruins[size_t(i)];
    if (m.Active) continue;
    m = TRuinMarkRec{};
    m.Active = 1;
    m.CellX = rec.X;
    m.CellY = rec.Y;
    m.Width = tpl->FootprintW;
    m.Depth = tpl->FootprintH;
    m.PicWidth = tpl->PicW;
    m.HeightValue = tpl->PicH;
    const TCityPoint cell = CityMapCellOf(rec.X, rec.Y, tpl->OwnerWord1, tpl->OwnerWord2);
    const TFieldPixel at = BattleCellToScreen(cell.X, cell.Y);
    // The position is worked out for the template's height, so a picture of another height is
    // shifted to keep its lower edge in place. With a template height of 100 and a picture of 80,
    // MapY grows by 20. Without PicDB the shift is 0.
    const int32_t picHeight = PicDB ? PicDB->PicHeight(tpl->PicIndex) : tpl->PicH;
    m.MapX = at.X;
    m.MapY = at.Y + (tpl->PicH - picHeight);
    m.Picture = tpl->PicIndex;
    if (rec.Kind == 142) {
      if (rec.Variant == 1)
        m.MapY -= 25;
      else
        m.MapX += 50;
    }
    return;
  }
}

// Objects are reset in place and not freed, so the array stays filled for later AddStruct calls.
// Unlike RemoveStruct, this calls neither the grid nor the farm and air managers.
void TStructManage::ClearObjects() {
  ObjectCount = 0;
  OwnerId = 0;
  CommandMode = 0;
  for (auto& o : Objects)
    if (o) o->Reset();
  ObjectOfSlotTable.fill(0);
}

// Also runs as a step of entering the world. The managers and windows may be absent and are tested
// one by one, but Shared must already exist.
void TStructManage::ResetCity() {
  ClearObjects();
  Tasks.fill(TStructTaskRec{});
  TaskTimes.fill(TStructTaskTime{});
  Gold = Ore = Food = People = 0;
  for (int32_t i = 1; i <= kRuins; ++i)
    ClearRuin(i);
  TrainingBlock.fill(0);
  TrainingTime = TStructTaskTime{};
  Army = 0;
  SubKind24 = 0;
  Counters.fill(0);
  ProgressStart = 0;
  ProgressLatch = false;
  ViewMode = TaxFlag = FortBuilt = FortLv2 = Fighting = Attacking = Kind136Flag = false;
  MovingSlot = 0;
  CommandMode = 0;
  PendingCommand = 0;
  GhostKind = 0;
  for (auto& b : Blasts)
    b.ResetWithSound();
  if (RoadManage) RoadManage->Reset();
  if (AirManage) AirManage->RestartAll();
  SharedShown = false;
  Shared->Reset();
  if (SelectedStructForm) SelectedStructForm->ClearSelection();
  // The production panel's list goes, and with it the new building chosen.
  if (StructProduceForm) StructProduceForm->ClearEntries();
  if (StructChgInfo) StructChgInfo->Hide();
  if (TownRecordForm) TownRecordForm->SetEnterVisible(false);
  if (VillageInfoForm) VillageInfoForm->Reset();
}

namespace {

// Seconds of a task so far: the minutes the server reported and the time
// since it said so. A time never reported (stamp 0) counts the minutes only.
int64_t CityElapsedSeconds(const TStructTaskTime& t) {
  // FrameNow and ReceivedAt count in days, hence the factor 86400. Three reported minutes and half
  // a second since then give 180 + 1 = 181 seconds. A clock that ran backwards adds nothing, and
  // the finite test and the cap of 2e9 keep the conversion to an integer within range.
  int64_t s = int64_t(t.Minutes) * 60;
  if (t.ReceivedAt != 0) {
    const double since = std::ceil((FrameNow - t.ReceivedAt) * 86400.0);
    if (std::isfinite(since) && since > 0) s += int64_t(std::fmin(since, 2e9));
  }
  return s;
}

// What 1 asks for the elapsed seconds, 2 for the total, and other values for the bar's length from
// 0 to 47. With a total of 600 and 150 elapsed the bar is 150 * 47 / 600 = 11. A total of 0
// becomes 1 so that the division is valid.
int32_t CityProgressOf(int64_t total, int64_t elapsed, int32_t what) {
  if (total <= 0) total = 1;
  if (what == 1) return int32_t(std::min<int64_t>(elapsed, INT32_MAX));
  if (what == 2) return int32_t(std::min<int64_t>(total, INT32_MAX));
  if (total < elapsed) return 47;
  return int32_t(std::max<int64_t>(elapsed, 0) * 47 / total);
}

}  // namespace

// The task gives the kind, but the state of the building in its slot decides how long the work
// takes. Unknown entries and kinds give 0.
int32_t TStructManage::TaskProgress(int32_t entry, int32_t what) const {
  if (entry < 1 || entry > kTasks || !BuildingTable) return 0;
  const TStructTaskRec& task = Tasks[size_t(entry)];
  const int32_t kind = task.Kind;
  if (BuildingTable->IndexOf(kind) == 0) return 0;
  const TArchitectureMng* grid = CityGrid();
  const TStructRec rec =
      grid && task.Slot >= 1 && task.Slot <= kSlots ? grid->Buildings[task.Slot] : TStructRec{};
  // Walls are counted together: in state 6 the time is multiplied by their number, so 10 minutes
  // with 8 walls make 80. The other states ignore m.
  int32_t m = 1;
  if (BuildingTable->IsBuilding120(rec.Kind)) {
    m = CountCityRecordsOfKind(120);
    if (m == 0) m = 1;
  }
  int64_t minutes = 0;
  switch (rec.State) {
    case 5: {
      // Takes half the building time, scaled by the share of hit points missing. With a cost of 40
      // minutes and 250 of 1000 points left, that is 40 * 0.75 * 0.5 = 15 minutes. The double
      // keeps the division from dropping its fraction.
      const double full = BuildingTable->GetLevelValue(kind, rec.Level);
      minutes = int64_t(std::nearbyint(BuildingTable->GetCost(4, kind, rec.Level, 0) *
                                       (1.0 - rec.Hp / full) * 0.5));
      break;
    }
    case 6:
      // The time is that of the level being reached, not the present one.
      minutes = int64_t(BuildingTable->GetCost(4, kind, rec.Level + 1, 0)) * m;
      break;
    case 10:
      minutes = 5;
      break;
    default:
      minutes = BuildingTable->GetCost(4, kind, rec.Level, 2);
      break;
  }
  return CityProgressOf(minutes * 60, CityElapsedSeconds(TaskTimes[size_t(entry)]), what);
}

// Training has no task entry or slot; its length is the time cost of kind 137 at level 1.
int32_t TStructManage::TrainingProgress(int32_t what) const {
  if (!BuildingTable || BuildingTable->IndexOf(137) == 0) return 0;
  const int64_t minutes = BuildingTable->GetCost(4, 137, 1, 0);
  return CityProgressOf(minutes * 60, CityElapsedSeconds(TrainingTime), what);
}

void TStructManage::DrawTaskProgress(int32_t entry, int32_t x, int32_t y) {
  if (entry < 1 || entry > kTasks || !PicDB) return;
  const TArchitectureMng* grid = CityGrid();
  const uint8_t slot = Tasks[size_t(entry)].Slot;
  // A building in state 10 shows its bar without the progress sound.
  const bool searching = grid && slot >= 1 && slot <= kSlots && grid->Buildings[slot].State == 10;
  if (!searching) TickProgressSound();
  LoadTimerPictures();
  // The value 3 asks for the bar's length, used directly as the width in pixels cut from the bar
  // picture. At 47 the bar is full, and at 0 just the panel is drawn.
  const int32_t bar = TaskProgress(entry, 3);
  if (TimerPanelPic >= 0) PicDB->Draw(TimerPanelPic, x - 25, y + 20, true, 0);
  if (TimerBarPic >= 0 && bar > 0)
    PicDB->DrawRect(TimerBarPic, x - 24, y + 21, TRect{0, 0, bar, 3}, true, 0);
}

void TStructManage::DrawTrainingProgress(int32_t x, int32_t y) {
  if (!PicDB) return;
  LoadTimerPictures();
  const int32_t bar = TrainingProgress(3);
  if (TimerPanelPic >= 0) PicDB->Draw(TimerPanelPic, x - 25, y + 20, true, 0);
  if (TimerBarPic >= 0 && bar > 0)
    PicDB->DrawRect(TimerBarPic, x - 24, y + 21, TRect{0, 0, bar, 3}, true, 0);
}

// Returns the picture's index, or -1 without a template. The source covers the whole picture and
// dest is its size inside the box, both starting at 0, 0, so the caller has to move dest into
// place. Note that the box's height comes before its width.
int32_t TStructManage::FitStructPicture(int32_t kind, int32_t level, int32_t boxHeight,
                                        int32_t boxWidth, int32_t variant, TRect& source,
                                        TRect& dest) const {
  source = dest = TRect{};
  const TSceElement* tpl = CityTemplateOf(kind, level, variant);
  if (!tpl) return -1;
  int32_t picture = tpl->PicIndex;
  int32_t w = tpl->PicW, h = tpl->PicH;
  // A template read before its picture's pack was open holds no picture:
  // the fitted element takes it anew, as a placed element does.
  if (picture < 0 && !tpl->PicName.empty() && PicDB) {
    picture = ResolveElementPicture(tpl->PicName);
    if (picture >= 0) {
      w = PicDB->PicWidth(picture);
      h = PicDB->PicHeight(picture);
    }
  }
  source = dest = TRect{0, 0, w, h};
  // A picture that fits is never enlarged. Sizes of 0 or less leave here too, before they could be
  // divided by.
  if ((w <= boxWidth && h <= boxHeight) || w <= 0 || h <= 0) return picture;
  // The smaller of the two scales keeps both sides inside the box.
  const double sy = std::min(1.0, double(boxHeight) / h);
  const double sx = std::min(1.0, double(boxWidth) / w);
  // A picture 200 wide and 100 high in a box 100 wide and 80 high has scales 0.5 and 0.8; 0.5 wins
  // and gives 100 by 50.
  const double s = std::min(sx, sy);
  dest = TRect{0, 0, int32_t(std::nearbyint(w * s)), int32_t(std::nearbyint(h * s))};
  return picture;
}

void TStructManage::SetObjectElement(int32_t object, int32_t number) {
  TGdStruct* o = Object(object);
  if (!o || !SwmData) return;
  const int32_t index = SwmData->IndexOfNumber(number);
  if (index == 0) return;
  // Assign replaces the whole element, so the building's wear is saved here and put back
  // afterwards. Otherwise a new look would also change its condition.
  const uint16_t damage = o->Element.Damage, gate = o->Element.DamageGate,
                 maximum = o->Element.Durability;
  o->Element.Assign(SwmData->Template(index));
  o->Element.Damage = damage;
  o->Element.DamageGate = gate;
  o->Element.Durability = maximum;
  o->UserData[0] = o->Element.PicIndex;
  if (PicDB && o->Element.PicIndex >= 0) {
    o->Width = PicDB->PicWidth(o->Element.PicIndex);
    o->Height = PicDB->PicHeight(o->Element.PicIndex);
  }
}

// Chooses the element of each wall again from the grid as it now stands. AddStruct and
// RemoveStruct do not call this, so it has to follow them when walls change. A piece of 0 leaves
// the wall's look as it was.
void TStructManage::RefreshWallJoints() {
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    if (grid->Building(slot)->Kind != 120) continue;
    const int32_t object = ObjectOfSlot(slot);
    if (object == 0) continue;
    const int32_t piece = cityrules::WallPiece(*grid, slot);
    if (piece != 0) SetObjectElement(object, piece);
  }
}

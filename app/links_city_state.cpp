// The city state's slots: the city pass's buildings, steps and texts, the
// timed-effect bar's city kinds, the durability text of a city unit, the
// item rules' building test.
#include <cstdint>

#include "app/links.h"
#include "features/city/model/air_manage.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/pets/time_effect_status.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/city_pass.h"
#include "world/map.h"
#include "world/scene_element_placed.h"

namespace {

// Resolves a 1-based building record to its object through ObjectOfSlotTable. Null comes back
// without a manager, for a record outside 1 to kSlots, and for an object whose Kind is 0, which
// counts as an empty place. Record 0 is refused too, so callers that accept it as the shared
// building must handle it before calling.
TGdStruct* CityObjectOfRecord(int32_t record) {
  if (!StructManage || record < 1 || record > TStructManage::kSlots) return nullptr;
  const int32_t object = StructManage->ObjectOfSlotTable[size_t(record)];
  TGdStruct* o = StructManage->Object(object);
  return o && o->Kind != 0 ? o : nullptr;
}

// The slots capture nothing and look up the manager globals when called, so a manager may be
// created or replaced after wiring. A missing manager gives the neutral answer: false, 0 or no
// drawing.
void WireCityPass() {
  TCityPassLinks& slots = CityPassLinks();
  slots.Building = [](int32_t record, TCityStructure& out) {
    TGdStruct* o = CityObjectOfRecord(record);
    const TStructRec* rec = o ? o->Record() : nullptr;
    // False leaves out untouched, so the caller may read it only after true.
    if (!rec) return false;
    const TPoint at = TStructManage::BuildingPoint(*o);
    out.BuildingId = uint16_t(o->Kind);
    out.X = at.X;
    out.Y = at.Y;
    // The depths are appended below, so leftovers from an earlier building must go first. Strips
    // counts from 1 but PartDepths from 0: with StripCount 3, Strips[1] to Strips[3] land in
    // PartDepths[0] to PartDepths[2].
    out.PartDepths.clear();
    for (int32_t k = 1; k <= o->Element.StripCount; ++k)
      out.PartDepths.push_back(o->Element.Strips[size_t(k)].Depth);
    // Borrowed from the city object, not copied; the pointer is good only while that object lives.
    out.Element = &o->Element;
    out.FrameClock = rec->TimeMark;
    out.FrameByte = rec->PictureParam;
    return true;
  };
  slots.PlacementMode = [] { return StructManage ? StructManage->CommandMode : uint8_t(0); };
  slots.PlacedBuilding = [](TCityStructure& out) {
    return StructManage && StructManage->GhostStructure(out);
  };
  slots.PublicStructure = [](TCityStructure& out) {
    return StructManage && StructManage->Shared->Structure(out);
  };
  slots.WalkerCount = [] { return RoadManage ? RoadManage->WalkerCount() : 0; };
  slots.Walker = [](int32_t walker, int32_t& mapY) {
    return RoadManage && RoadManage->WalkerShown(walker, mapY);
  };
  // UnitCount is static and would answer without a manager; the test keeps the count at 0 when
  // AirUnit could show none.
  slots.AirUnitCount = [] { return AirManage ? TAirManage::UnitCount() : 0; };
  slots.AirUnit = [](int32_t unit, int32_t& mapY, bool& inAir) {
    return AirManage && AirManage->UnitShown(unit, mapY, inAir);
  };
  slots.Farmer = [](int32_t farmer, int32_t& mapY) {
    return FarmerManage && FarmerManage->FarmerShown(farmer, mapY);
  };
  // The id is counted within its kind, so the same number means a different mover for each
  // manager. A kind outside these three draws nothing.
  slots.DrawMover = [](uint8_t kind, int32_t id) {
    if (kind == kCityWalker && RoadManage) RoadManage->DrawWalker(id);
    if (kind == kCityFarmer && FarmerManage) FarmerManage->DrawFarmer(id);
    if (kind == kCityAirUnit && AirManage) AirManage->DrawUnit(id);
  };
  // Record 0 is the shared building.
  slots.Highlighted = [](int32_t record) {
    if (record == 0) return StructManage && StructManage->Shared->Hovered;
    const TGdStruct* o = CityObjectOfRecord(record);
    return o && o->Hovered;
  };
  slots.DrawCaption = [](int32_t record) {
    if (record == 0 && StructManage) {
      const TPoint at = StructManage->Shared->ScreenPos(true);
      return StructManage->Shared->DrawName(at.X, at.Y);
    }
    TGdStruct* o = CityObjectOfRecord(record);
    if (!o || !SceneMap) return;
    const TPoint at = TStructManage::BuildingPoint(*o);
    // BuildingPoint is in map coordinates, so the view's origin comes off: a building at X 500
    // with ViewX 300 gets its caption at 200. The shared building's ScreenPos above is passed on
    // as it is.
    o->DrawCaption(at.X - SceneMap->ViewX, at.Y - SceneMap->ViewY);
  };
  slots.CityTextSteps = [] {
    if (StructManage) StructManage->CityTextSteps();
  };
  slots.DrawStep = [](int32_t step) {
    if (StructManage) StructManage->DrawCityStep(step);
  };
  slots.MarkCell = [](int32_t x, int32_t y) {
    const TArchitectureMng* grid = CityGrid();
    if (StructManage && grid) StructManage->SeeThrough(grid->ScreenToCell({x, y}), 10);
  };
  slots.DrawPart = [](uint8_t kind, int32_t id, int32_t part, int32_t x, int32_t y) {
    if (kind == kCityPublic && StructManage) return StructManage->Shared->Animate(x, y, part);
    if (kind != kCityBuilding) return;
    if (TGdStruct* o = CityObjectOfRecord(id)) o->DrawStruct(x, y, part);
  };
  slots.MouseRecord = [] {
    const TArchitectureMng* grid = CityGrid();
    if (!StructManage || !grid) return 0;
    const int32_t v = grid->OccupantAt(StructManage->MouseCell());
    // An occupant value outside 1 to kSlots is no building record and is answered as 0.
    return v >= 1 && v <= TStructManage::kSlots ? v : 0;
  };
  // The ten selection frames are the task bars of the queue's entries.
  slots.Selection = [](int32_t k, uint16_t& building, int32_t& record) {
    if (!StructManage || k < 1 || k > TStructManage::kTasks) return false;
    // Both outputs are written even when the entry is empty; the return value alone tells whether
    // the frame is in use, by a Kind other than 0.
    building = StructManage->Tasks[size_t(k)].Kind;
    record = StructManage->Tasks[size_t(k)].Slot;
    return building != 0;
  };
  slots.DrawSelection = [](int32_t k, int32_t x, int32_t y) {
    if (StructManage && k >= 1) StructManage->DrawTaskProgress(k, x, y);
  };
  slots.SelectedBuilding = [] {
    if (!StructManage) return 0;
    const TGdStruct* o = StructManage->Object(StructManage->SelectedObject);
    // SelectedObject is an object index, while the city pass speaks in records, so the object's
    // Slot is returned. A selected object with Kind 0 counts as no selection.
    return o && o->Kind != 0 ? int32_t(o->Slot) : 0;
  };
  slots.Remember99 = [](int32_t, int32_t x, int32_t y) {
    if (!StructManage || !SceneMap) return;
    // Kept relative to the view, so the stored point matches only the view position at the moment
    // of this call.
    StructManage->ArrowX = x - SceneMap->ViewX;
    StructManage->ArrowY = y - SceneMap->ViewY;
  };
}

}  // namespace

void WireCityStateLinks() {
  WireCityPass();
  TTimeEffectLinks& bar = TimeEffectLinks();
  bar.CityViewMode = [] { return StructManage && StructManage->ViewMode; };
  // Kind 17 is the city prop; the other kinds keep their neutral answer
  // until their owners land.
  bar.KindActive = [](uint8_t kind) {
    // Activity reads CityTimedEffect and the pause below reads CityTimedEffect2; the two are
    // independent answers.
    return kind == 17 && LocalPlayer && LocalPlayer->CityTimedEffect != 0;
  };
  bar.KindPaused = [](uint8_t kind) {
    return kind == 17 && LocalPlayer && LocalPlayer->CityTimedEffect2 != 0;
  };
  SceElementLinks().CityUnitDurability = [](int32_t unit, int32_t& current, int32_t& max) {
    TGdStruct* o = CityObjectOfRecord(unit);
    if (!o || !o->IsUnit()) return false;
    // The refresh comes before the reads of UnitCurrent and UnitMaximum below, so that they show
    // its result.
    o->RefreshUnitStrength();
    const TStructRec* rec = o->Record();
    // A nonzero AuxWord in the record takes precedence over the object's own value: AuxWord 40
    // with UnitCurrent 100 reports 40, and AuxWord 0 reports 100. The maximum comes from the
    // object in both cases.
    current = rec && rec->AuxWord != 0 ? rec->AuxWord : o->UnitCurrent;
    max = o->UnitMaximum;
    return true;
  };
}

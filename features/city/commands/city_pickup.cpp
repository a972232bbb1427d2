// A left press on a building of the own city picks it up: the drag item
// carries it (the building hides) until the release, whose drop is the
// city's object click: the building shows again, is selected, and a city
// item waiting for a building takes it.
#include <cstdint>
#include <string>

#include "data/building_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/placement_rules.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "items/drag_item.h"
#include "world/map.h"

namespace {

// The drag item takes the building: its picture, place and grab point.
void CityCarry(TStructManage& city, TGdStruct& o, int32_t x, int32_t y) {
  const TPoint at = TStructManage::BuildingPoint(o);
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0, viewY = SceneMap ? SceneMap->ViewY : 0;
  o.PickX = x + viewX;
  o.PickY = y + viewY;
  o.GrabX = x - (at.X - viewX);
  o.GrabY = y - (at.Y - viewY);
  o.ShownFlag = 0;
  if (SelectedStructForm) SelectedStructForm->SelectedObject = o.Index;
  TFq_DragItem* drag = DragItem;
  if (!drag) return;
  drag->Reset();
  drag->Source = &o;
  drag->ItemId = o.Kind;
  drag->Left = at.X - viewX;
  drag->Top = at.Y - viewY;
  drag->Width = o.Element.PicW;
  drag->Height = o.Element.PicH;
  drag->GrabX = o.GrabX;
  drag->GrabY = o.GrabY;
  drag->UserData[0] = o.Element.PicIndex;
  if (const TStructRec* rec = o.Record()) drag->UserData[1] = rec->Variant;
  drag->Grabbed = true;
  const int32_t index = o.Index;
  drag->OnDrop = [&city, index](TFq_DragItem&, TFq_GrBasic*) {
    if (TGdStruct* dropped = city.Object(index)) city.ObjectClick(*dropped);
  };
  if (InputDevice) InputDevice->DragObject = drag;
}

}  // namespace

bool TStructManage::PickUpBuilding(TGdStruct& o, int32_t x, int32_t y) {
  const TStructRec* rec = o.Record();
  // A road piece is ground to walk on: the ordinary click takes it.
  if (!rec || o.Kind == 122 || !IsOwnCity()) return false;
  CityCarry(*this, o, x, y);
  // A building standing in front of a deep one: ask which is meant.
  const TArchitectureMng* grid = CityGrid();
  const int32_t target = grid ? ObjectOfSlot(grid->OccupantAt(MouseCell())) : 0;
  if (target >= 1 && target <= kSlots && target != o.Index && o.Element.FootprintH > 2 && MsgBox) {
    o.Target = target;
    const TGdStruct* other = Object(target);
    const std::string choices =
        CityBuildingName(o.Kind) + "\r" + (other ? CityBuildingName(other->Kind) : "") + "\r";
    TGdStruct* from = &o;
    MsgBox->AskChoiceOnly(
        "Select building", choices,
        [this, from, target](int32_t chosen) {
          if (chosen == 1) TakeOther(*from, target);
        },
        false, false);
  }
  return true;
}

void TStructManage::TakeOther(TGdStruct& from, int32_t target) {
  TGdStruct* o = Object(target);
  if (!o || o->Kind == 0) return;
  from.ShownFlag = 1;
  CityCarry(*this, *o, from.PickX - (SceneMap ? SceneMap->ViewX : 0),
            from.PickY - (SceneMap ? SceneMap->ViewY : 0));
  SelectedObject = uint16_t(o->Index);
  if (SelectedStructForm) SelectedStructForm->OpenProduction();
}

void TStructManage::ObjectClick(TGdStruct& o) {
  o.ShownFlag = 1;
  const TStructRec* rec = o.Record();
  if (!rec || o.Slot == 0) return;
  const int32_t slot = o.Slot;
  if (rec->State == 2) {
    ProductionPanelShown = false;
    if (StructChgInfo) StructChgInfo->ShowFor(o.Index);
    ApplyPendingItem(slot);
    return;
  }
  SelectedObject = uint16_t(o.Index);
  if (ApplyPendingItem(slot)) return;
  const int32_t selected = SelectedStructForm ? SelectedStructForm->SelectedObject : 0;
  const TGdStruct* panel = Object(selected);
  const int32_t s = panel ? panel->Slot : 0;
  if (FindTask(o.Kind, s) != 0) {
    ProductionPanelShown = false;
    if (StructProduceForm) StructProduceForm->Hide();
  } else {
    ProductionPanelShown = true;
    if (SelectedStructForm) SelectedStructForm->OpenProduction();
  }
  const bool rebuild = o.Kind == 130 && CanRebuild(slot);
  if (o.Kind == 130 && !rebuild) CityTimedBox("Nothing to rebuild", 1200);
  if (StructChgHotKey) StructChgHotKey->RebuildFlag = rebuild;
  if (SoldierInfoForm) SoldierInfoForm->Hide();
  if (StructChgInfo) {
    if (rec->State == 5 || rec->State == 6 || rec->State == 10)
      StructChgInfo->ShowFor(o.Index);
    else
      StructChgInfo->Hide();
  }
  // The barracks shows its training, and lists its forces while neither the
  // production panel nor the training shows; any other building takes the
  // training down.
  if (BuildingTable && BuildingTable->IsBuilding133(o.Kind)) {
    if (MakeSoldierForm && TrainingBlock[0] != 0) MakeSoldierForm->Show();
    const bool produce = StructProduceForm && StructProduceForm->Visible;
    const bool training = MakeSoldierForm && MakeSoldierForm->Visible;
    if (o.Kind == 133 && !produce && !training && SoldierInfoForm) SoldierInfoForm->Show();
  } else if (MakeSoldierForm && MakeSoldierForm->Visible) {
    MakeSoldierForm->Hide();
  }
  // A fire station that reaches a burning building by road.
  if (o.Kind == 136 && CityGrid()) {
    cityrules::TPassageGrid passage{};
    TPoint road{};
    if (cityrules::CountRoadLinked(passage, *CityGrid(), AreaKind(), slot, false, road) > 0) {
      Kind136Flag = true;
      // Where the fire walker sets out once fire fighting is ordered.
      if (RoadManage) {
        RoadManage->AlarmRoadX = road.X;
        RoadManage->AlarmRoadY = road.Y;
      }
    }
  }
  if (StructChgHotKey && !StructChgHotKey->Visible) StructChgHotKey->Show();
}

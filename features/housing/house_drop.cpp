// A bag item released over the map in the player's own house: furniture is
// placed where the drag worked out its cell (wall items only against a
// wall), items are offered for sale on sale furniture, recycled in the
// recycling machines, or go down like anywhere else. Nothing is sent here:
// the placement fields are filled for the requests and questions that
// follow.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/stall_item_in_fur_form.h"
#include "features/housing/utensil_manage.h"
#include "graphics/furniture_record.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "items/bag_drop.h"
#include "items/drag_item.h"
#include "items/item_grid.h"
#include "items/item_grid_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "items/throw_num_menu.h"
#include "player/layouts.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {
namespace house_drop {

constexpr uint8_t kBagKind = 1;
constexpr uint8_t kGarageKind = 11;
constexpr uint16_t kNoSaleFlag = 2;
constexpr uint16_t kPurse = 34232;
constexpr uint16_t kRecycledOutput = 11031;
constexpr int32_t kDiscardLockAction = 5;

std::string Cut(std::string text, int32_t limit) {
  text.resize(size_t(TFq_SelectText::CutLength(text, limit)));
  return text;
}

bool OneOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The grid of the window the drag began in (the bag or the garage store).
const TGY_ItemGrid* SourceGrid(const TWk_EquipImage& source) {
  // The cast gives null for an icon whose parent is no item grid window; Recycle then stops at its
  // room test.
  const auto* window = dynamic_cast<const TGy_ItemGridForm*>(source.Parent);
  return window ? window->Grid.get() : nullptr;
}

// Job slots count from 1 up to and including kCraftJobs; slot 0 is not looked at.
bool Crafting(const TUtensilManage& m) {
  for (int32_t job = 1; job <= TUtensilManage::kCraftJobs; ++job)
    if (m.CraftJobs[size_t(job)].Active != 0) return true;
  return false;
}

// Goes through the refusals in order, then fills the Recycle fields and ends in the number menu or
// the recycling question. The fields are filled before the room test, so a refusal there leaves
// them set until the next drop calls ClearPlacement.
void Recycle(TUtensilManage& m, const TFq_DragItem& drag, const TWk_EquipImage& source,
             const TGdUtensil& machine) {
  const uint16_t id = uint16_t(drag.ItemId);
  const uint8_t slot = uint8_t(m.PlaceSlot);
  // For an item from the garage PlaceSlot counts in the store's grid, so the bag's busy and lock
  // checks must not be asked about it.
  if (source.SourceKind == kBagKind) {
    if (bag_drop::Busy(slot)) return;
    if (!ThingManage || !ThingManage->CanUseSlot(slot)) {
      ShowTimedMessage("Locked, can't use item", 1500);
      return;
    }
  }
  if (CheckSecurityLock(kDiscardLockAction, 0)) return;
  if (OneOf(id, {38001, 38018, 38057, 38058}) || ItemTable->IsSubKind142(id) ||
      ItemTable->GetFlagState(id) != 0) {
    ShowTimedMessage(Cut(ItemTable->GetName(id) + " not allowed", 24), 1500);
    return;
  }
  if (Crafting(m)) {
    ShowTimedMessage("Crafting, can't recycle", 1500);
    return;
  }
  m.RecycleFurniture = machine.FurnitureNo;
  m.RecycleCount = 1;
  m.RecycleSource = source.SourceKind == kGarageKind ? 1 : 0;
  // A Ctrl drop leaves the count to the menu and returns before the room test, which is worked out
  // for the single piece in RecycleCount.
  if (bag_drop::CtrlDrop(drag)) {
    if (ThrowNumMenu) ThrowNumMenu->OpenRecycle(slot, uint8_t(m.RecycleFurniture));
    return;
  }
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(id));
  // Only items with a rank above 1 and a material need the room test; the others go straight to
  // the question.
  if (r.U8(tables::item_field::Rank) > 1 && r.U16(tables::item_field::Material) != 0) {
    // What comes out must find room once the pieces are gone.
    const TGY_ItemGrid* grid = SourceGrid(source);
    // The test works on a copy, so the real grid stays as it is. The piece is taken out first
    // because the cells it frees count as room: a full bag still passes if the output fits into
    // the hole.
    TGY_ItemGrid trial(ItemTable, uint8_t(50), uint8_t(50));
    if (!grid || !grid->CopyCellsTo(&trial) || !trial.RemoveItem(slot, uint8_t(m.RecycleCount)))
      return;
    if (trial.FindPlace(kRecycledOutput) == 0) {
      ShowTimedMessage(
          m.RecycleSource == 0 ? "Not enough inv space to recycle" : "Not enough store to recycle",
          1500);
      return;
    }
  }
  bag_drop::AskRecycle(id);
}

// Sale furniture is handled first and returns on every path; of the rest only the five listed
// machines take an item, and a drop on other furniture does nothing. The order of the checks
// decides which message shows when several refusals apply.
void DropOnFurniture(TUtensilManage& m, const TFq_DragItem& drag, const TWk_EquipImage& source,
                     const TGdUtensil& object) {
  const uint16_t id = uint16_t(drag.ItemId);
  if (ItemTable->IndexOf(id) == 0) return;
  const uint8_t slot = uint8_t(m.PlaceSlot);
  if (const uint8_t k = ItemTable->IsSaleFurniture(object.ItemId); k != 0) {
    if (source.SourceKind != kBagKind) return bag_drop::OnlyInventoryItems();
    if ((ItemTable->GetRestrictFlags(id) & kNoSaleFlag) != 0)
      return ShowTimedMessage("Can't sell this", 2000);
    // Kinds 1 and 3 take goods in places 1 and 2 and are full only when both are taken; with one
    // of them at 0 the drop goes on.
    if ((k == 1 || k == 3) && object.Contents[1] != 0 && object.Contents[2] != 0)
      return ShowTimedMessage("It's full, can't add", 1000);
    if (!bag_drop::OneByOne(id)) return ShowTimedMessage("Item is too big to sell", 1000);
    if (bag_drop::Busy(slot)) return;
    if (!ThingManage || !ThingManage->CanUseSlot(slot))
      return ShowTimedMessage("Locked, can't use item", 1000);
    // The slot is tested before it indexes Inventory. A purse with Content 0 may still be offered.
    if (id == kPurse && LocalPlayer && slot <= 50 && LocalPlayer->Inventory[slot].Content != 0)
      return ShowTimedMessage("Non-tradeable ", 2000);
    if (bag_drop::Marked(source)) return ShowTimedMessage("Can't sell this", 2000);
    // Other kinds of sale furniture go through the refusals above and their messages, but open no
    // form.
    if (k != 1 && k != 3) return;
    if (StallItemInFurForm)
      StallItemInFurForm->Open(object.FurnitureNo, id, slot, uint8_t(source.Count), k == 3 ? 2 : 0,
                               0);
    return;
  }
  if (OneOf(object.ItemId, {38055, 38061, 38065, 38066, 38067})) Recycle(m, drag, source, object);
}

// The player's house layout.
TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// An adornment piece stands on the tile (column, row) of the floor; a tile
// outside the grid holds none.
bool PieceOnTile(uint8_t floor, int32_t column, int32_t row) {
  const THomePillar* tile = PillarManage ? PillarManage->Piece(floor, column, row) : nullptr;
  return tile && tile->ItemId != 0;
}

// LocalPlayer is used without a test: DropBagItem gets here only after OwnHouse has found it set.
void PlaceInHouse(TUtensilManage& m, const TFq_DragItem& drag) {
  TPlayer& p = *LocalPlayer;
  TGY_FurnitureMng* home = Home();
  if (!home) return;
  if (home->FreeSlot() == 0) return ShowTimedMessage("Max equip on floor", 1500);
  const uint8_t floor = p.FloorKind;
  TFurnitureRec rec{};
  rec.ItemId = uint16_t(drag.ItemId);
  rec.Floor = floor;
  // Only a wall drag carries a side; other items keep rotation 0. It must be in the record before
  // FootprintBlocked reads it.
  rec.Rotation = drag.FurnitureMode != 0 ? drag.WallSide : 0;
  // The floor indexes FloorRects on the next line, so 8 and above must leave first.
  if (floor >= 8) return;
  const TRect& area = home->FloorRects[floor];
  const int32_t x = m.PlaceRecord.X, y = m.PlaceRecord.Y;
  // All four edges count as inside here, while the wall test further down leaves out the right and
  // bottom ones. With Left 10 and Right 20, x = 20 passes for a standing item but not for a wall
  // item.
  if (x < area.Left || x > area.Right || y < area.Top || y > area.Bottom) return;
  if (home->FootprintBlocked({x, y, m.PlaceRecord.Z}, rec, 0)) {
    if (MapOfKind(floor) != 0 && MsgBox)
      MsgBox->ShowMessage("Can't put it here", 1500, false, false);
    return;
  }
  m.PlaceRecord.Rotation = rec.Rotation;
  if (drag.FurnitureMode == 0) return bag_drop::DropOnFloor(drag);
  // A wall item hangs only on the wall: the room's back row or left column,
  // or in front of a wall piece.
  if (x < area.Left || x >= area.Right || y < area.Top || y >= area.Bottom) return;
  // The two sides look at neighbouring tiles. For cell (30, 20) rotation 0 asks for tile (4, 5)
  // and rotation 1 for tile (3, 6): measured from tile (4, 6), one row back or one column to the
  // left. Other rotations go down without a wall.
  switch (rec.Rotation) {
    case 0:
      if (y == area.Top || PieceOnTile(floor, x - 26, y - 15)) bag_drop::DropOnFloor(drag);
      return;
    case 1:
      if (x == area.Left || PieceOnTile(floor, x - 27, y - 14)) bag_drop::DropOnFloor(drag);
      return;
    default:
      bag_drop::DropOnFloor(drag);
      return;
  }
}

// The house cell the mouse hovers (the layout follows the drag).
THouseCell MouseCell() {
  const TGY_FurnitureMng* home = Home();
  return home ? home->HoverCell : THouseCell{};
}

}  // namespace house_drop
}  // namespace

// Runs at the start of each drop so that nothing of an earlier one reaches the next request.
// RecycleSource is not cleared here; Recycle sets it together with the count.
void TUtensilManage::ClearPlacement() {
  PlaceRecord = {};
  PlaceSlot = 0;
  RecycleFurniture = 0;
  RecycleCount = 0;
  PlaceWord = 0;
}

// The test against 0 keeps an unset owner from matching a player whose Id is still 0.
bool TUtensilManage::OwnHouse() const {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && OwnerId != 0 &&
         OwnerId == LocalPlayer->Id;
}

// False means the drop is not a matter for the house rules: not the own house, or no item table.
// True means it was dealt with here, even when it was refused or had no source icon.
bool TUtensilManage::DropBagItem(TFq_DragItem& Drag, TFq_GrBasic* Target) {
  if (!OwnHouse() || !ItemTable) return false;
  TWk_EquipImage* source = bag_drop::SourceIcon(Drag);
  if (!source) return true;
  ClearPlacement();
  PlaceSlot = uint16_t(source->Tag);
  const uint16_t id = uint16_t(Drag.ItemId);
  const bool floorPiece = ItemTable->IsSubKind152(id) || ItemTable->IsSubKind153(id);
  TGdUtensil* object = nullptr;
  if (Target && Target->ObjectRole == TObjectRole::Furniture)
    object = At(IndexOfUtensil(uint32_t(Target->Tag)));
  const uint8_t place = ItemTable->GetFurniturePlaceKind(id);
  bool cellChosen = true;
  // The place kind counts only on open floor; a drop on furniture and the floor pieces skip it.
  // Kinds 1 to 3 end here with a message.
  if (place != 0 && !object && !floorPiece) {
    switch (place) {
      case 1:
        ShowTimedMessage("Not allowed inside of House", 3000);
        return true;
      case 2:
        ShowTimedMessage(house_drop::Cut(ItemTable->GetName(id) + ": put on Work Platform", 34),
                         3000);
        return true;
      case 3:
        ShowTimedMessage("Can't throw in the house", 3000);
        return true;
      default:
        // The drop goes on, but X, Y and Z stay at the 0 that ClearPlacement gave them.
        cellChosen = false;
        break;
    }
  }
  if (cellChosen) {
    // A wall drag brings its own cell with a height; any other drag takes the hovered cell and Z =
    // 1.
    if (Drag.FurnitureMode != 0) {
      PlaceRecord.X = Drag.TargetCell[0];
      PlaceRecord.Y = Drag.TargetCell[1];
      PlaceRecord.Z = Drag.TargetCell[2];
    } else {
      const THouseCell cell = house_drop::MouseCell();
      PlaceRecord.X = cell.X;
      PlaceRecord.Y = cell.Y;
      PlaceRecord.Z = 1;
    }
  }
  // Furniture under the mouse comes first. Otherwise only a bag item that is no floor piece,
  // dropped while BattleRole is 0, goes through the placement tests of PlaceInHouse; the others go
  // straight to DropOnFloor.
  if (object) {
    house_drop::DropOnFurniture(*this, Drag, *source, *object);
  } else if (source->SourceKind == house_drop::kBagKind && LocalPlayer->BattleRole == 0 &&
             !floorPiece) {
    house_drop::PlaceInHouse(*this, Drag);
  } else {
    bag_drop::DropOnFloor(Drag);
  }
  return true;
}

// The house on view: every piece goes through both the layout (record n)
// and its drawable object (a slot of the manager's own choosing).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/retain_fur_form.h"
#include "features/housing/utensil_goods.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

constexpr uint8_t kUtensilNeedsSupport = 2;
constexpr uint8_t kUtensilWallHung = 4;
constexpr uint16_t kAltPictureItem = 39025;
constexpr uint16_t kDisplayStandItem = 39001;

// The records of the house on view hang on the local player even when the house is another's. Null
// without a local player or a layout.
TGY_FurnitureMng* HouseLayout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

uint8_t UtensilItemFlags(uint16_t item) {
  const uint16_t index = ItemTable && item ? ItemTable->IndexOf(item) : 0;
  return index ? ItemTable->Record(index).U8(tables::item_field::FurnitureFlags) : uint8_t(0);
}

// Linked pieces (teleport pads and the like) count as one kind.
uint16_t UtensilKindOf(uint16_t id) {
  static constexpr std::pair<uint16_t, uint16_t> kPairs[] = {
      {39198, 39112}, {39147, 39146}, {39260, 39149}, {39261, 39150}, {39265, 39155},
      {39272, 39162}, {39275, 39165}, {39280, 39169}, {39281, 39170}};
  // Id b becomes a, so 39198 and 39112 both give 39112 and compare equal; ids outside the pairs
  // stay themselves.
  for (const auto& [b, a] : kPairs)
    if (id == b) return a;
  return id;
}

// The pieces without a footprint (set 39052) stand in no cell, so the house
// pass draws them from the scene's list, by furniture number, before the
// cell walk. Entries may have holes: a removal zeroes its entry.
void ListScenePiece(uint16_t number) {
  if (!HumManage) return;
  auto& list = HumManage->FurnitureShown;
  // Entry 0 is never used, so searches start at entry 1. A number already listed isn't added
  // twice, and with no free entry the piece is left out.
  if (std::find(list.begin() + 1, list.end(), number) != list.end()) return;
  const auto free = std::find(list.begin() + 1, list.end(), uint16_t(0));
  if (free == list.end()) return;
  *free = number;
  ++HumManage->FurnitureShownCount;
}

void UnlistScenePiece(uint16_t number) {
  if (!HumManage) return;
  auto& list = HumManage->FurnitureShown;
  const auto at = std::find(list.begin() + 1, list.end(), number);
  if (at == list.end()) return;
  *at = 0;
  if (HumManage->FurnitureShownCount > 0) --HumManage->FurnitureShownCount;
}

bool SeatedOn(uint32_t number) {
  return LocalPlayer && number != 0 && LocalPlayer->FurnitureInUse == number;
}

}  // namespace

// True with up to 40 goods on the shelf, false from the 41st.
bool TUtensilManage::HasGoodsRoom() const {
  int32_t used = 0;
  for (int32_t k = 1; k <= kShelfGoods; ++k)
    if (ShelfGoods[size_t(k)].Number != 0) ++used;
  return used < 41;
}

bool TUtensilManage::OwnsHouseOnView() const {
  return LocalPlayer && OwnerId != 0 && OwnerId == LocalPlayer->Id;
}

void TUtensilManage::ResetHouse() {
  // The goods shown in the pieces go with them (the vending goods stay).
  TUtensilGoods& goods = UtensilGoods();
  for (int32_t k = 1; k <= TUtensilGoods::kSaleItems; ++k)
    goods.SaleItems[size_t(k)].Reset();
  for (int32_t k = 1; k <= TUtensilGoods::kCaseItems; ++k)
    goods.CaseItems[size_t(k)].Reset();
  for (TGdUtensil& object : Objects)
    object.Reset();
  // The number-to-slot map, the objects and PlacedCount describe the same pieces, so they are
  // cleared together.
  UtensilOfNumber.fill(0);
  PlacedCount = 0;
  OwnerId = 0;
  CurrentObject = 0;
  ChooserNumber = 0;
  FloorCoverings.fill(0);
  WallCoverings.fill(0);
  WallLooks = {39300, 0, 0, 0, 0};
  WallPictureLeft = WallPictureRight = WallLookPicture = FloorPicture = -1;
  EditorDecorToggle = EditorModeSet = EditorModeNumber = 0;
}

void TUtensilManage::ClearPendingRecord() {
  PlaceRecord = {};
  PendingNumber = 0;
  PlaceSlot = 0;
  RecycleCount = 0;
  PendingFlag = 0;
}

void TUtensilManage::ClearContentSlots() {
  // Only content slots 1 to 5 are zeroed, as the end of the range is exclusive. The goods lose
  // just their item id here, where ResetHouse resets the whole entry.
  for (TGdUtensil& object : Objects)
    std::fill(object.Contents.begin() + 1, object.Contents.begin() + 6, uint8_t(0));
  TUtensilGoods& goods = UtensilGoods();
  for (int32_t k = 1; k <= TUtensilGoods::kSaleItems; ++k)
    goods.SaleItems[size_t(k)].ItemId = 0;
  for (int32_t k = 1; k <= TUtensilGoods::kCaseItems; ++k)
    goods.CaseItems[size_t(k)].ItemId = 0;
}

void TUtensilManage::ResetOnEnterWorld() {
  ResetHouse();
  ClearPendingRecord();
  ClearCraftJobs();
}

// A slot is free when its object has no item. 0 means the house is full, which works because slot
// 0 is never given out.
int32_t TUtensilManage::FreeUtensilSlot() const {
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Objects[size_t(s)].ItemId == 0) return s;
  return 0;
}

// Stores the record in the layout and, for a standing piece, builds its object. Returns the slot.
// 0 means either that the piece was turned down or that it was stored without an object, so a
// caller can't take 0 as a certain failure.
int32_t TUtensilManage::AddUtensil(const TFurnitureRec& Record, uint32_t Number, int32_t Slot) {
  if (Number < 1 || Number > uint32_t(kSlots)) return 0;
  // A move names the slot it keeps; everything else is placed anew.
  const bool placedAnew = Slot == 0;
  // A piece resting on another or kept in the depot has a record but no drawable object.
  const bool standing = Record.StandsOn == 0 && Record.Retained == 0;
  // A number placed again keeps one object: its own slot.
  const int32_t had = IndexOfUtensil(Number);
  if (standing && Slot == 0) Slot = had != 0 ? had : FreeUtensilSlot();
  if (standing && (Slot < 1 || Slot > kSlots)) return 0;
  // Last check that can turn the piece away. Nothing has changed up to here, so a refusal leaves
  // layout, counts and objects as they were.
  if (!ItemTable || ItemTable->IndexOf(Record.ItemId) == 0) return 0;
  // The piece it replaces leaves the scene's list; the new one joins below.
  UnlistScenePiece(uint16_t(Number));
  TGY_FurnitureMng* layout = HouseLayout();
  if (layout) {
    // The record it replaces leaves its cells first.
    const TFurnitureRec old = layout->Records[Number];
    // Only a standing piece has cells of its own to clear. This is done while the old record still
    // has its position, before the blank record overwrites it.
    if (old.ItemId != 0 && old.StandsOn == 0 && old.Retained == 0)
      layout->MarkFootprint(old, 0, old.Floor);
    layout->PutRecord(Number, TFurnitureRec{});
    // The server's word holds: a record the layout refuses still stands.
    if (layout->AddFurniture(Number, Record, false) != 0) layout->PutRecord(Number, Record);
  }
  if (OwnsHouseOnView()) {
    TFurnitureRec& own = LocalPlayer->OwnHouseRecords[Number];
    // The count goes up only for an entry that was empty; replacing a record leaves it alone.
    if (own.ItemId == 0) ++LocalPlayer->OwnHouseCount;
    own = Record;
  }
  // The number's old object goes when the new record doesn't stand or takes another slot. When the
  // slot stays the same, the object is reset and refilled below and PlacedCount is unchanged.
  if (had != 0 && (!standing || had != Slot)) {
    Objects[size_t(had)].Reset();
    UtensilOfNumber[Number] = 0;
    if (PlacedCount > 0) --PlacedCount;
  }
  // A crafting tool of the home feature bits changes what the home can
  // craft, stored by the layout or kept on the server's word.
  if (ItemTable->GetFlag39053(Record.ItemId) != 0) {
    if (LocalPlayer) {
      LocalPlayer->HomeItemFlagsReady = false;
      LocalPlayer->UpdateHomeItemFlags();
    }
    if (MakeThingForm && MakeThingForm->Visible) MakeThingForm->Hide();
    if (MakeThingInfoForm && MakeThingInfoForm->Visible) MakeThingInfoForm->Hide();
  }
  // A display stand placed starts without an exhibit until the server
  // names one (62/55): none of the house before stays on it. A moved stand
  // keeps what it shows, as every moved piece keeps its goods.
  if (Record.ItemId == kDisplayStandItem && placedAnew) {
    TExhibitFurItem& exhibit = UtensilGoods().ExhibitItem;
    exhibit.ItemId = 0;
    exhibit.OwnerStandNo = 0;
    exhibit.Refresh = 1;
  }
  if (!standing) return 0;
  TGdUtensil& object = Objects[size_t(Slot)];
  // The object starts afresh here, which is why MoveUtensil saves the contents beforehand and puts
  // them back afterwards.
  object.Reset();
  object.Slot = Slot;
  object.FurnitureNo = uint16_t(Number);
  object.Tag = int32_t(Number);
  object.ItemId = Record.ItemId;
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(Record.ItemId));
  const uint16_t pictureNumber =
      r.U16(Record.Rotation == 1 ? tables::item_field::PlaceWord2 : tables::item_field::PlaceWord1);
  // The item has one picture number for rotation 1 and another for the rest, but a rotation above
  // 1 loads no picture. Number 500 loads "500", and the item with a second picture also loads
  // "500_a".
  if (PicDB && pictureNumber != 0 && Record.Rotation <= 1) {
    const std::string name = std::to_string(pictureNumber);
    object.UsePicture(PicDB->IndexOrLoad(name));
    if (Record.ItemId == kAltPictureItem) object.AltPicture = PicDB->IndexOrLoad(name + "_a");
  }
  object.Shown = 1;
  // The anchor is the screen point of the piece's cell.
  const TPoint top = layout ? layout->CellToScreen(Record.X, Record.Y, Record.Z) : TPoint{};
  object.MapX = top.X;
  object.MapY = top.Y;
  utensil_machine::SetupMachine(object, Record.Rotation, 0);
  // Has to run before the map is written. Number 7 placed fresh in slot 3 finds 0 there and adds
  // one; placed again in slot 3 it finds 3 and the count holds.
  if (UtensilOfNumber[Number] != Slot) ++PlacedCount;
  UtensilOfNumber[Number] = uint8_t(Slot);
  // A piece that needs support and sits above height 1 gets stack level 200, and the piece found
  // at height 1 under the same X and Y goes up by one. Grid cells hold furniture numbers, so the
  // value goes through UtensilOfNumber to reach an object.
  if ((UtensilItemFlags(Record.ItemId) & kUtensilNeedsSupport) && Record.Z > 1 && layout) {
    object.StackLevel = 200;
    const uint8_t below = layout->GridValueAt(Record.X, Record.Y, 1, Record.Floor);
    if (below >= 1 && below <= kSlots && UtensilOfNumber[below] != 0)
      ++Objects[UtensilOfNumber[below]].StackLevel;
  }
  if (ItemTable->IsItemSet39052(Record.ItemId)) ListScenePiece(uint16_t(Number));
  return Slot;
}

// RemoveUtensil and MoveUtensil both ask this before they change anything. An owner who can't be
// found among the players counts as not using the piece.
bool TUtensilManage::PieceInUse(uint32_t number) const {
  if (OwnHouse() && SeatedOn(number)) {
    ShowTimedMessage("Currently in use", 2000);
    return true;
  }
  // In another's house the piece its owner is in stays, silently.
  if (OwnerId == 0 || OwnsHouseOnView()) return false;
  const THuman* owner = HouseOwner();
  return owner && number != 0 && owner->FurnitureInUse == number;
}

// False doesn't prove that nothing changed: when the number has no object, the layout record and
// the owner's copy are already gone by then.
bool TUtensilManage::RemoveUtensil(uint32_t number) {
  if (PieceInUse(number)) return false;
  if (number < 1 || number > uint32_t(kSlots)) return false;
  if (TGY_FurnitureMng* layout = HouseLayout()) {
    // The server removed it: the record goes even when pieces rest on it.
    if (!layout->RemoveFurniture(number)) {
      // When the layout won't remove the piece, cells and record are cleared by hand, cells first
      // because they are worked out from the record.
      const TFurnitureRec rec = layout->Records[number];
      if (rec.StandsOn == 0 && rec.Retained == 0) layout->MarkFootprint(rec, 0, rec.Floor);
      layout->PutRecord(number, TFurnitureRec{});
    }
  }
  if (OwnsHouseOnView()) {
    TFurnitureRec& own = LocalPlayer->OwnHouseRecords[number];
    if (own.ItemId != 0 && LocalPlayer->OwnHouseCount > 0) --LocalPlayer->OwnHouseCount;
    own = {};
  }
  const int32_t slot = IndexOfUtensil(number);
  if (slot == 0) return false;
  // The item id is read here and in the next test while the object still has it; the Reset below
  // wipes it.
  if (ItemTable && ItemTable->IsItemSet39052(Objects[size_t(slot)].ItemId))
    UnlistScenePiece(uint16_t(number));
  if (Objects[size_t(slot)].ItemId == kDisplayStandItem) UtensilGoods().ExhibitItem.Refresh = 0;
  UtensilOfNumber[number] = 0;
  Objects[size_t(slot)].Reset();
  if (PlacedCount > 0) --PlacedCount;
  if (CurrentObject == slot) CurrentObject = 0;
  return true;
}

bool TUtensilManage::MoveUtensil(uint32_t number, const TFurnitureRec& record) {
  if (PieceInUse(number)) return false;
  const int32_t slot = IndexOfUtensil(number);
  if (slot == 0 || Objects[size_t(slot)].ItemId == 0) return false;
  // A copy, because RemoveUtensil resets the object that holds them.
  const auto contents = Objects[size_t(slot)].Contents;
  RemoveUtensil(number);
  TFurnitureRec moved = record;
  // AddUtensil makes no object for a retained record, so the mark is cleared. Naming the slot
  // keeps the piece in its slot and tells AddUtensil that this is a move.
  moved.Retained = 0;
  AddUtensil(moved, number, slot);
  Objects[size_t(slot)].Contents = contents;
  MoveUtensilGoods(uint16_t(number));
  if (record.Retained != 0 && RetainFurForm && RetainFurForm->Visible) RetainFurForm->Refresh();
  return true;
}

void TUtensilManage::RetainUtensil(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t n = r.u16();
  const uint8_t flag = r.u8();
  TGY_FurnitureMng* layout = HouseLayout();
  TFurnitureRec* rec = layout ? layout->RecordAt(n) : nullptr;
  if (!rec || rec->ItemId == 0 || rec->Retained == flag) return;
  if (rec->Retained == 0 && rec->StandsOn == 0)
    layout->MarkFootprint(*rec, 0, LocalPlayer ? LocalPlayer->FloorKind : rec->Floor);
  TFurnitureRec kept = *rec;
  kept.X = kept.Y = kept.Z = 0;
  kept.Retained = flag;
  layout->PutRecord(n, kept);
  const int32_t slot = IndexOfUtensil(n);
  if (slot == 0) return;
  UtensilOfNumber[n] = 0;
  Objects[size_t(slot)].Reset();
  if (PlacedCount > 0) --PlacedCount;
}

namespace {

// The main bar's depot button shows while the depot lists a piece; without
// one the button and the depot window go.
void ShowDepotButton() {
  // Entry 1 is the first of the depot list, so zero there means an empty depot. Both callers
  // refresh the form first, so the list is current.
  const bool listed = RetainFurForm && RetainFurForm->DepotList[1] != 0;
  if (MainBtnForm && MainBtnForm->PickupButton) MainBtnForm->PickupButton->Visible = listed;
  if (!listed && RetainFurForm) RetainFurForm->Hide();
}

}  // namespace

void TUtensilManage::RefreshDepot(bool VisitorsHide) {
  if (RetainFurForm) RetainFurForm->Refresh();
  ShowDepotButton();
  if (!VisitorsHide || OwnsHouseOnView()) return;
  if (MainBtnForm && MainBtnForm->PickupButton) MainBtnForm->PickupButton->Visible = false;
  if (RetainFurForm) RetainFurForm->Hide();
}

void TUtensilManage::RecvRetainedItem(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t n = r.u16();
  const uint8_t flag = r.u8();
  const uint16_t item = r.u16();
  const uint8_t create = r.u8();
  if (ItemTable) ShowTimedMessage(ItemTable->GetName(item) + " Added to House inventory", 1200);
  TGY_FurnitureMng* layout = HouseLayout();
  TFurnitureRec* rec = layout ? layout->RecordAt(n) : nullptr;
  if (!rec) return;
  TFurnitureRec kept{};
  kept.ItemId = item;
  kept.Retained = flag;
  const bool own = OwnsHouseOnView();
  if (rec->ItemId != 0) {
    // An occupied record is overwritten in one case only: the player's own house, with nothing in
    // the depot and the button not showing. A missing form counts as empty and a missing button as
    // hidden.
    const bool depotEmpty = !RetainFurForm || RetainFurForm->DepotList[1] == 0;
    const bool buttonHidden =
        !MainBtnForm || !MainBtnForm->PickupButton || !MainBtnForm->PickupButton->Visible;
    if (!own || !depotEmpty || !buttonHidden) return;
    layout->PutRecord(n, kept);
    if (RetainFurForm) RetainFurForm->Refresh();
    if (RetainFurForm && RetainFurForm->DepotList[1] != 0 && MainBtnForm &&
        MainBtnForm->PickupButton)
      MainBtnForm->PickupButton->Visible = true;
    return;
  }
  if (create != 1) return;
  layout->PutRecord(n, kept);
  if (!own) return;
  if (RetainFurForm) RetainFurForm->Refresh();
  ShowDepotButton();
}

void TUtensilManage::RestoreUtensil(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t n = r.u16();
  const int32_t x = r.i32(), y = r.i32(), z = r.i32();
  const uint8_t rotation = r.u8();
  const uint8_t floor = r.u8();
  TGY_FurnitureMng* layout = HouseLayout();
  const TFurnitureRec* was = layout ? layout->RecordAt(n) : nullptr;
  if (!was) return;
  // A copy is needed: RemoveUtensil blanks the record this pointer leads to before AddUtensil puts
  // the piece back.
  TFurnitureRec rec = *was;
  rec.X = x;
  rec.Y = y;
  rec.Z = z;
  rec.Rotation = rotation;
  rec.Floor = floor;
  rec.Retained = 0;
  RemoveUtensil(n);
  const int32_t slot = AddUtensil(rec, n, 0);
  if (slot == 0) return;
  // The object may sit in another slot now. Its first five content slots are emptied before
  // RelinkUtensilGoods runs for the number.
  std::fill(Objects[size_t(slot)].Contents.begin() + 1, Objects[size_t(slot)].Contents.begin() + 6,
            uint8_t(0));
  RelinkUtensilGoods(n, rotation);
  if (RetainFurForm && RetainFurForm->Visible) RetainFurForm->Refresh();
  RaiseOnSupports(slot);
}

void TUtensilManage::StackUtensil(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t n = r.u16();
  const uint16_t item = r.u16();
  const uint16_t below = r.u16();
  TGY_FurnitureMng* layout = HouseLayout();
  // A piece below outside 1..130 names no record: nothing is stored.
  if (!layout || below < 1 || below > kSlots) return;
  TFurnitureRec rec;
  rec.ItemId = item;
  // Only the item id is filled in here, and no object is made. A nonzero result is a refusal, and
  // then nothing is stacked.
  if (layout->AddFurniture(n, rec, true) != 0) return;
  layout->StackOn(n, below);
}

void TUtensilManage::RaiseOnSupports(int32_t slot) {
  TGdUtensil* object = At(slot);
  TGY_FurnitureMng* layout = HouseLayout();
  if (!object || object->ItemId == 0 || object->FurnitureNo == 0 || !layout || !ItemTable) return;
  if (UtensilItemFlags(object->ItemId) & kUtensilWallHung) return;
  // The old lift is taken back first, so running this again doesn't add up. A piece at 300 with a
  // lift of -12 stands at 288, returns to 300, then gets the new lift.
  object->MapX -= object->StackOffset.X;
  object->MapY -= object->StackOffset.Y;
  object->StackOffset = {};
  const TFurnitureRec& rec = layout->Records[object->FurnitureNo];
  if (rec.Z <= 1) return;
  int32_t w = 0, d = 0, h = 0;
  if (!layout->Extent(rec, w, d, h)) return;
  // Marks the pieces already counted. One that fills four of the cells below still lifts once,
  // while each further piece found there adds its own lift.
  std::array<bool, kSlots + 1> taken{};
  for (int32_t x = rec.X; x < rec.X + w; ++x)
    for (int32_t y = rec.Y; y < rec.Y + d; ++y)
      for (int32_t z = 1; z < rec.Z; ++z) {
        const uint8_t v = layout->GridValueAt(x, y, z, rec.Floor);
        if (v < 1 || v > kSlots || taken[v]) continue;
        taken[v] = true;
        object->StackOffset.Y += TFItem::ItemSupportLift(layout->Records[v].ItemId);
      }
  object->MapX += object->StackOffset.X;
  object->MapY += object->StackOffset.Y;
}

void TUtensilManage::RaiseAll() {
  if (!LocalPlayer || !IsHouseMap(LocalPlayer->MapNo) || !IsKind0156(LocalPlayer->FloorKind))
    return;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Objects[size_t(s)].ItemId != 0) RaiseOnSupports(s);
}

uint16_t TUtensilManage::NthOfKind(uint16_t ItemId, int32_t k) const {
  std::array<uint16_t, kSlots> numbers{};
  int32_t n = 0;
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TGdUtensil& o = Objects[size_t(s)];
    if (o.ItemId != 0 && UtensilKindOf(o.ItemId) == UtensilKindOf(ItemId))
      numbers[size_t(n++)] = o.FurnitureNo;
  }
  // k counts from 1 in order of furniture number, not slot. With numbers 9, 4 and 12, a k of 2
  // gives 9 and a k of 4 gives 0.
  if (k < 1 || n < k) return 0;
  std::sort(numbers.begin(), numbers.begin() + n);
  return numbers[size_t(k - 1)];
}

void TUtensilManage::HoverPass() {
  if (InputDevice) utensil_machine::HoverPass(*this, *InputDevice, DecorMode);
}

// With no owner set, the local player stands in. Null means there is no local player or the owner
// isn't among the players loaded now.
const THuman* TUtensilManage::HouseOwner() const {
  if (!LocalPlayer) return nullptr;
  if (OwnerId == 0 || OwnerId == LocalPlayer->Id) return LocalPlayer;
  const int32_t slot = PlayerSlotById(OwnerId);
  return slot != 0 ? PlayerInSlot(slot) : nullptr;
}

void TUtensilManage::RecvHouseEffects(net::Reader& r) {
  const uint8_t sub = r.u8();
  // The wear message reads on from the same reader, just past this byte.
  if (sub == 1) return RecvFurnitureWear(r);
  if (sub != 2 || !LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  p.HouseEffectFlags = r.u8();
  p.HasHouseEffects = p.HouseEffectFlags != 0;
  p.HomeItemFlagsReady = false;
  p.UpdateHomeItemFlags();
}

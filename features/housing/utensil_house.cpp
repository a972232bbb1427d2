// The house on view: the whole-house message fills the layout entries and
// the placed objects, which are drawn over the floor and clicked.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/make_thing_form.h"
#include "features/crafting/make_thing_info_form.h"
#include "features/housing/utensil_machine.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/map.h"

namespace {

constexpr size_t kHouseRecordBytes = 57;

int32_t RecordInt32(std::string_view r, size_t at) {
  return int32_t(TBasicConnect::DecodeDWord(r.substr(at, 4)));
}

TGY_FurnitureMng* HouseLayout() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

}  // namespace

void TUtensilManage::ResetHouse() {
  for (TGdUtensil& object : Objects)
    object.Reset();
  OwnerId = 0;
  CurrentObject = 0;
  if (TGY_FurnitureMng* layout = HouseLayout()) layout->ClearFurniture();
}

int32_t TUtensilManage::AddUtensil(std::string_view Record, uint16_t Number) {
  if (Number < 1 || Number > kSlots || Record.size() < kHouseRecordBytes || !ItemTable) return 0;
  const uint16_t item = TBasicConnect::DecodeWord(Record.substr(0, 2));
  const uint16_t index = ItemTable->IndexOf(item);
  if (index == 0) return 0;
  TGY_FurnitureMng::TPlace place;
  place.X = RecordInt32(Record, 2);
  place.Y = RecordInt32(Record, 6);
  place.Level = RecordInt32(Record, 10);
  place.Rotation = uint8_t(Record[14]);
  place.BaseRecord = TBasicConnect::DecodeWord(Record.substr(15, 2));
  place.Floor = uint8_t(Record[47]);
  place.Retained = uint8_t(Record[48]);
  TGY_FurnitureMng* layout = HouseLayout();
  if (layout) layout->AddFurniture(Number, item, place);
  // A crafting tool of the home feature bits changes what the home can
  // craft: the flags are worked out anew and the crafting windows close.
  if (ItemTable->GetFlag39053(item) != 0 && LocalPlayer) {
    LocalPlayer->HomeItemFlagsReady = false;
    LocalPlayer->UpdateHomeItemFlags();
    if (MakeThingForm && MakeThingForm->Visible) MakeThingForm->Hide();
    if (MakeThingInfoForm && MakeThingInfoForm->Visible) MakeThingInfoForm->Hide();
  }
  if (place.BaseRecord != 0 || place.Retained != 0) return 0;
  int32_t slot = IndexOfUtensil(Number);
  for (int32_t s = 1; slot == 0 && s <= kSlots; ++s)
    if (Objects[size_t(s)].FurnitureNo == 0) slot = s;
  if (slot == 0) return 0;
  TGdUtensil& object = Objects[size_t(slot)];
  object.Reset();
  object.Slot = slot;
  object.FurnitureNo = Number;
  object.Tag = Number;
  object.ItemId = item;
  const tables::RecordView r = ItemTable->Record(index);
  const uint16_t pictureNumber =
      r.U16(place.Rotation == 1 ? tables::item_field::PlaceWord2 : tables::item_field::PlaceWord1);
  if (PicDB && pictureNumber != 0 && place.Rotation <= 1)
    object.UsePicture(PicDB->IndexOrLoad(std::to_string(pictureNumber)));
  // The anchor is the screen point of the piece's cell.
  const TPoint top = layout ? layout->CellToScreen(place.X, place.Y, place.Level) : TPoint{};
  object.MapX = top.X;
  object.MapY = top.Y;
  utensil_machine::SetupMachine(object, place.Rotation, 0);
  return slot;
}

void TUtensilManage::RecvHome(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t minor = r.minor();
  if (minor == 53) return RecvHouseEffects(r);
  if (minor != 4) return;
  const uint32_t owner = r.u32();
  ResetHouse();
  AbortAsked = 0;
  OwnerId = owner;
  // Whole entries only; a short tail is ignored.
  while (r.remaining() >= 2 + kHouseRecordBytes) {
    const uint16_t number = r.u16();
    const std::string record = r.bytes(kHouseRecordBytes);
    AddUtensil(record, number);
  }
  // The furniture changed under an open recipe: it is weighed again.
  if (MakeThingInfoForm && MakeThingInfoForm->Visible) MakeThingInfoForm->ShowRecipe(false, true);
}

void TUtensilManage::DrawFurniture() {
  // Back to front: the piece further down the screen last.
  std::array<int32_t, kSlots> order{};
  int32_t n = 0;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Objects[size_t(s)].FurnitureNo != 0) order[size_t(n++)] = s;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && Objects[size_t(order[size_t(j - 1)])].MapY >
                                     Objects[size_t(order[size_t(j)])].MapY;
         --j)
      std::swap(order[size_t(j - 1)], order[size_t(j)]);
  if (InputDevice) utensil_machine::HoverPass(*this, *InputDevice, false);
  for (int32_t i = 0; i < n; ++i)
    Objects[size_t(order[size_t(i)])].DrawFurniture(0, 0);
}

int32_t TUtensilManage::HoveredObject() const {
  for (int32_t s = kSlots; s >= 1; --s)
    if (Objects[size_t(s)].FurnitureNo != 0 && Objects[size_t(s)].Hovered) return s;
  return 0;
}

void TUtensilManage::RecvHouseEffects(net::Reader& r) {
  // Sub-code 1, the wear of consumable furniture, is not read yet.
  if (r.u8() != 2 || !LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  p.HouseEffectFlags = r.u8();
  p.HasHouseEffects = p.HouseEffectFlags != 0;
  p.HomeItemFlagsReady = false;
  p.UpdateHomeItemFlags();
}

#include "features/housing/store_messages.h"

#include <string_view>

#include "features/housing/utensil_manage.h"
#include "items/garage_form.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

constexpr const char* kHousingOwner = "features/housing";
constexpr size_t kStoreRecordSize = 29;

// An item as the store messages carry it after its id and count, in two
// pieces: 62/11 puts the cell between them.
void ReadStoreHead(net::Reader& r, TThing::TAttributes& a) {
  a.Wear = r.u8();
  a.Attribute1 = r.u8();
  a.ForgeLevel = r.u8();
  a.Value1 = r.u32();
  a.Content = r.u16();
}

void ReadStoreTail(net::Reader& r, TThing::TAttributes& a) {
  a.InsertedItemId = r.u16();
  a.TimeValue = r.f64();
  a.PlusLevel = r.u8();
  a.Attribute3 = r.u8();
  a.LookItemId = r.u16();
  a.AmmoItemId = r.u16();
}

TThing::TAttributes ReadStoreAttributes(net::Reader& r) {
  TThing::TAttributes a;
  ReadStoreHead(r, a);
  ReadStoreTail(r, a);
  return a;
}

// The garage things held decide whether the store counts as full.
void NoteGarageFull() {
  if (LocalPlayer) LocalPlayer->GarageFull = LocalPlayer->IsGarageFull() ? 1 : 0;
}

void NoteGarageNotFull() {
  if (LocalPlayer) LocalPlayer->GarageFull = 0;
}

void RevStoreList(std::string_view payload) {
  if (!GarageForm) return;
  // The whole list replaces what the store held.
  GarageForm->ClearStore();
  net::Reader r(payload);
  // The records, then the furniture number of the storage piece.
  const size_t n = payload.size() >= 3 ? (payload.size() - 3) / kStoreRecordSize : 0;
  for (size_t i = 0; i < n; ++i) {
    r.need(kStoreRecordSize);
    const uint8_t cell = r.u8();
    const uint16_t id = r.u16();
    const uint8_t count = r.u8();
    const TThing::TAttributes a = ReadStoreAttributes(r);
    GarageForm->AddItem(id, count, a, cell, false);
  }
  GarageForm->FurnitureNumber = r.u16();
  NoteGarageFull();
}

void RevStoreAdded(std::string_view payload) {
  if (!GarageForm) return;
  net::Reader r(payload);
  r.need(kStoreRecordSize);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  const TThing::TAttributes a = ReadStoreAttributes(r);
  const bool announce = r.u8() != 0;
  GarageForm->AddItem(id, count, a, 0, announce);
  NoteGarageFull();
}

// 62/11: the entry's first fields, the cell, the rest of the entry.
void RevStoreAddedAt(std::string_view payload) {
  if (!GarageForm) return;
  net::Reader r(payload);
  r.need(kStoreRecordSize + 1);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  TThing::TAttributes a;
  ReadStoreHead(r, a);
  const uint8_t cell = r.u8();
  ReadStoreTail(r, a);
  const bool announce = r.u8() != 0;
  GarageForm->AddItem(id, count, a, cell, announce);
  NoteGarageFull();
}

void RevStoreRemovedItem(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  if (GarageForm) GarageForm->RemoveByItemId(id, count);
  NoteGarageNotFull();
}

void RevStoreRemovedSlot(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t count = r.u8();
  // The store list has slots 1..50: any other slot from the wire ends here.
  if (slot < 1 || slot > TGy_GarageForm::kListSlots)
    throw net::RangeError("house store slot outside 1..50");
  if (GarageForm) GarageForm->RemoveAt(slot, count);
  NoteGarageNotFull();
}

}  // namespace

void TUtensilManage::OpenStore(uint16_t number) {
  if (!GarageForm) return;
  GarageForm->FurnitureNumber = number;
  GarageForm->Show();
}

void RecvHouseStoreReply(uint8_t minor, std::string_view payload) {
  switch (minor) {
    case 7:
      return RevStoreList(payload);
    case 10:
      return RevStoreAdded(payload);
    case 11:
      return RevStoreAddedAt(payload);
    case 12:
      return RevStoreRemovedItem(payload);
    case 13:
      return RevStoreRemovedSlot(payload);
    default:
      return;
  }
}

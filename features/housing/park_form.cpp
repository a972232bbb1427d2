/*
 * Shows the vehicles parked at a house and turns drops and right presses into requests to the
 * server. DropItem and TakeOut check what can be known here, then park::Send stores the body in
 * RequestText, where the registered builder picks it up. Neither changes a place itself: the
 * places change only through the server's messages, by way of LoadGarage, SetSlot and ClearSlots.
 * The handlers look up the global ParkForm when a message arrives and, apart from one notice, do
 * nothing without it.
 */
#include "features/housing/park_form.h"

#include "data/item_table.h"
#include "features/travel/vehicle_places.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "sound/sound_player.h"

TParkForm* ParkForm = nullptr;

namespace {
namespace park {

constexpr const char* kOwner = "features/housing garage";
// One place on the wire: item id 4 bytes, 1 byte skipped, a 4-byte value and a 2-byte value.
constexpr int32_t kEntryBytes = 11;

std::string Cut(std::string text, int32_t limit) {
  text.resize(size_t(TFq_SelectText::CutLength(text, limit)));
  return text;
}

// Ids arrive as 32 bits but the table takes 16. Without the test, 65537 would be cut to 1 and name
// another item.
std::string ItemName(uint32_t id) {
  return ItemTable && id <= 0xFFFF ? ItemTable->GetName(uint16_t(id)) : std::string();
}

// The body has to be in RequestText before Send is called, which gets only the message numbers. A
// second request overwrites the text of the first.
void Send(uint8_t minor, std::string body) {
  if (!ParkForm) return;
  ParkForm->RequestText = std::move(body);
  if (FConnect) FConnect->Send(23, minor, 0);
}

}  // namespace park
}  // namespace

TParkForm::TParkForm() {
  ClassTag = "TParkForm";
  // Place 0 exists for the drop's target numbers and is never shown.
  Slots = vehicle_places::LayFrame(*this, "ParkCase", kSlotKind, true).Places;
  // One handler serves every place; the icon's tag tells TakeOut which was pressed, and TakeOut
  // ignores place 0.
  for (TWk_EquipImage* icon : Slots)
    icon->OnRightDownTag = [this](int32_t tag) { TakeOut(tag); };
  // The title is drawn by a part of it, which needs its pixels kept.
  if (PicDB) {
    PicDB->LoadBmpFile(ExeDir + "default\\", "Form_Parkinglot", 0, true);
    titlePicture_ = PicDB->IndexOfName("Form_Parkinglot");
  }
  Visible = false;
}

TParkForm::~TParkForm() {
  if (ParkForm == this) ParkForm = nullptr;
}

// The base form is painted first, so the title lies over it. titlePicture_ stays -1 when PicDB did
// not exist at construction, and the title is then left out.
void TParkForm::Paint() {
  TFq_FixedForm::Paint();
  if (!PicDB || titlePicture_ < 0) return;
  const TPoint o = AbsolutePos();
  PicDB->DrawRect(titlePicture_, o.X + 135, o.Y + 11, TRect{0, 0, 109, 38}, true, 0);
}

// Begins at 1, so place 0 is never offered and 0 can mean full.
uint8_t TParkForm::FreeSlot() const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Slots[size_t(i)]->ItemId == 0) return uint8_t(i);
  return 0;
}

// A drop on an occupied place moves to the first empty one: with 1 and 2 taken, a drop on 2 asks
// for 3. The checks on Target come before Slots is indexed, since a target may be negative or
// above 4.
void TParkForm::DropItem(uint8_t BagSlot, int32_t Target) {
  if (Target < 0) return;
  int32_t target = Target;
  if (Target <= kSlots && Slots[size_t(Target)]->ItemId != 0) {
    target = FreeSlot();
    if (target == 0) {
      ShowTimedMessage("It's full, can't add", 2000);
      PlaySoundByName("sound\\wav0152.wav");
      return;
    }
  }
  if (target > kSlots) return ShowTimedMessage("Cant use parking", 2000);
  // The furniture number goes low byte first, then the bag slot and the place, one byte each.
  park::Send(92, {char(FurnitureNo & 0xFF), char(FurnitureNo >> 8), char(BagSlot), char(target)});
}

void TParkForm::TakeOut(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  const int32_t item = Slots[size_t(Slot)]->ItemId;
  if (item == 0) return;
  // Without an equipment window there is no grid to search, and the player is told the same as for
  // a full bag.
  const TGY_ItemGrid* grid = EquipForm ? EquipForm->Grid.get() : nullptr;
  if (!grid || grid->FindPlace(uint16_t(item)) == 0) return ShowTimedMessage("Inv. is full", 2000);
  // The braces make a string of two characters, so the zero is sent as a real second byte.
  park::Send(93, {char(Slot), 0});
}

// Slot is used as an index without a test, so callers must pass 0..4. An id of 0 marks the place
// as empty: FreeSlot and TakeOut look only at ItemId, although Count is 1 here.
void TParkForm::Fill(int32_t Slot, uint32_t ItemId, uint32_t Value, uint16_t Value16) {
  TWk_EquipImage& icon = *Slots[size_t(Slot)];
  icon.ItemId = int32_t(ItemId);
  icon.Count = 1;
  icon.PictureName.clear();
  icon.PictureIndex = ItemTable && ItemId != 0 && ItemId <= 0xFFFF
                          ? ItemTable->GetPictureIndex(uint16_t(ItemId))
                          : -1;
  icon.Value1 = Value;
  icon.Content = Value16;
  icon.LookItemId = 0;
  icon.SetHint(park::ItemName(ItemId));
}

void TParkForm::LoadGarage(std::string_view Payload) {
  for (int32_t slot = 1; slot <= kSlots; ++slot) {
    // The first two bytes are passed over. Place 1 starts at 2, place 4 at 35, so a full message
    // has 46 bytes.
    net::Reader r(Payload, size_t(2 + (slot - 1) * park::kEntryBytes));
    r.need(park::kEntryBytes);
    const uint32_t id = r.u32();
    r.skip(1);
    // Read into a variable first, because the order in which C++ evaluates call arguments is not
    // fixed; two reads inside the Fill call could swap the fields.
    const uint32_t value = r.u32();
    Fill(slot, id, value, r.u16());
  }
}

void TParkForm::SetSlot(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const uint8_t slot = r.u8();
  r.need(6);
  // The place is a byte from the message and can be up to 255, so it is tested before Fill uses it
  // as an index.
  if (slot > kSlots) throw net::RangeError("garage slot out of range");
  const uint32_t value = r.u32();
  Fill(slot, id, value, r.u16());
}

// Only reports the outcome; no place is changed here.
void TParkForm::RevParkResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  // The item id is read only when a case asks for the name, so the other results need just the
  // first byte.
  const auto name = [&r] { return park::ItemName(r.u32()); };
  switch (result) {
    case 1:
      return ShowTimedMessage(park::Cut(name() + "Placed in parking", 30), 1000);
    case 2:
      return ShowTimedMessage("Unable to use ", 1000);
    case 3: {
      // The name is cut before the ending is added, so that a long one does not push the ending
      // out altogether.
      const std::string text = park::Cut(park::Cut("Vehicle taken " + name(), 26) + "success", 30);
      ShowTimedMessage(text, 1000);
      PlaySoundByName("sound\\wav0152.wav");
      return;
    }
    case 4:
      return ShowTimedMessage("Parking is full", 1000);
    case 5:
      return ShowTimedMessage("Not available in trasport", 1000);
    case 6:
      return ShowTimedMessage("Not enough point", 1000);
    default:
      return;
  }
}

void TParkForm::ClearSlots() {
  for (TWk_EquipImage* icon : Slots) {
    icon->ItemId = 0;
    icon->Count = 0;
    icon->PictureIndex = 0;
    icon->PictureName.clear();
    icon->Value1 = 0;
    icon->Content = 0;
    icon->LookItemId = 0;
    icon->SetHint("");
  }
}

void RegisterParkMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      23, {92, 93},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (ParkForm) out.add(net::Body(23, minor).bytes(ParkForm->RequestText).take());
      },
      park::kOwner);
  // Wraps a method so that ParkForm is looked up at each message, not at registration, when the
  // window may not exist yet.
  const auto to = [](void (TParkForm::*reply)(std::string_view)) {
    return [reply](std::string_view payload) {
      if (ParkForm) (ParkForm->*reply)(payload);
    };
  };
  Handlers.on(23, 153, to(&TParkForm::LoadGarage), park::kOwner);
  // This is a message from the server; the 23/154 by which the maid is given an implant is a
  // request, so the two do not meet.
  Handlers.on(23, 154, to(&TParkForm::SetSlot), park::kOwner);
  Handlers.on(23, 155, to(&TParkForm::RevParkResult), park::kOwner);
  Handlers.on(
      23, 156,
      [](std::string_view) {
        if (ParkForm) ParkForm->ClearSlots();
      },
      park::kOwner);
  Handlers.on(
      23, 157,
      [](std::string_view payload) {
        net::Reader r(payload);
        // Result 2 is announced even when there is no window.
        const uint8_t result = r.u8();
        if (result == 1 && ParkForm) ParkForm->Show();
        if (result == 2) ShowTimedMessage("Parking is full", 1000);
      },
      park::kOwner);
}

void RegisterWindowClasses_park(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TParkForm",
                      registration::WindowClass<TParkForm>("features/housing", {&ParkForm}));
}

void RegisterParkWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("ParkSlots", [] {
    if (ParkForm) ParkForm->ClearSlots();
  });
}

// The server's changes to a running scene outside the round's actions: the
// animation states of the buildings and the new looks of fighters.
#include <cstdint>
#include <string_view>

#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/light.h"
#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "net/field_reader.h"

namespace {

// Entry sizes in bytes. A look entry is cell 2, skipped 4, body and head 4, two colour-free 32-bit
// words 8, six item pairs 24 and a final word 2, which makes 44.
constexpr size_t kStateEntry = 3;
constexpr size_t kLookEntry = 44;
constexpr size_t kLookSlots = 4;
constexpr size_t kWornPositions = 6;
constexpr uint8_t kAllGroups = 255;
// The payload's first byte is the minor; the reader counts from 1.
constexpr size_t kCountAt = 1;
constexpr size_t kEntriesAt = 2;
// Turns a payload offset into a reader position: the first entry, at offset 2, is position 3.
size_t ReaderPos(size_t index) {
  return index + 1;
}

}  // namespace

// Shared by the single and the list message. Both bounds are needed: ElementCount is what the
// field holds now, kElements the limit of the array. Element 0 is filtered by the callers, not
// here.
void TFightManage::SetElementState(uint8_t element, uint8_t mode, uint8_t frames) {
  TFightField* field = FightField();
  if (!field || element > field->ElementCount || element >= TFightField::kElements || mode > 5)
    return;
  TFieldElement* e = field->Elements[element].get();
  if (!e) return;
  // Zero frames count as one, so mode 1 below cannot start at frame 0.
  const uint8_t count = frames == 0 ? 1 : frames;
  e->AnimMode = mode;
  e->FrameCount = count;
  e->LoadFramePictures();
  // Modes 2 and 3 start at the first frame and mode 1 at the last, so 6 frames in mode 1 start at
  // 6. Modes 0, 4 and 5 set no frame here.
  if (mode == 2 || mode == 3) e->CurrentFrame = 1;
  if (mode == 1) e->CurrentFrame = count;
}

void TFightManage::RevElementState(std::string_view payload) {
  if (payload.size() < kCountAt + kStateEntry) return;
  net::Reader r(payload);
  const uint8_t element = r.u8();
  const uint8_t mode = r.u8();
  const uint8_t frames = r.u8();
  if (element != 0) SetElementState(element, mode, frames);
}

void TFightManage::RevElementStates(std::string_view payload) {
  if (payload.size() <= kCountAt) return;
  const uint8_t n = uint8_t(payload[kCountAt]);
  for (size_t k = 0; k < n; ++k) {
    const size_t at = kEntriesAt + kStateEntry * k;
    // With 10 bytes, entries at offsets 2 and 5 are applied, while the one at 8 would need 11
    // bytes and ends the loop.
    if (at + kStateEntry > payload.size()) break;  // every later entry lies past it too
    net::Reader r(payload, ReaderPos(at));
    const uint8_t element = r.u8();
    const uint8_t mode = r.u8();
    const uint8_t frames = r.u8();
    if (element != 0) SetElementState(element, mode, frames);
  }
}

void TFightManage::RevFighterLooks(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || payload.size() <= kCountAt) return;
  const uint8_t n = uint8_t(payload[kCountAt]);
  field->TurnCounter = n;
  for (size_t i = 1; i <= n; ++i) {
    const size_t at = kEntriesAt + kLookEntry * (i - 1);
    if (at + kLookEntry > payload.size()) break;  // every later entry lies past it too
    // A new reader per entry, placed by computed offset, lets a skipped entry leave the later ones
    // aligned.
    net::Reader r(payload, ReaderPos(at));
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    if (!IsValidBattleCell(x, y)) continue;
    const uint8_t slot = field->CellAt(x, y)->FighterSlot;
    TFightHum* f = field->Fighter(slot);
    if (slot == 0 || !f) continue;
    // Only four entries have a place for their fighter.
    if (i > kLookSlots) return;
    // The two tables mirror each other: entry number to fighter slot, and slot to entry number.
    // The number is the position in the message, so a skipped entry leaves a gap.
    field->LookFighterSlots[i] = slot;
    field->TurnValues[slot] = uint8_t(i);
    r.skip(4);
    f->BodyType = r.u8();
    f->BodyPicture = r.u8();
    f->LookVariant = r.u8();
    f->HeadPicture = int16_t(r.u8());
    SeparatePatt(f->PattDigits, r.i32(), 1, kAllGroups);
    SeparatePatt(f->PattDigits, r.i32(), 5, kAllGroups);
    for (size_t j = 1; j <= kWornPositions; ++j) {
      const uint16_t item = r.u16();
      const uint16_t lookItem = r.u16();
      f->EquipLooks[j].ItemId = item;
      f->EquipLooks[j].LookItemId = lookItem;
      // An empty position still has its zero id stored above, which overwrites the earlier item;
      // it just has no look to apply.
      if (item == 0) continue;
      // The item look table has columns for body kinds 1..4 only.
      const uint8_t body = f->BodyType;
      if (body < 1 || body > 4) return;
      ApplyLookRecord(f->PattDigits, PickItemByLook(body, item, lookItem), uint8_t(j), body);
    }
    f->FRobotId = r.u16();
    if (f->LookLight) f->LookLight->Clear();
  }
}

// The local player's small values and rules: the mastery and EXP-share bars,
// the home's book storage, the saved return point, the worn chat item, the
// part-slot search, the snowy maps and the queue of dropped items.
#include "player/player_values.h"

#include <algorithm>

#include "data/item_table.h"
#include "data/skill_table.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_links.h"

namespace {

constexpr uint16_t kMasterySkill = 14'014;
constexpr int32_t kExpShareCap = 10'000;
constexpr int32_t kPartSlots = 12;

// Slot 1..10 of a book storage and its item from a 5/13 or 5/24 body; false
// for a slot outside 1..10 and for an item that is neither none nor a design.
bool ReadBookSlot(std::string_view payload, uint8_t& slot, uint16_t& item) {
  net::Reader r(payload);
  if (r.remaining() < 3) return false;
  slot = r.u8();
  item = r.u16();
  // Callers index 11-entry arrays with this slot, so the range check must come before any store.
  if (slot < 1 || slot > 10) return false;
  // Item 0 empties a slot and passes even without an item table; any other item is refused until
  // the table exists.
  return item == 0 || (ItemTable && ItemTable->IsDesignItem(item));
}

}  // namespace

bool TPlayerValues::QueueDrop(uint16_t id, uint16_t count) {
  if (count == 0) return false;  // an entry of no pieces would read as free
  for (size_t i = 1; i < DropQueue.size(); ++i) {
    // PopDropQueue closes gaps, so the first free slot lies behind every queued drop and the order
    // stays oldest first.
    if (DropQueue[i].Count != 0) continue;
    DropQueue[i] = {id, count};
    return true;
  }
  return false;
}

bool TPlayerValues::PopDropQueue() {
  // Slots fill from 1 without gaps, so a zero count here means the whole queue is empty.
  if (DropQueue[1].Count == 0) {
    if (FConnect) FConnect->Send(23, 1, 0);
    return false;
  }
  if (--DropQueue[1].Count == 0) {
    // Slots 2..20 move down to 1..19. Slot 20 still holds its old entry afterwards and must be
    // cleared, or a full queue would keep its newest drop twice.
    std::move(DropQueue.begin() + 2, DropQueue.end(), DropQueue.begin() + 1);
    DropQueue.back() = {};
  }
  return true;
}

// A skill without a usable key counts as grade 0, giving 10,000; grade 3 gives 13,000.
int32_t TPlayer::MasteryCap() const {
  const uint16_t key = SkillTable ? SkillTable->GetKey(kMasterySkill) : 0;
  const int32_t level = key != 0 && key < SkillGrades.size() ? SkillGrades[key] : 0;
  return 10'000 + 1'000 * level;
}

void TPlayer::RevMastery(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 2) return;
  // Capped by the grade held when the reply arrives; a later grade change does not touch the
  // stored value.
  Mastery = uint16_t(std::min<int32_t>(r.u16(), MasteryCap()));
}

void TPlayer::RevExpShare(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 2) return;
  ExpShare = uint16_t(std::min<int32_t>(r.u16(), kExpShareCap));
}

void TPlayer::RevBookcaseSlot(std::string_view payload) {
  uint8_t slot = 0;
  uint16_t item = 0;
  if (!ReadBookSlot(payload, slot, item)) return;
  BookcaseItems[slot] = item;
  // Called after the store, so a listener reading the array finds the new item. The first argument
  // tells bookcase (0) from book desk (1).
  links::Call(PlayerLinks().BookSlotChanged, uint8_t(0), slot, item);
}

void TPlayer::RevBookDeskSlot(std::string_view payload) {
  uint8_t slot = 0;
  uint16_t item = 0;
  if (!ReadBookSlot(payload, slot, item)) return;
  BookDeskItems[slot] = item;
  links::Call(PlayerLinks().BookSlotChanged, uint8_t(1), slot, item);
}

void TPlayer::RevRecordPoint(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 1) return;
  const uint8_t v = r.u8();
  // 1 sets the flag, 0 leaves it as it was, and any other value clears it.
  if (v != 0) RecordPointSaved = v == 1;
}

// Who 0 searches the player, 1 up to kPetSlots - 1 a pet. The result is the first matching part
// slot, or 0 for no match, an empty pet slot or a number out of range.
uint8_t TPlayer::FindPartSlotItem(int32_t who, uint16_t id) const {
  const THuman* figure = this;
  if (who != 0) {
    if (who < 1 || who >= kPetSlots) return 0;
    figure = Pets[size_t(who)].get();
  }
  if (!figure) return 0;
  for (int32_t i = 1; i <= kPartSlots; ++i)
    if (figure->CostumeLooks[size_t(i)].ItemId == id) return uint8_t(i);
  return 0;
}

uint8_t TPlayer::WornChatItemKind() const {
  // The list order decides when several are worn: 34,076 wins over 34,132.
  for (const uint16_t item : {34'076, 34'132, 34'266})
    if (FindPartSlotItem(0, item) != 0) return TFItem::GetUsesKind(item);
  return 0;
}

bool TPlayer::IsEffectMap(uint16_t map) {
  return map == 10'118 || map == 11'250 || map == 11'550 || map == 13'000;
}

void RegisterPlayerValueMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // LocalPlayer is looked up per message, so registration can precede the player; replies arriving
  // without one are dropped.
  const auto to = [](void (TPlayer::*reply)(std::string_view)) {
    return [reply](std::string_view payload) {
      if (LocalPlayer) (LocalPlayer->*reply)(payload);
    };
  };
  handlers.on(5, 13, to(&TPlayer::RevBookcaseSlot), kPlayerValuesOwner);
  handlers.on(5, 21, to(&TPlayer::RevRecordPoint), kPlayerValuesOwner);
  handlers.on(5, 24, to(&TPlayer::RevBookDeskSlot), kPlayerValuesOwner);
  handlers.on(5, 33, to(&TPlayer::RevMastery), kPlayerValuesOwner);
  handlers.on(5, 38, to(&TPlayer::RevExpShare), kPlayerValuesOwner);
  builders.on(
      23, 1, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 1).take()); },
      kPlayerValuesOwner);
}

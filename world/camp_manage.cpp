/*
 * Keeps the camps of the map in slots 1 to 300 and turns the camp messages into changes of those
 * slots. AddCamp and RemoveCamp keep Count in step with the filled slots, and the searches rely on
 * it to stop early. For the own tent and vessel the map and item are remembered apart from the
 * figures, because a recovery can be reported while the player is on another map. Requests first
 * store their arguments in the manager and then send, and the builders for major 65 read them back
 * from there.
 */
#include "world/camp_manage.h"

#include <algorithm>

#include "actors/figure_links.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"

TGy_CampManage* CampManage = nullptr;
[[maybe_unused]] const bool kTrackedCampManage = platform::TrackSingleton("CampManage", CampManage);
TGdTownManage* TownManage = nullptr;
[[maybe_unused]] const bool kTrackedTownManage = platform::TrackSingleton("TownManage", TownManage);

TCampLinks& CampLinks() {
  static TCampLinks slots;
  return slots;
}

namespace {

// Owner 4, item 2, x 4, y 4 and two design bytes make 16.
constexpr size_t kCampRecordBytes = 16;
constexpr size_t kNoticeBytes = 22;

uint16_t LookOf(uint16_t item) {
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return 0;
  TFItem::TItemRecord rec{};
  ItemTable->GetRecord(item, rec);
  return platform::LoadLE16(&rec[tables::item_field::LookWord1]);
}

// Answers 0 without a local player, which could equal an owner id of 0. Callers for whom that
// matters test LocalPlayer as well.
uint32_t LocalId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

uint16_t LocalMap() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

}  // namespace

TGy_Camp::TGy_Camp(int32_t slot) : THuman(kCampTargetBase + slot) {}

// Out-of-range slots are answered with nullptr here, whereas RemoveCamp throws for them.
TGy_Camp* TGy_CampManage::Camp(int32_t slot) const {
  if (slot < 1 || slot > kCampSlots) return nullptr;
  return Camps[size_t(slot)].get();
}

// A start of 0 or below searches from slot 1. The result 0 means that no slot is free, which works
// because slot 0 is never handed out.
int32_t TGy_CampManage::FreeSlot(int32_t start) const {
  if (start == 0) start = 1;
  for (int32_t s = std::max(start, 1); s <= kCampSlots; ++s)
    if (!Camps[size_t(s)]) return s;
  return 0;
}

int32_t TGy_CampManage::AddCamp(uint32_t owner, uint16_t item, int32_t x, int32_t y,
                                uint8_t design1, uint8_t design2, int32_t slot) {
  if (slot == 0) slot = FreeSlot(0);
  // A taken slot is refused, not overwritten, so the camp already there keeps its place and Count
  // stays right.
  if (slot < 1 || slot > kCampSlots || Camps[size_t(slot)]) return 0;
  auto camp = std::make_unique<TGy_Camp>(slot);
  camp->OwnerId = owner;
  camp->CharId = item;
  camp->PosX = x;
  camp->PosY = y;
  camp->Design1 = design1;
  camp->Design2 = design2;
  camp->LastBobTick = GetTickCount();
  int32_t height = 0, width = 0;
  // Height stays 0 when the frames cannot be loaded. The clamp keeps a negative height from
  // turning into a huge unsigned one, which would throw the label far off the screen.
  if (RoleDrawer().LoadActionFrames("009", LookOf(item), 0, 0, height, width))
    camp->Height = uint32_t(std::max(height, 0));
  Camps[size_t(slot)] = std::move(camp);
  // RevRemoveCamp and TakeBackByClick later compare the map remembered here with the player's
  // current one.
  if (owner == LocalId() && LocalPlayer && (item == kCampTent || item == kCampVessel)) {
    (item == kCampTent ? TentMap : VesselMap) = LocalMap();
    (item == kCampTent ? TentItem : VesselItem) = item;
    links::Call(CampLinks().RefreshCampItemWindows);
  }
  ++Count;
  return slot;
}

void TGy_CampManage::RemoveCamp(int32_t slot) {
  // Slot 0 passes this check and is then found empty, so the "not found" answer of a search can be
  // handed in directly and does nothing.
  if (slot < 0 || slot > kCampSlots) throw ERangeError();
  if (!Camps[size_t(slot)]) return;
  Camps[size_t(slot)].reset();
  if (Count > 0) --Count;
}

// Ends once Count filled slots were seen: with camps in slots 1 and 5 the walk stops after slot 5.
// A Count that is too low would hide the later camps. Of several camps the lowest slot wins.
int32_t TGy_CampManage::SlotByOwner(uint32_t owner) const {
  int32_t seen = 0;
  for (int32_t s = 1; s <= kCampSlots && seen < Count; ++s) {
    const TGy_Camp* c = Camps[size_t(s)].get();
    if (!c) continue;
    ++seen;
    if (c->OwnerId == owner) return s;
  }
  return 0;
}

// One player may have both a tent and a vessel standing, and the owner alone does not tell them
// apart.
int32_t TGy_CampManage::SlotByOwnerAndItem(uint32_t owner, uint16_t item) const {
  int32_t seen = 0;
  for (int32_t s = 1; s <= kCampSlots && seen < Count; ++s) {
    const TGy_Camp* c = Camps[size_t(s)].get();
    if (!c) continue;
    ++seen;
    if (c->OwnerId == owner && c->ItemId() == item) return s;
  }
  return 0;
}

void TGy_CampManage::Clear() {
  for (auto& c : Camps)
    c.reset();
  Count = 0;
}

// A refusal leaves the ids of the previous request untouched. Otherwise they must be stored before
// Send, as the 65/1 builder takes the body from them.
void TGy_CampManage::RequestOpen(uint32_t OwnerId, uint16_t ItemId) {
  if (const TPlayer* p = LocalPlayer) {
    if (p->Fishing != 0) return ShowTimedMessage("Fishing now", 2000);
    if (p->ToolAction != 0) return ShowTimedMessage("Collecting now", 2000);
    if (p->Gathering != 0) return ShowTimedMessage("Mining now", 2000);
  }
  OpenOwnerId = OwnerId;
  OpenItemId = ItemId;
  if (FConnect) FConnect->Send(65, 1, 0);
}

void TGy_CampManage::RequestTakeBack(uint8_t slot) {
  TakeBackSlot = slot;
  if (FConnect) FConnect->Send(65, 2, 0);
}

bool TGy_CampManage::TakeBackByClick(int32_t slot) {
  const TGy_Camp* camp = Camp(slot);
  TPlayer* local = LocalPlayer;
  if (!camp || !local || camp->OwnerId != local->CharId || camp->ItemId() != kCampVessel ||
      VesselMap != local->SceneNumber)
    return false;
  // The search starts at inventory index 1, and the first vessel item found is the one sent.
  for (size_t s = 1; s < local->Inventory.size(); ++s) {
    if (local->Inventory[s].ItemId != kCampVessel) continue;
    RequestTakeBack(uint8_t(s));
    return true;
  }
  return false;
}

// --- Messages ----------------------------------------------------------------------

void TGy_CampManage::RevAddCamp(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t owner = r.u32();
  const uint16_t item = r.u16();
  const int32_t x = r.i32();
  const int32_t y = r.i32();
  const uint8_t design1 = r.u8();
  const uint8_t design2 = r.u8();
  // With every slot taken the camp is dropped.
  AddCamp(owner, item, x, y, design1, design2, 0);
}

void TGy_CampManage::RevCampList(std::string_view payload) {
  // The count comes from the length alone: payload from the minor on.
  const size_t count = payload.empty() ? 0 : (payload.size() - 1) / kCampRecordBytes;
  net::Reader r(payload);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t owner = r.u32();
    const uint16_t item = r.u16();
    const int32_t x = r.i32();
    const int32_t y = r.i32();
    const uint8_t design1 = r.u8();
    const uint8_t design2 = r.u8();
    // Slot 0 was asked for, so a result of 0 can only mean that all slots are taken, and the
    // remaining records would not fit either.
    if (AddCamp(owner, item, x, y, design1, design2, 0) == 0) return;
  }
}

void TGy_CampManage::RevRemoveCamp(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t owner = r.u32();
  const uint16_t item = r.u16();
  if (owner != LocalId() || !LocalPlayer) {
    // For other players the item is not looked at: the owner's camp in the lowest slot goes, and
    // an unknown owner changes nothing.
    RemoveCamp(SlotByOwner(owner));
    return;
  }
  if (item != kCampTent && item != kCampVessel) {
    TakeBackNotice = false;
    return;
  }
  // References, so that the resets at the end clear the remembered pair of the right camp.
  uint16_t& map = item == kCampTent ? TentMap : VesselMap;
  uint16_t& kept = item == kCampTent ? TentItem : VesselItem;
  // On any other map there is no figure to remove, but the notice and the resets below still take
  // place.
  if (map == LocalMap()) {
    const int32_t slot = SlotByOwnerAndItem(owner, item);
    if (slot == 0) return;
    RemoveCamp(slot);
  }
  if (TakeBackNotice) {
    // The name is looked up through the remembered item, so the text has to be built before that
    // item is set to 0.
    std::string text = (ItemTable ? ItemTable->GetName(kept) : std::string()) + " recovered";
    // Cut by bytes, as the box always did, even inside a double-byte letter.
    if (text.size() > kNoticeBytes) text.resize(kNoticeBytes);
    ShowTimedMessage(text, 1500);
  }
  map = 0;
  kept = 0;
  TakeBackNotice = false;
}

// Sets both bytes on all camps of the owner, not just the first. Draw reads them every frame, so
// the new look shows without a reload, while Height stays that of the item's look.
void TGy_CampManage::RevCampDesign(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t owner = r.u32();
  const uint8_t design1 = r.u8();
  const uint8_t design2 = r.u8();
  int32_t seen = 0;
  for (int32_t s = 1; s <= kCampSlots && seen < Count; ++s) {
    TGy_Camp* c = Camps[size_t(s)].get();
    if (!c) continue;
    ++seen;
    if (c->OwnerId != owner) continue;
    c->Design1 = design1;
    c->Design2 = design2;
  }
  if (owner == LocalId() && LocalPlayer) ShowTimedMessage("House design changed", 1500);
}

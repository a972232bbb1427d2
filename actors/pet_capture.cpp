// A player's pets around the point it was placed at, and the warnings given
// before a capture item is used in battle.
#include <string_view>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/random.h"

namespace {

// TryCapture only warns: it picks at most one text, shows it and returns nothing, so the caller
// learns nothing of the result. ScatterPetsAt first redraws the whole trail at random around the
// new point, then puts each pet on the trail point with its own slot's index, so the trail has to
// be filled before the pets are moved.
constexpr uint8_t kCaptureSubKind = 140;
constexpr size_t kWeaponLook = 6;
constexpr int32_t kWarningMs = 3000;
constexpr int32_t kScatterStandAction = 8;
constexpr int32_t kScatter = 30;  // pets land 0..29 pixels right and below

bool HoldsCaptureItem(const THuman& fighter) {
  const uint16_t item = fighter.EquipLooks[kWeaponLook].ItemId;
  if (!ItemTable || item == 0) return false;
  const uint16_t index = ItemTable->IndexOf(item);
  // Index 0 counts as not found, so an unknown item is no capture item.
  if (index == 0) return false;
  return ItemTable->Record(index).U8(tables::item_field::SubKind) == kCaptureSubKind;
}

}  // namespace

void TBasePlayer::TryCapture(uint8_t mode, const THuman* acting, const THuman* target) {
  if (!acting || !HoldsCaptureItem(*acting)) return;
  std::string_view text;
  // Mode 1 judges the target, and the first test that fits wins; every other mode ignores the
  // target and only asks for a free slot.
  if (mode == 1) {
    if (!target) return;
    const tables::RecordView npc =
        NpcTable ? NpcTable->RecordOf(target->CharId) : tables::RecordView{};
    if (npc.U8(tables::npc_field::Byte34) == 0)
      text = "Can't capture";
    else if (PetSlotById(target->CharId) != 0)
      text = "Capture failed. Same pet in team!";
  } else if (FreePetSlot() == 0) {
    text = "Team is full, can't capture";
  }
  if (!text.empty()) ShowTimedMessage(text, kWarningMs);
}

void TBasePlayer::ScatterPetsAt(int32_t x, int32_t y) {
  SetAction(kScatterStandAction);
  GroundAttr = SceneCellAt(x, y);
  // With x = 500 the points fall on 500..529, never to the left of x.
  for (size_t i = 0; i < size_t(kTrailPoints); ++i) {
    TrailX[i] = x + Random(kScatter);
    TrailY[i] = y + Random(kScatter);
  }
  const THuman* local = LocalHuman();
  const uint32_t workingPet = local ? LocalRecord().WorkingPetId : 0;
  for (size_t slot = 0; slot < size_t(kPetSlots); ++slot) {
    TFollowNpc* pet = Pets[slot].get();
    if (!pet) continue;
    // The local player's working pet stays at its work.
    if (local && pet->OwnerId == local->CharId && pet->CharId == workingPet) continue;
    // Position and destination are set alike, so no walk toward an older destination remains.
    pet->PosX = pet->DestX = TrailX[slot];
    pet->PosY = pet->DestY = TrailY[slot];
    pet->PathPoints[2] = {TrailX[slot], TrailY[slot]};
    pet->Speed = Speed;
    pet->FrameSet = FrameSet;
    pet->PathIndex = 0;
  }
}

// The local player's part of clicking a map NPC: walking up to a far one,
// the re-click on arrival, collecting, and the riding skill.
#include <algorithm>

#include "actors/map_npc.h"
#include "data/item_table.h"
#include "data/skill_table.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/player_frame.h"

namespace {

constexpr int32_t kApproachShortPx = 40;
constexpr uint16_t kRidingSkill = 14023;

// Short of the NPC on the player's own side of it.
int32_t ApproachCoordinate(int32_t npc, int32_t player) {
  return player < npc ? npc - kApproachShortPx : npc + kApproachShortPx;
}

}  // namespace

bool IsCollectingNpc(uint32_t npcId) {
  static constexpr uint32_t kCollectingNpcs[] = {19052, 19058, 19059, 19060,
                                                 19061, 19069, 19070, 19071};
  return std::find(std::begin(kCollectingNpcs), std::end(kCollectingNpcs), npcId) !=
         std::end(kCollectingNpcs);
}

void TPlayer::ApproachNpc(uint16_t slot) {
  if (slot == 0 || slot > kMaxMapNpcs || !MapNpcs[slot]) return;
  const TMapNpc& npc = *MapNpcs[slot];
  WalkTo(ApproachCoordinate(npc.PosX, PosX), ApproachCoordinate(npc.PosY, PosY));
}

void TPlayer::ReclickApproachedNpc() {
  if (ApproachNpcSlot == 0 || !Idle || PosX != DestX || PosY != DestY) return;
  const uint16_t slot = ApproachNpcSlot;
  // The click sees the slot still set: a near NPC talks, one still too far
  // gives "Too far away".
  if (slot <= kMaxMapNpcs && MapNpcs[slot])
    links::Call(PlayerFrameLinks().ClickNpc, *MapNpcs[slot]);
  // Once only, whatever the click did.
  ApproachNpcSlot = 0;
}

void TPlayer::StartToolAction() {
  if (ToolAction != 0 || Fishing != 0 || Gathering != 0 || RidingPet != 0 || AutoPlayRunning != 0)
    return;
  if (ItemStallOpen != 0 || PetStallOpen != 0 || SecondStallOpen != 0) return;
  if (!ItemTable || !ItemTable->IsCollectingTool(EquipLooks[6].ItemId)) return;
  ToolAction = 1;
  ToolActionArg = ToolNpcSlot;
  ToolActionStart = Now();
  if (FConnect) FConnect->Send(23, 73, 0);
}

bool TPlayer::HasRidingSkill() const {
  if (!SkillTable) return false;
  // The skill's slot in the grade table is its record's key, as for every
  // learnt skill.
  const uint16_t key = SkillTable->GetKey(kRidingSkill);
  return key != 0 && key < SkillGrades.size() && SkillGrades[key] > 0;
}

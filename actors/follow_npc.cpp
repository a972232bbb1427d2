#include "actors/follow_npc.h"

#include "actors/human_draw.h"

TFollowNpc::TFollowNpc(int32_t targetId, int32_t ownerSlot)
    : THuman(targetId), OwnerSlot(ownerSlot) {
  Kind = 4;
}

void TFollowNpc::PlaceAtOwnerTrail() {}

void TFollowNpc::Draw() {
  figure::Draw(*this, 1, 1, 255, 0);
}

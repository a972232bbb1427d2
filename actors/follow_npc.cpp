#include "actors/follow_npc.h"

TFollowNpc::TFollowNpc(int32_t targetId, int32_t ownerSlot)
    : THuman(targetId), OwnerSlot(ownerSlot) {
  Kind = 4;
}

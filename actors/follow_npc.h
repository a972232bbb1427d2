#pragma once
#include <cstdint>

#include "actors/human.h"

// A pet or follower of a player-type actor. Every player-type actor owns
// eleven of them in its pet slots; a slot holds a pet while its LookReady is
// 1. Only the fields the owner reads so far; the step, the drawing and the
// work at the house furniture come with the pets layer.
class TFollowNpc : public THuman {
 public:
  // ownerSlot: the owner's TargetId (0 the local player, 1..1500 a slot of
  // PlayersArray).
  TFollowNpc(int32_t targetId, int32_t ownerSlot);

  int32_t FollowerOwnerSlot() const override { return OwnerSlot; }
  bool FollowerCarried() const override { return Carried != 0; }
  uint32_t FollowerRiderId() const override { return Carried ? RiderId : 0; }

  int32_t OwnerSlot = 0;
  uint8_t Carried = 0;  // 1 while the owner rides it
  uint32_t RiderId = 0;
  uint8_t ListOrder = 0;  // place 1..n in the owner's pet list
  uint8_t InPetStall = 0;
  uint8_t Foraging = 0;
  uint32_t PetStallPrice = 0;
  uint8_t PetGrade = 0;
  uint8_t PetSort = 0;
  uint8_t Returning = 0;  // walking back to the owner; vanishes on arrival
  uint8_t Caged = 0;
  uint8_t ChangeMark = 0;  // non-zero once the partner was changed (23/66)

  // Stands the pet at once on its owner's trail point ListOrder.
  void PlaceAtOwnerTrail();
  // The pet with its working panel, in the depth pass and the windows.
  void Draw();

  void MarkForStall(uint32_t price) {
    InPetStall = 1;
    PetStallPrice = price;
  }
  void UnmarkStall() {
    InPetStall = 0;
    PetStallPrice = 0;
  }
};

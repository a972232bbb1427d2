#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "actors/human.h"

class TBasePlayer;

// A pet or follower of a player-type actor. Every player-type actor owns
// eleven of them in its pet slots; a slot holds a pet while its LookReady is
// 1. It walks the one-hop walks its owner gives it, and the local player's
// working pet stands at the house furniture with its job's panel.
class TFollowNpc : public THuman {
 public:
  // ownerSlot: the owner's TargetId (0 the local player, 1..1500 a slot of
  // PlayersArray).
  TFollowNpc(int32_t targetId, int32_t ownerSlot);

  // Path advance toward the owner, the working pet's pose, then the actor
  // step.
  void Step() override;
  // The name, only where the owner's state and the options allow it.
  void DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) override;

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
  uint8_t ChangeMark = 0;        // non-zero once the partner was changed (23/66)
  uint8_t RideExpConverted = 0;  // 1 once the ride pet took EXP from another
  // Set when an event with an NPC of the partner's kind ended: the partner
  // has something to say about it.
  uint8_t TalkMark = 0;
  // The working pet stands at its spot and has played its action there.
  uint8_t AtWorkSpot = 0;
  // A partner's relation values kept on the partner itself: fatigue
  // (0..100), the extra trainings taken and the ability pills eaten, by
  // pill 1..5.
  uint8_t Fatigue = 0;
  uint8_t ExtraTraining = 0;
  std::array<uint8_t, 6> AbilityPills{};
  uint16_t DesignWord = 0;  // 0: the partner keeps its original design

  // --- What the partner replies keep of a partner (features/social) ------------
  // The server's state: 1 draws the name in yellow and allows renaming.
  uint8_t PartnerState = 0;
  uint8_t SetupByte = 0;      // 0 for a new partner
  uint8_t TrainingValue = 0;  // the extra-training window compares it with 100
  uint8_t FlagByte = 0;       // read by the trade, stall and equipment windows
  uint8_t StallByte = 0;      // read by the partner stall window
  // When not 0, the partner wears the look patterns of this NPC's record.
  uint16_t LookNpcId = 0;
  std::array<uint8_t, 5> ExtraBytes{};  // kept and copied, not read here

  // Stands the pet at once on its owner's trail point ListOrder (at most
  // 10: ERangeError above).
  void PlaceAtOwnerTrail();
  // Slot 1..6 of the NPC record's innate skill equal to skillId; 0 when none
  // or without a record.
  uint8_t InnateSkillIndex(uint16_t skillId) const;
  // The owner: the local player for owner slot 0, else that player slot;
  // nullptr when missing.
  TBasePlayer* Owner() const;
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

 private:
  void DrawUnguarded();
  bool IsLocalWorkingPet() const;
  void DrawMountedPass(TBasePlayer* robotOwner);
  void DrawBodyPass(TBasePlayer* robotOwner, bool working);
};

// The pets' own player-information option, read by their drawing and
// names; each slot's neutral answer is noted.
struct TFollowerLinks {
  // The option that shows other players' pets; neutral: on.
  std::function<bool()> OtherPetsShown;
};
TFollowerLinks& FollowerLinks();

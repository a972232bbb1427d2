#pragma once
#include <array>
#include <cstdint>

// One own fighter's entry: hand or automatic play, a locked target and the
// position mode its automatic play uses.
struct TBattleMember {
  uint8_t Locked = 0;      // 1 when a target lock is set
  int32_t LockTarget = 0;  // a fighter slot 1..100 or a field element's index
  uint8_t LockKind = 0;    // 1 a fighter, 2 a field element
  uint8_t AutoMode = 0;    // 0 by hand; readers only test for 0
  uint8_t PetSlot = 0;     // partner entries: the owning pet slot 1..10; 0 free
  uint8_t StandMode = 0;   // 1 normal automatic, 2 stand still; 0 not handed over
};

// The command bar's member entries, emptied at every battle's start. Entry 1
// is the own character, 2 the current pet, 3..11 partners claimed by their
// pet slot; entry 0 is never used. Member kinds: 1 the character, 4 the
// current pet, 24 a partner; any other kind has no entry.
class TBattleMemberTable {
 public:
  static constexpr int32_t kEntries = 12;

  std::array<TBattleMember, kEntries> FMembers{};

  // 1 for kind 1, 2 for kind 4, the partner entry claimed by PetSlot (0
  // finds the first free one) for kind 24; 0 otherwise.
  int32_t MemberIndex(int32_t Kind, int32_t PetSlot) const;
  int32_t FirstFreeMember() const;
  uint8_t MemberAutoMode(int32_t Kind, int32_t PetSlot) const;
  // Writers find the entry as MemberIndex does, a partner without one
  // taking the first free entry; nothing when none is left.
  void SetMemberLock(int32_t Kind, int32_t PetSlot, bool IsFighter, int32_t Target);
  void SetMemberMode(int32_t Kind, int32_t PetSlot, uint8_t Mode);
  void SetMemberStandMode(int32_t Kind, int32_t PetSlot, uint8_t Value);
  void ClearMembers() { FMembers.fill(TBattleMember{}); }
  // Entry 1..11 becomes zero; others are ignored.
  void ClearEntry(int32_t Index);
  // A copy of the entry of (Kind, PetSlot); all zero when there is none.
  TBattleMember MemberOf(int32_t Kind, int32_t PetSlot) const;

 private:
  int32_t EntryToWrite(int32_t Kind, int32_t PetSlot) const;
};

// The member table of the command bar shown (battle/ui/battle_main_form.cpp);
// nullptr without a bar.
TBattleMemberTable* CommandBarMembers();

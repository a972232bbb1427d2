/*
 * Turns a member kind and pet slot into an entry index, where 0 means no entry, and reads or
 * changes the entry found. Reads go through MemberIndex alone; the setters go through
 * EntryToWrite, which can also hand out a free partner entry.
 */
#include "battle/rules/battle_member_table.h"

#include <cstddef>

int32_t TBattleMemberTable::MemberIndex(int32_t Kind, int32_t PetSlot) const {
  if (Kind == 1) return 1;
  if (Kind == 4) return 2;
  if (Kind != 24) return 0;
  // The lowest match wins. Free entries carry pet slot 0, so searching for 0 finds a free one:
  // with only entry 3 claimed, the answer is 4.
  for (int32_t i = 3; i < kEntries; ++i)
    if (FMembers[size_t(i)].PetSlot == PetSlot) return i;
  return 0;
}

int32_t TBattleMemberTable::FirstFreeMember() const {
  return MemberIndex(24, 0);
}

uint8_t TBattleMemberTable::MemberAutoMode(int32_t Kind, int32_t PetSlot) const {
  const int32_t i = MemberIndex(Kind, PetSlot);
  return i > 0 ? FMembers[size_t(i)].AutoMode : 0;
}

int32_t TBattleMemberTable::EntryToWrite(int32_t Kind, int32_t PetSlot) const {
  const int32_t i = MemberIndex(Kind, PetSlot);
  if (i == 0 && Kind == 24) return FirstFreeMember();
  return i;
}

void TBattleMemberTable::SetMemberLock(int32_t Kind, int32_t PetSlot, bool IsFighter,
                                       int32_t Target) {
  const int32_t i = EntryToWrite(Kind, PetSlot);
  if (i == 0) return;
  TBattleMember& m = FMembers[size_t(i)];
  m.Locked = 1;
  m.LockTarget = Target;
  m.LockKind = IsFighter ? 1 : 2;
}

void TBattleMemberTable::SetMemberMode(int32_t Kind, int32_t PetSlot, uint8_t Mode) {
  const int32_t i = EntryToWrite(Kind, PetSlot);
  if (i == 0) return;
  // This stamp claims a partner entry for later lookups; entries 1 and 2 are found by kind alone.
  FMembers[size_t(i)].PetSlot = uint8_t(PetSlot);
  FMembers[size_t(i)].AutoMode = Mode;
}

void TBattleMemberTable::SetMemberStandMode(int32_t Kind, int32_t PetSlot, uint8_t Value) {
  const int32_t i = EntryToWrite(Kind, PetSlot);
  if (i != 0) FMembers[size_t(i)].StandMode = Value;
}

void TBattleMemberTable::ClearEntry(int32_t Index) {
  if (Index >= 1 && Index < kEntries) FMembers[size_t(Index)] = TBattleMember{};
}

TBattleMember TBattleMemberTable::MemberOf(int32_t Kind, int32_t PetSlot) const {
  const int32_t i = MemberIndex(Kind, PetSlot);
  return i > 0 ? FMembers[size_t(i)] : TBattleMember{};
}

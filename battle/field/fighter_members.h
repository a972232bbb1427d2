#pragma once
#include <cstdint>

class TBattleMemberTable;

// The member entry of the fighter in the slot (a clone answers for its
// source fighter); 0 without a field, for slot 0 or less, or for a fighter
// without an entry.
int32_t FighterMemberIndex(const TBattleMemberTable& members, int32_t slot);
// What of the fighter's entry: 1 auto mode, 2 locked (0/1), 3 lock target,
// 4 lock kind, 5 stand mode; 0 otherwise.
int32_t FighterMemberValue(const TBattleMemberTable& members, int32_t slot, int32_t what);
// The same of the command bar's members; 0 without a bar.
int32_t CommandBarMemberValue(int32_t slot, int32_t what);

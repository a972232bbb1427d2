#pragma once
#include <cstdint>
#include <functional>

// The shared checks the windows ask before a request goes out: whether the
// local player may teleport now, equip an item on himself or on a partner,
// act under the security lock or afford a skill. A refusal that is told goes
// to TimedMsgBox (not modal, not indented) with its own duration. They read
// LocalPlayer and the item, NPC, skill and scene tables and change nothing;
// without a local player every check answers "allowed" or false as its
// result says. Windows are found by class (WindowOfClass): a class that has
// not landed counts as hidden.

// True (after telling why) when the local player may not teleport now.
bool TeleportRefused();
// Maps where teleporting is refused.
bool IsTeleportBlockedMap(uint16_t map);
// Whether the local player may wear the item; show tells each refusal.
bool CanEquipItem(uint16_t item, bool show);
// Whether the partner in slot 1..10 may wear the item; slot 0, a slot above
// 10 and an empty slot answer false silently.
bool CanEquipPartnerItem(uint8_t slot, uint16_t item, bool show);
// The class rule of the equipment requests. For the player: the
// restriction's player column by body type and attribute type, no item made
// for one partner, no job item of another job.
bool PlayerClassSuits(uint16_t item, uint8_t bodyType, int32_t typeByte);
// For a partner of the NPC: an item made for one partner suits that one
// only; else the restriction's partner column (typeByte for restriction 12),
// a weapon suits every companion kind but 0, and a mercenary may not change
// equipment at all (NoChange).
enum class TEquipVerdict : uint8_t { Suitable, Unsuitable, NoChange };
TEquipVerdict PartnerClassVerdict(uint16_t item, uint32_t npcId, int32_t typeByte);
// True (after telling why) when the security lock refuses action 1..7 (1
// buy, 2 trade, 3 stall, 4 express, 5 discard, 6 compound, 7 store). Kind
// picks the text: 0 the action's own, 2 the bidding one, any other the
// general one.
bool CheckSecurityLock(int32_t action, int32_t kind);
// CheckSecurityLock(1, 1); the message is always told, whatever show says.
bool IsSecurityLocked(bool show);
// The SP suffices for the skill; false for a skill the table lacks.
bool HasSkillSp(uint16_t sp, uint16_t skill, uint16_t maxSp);
// The value meets the skill's requirement; false for a skill the table
// lacks.
bool MeetsSkillRequirement(uint16_t value, uint16_t skill);
// The local player stands (Idle) at the end of its path.
bool IsLocalPlayerWalkDone();

// A window that takes the map's clicks is open, or one of the local player's
// two busy flags is set: the main window then gives a press to the windows.
bool MapClicksBlocked();
// Drops the dragged item and hides the shown NPC service and trade windows.
void CloseServiceWindows();
// Hides the guild storehouse and the compound window when shown.
void CloseStoreAndCompound();

// What the checks ask of subsystems above the player; filled in app/.
struct TUsabilityLinks {
  // TCastleManage.IsBlockedScene (scene). neutral: false
  std::function<bool(uint16_t scene)> IsBlockedScene;
  // TCastleManage.IsCastleScene (scene). neutral: false
  std::function<bool(uint16_t scene)> IsCastleScene;
  // The lock window TExchangeLockForm exists and its lock feature is
  // switched on. neutral: false (the lock never refuses)
  std::function<bool()> LockFeatureOn;
  // The partner slot 1..10 the partner trade window TWk_TradeFNpcMenu
  // trades. neutral: 0 (none)
  std::function<uint8_t()> TradedPartnerSlot;
  // The mail-open flags of TFurMailBoxForm and TReadFurMailBoxForm.
  // neutral: false
  std::function<bool()> FurMailOpen;
  std::function<bool()> ReadFurMailOpen;
  // TFq_DragItem.Reset: forgets the dragged item and hides it. neutral:
  // nothing
  std::function<void()> ResetDragItem;
};
TUsabilityLinks& UsabilityLinks();

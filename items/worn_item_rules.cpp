// Dropping a worn item on the map and destroying it on the status window's
// waste button: the client's rules in their fixed order, then a question or
// the request at once.
#include <string>
#include <string_view>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_manage.h"
#include "items/ground_items.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"

namespace {

// Both Destroy and Drop ask the security lock under this action number, and a true answer ends
// either of them before any rule is checked.
constexpr int32_t kDiscardLockAction = 5;
// A bit tested in the item's restrict flags, not a value compared as a whole, so it also counts
// when other bits are set.
constexpr uint16_t kNoDiscardFlag = 128;
constexpr uint16_t kAskBeforeDropFlag = 1;
constexpr int32_t kMaxFloorItems = 256;

// The numeric values pick the first index of the two request tables, so Equip must stay 0 and
// Costume 1.
enum class TRow : uint8_t { Equip, Costume };

// The request of each row and wearer: [row][partner].
constexpr uint8_t kDestroyMinor[2][2] = {{125, 126}, {127, 128}};
constexpr uint8_t kDropMinor[2][2] = {{13, 19}, {113, 119}};

// The message numbers tell only the row and whether a partner wears the item. The slot is not
// passed here: CommonRules has to store it in EquipManage first.
void SendWornRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(23, minor, 0);
}

// The minor is captured by value because the answer comes after this function has returned.
// Without a MsgBox nothing is asked and nothing is sent.
void Ask(const std::string& text, uint8_t minor) {
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [minor] { SendWornRequest(minor); }, nullptr, false);
}

void TellOnMsgBox(const std::string& text) {
  if (MsgBox) MsgBox->ShowMessage(text, 1500, false, false);
}

// The worn record of the member's row; nullptr when the member is not there.
const TEquip* WornRecord(TRow row, uint8_t slot, uint8_t member, const THuman*& wearer,
                         uint8_t& petSlot) {
  // Equipment has slots 0 to 6 and costumes 0 to 12. The check stands first because slot later
  // indexes the look arrays directly.
  if (slot > (row == TRow::Equip ? 6 : 12)) throw ERangeError();
  petSlot = 0;
  wearer = nullptr;
  if (!LocalPlayer || member > kMaxPetSlot) return nullptr;
  if (member == 0) {
    wearer = LocalPlayer;
  } else {
    // Member is a position in the partner order, which is turned into a slot of Pets. Slot 0 means
    // no such partner, so wearer stays null.
    petSlot = LocalPlayer->PetSlotByOrder(member);
    if (petSlot != 0) wearer = LocalPlayer->Pets[petSlot].get();
  }
  if (!wearer) return nullptr;
  const TEquip& e = row == TRow::Equip ? wearer->EquipLooks[slot] : wearer->CostumeLooks[slot];
  // An ItemId of 0 marks an empty slot, so callers treat "nothing worn" and "no wearer" alike.
  return e.ItemId != 0 ? &e : nullptr;
}

// The trade window must exist and be visible; one that is merely hidden does not block the
// partner's items.
bool TradingPet(uint8_t petSlot) {
  const TFq_Component* window = WindowOfClass("TWk_TradeFNpcMenu");
  return window && window->Visible &&
         links::Ask(UsabilityLinks().TradedPartnerSlot, uint8_t(0)) == petSlot;
}

// Steps shared by both: the request fields, the trade test, the snapshot,
// the no-discard flag and the full bag. False after a refusal.
bool CommonRules(TRow row, uint8_t slot, uint8_t member, const THuman& wearer, uint8_t petSlot,
                 const TEquip& e) {
  // These fields are written before the refusals below, so they keep the new slot even when the
  // action is turned down. PartnerSlot is left as it was for the player's own items.
  EquipManage->EquipSlot = slot;
  if (member != 0) {
    EquipManage->PartnerSlot = petSlot;
    if (TradingPet(petSlot)) {
      ShowTimedMessage("Trading, can't equip", 2000);
      return false;
    }
  }
  TakeEquipStatSnapshot(wearer);
  const uint16_t flags = ItemTable ? ItemTable->GetRestrictFlags(e.ItemId) : 0;
  if ((flags & kNoDiscardFlag) != 0) {
    TellOnMsgBox("Can't discard");
    return false;
  }
  // A costume bag may go only when its BagNumber is 0.
  if (row == TRow::Costume && TFItem::IsBagItem(e.ItemId) && e.BagNumber != 0) {
    TellOnMsgBox("Empty item first" + (ItemTable ? ItemTable->GetName(e.ItemId) : std::string()));
    return false;
  }
  return true;
}

// An item without a table entry gives an empty question, yet the callers still show the box with
// whatever prefix they add.
std::string QuestionOf(uint16_t item) {
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return {};
  return "Want #R" + ItemTable->GetName(item) + "/#R" + " to be destroyed?";
}

// Destroying goes through the question in each case, so no request leaves without an answer. An
// empty slot or a locked action ends it silently.
void Destroy(TRow row, uint8_t slot, uint8_t member) {
  const THuman* wearer = nullptr;
  uint8_t petSlot = 0;
  const TEquip* e = WornRecord(row, slot, member, wearer, petSlot);
  if (!e || !EquipManage) return;
  if (CheckSecurityLock(kDiscardLockAction, 0)) return;
  // LocalPlayer needs no test here, since WornRecord returns a record only when the player exists.
  if (LocalPlayer->BattleState != 0) {
    ShowTimedMessage("Can't remove equip now", 2000);
    return;
  }
  if (!CommonRules(row, slot, member, *wearer, petSlot, *e)) return;
  Ask(QuestionOf(e->ItemId), kDestroyMinor[size_t(row)][member != 0]);
}

void Drop(TRow row, uint8_t slot, uint8_t member) {
  const THuman* wearer = nullptr;
  uint8_t petSlot = 0;
  const TEquip* e = WornRecord(row, slot, member, wearer, petSlot);
  if (!e || !EquipManage) return;
  if (CheckSecurityLock(kDiscardLockAction, 0)) return;
  // The item about to fall is counted too: with 254 on the floor, 255 passes; with 255, the sum
  // reaches 256 and is refused.
  if ((GdThingManage ? GdThingManage->Count : 0) + 1 >= kMaxFloorItems) {
    ShowTimedMessage("Max number of items on floor", 1500);
    return;
  }
  if (IsHouseMap(LocalPlayer->MapNo)) {
    ShowTimedMessage("Can't drop items in house", 1500);
    return;
  }
  if (LocalPlayer->BattleState != 0) return;
  if (!CommonRules(row, slot, member, *wearer, petSlot, *e)) return;
  const std::string question = QuestionOf(e->ItemId);
  const uint8_t minor = kDropMinor[size_t(row)][member != 0];
  // The level question concerns the player's own items only; a partner's item goes straight on to
  // the online time test.
  if (member == 0 && LocalPlayer->GetAttribute(attr::kEffectiveLevel) <= 9) {
    Ask("Player LV below 10!" + question, minor);
    return;
  }
  if (LocalPlayer->OnlineTimeEnough == 0) {
    Ask("Lacking online time" + question, minor);
    return;
  }
  const uint16_t flags = ItemTable ? ItemTable->GetRestrictFlags(e->ItemId) : 0;
  // Forged, re-looked or filled items are asked about because they are worth more than the plain
  // item; the inserted item counts for the equipment row alone.
  if ((flags & kAskBeforeDropFlag) != 0 || e->ForgeLevel != 0 || e->LookItemId != 0 ||
      (row == TRow::Equip && e->InsertedItemId != 0)) {
    Ask(question, minor);
    return;
  }
  // A plain item with no reason to ask is dropped at once.
  SendWornRequest(minor);
}

}  // namespace

void DestroyEquipItem(uint8_t slot, uint8_t member) {
  Destroy(TRow::Equip, slot, member);
}

void DestroyCostumeItem(uint8_t slot, uint8_t member) {
  Destroy(TRow::Costume, slot, member);
}

void DropEquipItem(uint8_t slot, uint8_t member) {
  Drop(TRow::Equip, slot, member);
}

void DropCostumeItem(uint8_t slot, uint8_t member) {
  Drop(TRow::Costume, slot, member);
}

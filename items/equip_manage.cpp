/*
 * Checks the equipment changes of the shown member on the client and sends them as requests with
 * major code 23. An operation stores its slots in the fields of EquipManage, runs the rules for
 * the player or for a partner, and sends only a minor code; the builders registered at the end
 * turn the same fields into the body. In battle a change also uses up the commanded fighter's
 * command, so that step comes after the refusals and directly before the send. The row position
 * fields are set around a request and return to 0 afterwards.
 */
#include "items/equip_manage.h"

#include <string>
#include <string_view>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "items/equip_form.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/helpers.h"

TEquipManage* EquipManage = nullptr;

namespace {

constexpr uint16_t kNoPetsFlag = 64;
constexpr uint32_t kNpc14230 = 14230;
constexpr uint8_t kMechPos = 18;
constexpr uint8_t kRowPos = 17;
constexpr uint8_t kMechKind = 55;
constexpr size_t kFirstRowSlot = 7;
constexpr size_t kLastRowSlot = 11;

using TFighter = TCommandedFighter;

void Tell(std::string_view text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

void Send(uint8_t minor) {
  if (FConnect) FConnect->Send(23, minor, 0);
}

std::string NameOf(uint16_t item) {
  return ItemTable ? ItemTable->GetName(item) : std::string();
}

uint8_t ShownPosition() {
  return EquipForm ? EquipForm->MemberIndex : 0;
}

// Slot 0 passes as well as 1 to 50; anything else throws ERangeError instead of reading outside
// the inventory.
void CheckInventorySlot(int32_t n) {
  if (n < 0 || n > 50) throw ERangeError();
}

// The item of inventory slot n with a record in the item table; 0 when none.
uint16_t KnownItemAt(int32_t n) {
  CheckInventorySlot(n);
  if (!LocalPlayer || !ItemTable) return 0;
  const uint16_t id = LocalPlayer->Inventory[size_t(n)].ItemId;
  return ItemTable->IndexOf(id) != 0 ? id : 0;
}

// Gate G: in battle only the member whose command is being entered may
// change equipment.
bool RoleGate() {
  if (!PlayerInBattle() || !EquipForm) return true;
  if (EquipForm->BattleMemberIndex == EquipForm->MemberIndex) return true;
  Tell("Follow role instructions", 2000);
  return false;
}

// What BattleStep does when the commanded fighter has already moved this round: hide the window
// and tell, refuse without a word, or let the change through.
enum class TMovedOutcome : uint8_t { HideAndTell, Silent, NotTested };

// Step B: in battle a change uses up the commanded fighter's command.
bool BattleStep(TMovedOutcome moved, bool cloneTest) {
  // True means the change may go on. Outside battle nothing is asked or spent. In battle success
  // commits the command at once, so a caller must finish all its other refusals first; a refusal
  // after this call would cost the fighter its turn with nothing sent.
  if (!PlayerInBattle()) return true;
  const TFighter f = links::Ask(EquipRuleLinks().CommandedFighter, TFighter{});
  // No fighter, one that is done and one that already has a command all end the change without a
  // message. An unfilled link gives the default fighter, whose Found is false, and ends here too.
  if (!f.Found || f.Done || f.Commanded) return false;
  if (cloneTest && f.Clone) {
    Tell("Clone can't do this", 2000);
    return false;
  }
  if (f.Moved && moved != TMovedOutcome::NotTested) {
    if (moved == TMovedOutcome::HideAndTell) {
      if (EquipForm) EquipForm->Hide();
      Tell("Can't set after move", 1500);
    }
    return false;
  }
  links::Call(EquipRuleLinks().CommitCommand);
  return true;
}

// The partner at a list position with an NPC record; nullptr otherwise.
TFollowNpc* PartnerAt(uint8_t position, uint8_t& slot) {
  slot = 0;
  if (!LocalPlayer || position == 0 || position > kMaxPetSlot) return nullptr;
  slot = LocalPlayer->PetSlotByOrder(position);
  TFollowNpc* partner = slot != 0 ? LocalPlayer->Pets[slot].get() : nullptr;
  if (!partner || !NpcTable || NpcTable->IndexOf(partner->CharId) == 0) return nullptr;
  return partner;
}

// With no trade partner the link's fallback is 0, which matches no partner from PartnerAt, since
// that function returns none for slot 0.
bool TradingPartner(uint8_t slot) {
  const TFq_Component* window = WindowOfClass("TWk_TradeFNpcMenu");
  return window && window->Visible &&
         links::Ask(UsabilityLinks().TradedPartnerSlot, uint8_t(0)) == slot;
}

bool Mercenary(const TFollowNpc& partner) {
  return NpcTable && NpcTable->GetMercenaryFlag(uint16_t(partner.CharId)) != 0;
}

// The partner gates in the order a caller lists them: 'S' for sale, 'C'
// cage, 'T' trade, 'M' mercenary. False after telling the first refusal.
bool PartnerGates(const TFollowNpc& partner, uint8_t slot, std::string_view order) {
  for (const char gate : order) {
    if (gate == 'S' && partner.InPetStall != 0) {
      Tell("Cant equip, item on sale", 2000);
      return false;
    }
    if (gate == 'C' && partner.Caged != 0) {
      Tell("Pet is in cage, can't equip", 2000);
      return false;
    }
    if (gate == 'T' && TradingPartner(slot)) {
      Tell("Trading, can't equip", 2000);
      return false;
    }
    if (gate == 'M' && Mercenary(partner)) {
      Tell("Can't change equips", 2000);
      return false;
    }
  }
  return true;
}

// The player's collecting, level and class rules; false after telling.
bool PlayerMayPutOn(const TPlayer& p, uint16_t id) {
  if (p.ToolAction != 0 && !ItemTable->IsCollectingTool(id)) {
    Tell("Collecting, can't take off", 2000);
    return false;
  }
  if (ItemTable->GetRequiredLevel(id) > p.GetAttribute(attr::kLevel)) {
    Tell("Insufficient level", 2000);
    return false;
  }
  if (!PlayerClassSuits(id, p.BodyType, p.GetAttribute(attr::kType))) {
    Tell("Not suitable", 2000);
    return false;
  }
  return true;
}

// The partner's level and class rules; false after telling.
bool PartnerMayPutOn(const TFollowNpc& partner, uint16_t id) {
  // An item marked for an exclusive partner skips the level test, but the class verdict below
  // still applies to it.
  const bool exclusive =
      ItemTable->Record(ItemTable->IndexOf(id)).U16(tables::item_field::ExclusivePartner) != 0;
  if (!exclusive && partner.GetAttribute(attr::kLevel) < ItemTable->GetRequiredLevel(id)) {
    Tell("Insufficient level", 2000);
    return false;
  }
  switch (PartnerClassVerdict(id, partner.CharId, partner.GetAttribute(attr::kType))) {
    case TEquipVerdict::NoChange:
      Tell("Can't change equips", 2000);
      return false;
    case TEquipVerdict::Unsuitable:
      Tell("Not suitable", 2000);
      return false;
    case TEquipVerdict::Suitable:
      break;
  }
  return true;
}

bool NoPetsFlag(uint16_t id) {
  // Tests a single bit: flags of 65 contain 64 and bar pets, while flags of 63 do not.
  return (ItemTable->GetRestrictFlags(id) & kNoPetsFlag) != 0;
}

void ClearAutoReplace() {
  if (LocalPlayer) LocalPlayer->AutoReplaceFlags = {};
}

// The same-item rule of the row: an item of a same-item kind may not join
// another of that kind, worn or inside a worn bag.
bool RowHoldsSameKind(const THuman& wearer, uint8_t kind) {
  // Kind 0 stands for an item without a same-item rule, so it never conflicts.
  if (kind == 0) return false;
  for (size_t s = kFirstRowSlot; s <= kLastRowSlot; ++s) {
    const TEquip& e = wearer.CostumeLooks[s];
    if (e.ItemId == 0) continue;
    if (TFItem::GetSameItemKind(e.ItemId) == kind) return true;
    const uint8_t size = TFItem::GetBagSize(e.ItemId);
    // Only bags of three or five places with a number from 1 to 6 are searched; the number selects
    // a block of BagContents, and one outside that range would point to the wrong block.
    if ((size != 3 && size != 5) || e.BagNumber < 1 || e.BagNumber > 6) continue;
    // Each bag owns five consecutive entries, counted from 1, even when it has only three places.
    // Bag 3 with size 3 is read at 5 * 2 + 1 to 5 * 2 + 3, that is 11, 12 and 13.
    for (uint8_t i = 1; i <= size; ++i)
      if (TFItem::GetSameItemKind(LocalPlayer->BagContents[size_t(5 * (e.BagNumber - 1) + i)]) != 0)
        return true;
  }
  return false;
}

bool RowHoldsAnySameKind(const THuman& wearer) {
  for (size_t s = kFirstRowSlot; s <= kLastRowSlot; ++s)
    if (TFItem::GetSameItemKind(wearer.CostumeLooks[s].ItemId) != 0) return true;
  return false;
}

// The bag and same-item checks of a row item; false after telling.
template <typename Suits>
bool RowItemChecks(const THuman& wearer, uint16_t id, uint8_t bagNumber, Suits suits) {
  if (TFItem::IsBagItem(id)) {
    if (bagNumber == 0) {
      Tell(JoinWords({"Empty", NameOf(id) + ": can't equip"}), 1500);
      return false;
    }
    if (bagNumber >= 1 && bagNumber <= 6) {
      // All five entries are visited whatever the bag's size, and empty ones are skipped. Bag 2
      // covers entries 6 to 10.
      for (uint8_t i = 1; i <= 5; ++i) {
        const uint16_t entry = LocalPlayer->BagContents[size_t(5 * (bagNumber - 1) + i)];
        if (entry == 0) continue;
        if (!suits(entry)) {
          Tell(JoinWords({"First remove", NameOf(entry), "inside", NameOf(id)}), 1200);
          return false;
        }
        if (TFItem::GetSameItemKind(entry) != 0 && RowHoldsAnySameKind(wearer)) {
          Tell("Can't place, same item", 2000);
          return false;
        }
      }
    }
  }
  if (RowHoldsSameKind(wearer, TFItem::GetSameItemKind(id))) {
    Tell("Can't place, same item", 2000);
    return false;
  }
  return true;
}

}  // namespace

TEquipRuleLinks& EquipRuleLinks() {
  // The static is created on the first call, so the links can be filled or asked during start-up
  // in any order.
  static TEquipRuleLinks links;
  return links;
}

// Equips the item of inventory slot n on the shown member, with request 11 for the player and 17
// for a partner. PartnerSlot starts at 0 and gets the pet slot only on the partner path.
void TEquipManage::PutOn(int32_t n) {
  PartnerSlot = 0;
  if (!RoleGate()) return;
  const uint16_t id = KnownItemAt(n);
  if (id == 0) return;
  InvSlot = uint32_t(n);
  TPlayer& p = *LocalPlayer;
  const uint8_t position = ShownPosition();
  if (position == 0) {
    if (!PlayerMayPutOn(p, id) || !ItemTable->IsEquipment(id)) return;
    if (!BattleStep(TMovedOutcome::HideAndTell, false)) return;
    TakeEquipStatSnapshot(p);
    Send(11);
    return;
  }
  uint8_t slot = 0;
  TFollowNpc* partner = PartnerAt(position, slot);
  if (!partner) return;
  PartnerSlot = slot;
  if (!PartnerGates(*partner, slot, "CT") || !PartnerMayPutOn(*partner, id)) return;
  const uint8_t pos = ItemTable->GetEquipPos(id);
  if (partner->CharId == kNpc14230 && pos == 3 && !ItemTable->IsItem20044Or20045(id)) {
    Tell("Not suitable", 2000);
    return;
  }
  // The sale rule is tested after level and class here, so an unsuitable item is reported as such
  // even while the partner is on sale.
  if (!PartnerGates(*partner, slot, "S")) return;
  if (pos < 1 || pos > 6 || partner->PartnerState != 1) return;
  if (NoPetsFlag(id)) {
    Tell("Pet can't equip", 1500);
    return;
  }
  // The clone test is made separately because it has to come before BattleStep, which would
  // otherwise spend the command. If no fighter is found, Clone is false and BattleStep ends the
  // change silently.
  if (PlayerInBattle() && links::Ask(EquipRuleLinks().CommandedFighter, TFighter{}).Clone) {
    Tell("Clone can't do this", 2000);
    return;
  }
  if (!BattleStep(TMovedOutcome::Silent, false)) return;
  TakeEquipStatSnapshot(*partner);
  Send(17);
}

// Moves worn slot s to inventory slot n. AutoFlag goes out in the body, and a refused request also
// clears the player's automatic replacement flags.
void TEquipManage::TakeOff(int32_t s, int32_t n, uint8_t autoFlag) {
  if (s < 0 || s > 6) throw ERangeError();
  CheckInventorySlot(n);
  if (!RoleGate()) {
    ClearAutoReplace();
    return;
  }
  EquipSlot = uint32_t(s);
  InvSlot = uint32_t(n);
  AutoFlag = autoFlag;
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const uint8_t position = ShownPosition();
  if (position == 0) {
    // Keeps track of whether the request went out, since an empty slot, the collecting rule and a
    // failed battle step all have to clear the replacement flags.
    bool sent = false;
    if (p.EquipLooks[size_t(s)].ItemId != 0) {
      if (p.ToolAction != 0 && s == 6) {
        Tell("Collecting, can't take off", 2000);
      } else if (BattleStep(TMovedOutcome::HideAndTell, false)) {
        TakeEquipStatSnapshot(p);
        Send(12);
        sent = true;
      }
    }
    if (!sent) ClearAutoReplace();
    return;
  }
  uint8_t slot = 0;
  TFollowNpc* partner = PartnerAt(position, slot);
  if (!partner) return;
  PartnerSlot = slot;
  // The tests stop at the first failure, so BattleStep, which spends the command, runs only when
  // the slot is filled and no partner gate refused.
  if (partner->EquipLooks[size_t(s)].ItemId == 0 || !PartnerGates(*partner, slot, "SCTM") ||
      !BattleStep(TMovedOutcome::HideAndTell, true)) {
    ClearAutoReplace();
    return;
  }
  TakeEquipStatSnapshot(*partner);
  Send(18);
}

void TEquipManage::PutOnMech(int32_t n, bool confirmed) {
  PartnerSlot = 0;
  CheckInventorySlot(n);
  // These two items are dropped without a message, before the role gate could show one.
  if (LocalPlayer && TFItem::IsItem19043Or19009(LocalPlayer->Inventory[size_t(n)].ItemId)) return;
  if (!RoleGate()) return;
  const uint16_t id = KnownItemAt(n);
  if (id == 0 || ItemTable->GetEquipPos(id) != kMechPos) return;
  InvSlot = uint32_t(n);
  TPlayer& p = *LocalPlayer;
  const uint8_t position = ShownPosition();
  if (position == 0) {
    if (!PlayerMayPutOn(p, id) || !ItemTable->IsMachinePart(id)) return;
    if (!BattleStep(TMovedOutcome::HideAndTell, false)) return;
    TakeEquipStatSnapshot(p);
    Send(111);
    return;
  }
  uint8_t slot = 0;
  TFollowNpc* partner = PartnerAt(position, slot);
  if (!partner) return;
  PartnerSlot = slot;
  if (!confirmed && ItemTable->GetKind(id) == kMechKind) {
    // The item's look word names a record of the robot table, and that record names the partner
    // the mech belongs to. An owner of 0, or a missing table, means no question is asked.
    const uint16_t robot =
        ItemTable->Record(ItemTable->IndexOf(id)).U16(tables::item_field::LookWord1);
    const uint16_t owner = RobotTable ? RobotTable->GetWord37(robot) : 0;
    if (owner != 0 && owner != partner->CharId) {
      // Kept apart from InvSlot because another request may overwrite that field while the
      // question is open. If slot 12 is waiting and an item is then taken off to slot 30, InvSlot
      // becomes 30 but the answer still equips slot 12.
      PendingInvSlot = InvSlot;
      if (MsgBox)
        MsgBox->ShowMessageBox(
            "Using others mech will limit you powers. Sure?", true, [this] { OnMechConfirmOK(); },
            [this] { OnMechConfirmCancel(); }, false);
      return;
    }
  }
  if (!PartnerGates(*partner, slot, "CT") || !PartnerMayPutOn(*partner, id)) return;
  if (!PartnerGates(*partner, slot, "S") || partner->PartnerState != 1) return;
  if (NoPetsFlag(id)) {
    Tell("Pet can't equip", 1500);
    return;
  }
  if (!BattleStep(TMovedOutcome::Silent, false)) return;
  TakeEquipStatSnapshot(*partner);
  Send(117);
}

void TEquipManage::OnMechConfirmOK() {
  // Runs the whole operation again with only the ownership question skipped, so the item, role,
  // partner and battle rules are tested against the state at the time of the answer.
  PutOnMech(int32_t(PendingInvSlot), true);
}

void TEquipManage::TakeOffPart(int32_t s, int32_t n) {
  if (s < 0 || s > 12) throw ERangeError();
  CheckInventorySlot(n);
  // The mech's slot is turned away silently after the range checks and before any request field
  // changes.
  if (s == kMechPartSlot) return;
  if (!RoleGate()) return;
  EquipSlot = uint32_t(s);
  InvSlot = uint32_t(n);
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const uint8_t position = ShownPosition();
  if (position == 0) {
    if (p.CostumeLooks[size_t(s)].ItemId == 0) return;
    if (p.ToolAction != 0 && s == 6) {
      Tell("Collecting, can't take off", 2000);
      return;
    }
    if (!BattleStep(TMovedOutcome::HideAndTell, false)) return;
    TakeEquipStatSnapshot(p);
    Send(112);
    return;
  }
  uint8_t slot = 0;
  TFollowNpc* partner = PartnerAt(position, slot);
  if (!partner) return;
  PartnerSlot = slot;
  if (partner->CostumeLooks[size_t(s)].ItemId == 0 || !PartnerGates(*partner, slot, "SCTM")) return;
  // For a partner's part, having moved this round is no obstacle, unlike the player's own part
  // above. The fighter must still be found, not done and without a command.
  if (!BattleStep(TMovedOutcome::NotTested, false)) return;
  TakeEquipStatSnapshot(*partner);
  Send(118);
}

void TEquipManage::PutOnRowSlot(int32_t n, uint8_t r) {
  PartnerSlot = 0;
  if (!RoleGate()) return;
  const uint16_t id = KnownItemAt(n);
  if (id == 0 || ItemTable->GetEquipPos(id) != kRowPos) return;
  InvSlot = uint32_t(n);
  TPlayer& p = *LocalPlayer;
  // For a bag item this flag is the number of its block in BagContents; 0 marks an empty bag,
  // which RowItemChecks refuses.
  const uint8_t bagNumber = p.Inventory[size_t(n)].ContentFlag;
  const uint8_t position = ShownPosition();
  if (position == 0) {
    if (!CanEquipItem(id, true)) return;
    // The item itself is checked with true and the bag's contents with false; for an unsuitable
    // entry RowItemChecks shows its own message naming the entry and the bag.
    if (!RowItemChecks(p, id, bagNumber, [](uint16_t e) { return CanEquipItem(e, false); })) return;
    if (!ItemTable->IsMachinePart(id)) {
      RowPos = 0;
      return;
    }
    if (!BattleStep(TMovedOutcome::HideAndTell, false)) return;
    TakeEquipStatSnapshot(p);
    RowPos = r;
    Send(114);
    RowPos = 0;
    return;
  }
  uint8_t slot = 0;
  TFollowNpc* partner = PartnerAt(position, slot);
  if (!partner) return;
  PartnerSlot = slot;
  if (!CanEquipPartnerItem(slot, id, true)) return;
  const auto suits = [slot](uint16_t e) { return CanEquipPartnerItem(slot, e, false); };
  if (!RowItemChecks(*partner, id, bagNumber, suits)) return;
  if (!PartnerGates(*partner, slot, "S")) return;
  // These three items suit only special NPCs and partners that have a companion index.
  if ((id == 25007 || id == 25117 || id == 25119) &&
      !NpcTable->IsSpecialNpc(uint16_t(partner->CharId)) &&
      CompanionIndexOfId(partner->CharId) == 0) {
    Tell("Not suitable", 2000);
    return;
  }
  if (TFItem::IsBagItem(id)) {
    if (bagNumber == 0) {
      Tell(JoinWords({"Empty", NameOf(id) + ": can't equip"}), 1500);
      return;
    }
    // A partner may wear one bag in the row at most: the first bag found in slots 7 to 11 stops
    // the change and is named in the message.
    for (size_t s = kFirstRowSlot; s <= kLastRowSlot; ++s) {
      const uint16_t worn = partner->CostumeLooks[s].ItemId;
      if (!TFItem::IsBagItem(worn)) continue;
      Tell(JoinWords({"Already equipped", NameOf(worn)}), 1500);
      return;
    }
  }
  if (partner->PartnerState != 1) {
    RowPos = 0;
    return;
  }
  if (NoPetsFlag(id)) {
    Tell("Pet can't equip", 1500);
    return;
  }
  if (!BattleStep(TMovedOutcome::Silent, false)) return;
  TakeEquipStatSnapshot(*partner);
  // The target cell has to be in RowPos while the request is built, and it goes back to 0 straight
  // after so that no later request picks it up.
  RowPos = r;
  Send(115);
  RowPos = 0;
}

void TEquipManage::TakeOffRowSlot(int32_t s, int32_t n, uint8_t r) {
  RowPos = r;
  // TakeOffPart throws on a slot out of range, so the row position is reset on that path too
  // before the error goes on to the caller.
  try {
    TakeOffPart(s, n);
  } catch (...) {
    RowPos = 0;
    throw;
  }
  RowPos = 0;
}

// Moving within the row spends no battle command; only the role gate and, for a partner, the cage,
// trade and sale gates apply.
void TEquipManage::MoveRowSlot(uint8_t from, uint8_t to) {
  if (!RoleGate()) return;
  const uint8_t position = ShownPosition();
  if (position != 0) {
    uint8_t slot = 0;
    TFollowNpc* partner = PartnerAt(position, slot);
    if (!partner) return;
    PartnerSlot = slot;
    if (!PartnerGates(*partner, slot, "CTS")) return;
  }
  // The source goes out before the target. A move from cell 2 to cell 4 sends 2, 4 for the player,
  // and 3, 2, 4 for the partner in pet slot 3.
  RowPos = to;
  RowPos2 = from;
  Send(position == 0 ? 116 : 120);
  RowPos = 0;
  RowPos2 = 0;
}

void TEquipManage::DropWornToFloor(int32_t s) {
  // The range is tested on the full integer, because narrowing first would turn 256 into 0 and let
  // it pass as a valid slot.
  if (s < 0 || s > 6) throw ERangeError();
  DropEquipItem(uint8_t(s), ShownPosition());
}

void TEquipManage::DestroyWorn(int32_t s) {
  if (s < 0 || s > 6) throw ERangeError();
  DestroyEquipItem(uint8_t(s), ShownPosition());
}

void TEquipManage::DropPartToFloor(int32_t s, uint8_t r) {
  if (s < 0 || s > 12) throw ERangeError();
  // Set only after the range check, so a slot that is refused leaves RowPos untouched.
  RowPos = r;
  DropCostumeItem(uint8_t(s), ShownPosition());
  RowPos = 0;
}

void TEquipManage::DestroyPart(int32_t s, uint8_t r) {
  if (s < 0 || s > 12) throw ERangeError();
  RowPos = r;
  DestroyCostumeItem(uint8_t(s), ShownPosition());
  RowPos = 0;
}

namespace {

// One builder per request kind; the fields in the order the body carries
// them: P the partner slot, I the inventory slot, E the equipment slot, A the
// auto flag, R the row position, Q the source row position.
struct TEquipRequest {
  uint8_t Minor;
  const char* Fields;
};

// With PartnerSlot 3, EquipSlot 7 and InvSlot 12, request 118 with "PEI" carries 3, 7, 12, while
// 112 with "EI" carries 7, 12. Player requests have no P, so a PartnerSlot left from an earlier
// partner request does not reach them.
constexpr TEquipRequest kEquipRequests[] = {
    {11, "I"},    {17, "PI"},  {12, "EIA"},  {18, "PEIA"}, {111, "I"},   {117, "PI"}, {112, "EI"},
    {118, "PEI"}, {114, "IR"}, {115, "PIR"}, {116, "QR"},  {120, "PQR"}, {13, "E"},   {19, "PE"},
    {125, "E"},   {126, "PE"}, {113, "E"},   {119, "PE"},  {127, "E"},   {128, "PE"},
};

// The slots are narrowed to one byte, which loses nothing for the ranges the operations accept, at
// most 50. The default case serves Q, so a new letter needs a case of its own or it would send
// RowPos2.
uint8_t FieldByte(const TEquipManage& m, char field) {
  switch (field) {
    case 'P':
      return m.PartnerSlot;
    case 'I':
      return uint8_t(m.InvSlot);
    case 'E':
      return uint8_t(m.EquipSlot);
    case 'A':
      return m.AutoFlag;
    case 'R':
      return m.RowPos;
    default:
      return m.RowPos2;
  }
}

}  // namespace

void RegisterEquipRequests(net::Composer& builders) {
  for (const TEquipRequest& request : kEquipRequests) {
    // The view is copied into the builder and points to a string literal, so it stays valid after
    // this loop ends.
    const std::string_view fields = request.Fields;
    builders.on(
        23, request.Minor,
        [fields](uint8_t minor, uint32_t, net::BodyList& out) {
          // Without the manager no body is added at all, not one filled with zeros.
          if (!EquipManage) return;
          net::Body body(23, minor);
          for (const char field : fields)
            body.u8(FieldByte(*EquipManage, field));
          out.add(body);
        },
        "items");
  }
}

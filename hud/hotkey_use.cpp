// What using a hot-key slot does, and the second step of a target use.
#include <optional>
#include <string>

#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/hotkey_bar.h"
#include "hud/hotkey_links.h"
#include "items/item_window_links.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/battle_item_answers.h"
#include "player/item_use_request.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "world/world_players.h"

namespace {

constexpr uint16_t kNoUseMap = 10701;
constexpr const char* kUseOwner = "hot-key bar";
constexpr uint8_t kSealed = 182, kSkillSealed = 178, kSpSealed = 181;

bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

void SetCursor(int32_t kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(kind);
}

// Reads a 16-bit value stored low byte first: bytes 0x34 at at and 0x12 at at + 1 give 0x1234. The
// caller must keep at + 1 inside the record.
uint16_t Word(const TFItem::TItemRecord& r, size_t at) {
  return uint16_t(r[at] | (r[at + 1] << 8));
}

bool IsOneOf(uint32_t v, std::initializer_list<uint32_t> set) {
  for (const uint32_t s : set)
    if (s == v) return true;
  return false;
}

// The commanded fighter while a battle field is shown; Found false else.
THotKeyFighter Commanded() {
  const THotKeyLinks& h = HotKeyLinks();
  if (!links::Ask(h.FieldShown, false)) return {};
  return links::Ask(h.CommandedFighter, THotKeyFighter{});
}

bool Blocked(THotKeyBlock block) {
  return links::Ask(HotKeyLinks().PlayerBlocked, false, block);
}

// An item the bar hands to the inventory's use rules: the slot, one piece,
// on the player.
void UseItem(uint8_t slot) {
  // Nothing is checked here; callers run their refusals first and pass the slot they have already
  // looked up.
  if (ThingManage) ThingManage->UseItem(slot, 1, 0, 0, 0);
}

// The result is false in every case, so a caller can show its reason and leave in one return
// statement.
bool Refuse(std::string_view text, int32_t ms) {
  ShowTimedMessage(text, ms);
  return false;
}

// "Want to use #R<name>/#RLeave fight?", asked modal with the slot
// remembered by the player; the player's answer uses or forgets it.
void AskLeaveFight(uint16_t id, uint8_t slot, bool second) {
  // LocalPlayer must exist here; UseSlot has tested it before an item gets this far. The slot is
  // stored before the box opens because the answer comes later through the callbacks, and second
  // picks its own field and its own pair of callbacks, so the two questions do not overwrite each
  // other's slot.
  if (!MsgBox || !ItemTable) return;
  (second ? LocalPlayer->BattleUseSlot2 : LocalPlayer->BattleUseSlot) = slot;
  MsgBox->ShowMessageBox("Want to use #R" + ItemTable->GetName(id) + "/#R" + "? Leave fight?", true,
                         second ? ConfirmLeaveFightItem2 : ConfirmLeaveFightItem,
                         second ? CancelLeaveFightItem2 : CancelLeaveFightItem, false);
}

// A fighter of the field is a player of this map in battle state 2, or the
// battle's kind or state forbids the medals.
bool MedalBattleForbidden() {
  const uint8_t state = LocalPlayer->BattleState;
  const uint8_t kind = links::Ask(HotKeyLinks().BattleKind, uint8_t(0));
  // Either test is enough: state 2 is refused with any kind, and state 1 is refused with kind 3
  // but passes with kind 0.
  return state == 2 || state == 4 || IsOneOf(kind, {3, 4, 5, 8, 9, 11});
}

// The scene's restriction bit that stops the battle item 34166.
bool IsSceneFlagged(uint16_t map) {
  // Without a scene table no map counts as flagged. Other bits are ignored, so flags of 0x30 still
  // match.
  return SceneTable && (SceneTable->GetRestrictFlags(map) & 0x10) != 0;
}

// The status window also refuses the castle's blocked scenes.
bool MapForbidsMedals(uint16_t map, bool statusWindow) {
  return IsMapGroup10004(map) || IsMapNotAvailable(map) ||
         (statusWindow && links::Ask(UsabilityLinks().IsBlockedScene, false, map));
}

// The victory medals, used in battle only: the refusals of the battle and
// the map, then the request. The hot-key bar leaves them outside battle to
// its other rules; the status window says so.
std::optional<bool> UseMedal(uint16_t id, uint8_t slot, bool battle, const THotKeyFighter& fighter,
                             bool statusWindow = false) {
  // The result has three meanings: empty says that the item is not handled here and the caller
  // goes on with its other rules, false is a refusal, and true means that the request was passed
  // on. The order of the tests decides which message is shown when several of them apply.
  const THotKeyLinks& h = HotKeyLinks();
  const uint16_t map = LocalPlayer->MapNo;
  const bool medal = TFItem::IsItem34165(id), battleItem = TFItem::IsItem34166(id);
  if (statusWindow && !battle && (medal || battleItem)) return Refuse("Use in battle only", 2000);
  if (medal && battle) {
    if (MedalBattleForbidden()) return Refuse("Battle forbidden", 2000);
    if (links::Ask(h.IsWarEnemy, false)) return Refuse("Can't use now", 2000);
    if (MapForbidsMedals(map, statusWindow)) return Refuse("Map not availabl", 2000);
    // CharId 54 and 55 skip the map restriction; any other CharId needs a restriction kind of 0.
    if (LocalPlayer->CharId != 55 && LocalPlayer->CharId != 54 && MapRestrictionKind(map) != 0)
      return Refuse("Map not availabl", 2000);
    if (links::Ask(h.PlayerFighterInState2, false)) return Refuse("Battle forbidden", 2000);
    if (links::Ask(h.TeamLeaderDead, false)) return Refuse("Team leader is dead", 3000);
    // This kind only hands its slot to a hook, while the battle item below sends its message at
    // once and commits the action.
    links::Call(h.AskVictoryMedal, slot);
    return true;
  }
  if (battleItem && battle) {
    if (MapForbidsMedals(map, statusWindow)) return Refuse("Map not availabl", 2000);
    if (MedalBattleForbidden()) return Refuse("Battle forbidden", 2000);
    if (links::Ask(h.IsWarEnemy, false)) return Refuse("Can't use now", 2000);
    // This refusal and the next one show no message, unlike those around them.
    if (IsSceneFlagged(map)) return false;
    // Without a commanded fighter there is nobody to use it.
    if (!fighter.Found || fighter.ItemUsed) return false;
    if (links::Ask(h.PlayerFighterInState2, false)) return Refuse("Battle forbidden", 2000);
    if (FConnect) FConnect->Send(23, 107, slot);
    links::Call(h.CommitItemAction);
    SetCursor(0);
    return true;
  }
  return std::nullopt;
}

// Fuel for the vehicle the player drives: only the two kinds of fuel its
// record names.
bool UseFuel(uint16_t id, uint8_t slot, bool battle) {
  // ItemTable is used below without a test, so the caller must have checked it, as UseItemSlot
  // does.
  if (battle) return Refuse("Can't use here", 1000);
  const uint16_t vehicle = LocalPlayer->VehicleItemId;
  if (vehicle == 0) return Refuse("Transport needed!", 1000);
  TFItem::TItemRecord vr{};
  ItemTable->GetRecord(vehicle, vr);
  // Joins four bytes, low byte first: 0x10, 0x27, 0, 0 give 10000. Each byte is widened before its
  // shift, because shifting a promoted int by 24 could reach the sign bit.
  const auto fuel = [&](size_t at) {
    return uint32_t(vr[at]) | uint32_t(vr[at + 1]) << 8 | uint32_t(vr[at + 2]) << 16 |
           uint32_t(vr[at + 3]) << 24;
  };
  if (id != fuel(36) && id != fuel(40)) return Refuse("Vehicle out of fuel, can't move", 1400);
  UseItem(slot);
  return true;
}

}  // namespace

// Looks through places 1 to 50 and returns the lowest match, so an item held in places 4 and 9
// gives 4. Place 0 is not searched, which leaves 0 free to mean not found.
uint8_t InventorySlotOf(uint16_t Id) {
  if (!LocalPlayer || Id == 0) return 0;
  for (uint8_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == Id) return s;
  return 0;
}

// Clearing the kind and the id is enough to disarm the use, since PendingArmed needs both. Caster
// and the target fields keep their old values and are written again before the next request.
void TFq_HotKeyForm::CancelPending() {
  PendingKind = 0;
  PendingId = 0;
  SetCursor(0);
}

// True means that the use was carried out, armed or passed over quietly; false means that it was
// refused. Tests common to items and skills are made here, so the two methods below can rely on
// LocalPlayer and on a non-zero id.
bool TFq_HotKeyForm::UseSlot(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return false;
  // Dropped before any refusal, so an earlier armed use does not survive the press of another
  // slot, even an empty one. A refusal that leaves before the cursor is reset is still disarmed by
  // this.
  PendingKind = 0;
  PendingId = 0;
  const THotKeyLinks& h = HotKeyLinks();
  if (IsOneOf(links::Ask(h.MiniGameType, uint8_t(0)), {18, 41, 42, 44})) return false;
  THotKeyImage& v = *Slots[Slot];
  if (v.Id() == 0 || !LocalPlayer) return false;
  if (LocalPlayer->MapNo == kNoUseMap) return Refuse("Temporarily unavailable here", 1200);
  if (links::Ask(h.InCastleWar, false)) return Refuse("Can't use in spectator mode", 1200);
  // Pointer mode and cursor go back to 0 before the dispatch, because the item and skill rules may
  // set their own. Done afterwards, this would wipe out the target pick they had just armed.
  links::Call(ItemWindowLinks().SetupMouse, uint8_t(0));
  SetCursor(0);
  if (v.Disabled) return false;
  // Kind 1 is an item and everything else takes the skill path, which in battle asks for kind 2 as
  // well.
  return v.Kind == 1 ? UseItemSlot(v) : UseSkillSlot(v);
}

// A chain of rules in which the first match decides: general refusals, then the sub-kinds with a
// rule of their own, then single items, and last the items that need a target. Moving a rule
// changes the result for items that match more than one.
bool TFq_HotKeyForm::UseItemSlot(THotKeyImage& v) {
  const THotKeyLinks& h = HotKeyLinks();
  const uint16_t id = v.Id();
  const bool battle = InBattle();
  // A hot key holds an item id and not an inventory place, so the place is looked up at each use.
  // 0 means none is left, but that is tested only after the first refusals, which therefore also
  // show for a used-up item.
  const uint8_t slot = ThingManage ? ThingManage->FindItemSlot(id, false, 0) : InventorySlotOf(id);
  if (!ItemTable) return false;
  TFItem::TItemRecord r{};
  ItemTable->GetRecord(id, r);
  const uint8_t kind = ItemTable->GetKind(id);
  const uint8_t sub = ItemTable->GetSubKind(id);
  if (IsOneOf(kind, {236, 237, 238})) return Refuse("Can't use on yourself", 2000);
  const THotKeyFighter fighter = Commanded();
  if (fighter.Found && (fighter.State1 == kSealed || fighter.State2 == kSealed))
    return Refuse("Cant use when sealed", 1200);
  const bool set30045 = ItemTable->IsItemSet30045(id);
  if (set30045 && battle) return Refuse("Can't redeem in battle", 2000);
  // In battle such an item is not opened as a map and goes on to the rules below.
  if (TFItem::IsWorldMapItem(id) != 0 && !battle) {
    links::Call(h.UseMapItem, slot);
    return true;
  }
  // A used-up item is passed over without a word.
  if (slot == 0) return true;

  // The shared ending for items that need a target. In battle the choice goes to the battle side;
  // outside it the item is exchanged at once or armed for a click on the player or a pet.
  const auto targetItem = [&] {
    if (battle) {
      if (fighter.Found) {
        v.ChosenInBattle = true;
        links::Call(ItemWindowLinks().ChooseBattleItem, id, int32_t(slot));
      }
      return true;
    }
    if (kind == 24)
      return Refuse(CutBig5Text("[ " + ItemTable->GetName(id) + " ]" + "Use in battle only", 34),
                    1500);
    // An exchange needs a result item and a free place for it; a 0 from either lookup is a
    // refusal. Battle was ruled out for these items further up.
    if (set30045) {
      const uint16_t target = ItemTable->MapItem30045(id);
      if (target == 0) return Refuse("Can't exchange vehicle", 2000);
      if (ThingManage && ThingManage->FindFreeGridSlot(target) == 0)
        return Refuse("Not enough space", 2000);
      UseItem(slot);
      return true;
    }
    // Cursor 7, the id and kind 1 are together what PendingArmed looks for. Nothing is sent yet;
    // UsePendingOnPlayer or UsePendingOnPet finishes the use.
    SetCursor(7);
    PendingId = id;
    PendingKind = 1;
    return true;
  };

  if (IsOneOf(sub, {113, 114, 118})) return targetItem();
  if (sub == 58) return Refuse("Fire effect", 1500);
  if (sub == 120) {
    if (battle) return Refuse("Unavailable", 1000);
    if (Blocked(THotKeyBlock::SubKind120)) return false;
    if (LocalPlayer->FreeInventorySlots() == 0)
      return Refuse("Free at least 1 inventory slot", 2000);
    UseItem(slot);
    return true;
  }
  if (sub == 121) return UseFuel(id, slot, battle);
  if (sub == 127 || sub == 128) {
    if (battle) return Refuse("Can't use here", 1000);
    UseItem(slot);
    return true;
  }
  if (sub == 130) return false;
  // The listed sub-kinds go on to the rules for general items; all others end in this block and
  // are used at once.
  if (!IsOneOf(sub, {0, 25, 54, 123, 124, 125, 154})) {
    // Items that the equipment window uses (sub-kind 107 parameter) go
    // through its own double-click, which is not reached from here yet.
    if (ItemTable->GetSubKind107Param(id) != 0) return false;
    UseItem(slot);
    return true;
  }

  // General items.
  if (kind == 24 && !battle) return Refuse("For use in battle", 1500);
  if (TFItem::IsItem34117(id)) {
    if (battle) return Refuse("Can't use here", 1000);
    if (Blocked(THotKeyBlock::SprintBag)) return Refuse("Hot Sprint bag used!", 2000);
    UseItem(slot);
    return true;
  }
  if (ItemTable->IsItem34026Or34029(id)) {
    if (battle) return Refuse("Can't use here", 1000);
    UseItem(slot);
    return true;
  }
  // Item 33030 counts as battle-only whatever the table says, and it has its own remembered slot
  // and callbacks.
  const bool second = id == 33030;
  if (ItemTable->IsBattleOnly(id) || second) {
    if (!battle || LocalPlayer->BattleState == 4) return Refuse("For use in battle", 1000);
    AskLeaveFight(id, slot, second);
    return true;
  }
  // The condition tests whether there is an answer, not whether the answer is true, so a refused
  // medal ends here too and does not reach the later rules.
  if (const std::optional<bool> used = UseMedal(id, slot, battle, fighter); used) return *used;
  if (id == 34210 || id == 34299) {
    if (battle || Blocked(THotKeyBlock::Items34210)) return Refuse("Can't use in battle", 2000);
    if (FConnect) FConnect->Send(23, 123, slot);
    return true;
  }
  // Words 30 and 32 are the attributes that PendingWanted reads again at the click. An item with
  // both at 0 has nothing to give a target and, unless another rule takes it, ends at the last
  // refusal.
  const bool hasBonus = Word(r, 30) != 0 || Word(r, 32) != 0;
  if (ItemTable->GetBoxContent(id) != 0) return Refuse("Can't use from bar", 1500);
  if (const uint8_t place = ItemTable->GetUsePlaceKind(id); place != 0) {
    if (battle) return Refuse("Can't use here", 1000);
    if (Blocked(THotKeyBlock::PlacePick)) return Refuse("Unavailable", 1000);
    // The use waits for a pick of a place, not of a character: place 3 takes pointer mode 22 with
    // cursor 19, the others mode 20 with cursor 18. PendingKind stays 0, so a click on a character
    // does not send the pending request.
    if (ThingManage) ThingManage->UseTargetKind = place;
    links::Call(ItemWindowLinks().SetupMouse, uint8_t(place == 3 ? 22 : 20));
    SetCursor(place == 3 ? 19 : 18);
    return true;
  }
  if (ItemTable->IsItem34018(id)) return Refuse("Can't use in hotbar", 1500);
  if (id == 30139 || id == 30760) {
    UseItem(slot);
    return true;
  }
  if (set30045 || hasBonus) return targetItem();
  return Refuse("Not needed now", 1500);
}

// In battle the skill is handed to the commanded fighter's side. Outside battle only a few
// restoring skills are allowed, and they are armed for a target click.
bool TFq_HotKeyForm::UseSkillSlot(THotKeyImage& v) {
  if (!SkillTable) return false;
  const THotKeyLinks& h = HotKeyLinks();
  const uint16_t slotId = v.Id();
  // The ids 65501 to 65513 stand for one skill, so 65507 is used as 65535. In battle the table is
  // still asked with the slot's own id; outside battle it is asked with 65535.
  const bool commandSkill = slotId >= 65501 && slotId <= 65513;
  if (InBattle()) {
    const THotKeyFighter fighter = Commanded();
    if (v.Kind == 2 && fighter.Found) {
      const uint8_t target = SkillTable->GetTargetKind(slotId);
      // A seal counts when it is in either of the fighter's two state fields.
      const bool states[] = {fighter.State1 == kSkillSealed || fighter.State2 == kSkillSealed,
                             fighter.State1 == kSpSealed || fighter.State2 == kSpSealed};
      // Under the first seal only these target kinds stay usable, and four ids are refused even
      // then: 15222 is stopped with target kind 1, while an unlisted id of that kind passes.
      if (states[0] && (!IsOneOf(target, {1, 2, 10, 11, 12, 13, 20}) ||
                        IsOneOf(slotId, {15222, 15225, 25067, 15166})))
        return Refuse("Can't use when sealed", 1200);
      TFSkill::TSkillRecord r{};
      SkillTable->GetRecord(slotId, r);
      // Or-ing the two bytes tells whether the 16-bit value is non-zero without putting it
      // together.
      if (states[1] && ((r[24] | r[25]) != 0 || r[117] != 0))
        return Refuse("Can't use when sealed", 1200);
      if (links::Ask(h.LacksGlazeItem, false, slotId)) return false;
      if (SkillTable->IsPassive(slotId)) return Refuse("Can't use passive skill", 1200);
      const uint16_t id = commandSkill ? 65535 : slotId;
      if (links::Ask(h.OnTrapCell, false)) return Refuse("Can't atk, safe area", 2000);
      // When the hook takes skill 21087 itself, the normal selection is skipped; otherwise it is
      // selected like the rest.
      if (id == 21087 && links::Ask(h.UseOnOwner, false, id)) {
        Caster = 0;
        return true;
      }
      links::Call(h.SelectSkill, id);
    }
    Caster = 0;
    return true;
  }
  Caster = 0;
  const uint16_t id = commandSkill ? 65535 : slotId;
  if (SkillTable->IsPassive(id)) return Refuse("Can't use passive skill", 1200);
  const uint8_t target = SkillTable->GetTargetKind(id);
  // Kinds 6, 7 and 14 are the ones PendingWanted can judge: SP, HP, or both. Skill 17011 is
  // refused whatever its kind.
  if ((target != 6 && target != 7 && target != 14) || id == 17011)
    return Refuse("Can only use in battle", 1200);
  // The range test must stay ahead of the array read, because key indexes SkillGrades.
  const uint16_t key = SkillTable->GetKey(id);
  if (key == 0 || key > 500 || LocalPlayer->SkillGrades[key] == 0)
    return Refuse("Can't use this", 1500);
  const int32_t maxSp = LocalPlayer->GetAttribute(attr::kMaxSp);
  // The maximum is clamped before it is narrowed to 16 bits; a plain cast would turn 70000 into
  // 4464 and -5 into 65531.
  const uint16_t cost = SkillTable->GetSpCost(id, uint16_t(maxSp < 0       ? 0
                                                           : maxSp > 65535 ? 65535
                                                                           : maxSp));
  // SP equal to the cost is enough.
  if (cost > LocalPlayer->GetAttribute(attr::kSp)) return Refuse("Low SP", 1200);
  // A required weapon of 0 means no demand; otherwise it must match the item in equipment place 6.
  if (id == 65535) {
    // Characters carry no form byte yet: the body type's first form.
    const uint16_t weapon =
        links::Ask(HotKeyLinks().CommandWeapon, uint16_t(0), CommandCode(LocalPlayer->BodyType, 0));
    if (weapon != 0 && weapon != LocalPlayer->EquipLooks[6].ItemId && ItemTable) {
      // The closing bracket is added after the cut, so a long skill name cannot push it out.
      const std::string used = CutBig5Text(" used [" + SkillTable->GetName(id), 25);
      return Refuse(used + "]" + "need " + "[" + ItemTable->GetName(weapon) + "]", 1500);
    }
  }
  SetCursor(7);
  PendingId = id;
  PendingKind = 2;
  return true;
}

// Whether the pending use is wanted on a character of these values; the
// refusal is shown when it is not.
bool TFq_HotKeyForm::PendingWanted(const TTargetValues& t, bool player) {
  // The item is looked up again because it may have been used up between the press and the click.
  if (PendingKind == 1) {
    Caster = 0;
    if (InventorySlotOf(PendingId) == 0 || !ItemTable || ItemTable->IndexOf(PendingId) == 0)
      return false;
    TFItem::TItemRecord r{};
    ItemTable->GetRecord(PendingId, r);
    // Both words are tried and the first one with a need settles it: with HP 80 of 100, an HP word
    // at 30 returns true before the word at 32 is read. Attribute 36 is wanted at any values.
    for (const size_t at : {size_t(30), size_t(32)}) {
      const uint16_t attr = Word(r, at);
      if (player && (attr == 64 || attr == 72)) return Refuse("Can't be used by player", 1500);
      if ((attr == attr::kHp && t.Hp < t.MaxHp) || (attr == attr::kSp && t.Sp < t.MaxSp) ||
          attr == 36 || (attr == 64 && t.Attr64 < 100) || (attr == 72 && t.Table2 < 100))
        return true;
    }
    return Refuse("Not needed now", 1500);
  }
  const uint8_t target = SkillTable ? SkillTable->GetTargetKind(PendingId) : 0;
  // The player is row 0 and Caster is 0 for skills armed from the bar, so kinds 6 and 14 are
  // refused on the player, while kind 7 may heal the player too.
  const bool self = Caster == t.Row;
  if ((target == 6 || target == 14) && self) return Refuse("Can't use on yourself", 1200);
  // Kind 14 is refused only when both values are full: HP 100 of 100 with SP 20 of 50 still
  // passes.
  if ((target == 6 && t.Sp >= t.MaxSp) || (target == 7 && t.Hp >= t.MaxHp) ||
      (target == 14 && t.Hp >= t.MaxHp && t.Sp >= t.MaxSp))
    return Refuse("No need to heal", 1200);
  return true;
}

// The cursor is part of the condition: anything that changes it from 7 disarms the use without
// touching the pending fields.
bool TFq_HotKeyForm::PendingArmed() const {
  return !InBattle() && LocalPlayer && MouseInfo && MouseInfo->NormalKind == 7 &&
         (PendingKind == 1 || PendingKind == 2) && PendingId != 0;
}

void TFq_HotKeyForm::UsePendingOnPlayer() {
  if (PendingArmed()) {
    const TPlayer& p = *LocalPlayer;
    // The last three zeros are the two pet values and the row. The pet values are not read for a
    // player, since attributes 64 and 72 are refused first.
    const TTargetValues t{p.GetAttribute(attr::kHp),
                          p.GetAttribute(attr::kMaxHp),
                          p.GetAttribute(attr::kSp),
                          p.GetAttribute(attr::kMaxSp),
                          0,
                          0,
                          0};
    if (PendingWanted(t, true)) {
      // The request is built from these fields, so they are filled before Send, and the pending
      // kind and id are cleared only after it.
      TargetId = 0;
      TargetKind = 2;
      TargetRow = 0;
      if (FConnect) FConnect->Send(23, 20, 0);
    }
  }
  // Runs after a refused click as well, so each attempt needs a new press of the slot.
  CancelPending();
}

void TFq_HotKeyForm::UsePendingOnPet(uint8_t Row) {
  // The row is checked before it indexes Pets; a row outside 1 to 10 gives no pet and just
  // cancels.
  const THuman* pet = LocalPlayer && Row >= 1 && Row <= 10 ? LocalPlayer->Pets[Row].get() : nullptr;
  // A row without a pet is no target.
  if (PendingArmed() && pet) {
    const TTargetValues t{pet->GetAttribute(attr::kHp),
                          pet->GetAttribute(attr::kMaxHp),
                          pet->GetAttribute(attr::kSp),
                          pet->GetAttribute(attr::kMaxSp),
                          pet->GetAttribute(64),
                          LocalPlayer->PetTableValue(pet->NpcId(), 2),
                          Row};
    if (PendingWanted(t, false)) {
      TargetId = pet->CharId;
      TargetKind = 4;
      TargetRow = Row;
      if (FConnect) FConnect->Send(23, 20, 0);
    }
  }
  CancelPending();
}

// Send passes no target, so this builder takes everything from the bar when it runs. The body has
// 10 bytes: pending kind, 16-bit id, caster, target kind, row and 32-bit target id. An item used
// on the player gives kind 1, its id, 0, 2, 0, 0. Without a bar no body is added.
void RegisterHotKeyUseRequest(net::Composer& builders) {
  builders.on(
      23, 20,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!HotKeyForm) return;
        const TFq_HotKeyForm& bar = *HotKeyForm;
        net::Body body(23, 20);
        body.u8(bar.PendingKind).u16(bar.PendingId).u8(bar.Caster).u8(bar.TargetKind);
        out.add(body.u8(bar.TargetRow).u32(bar.TargetId));
      },
      kUseOwner);
}

// The result tells whether the item belongs to these two kinds, not whether it was used: a refusal
// has shown its message and still returns true.
bool UseMedalFromStatusWindow(uint16_t id, uint8_t slot) {
  if (!LocalPlayer || (!TFItem::IsItem34165(id) && !TFItem::IsItem34166(id))) return false;
  UseMedal(id, slot, InBattle(), Commanded(), true);
  return true;
}

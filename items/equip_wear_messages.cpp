// The inventory manager's equipment replies: put-on answers, slots cleared,
// wear with its warnings, breakage, forge results and used-up items, and
// the registration of every equipment reply.
#include <algorithm>
#include <string>

#include "actors/base_player.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/equip_messages.h"
#include "items/equip_messages_common.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

// The one shared object is built on first use and handed out by reference, so whoever wires the
// operations writes into the same object the handlers call.
TPutOnOperations& PutOnOperations() {
  static TPutOnOperations operations;
  return operations;
}

// Shared in the same way as the put-on operations, and used by both halves of the equipment
// replies.
TEquipMessageLinks& EquipMessageLinks() {
  static TEquipMessageLinks links;
  return links;
}

// Without a use count, wear 0 gives 100 and wear 250 gives 0. The integer division cuts down: wear
// 240 leaves 1000 / 250 = 4, wear 241 leaves 900 / 250 = 3, and wear 248 already gives 0.
int32_t WearLeft(uint8_t wear, uint32_t uses) {
  if (uses != 0) return int32_t(UsesLeft(wear, uses));
  return (25'000 - 100 * int32_t(wear)) / 250;
}

namespace equip_replies {

// --- Shared steps ----------------------------------------------------------------------------

TPlayer& Player() {
  // Throwing here lets the handlers use the reference without a null test of their own.
  if (!LocalPlayer) throw net::RangeError("no local player");
  return *LocalPlayer;
}

THuman& Partner(uint8_t p) {
  // The range is tested before p is used as an index into Pets.
  Checked(p, 1, kLastPartner, "partner outside 1..10");
  TPlayer& player = Player();
  if (!player.Pets[p]) throw net::RangeError("no partner in that slot");
  return *player.Pets[p];
}

// Answers false instead of throwing when there is no local player. It reads BattleState, not the
// BattleRole that the take-off handlers test.
bool InBattle() {
  return LocalPlayer && LocalPlayer->BattleState != 0;
}

const std::string& NameOf(const THuman& h) {
  return h.Name;
}

void ToInventory(const TEquip& e, uint8_t i, bool partSlot, bool withGrid) {
  // An empty equipment slot adds nothing, so callers need not test for it.
  if (e.ItemId == 0) return;
  TThing::TAttributes a;
  a.Wear = e.Wear;
  a.Attribute1 = e.Attribute1;
  a.ForgeLevel = e.ForgeLevel;
  a.InsertedItemId = e.InsertedItemId;
  a.TimeValue = e.TimeValue;
  a.PlusLevel = e.PlusLevel;
  a.Attribute3 = e.Attribute3;
  a.LookItemId = e.LookItemId;
  a.Attribute4 = e.Attribute4;
  a.Attribute5 = e.Attribute5;
  a.Attribute6 = e.Attribute6;
  // Just part slots have a bag number to hand on; for a worn item the flag is set to 0.
  a.ContentFlag = partSlot ? e.BagNumber : 0;
  Player().Inventory[i].AddItems(e.ItemId, 1, a);
  // The grid is a second record of the bag for display, so it is told separately, and left out
  // while the window does not exist.
  if (withGrid && ThingManage && ThingManage->InventoryGrid) {
    uint8_t cell = i;
    ThingManage->InventoryGrid->AddItem(e.ItemId, 1, cell);
  }
}

void Notice(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

void ChatLine(const std::string& text) {
  links::Call(InventoryMessageLinks().AddChatLine, text, uint8_t(0));
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

void ShowStatusPartner() {
  // Without the equipment window the status window falls back to member 0, the player.
  const uint8_t shown = EquipForm ? EquipForm->MemberIndex : 0;
  links::Call(EquipMessageLinks().ShowStatusPartner, shown);
}

void ClearPendingEquipFlags() {
  links::Call(PutOnOperations().ClearPendingEquipFlags);
}

namespace {

constexpr uint16_t kChannelItem = 46'006;
// At this wear WearLeft gives 0 percent. The same number is given to items put back broken and to
// replacements, and it caps the wear RecvItemWear stores.
constexpr uint8_t kBroken = 250;
const char* const kForgeFailed = "Forge eq failed";
const char* const kUpgradeDamaged = "Upgrade failed. Equip damaged by 50";

// Member 0 the player, 1..10 a partner.
THuman& Member(uint8_t m) {
  // Any number other than 0 goes through Partner(), so 11 or an empty partner slot ends the
  // handler with RangeError.
  if (m == 0) return Player();
  return Partner(m);
}

// The length is counted in bytes of the encoded text, not in characters.
std::string Cut(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}

void ForgeFailed() {
  Notice(kForgeFailed);
  // Blocks the calling thread for 50 ms between the message and the sound.
  Sleep(50);
  PlaySoundByName("sound\\wav1607.wav");
}

// --- Put-on answers ----------------------------------------------------------------------------

void AfterPutOn() {
  // Runs even while the put-on operations are not wired: the windows refresh and no slot changes.
  ShowStatusPartner();
  ClearPendingEquipFlags();
}

// Equipment and costumes also refresh the stall view; the kind 17 answer passes false and skips
// that.
void AfterPartnerPutOn(bool stallView) {
  AfterPutOn();
  if (stallView) links::Call(InventoryMessageLinks().RefreshStallView);
  links::Call(EquipMessageLinks().RefreshPartnerSkillTree);
}

// --- Wear ------------------------------------------------------------------------------------

// 23/27 and 23/28: the warning when the uses or percent left drop to 3 or
// less, then the wear; " Broken" at 250 outside battle.
void WornWear(THuman& owner, uint8_t s, uint8_t wear, bool partner) {
  TEquip& slot = owner.EquipLooks[s];
  if (slot.ItemId == 0) return;
  // Items that pass TestWord423 count single uses. For all others uses stays 0, which makes
  // WearLeft work in percent and picks the other label below.
  const uint32_t uses =
      ItemTable && ItemTable->TestWord423(slot.ItemId) ? ItemTable->GetUseCount(slot.ItemId) : 0;
  // Worked out from the old wear, so it has to come before the slot is updated.
  const int32_t before = WearLeft(slot.Wear, uses);
  const int32_t after = WearLeft(wear, uses);
  // Comparing both values gives one warning per step. In percent, wear 240 to 241 goes from 4 to 3
  // and warns, 241 to 242 stays at 3 and is silent, and 243 gives 2 and warns again.
  if (after != before && after >= 1 && after <= 3) {
    // Each part is cut before the next is added, to 23, 37 and 47 bytes in total. The number is
    // added after the last cut, so a long name can shorten the label but not push the number out.
    std::string text = Cut(NameOf(owner) + "\xAA\xBA\xB8\xCB\xB3\xC6", 23);
    text = Cut(text + ItemName(slot.ItemId), 37);
    text = Cut(text + (uses != 0 ? "\xBC\x75\xC3\xC4\xBC\xC6\xB3\xD1\xBE\x6C"
                                 : "\xAD\x40\xA4\x5B\xAB\xD7\xB3\xD1\xBE\x6C"),
               47);
    ChatLine(text + std::to_string(after));
  }
  slot.Wear = wear;
  // Tests for exactly 250. In battle the message is held back here, and PutBackBroken shows its
  // own when the breakage reply arrives.
  if (wear == kBroken && !InBattle()) {
    const std::string who = partner ? Cut(NameOf(owner) + " ", 18) : std::string();
    Notice(who + ItemName(slot.ItemId) + " Broken");
  }
}

// Stores the wear and reports breakage, without the countdown warnings worn items get.
void PartWear(THuman& owner, uint8_t s, uint8_t wear, bool partner) {
  TEquip& slot = owner.CostumeLooks[s];
  slot.Wear = wear;
  if (wear == kBroken && !InBattle()) {
    const std::string who = partner ? NameOf(owner) + " " : std::string();
    Notice(who + ItemName(slot.ItemId) + " Broken");
  }
}

// 23/35 and 23/212: the item stays on with wear 250; in battle it loses
// its inserted item and the fighter's slot is marked.
void PutBackBroken(uint8_t m, THuman& h, uint16_t id, bool part, uint8_t s) {
  TEquip& slot = part ? h.CostumeLooks[s] : h.EquipLooks[s];
  // Saved before Clear, which would wipe it. The inserted item and the wear are the two values
  // given to the new record; the rest start at the defaults of TEquipAttrs.
  const uint16_t inserted = slot.InsertedItemId;
  slot.Clear();
  TEquipAttrs a;
  a.Wear = kBroken;
  a.InsertedItemId = InBattle() ? 0 : inserted;
  if (!part)
    SetEquipLook(h, id, a, false);
  else if (s >= 7 && s <= 11)
    SetCostumeLook17(h, id, s, a, false);
  else
    SetCostumeLook(h, id, a, false);
  // Outside battle the item is put back without a message, as the wear handlers report breakage
  // there.
  if (InBattle()) {
    Notice((m != 0 ? NameOf(h) + " " : std::string()) + ItemName(id) + " broken");
    links::Call(EquipMessageLinks().MarkFighterSlot, m, s, id);
  }
}

// --- Used-up items ---------------------------------------------------------------------------

bool TimeLimited(uint16_t id) {
  // Without an item table nothing counts as time limited, so no durability line is printed.
  return ItemTable && ItemTable->GetTimeLimit(id) != 0;
}

// False without an item table, which lets the used-up and wear steps go ahead for any item.
bool Stackable(uint16_t id) {
  return ItemTable && ItemTable->IsStackable(id);
}

// The prefix brings the opening bracket and this adds the closing one, so "Your [" and an item
// named X give "Your [X] durability run out". Items without a time limit print nothing.
void DurabilityLine(const std::string& prefix, uint16_t id) {
  if (TimeLimited(id)) ChatLine(prefix + ItemName(id) + "] durability run out");
}

// A consumable tool is lost with its uses; the repair and pliers windows
// start over first.
bool ConsumableTool(uint16_t id) {
  // More than a test: it may reset a window, so it should be called once per used-up item.
  if (!ItemTable) return false;
  const uint8_t sub = ItemTable->GetSubKind(id);
  if (sub == 130) {
    links::Call(EquipMessageLinks().ResetRepairWindow);
    return true;
  }
  if (id == 34'152 || id == 34'155) {
    links::Call(EquipMessageLinks().ResetPliersWindow);
    return true;
  }
  return sub == 135 || sub == 151 || id == 34'163 || id == 34'168 || ItemTable->IsBattleOnly(id) ||
         ItemTable->IsItem34207(id);
}

// The used-up item of a list slot becomes its replacement, worn out.
void Replace(TThing& t, uint16_t replacement) {
  // Replacement 0 means there is none, and the slot stays as the caller left it, emptied.
  if (replacement == 0) return;
  t.ItemId = replacement;
  t.Wear = kBroken;
  t.Count = 1;
  // The old item's values are reset here too, because UsedUpInventory removes the pieces with
  // RemoveItems and does not call Clear.
  t.Attribute1 = t.ForgeLevel = 0;
  t.InsertedItemId = 0;
  t.TimeValue = 0;
  t.PlusLevel = t.Attribute3 = 0;
  t.LookItemId = t.AmmoItemId = 0;
  t.Attribute6 = 0;
  t.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(replacement) : -1;
}

void UsedUpListSlot(TThing& t, const std::string& prefix, uint16_t replacement) {
  // An empty slot or a stackable item ends the step before any text, and the replacement is
  // dropped with it.
  if (t.ItemId == 0 || Stackable(t.ItemId)) return;
  // Printed before Clear, while the slot still knows its item.
  DurabilityLine(prefix, t.ItemId);
  t.Clear();
  Replace(t, replacement);
}

void UsedUpWorn(uint8_t m, THuman& h, uint8_t s, const std::string& prefix, uint16_t replacement) {
  TEquip& slot = h.EquipLooks[s];
  if (slot.ItemId == 0 || Stackable(slot.ItemId)) return;
  DurabilityLine(prefix, slot.ItemId);
  slot.Clear();
  if (replacement == 0) return;
  TEquipAttrs a;
  a.Wear = kBroken;
  // No slot is passed, so the item id alone decides where the replacement goes, while the fighter
  // mark below uses slot s from the message.
  SetEquipLook(h, replacement, a, false);
  if (InBattle()) links::Call(EquipMessageLinks().MarkFighterSlot, m, s, replacement);
}

void UsedUpInventory(uint8_t i, uint16_t replacement) {
  TThing& t = Player().Inventory[i];
  if (t.ItemId == 0 || Stackable(t.ItemId)) return;
  // The id and name are copied first, as the texts and the tool test work on the item that ran
  // out.
  const uint16_t id = t.ItemId;
  const std::string name = ItemName(id);
  DurabilityLine("Your [", id);
  if (ConsumableTool(id)) {
    Notice(name + ": damage reset", 3000);
    ChatLine("Your [" + name + "] out of uses. Item lost");
  }
  // The count is kept because RemoveItems changes the slot, and the grid has to lose the same
  // number of pieces.
  const uint8_t count = t.Count;
  t.RemoveItems(count);
  if (ThingManage && ThingManage->InventoryGrid) ThingManage->InventoryGrid->RemoveItem(i, count);
  Replace(t, replacement);
}

}  // namespace

void RevPutOn(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t slot = InventorySlot(r.u8());
  const uint8_t back = InventorySlot(r.u8());
  // Quiet is the one byte read inside the call; the two slots before it are already in locals, so
  // the order of reads is fixed.
  links::Call(PutOnOperations().PutOnEquipment, slot, back, r.u8() != 0);
  AfterPutOn();
  // Looked at after the put-on operation, so it sees what slot 6 holds now.
  if (Player().EquipLooks[6].ItemId == kChannelItem)
    links::Call(EquipMessageLinks().EnableChannelEntry4);
}

void RevPutOnCostume(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t slot = InventorySlot(r.u8());
  const uint8_t back = InventorySlot(r.u8());
  links::Call(PutOnOperations().PutOnCostume, slot, back, r.u8() != 0);
  AfterPutOn();
}

void RevPutOnKind17(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint8_t slot = InventorySlot(r.u8());
  const uint8_t back = InventorySlot(r.u8());
  const uint8_t part = PartSlot(r.u8());
  // The kind 17 answer carries one byte more than the costume answer, because the part slot has to
  // be named.
  links::Call(PutOnOperations().PutOnCostume17, slot, back, part, r.u8() != 0);
  AfterPutOn();
}

void RevPartnerPutOn(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t p = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  const uint8_t slot = InventorySlot(r.u8());
  links::Call(PutOnOperations().PetPutOnEquipment, p, slot, r.u8() != 0);
  AfterPartnerPutOn(true);
}

void RevPartnerPutOnCostume(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t p = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  const uint8_t slot = InventorySlot(r.u8());
  links::Call(PutOnOperations().PetPutOnCostume, p, slot, r.u8() != 0);
  AfterPartnerPutOn(true);
}

void RevPartnerPutOnKind17(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint8_t p = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  const uint8_t slot = InventorySlot(r.u8());
  const uint8_t part = PartSlot(r.u8());
  links::Call(PutOnOperations().PetPutOnCostume17, p, slot, part, r.u8() != 0);
  AfterPartnerPutOn(false);
}

namespace {

// The 19 bytes after the partner index of 23/24 and 23/207: the item and
// the fields a look slot keeps.
uint16_t ReadToldItem(net::Reader& r, TEquipAttrs& a) {
  // Follows the byte order of the reply, 19 bytes in all. Attribute4 to Attribute6 are not part of
  // it and keep their defaults.
  const uint16_t item = r.u16();
  a.Wear = r.u8();
  a.Attribute1 = r.u8();
  a.ForgeLevel = r.u8();
  a.InsertedItemId = r.u16();
  a.TimeValue = r.f64();
  a.PlusLevel = r.u8();
  a.Attribute3 = r.u8();
  a.LookItemId = r.u16();
  return item;
}

}  // namespace

void RevPartnerWornItem(std::string_view payload) {
  net::Reader r(payload);
  // One byte for the partner and 19 for the item.
  r.need(20);
  const uint8_t p = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  TEquipAttrs a;
  const uint16_t item = ReadToldItem(r, a);
  Player().RecvPetEquipment(p, item, a);
}

void RevPartnerCostumeItem(std::string_view payload) {
  net::Reader r(payload);
  r.need(21);
  const uint8_t p = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  TEquipAttrs a;
  const uint16_t item = ReadToldItem(r, a);
  // The costume reply has one more byte than the worn one, read after the item and handed on
  // beside the attributes.
  Player().RecvPetCostume(p, item, a, r.u8());
}

void RevPartnerSlotCleared(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t p = r.u8();
  // Called for its checks alone: it throws for a bad number or an empty partner slot before the
  // clear is asked for.
  Partner(p);
  Player().ClearPetEquipSlot(p, WornSlot(r.u8()));
}

void RevPartnerPartCleared(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t p = r.u8();
  Partner(p);
  Player().ClearPetCostumeSlot(p, PartSlot(r.u8()));
}

void RevWornWear(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t s = WornSlot(r.u8());
  WornWear(Player(), s, r.u8(), false);
}

void RevPartnerWornWear(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  THuman& partner = Partner(r.u8());
  const uint8_t s = WornSlot(r.u8());
  WornWear(partner, s, r.u8(), true);
}

void RevPartWear(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t s = PartSlot(r.u8());
  PartWear(Player(), s, r.u8(), false);
}

void RevPartnerPartWear(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  THuman& partner = Partner(r.u8());
  const uint8_t s = PartSlot(r.u8());
  PartWear(partner, s, r.u8(), true);
}

void RevUpgradeDamage(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t s = WornSlot(r.u8());
  const uint8_t wear = r.u8();
  // The member comes last in this reply, after slot and wear, so the slot can be looked up no
  // earlier. Member 0 is the player.
  TEquip& slot = Member(r.u8()).EquipLooks[s];
  slot.Wear = wear;
  Notice(kUpgradeDamaged);
  if (wear == kBroken && !InBattle()) Notice(ItemName(slot.ItemId) + " Broken");
}

void RevWornBroken(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t m = r.u8();
  THuman& h = Member(m);
  const uint16_t id = r.u16();
  // The reply names no slot; it follows from the item's equip position. A position above 6 ends
  // the handler with RangeError, and without an item table slot 0 is taken.
  const uint8_t s = WornSlot(ItemTable ? ItemTable->GetEquipPos(id) : 0);
  PutBackBroken(m, h, id, false, s);
}

void RevPartBroken(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint8_t m = r.u8();
  THuman& h = Member(m);
  // Slot 0 is refused here, though PartSlot would accept it.
  const uint8_t s = Checked(r.u8(), 1, kLastPart, "part slot outside 1..12");
  const uint16_t id = r.u16();
  const uint8_t pos = ItemTable ? ItemTable->GetEquipPos(id) : 0;
  // Items outside positions 11..17 are not parts, and the reply is dropped with nothing changed. A
  // missing item table gives position 0 and ends here as well.
  if (pos < 11 || pos > 17) return;
  PutBackBroken(m, h, id, true, s);
}

void RevForgeResult(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  THuman& h = Member(r.u8());
  TEquip& slot = h.EquipLooks[WornSlot(r.u8())];
  const uint8_t value = r.u8();
  // Compared with the old level before it is overwritten. Going from 5 to 5 or 4 reports a
  // failure, 5 to 6 is silent, and the new level is stored either way.
  if (slot.ForgeLevel >= value) ForgeFailed();
  slot.ForgeLevel = value;
}

void RevItemForgeResult(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  TThing& t = Player().Inventory[InventorySlot(r.u8())];
  const uint8_t value = r.u8();
  // A new level of 1 or 2 brings no message, even when it is below the old one. From 3 up, a level
  // not above the old one reports a failure: 5 to 4 does, 2 to 1 does not.
  if (value == 0)
    Notice("Demolished");
  else if (value > 2 && value <= t.ForgeLevel)
    ForgeFailed();
  t.ForgeLevel = value;
}

// 23/140 reads from the byte after the sub-code.
void RecvItemWear(std::string_view payload) {
  net::Reader r(payload, 3);
  // Covers place, index and the four-byte wear. Place 3 reads one more byte for the partner in its
  // own case.
  r.need(6);
  const uint8_t place = r.u8();
  const uint8_t index = r.u8();
  const uint32_t raw = r.u32();
  // Capped before the cast, since a plain cast keeps the low byte alone: 300 would become 44
  // instead of 250.
  const uint8_t wear = uint8_t(std::min<uint32_t>(raw, kBroken));
  TPlayer& p = Player();
  // Empty slots and stackable items keep their wear.
  auto listSlot = [&](TThing& t) {
    if (t.ItemId != 0 && !Stackable(t.ItemId)) t.Wear = wear;
  };
  auto worn = [&](THuman& h) {
    TEquip& e = h.EquipLooks[WornSlot(index)];
    if (e.ItemId != 0 && !Stackable(e.ItemId)) e.Wear = wear;
  };
  switch (place) {
    case 1:
      listSlot(p.Inventory[InventorySlot(index)]);
      break;
    case 2:
      worn(p);
      break;
    case 3:
      worn(Partner(r.u8()));
      break;
    case 4:
      listSlot(p.GarageItems[Checked(index, 0, 50, "garage slot outside 0..50")]);
      break;
    // Bank slots are of another type, which keeps the wear in Attr1.
    case 7: {
      TBankThing& b = p.BankItems[Checked(index, 0, 50, "bank slot outside 0..50")];
      if (b.ItemId != 0 && !Stackable(b.ItemId)) b.Attr1 = wear;
      break;
    }
    case 9:
      listSlot(p.ExtraPackItems[Checked(index, 0, 25, "extra-pack slot outside 0..25")]);
      break;
    // The same bag slots as place 1, but the wear comes from a failed upgrade, so it is announced,
    // with a second notice when it reaches 250.
    case 10: {
      TThing& t = p.Inventory[InventorySlot(index)];
      if (t.ItemId == 0 || Stackable(t.ItemId)) break;
      t.Wear = wear;
      Notice(kUpgradeDamaged);
      if (wear == kBroken && !InBattle()) Notice(ItemName(t.ItemId) + " Broken");
      break;
    }
    default:
      break;
  }
}

void RevItemUsedUp(std::string_view payload) {
  net::Reader r(payload, 3);
  r.need(5);
  const uint8_t place = r.u8();
  const uint8_t index = r.u8();
  // Read for every place but used by two: the partner number in place 3 and the equipment set
  // number in place 8.
  const uint8_t who = r.u8();
  const uint16_t replacement = r.u16();
  TPlayer& p = Player();
  switch (place) {
    case 1:
      UsedUpInventory(InventorySlot(index), replacement);
      break;
    case 2:
      UsedUpWorn(0, p, WornSlot(index), "Equipped [", replacement);
      break;
    case 3: {
      THuman& partner = Partner(who);
      UsedUpWorn(who, partner, WornSlot(index), NameOf(partner) + " equipped [", replacement);
      break;
    }
    case 4:
      UsedUpListSlot(p.GarageItems[Checked(index, 0, 50, "garage slot outside 0..50")],
                     "Storeroom [", replacement);
      break;
    case 5:
    case 6: {
      // These two places carry an item id after the common five bytes. They print a chat line and
      // change no slot.
      r.need(2);
      const uint16_t id = r.u16();
      if (place == 6) {
        ChatLine("Furniture [" + ItemName(id) + "] durability run out");
        break;
      }
      // The owner text runs from byte 9 to the third-last byte of the body.
      const size_t start = r.pos() - 1;
      // The size test keeps the unsigned subtraction from wrapping on a short body. A body of 15
      // bytes gives end 13, and from start 9 that leaves 4 bytes of owner text; if end is not past
      // start, the owner is empty.
      const size_t end = payload.size() >= 2 ? payload.size() - 2 : 0;
      const std::string owner =
          end > start ? std::string(payload.substr(start, end - start)) : std::string();
      ChatLine(JoinWords({owner, "equipped [" + ItemName(id) + "] durability run out"}));
      break;
    }
    case 7: {
      TBankThing& b = p.BankItems[Checked(index, 0, 50, "bank slot outside 0..50")];
      if (b.ItemId == 0 || Stackable(b.ItemId)) break;
      DurabilityLine("Stored at Keeper [", b.ItemId);
      // The slot's number and anchor belong to the place, not the item, so they are saved and put
      // back around the reset.
      const uint8_t slotNo = b.SlotNo;
      const uint8_t anchor = b.Anchor;
      b = TBankThing(slotNo);
      b.Anchor = anchor;
      if (replacement != 0) {
        b.ItemId = replacement;
        b.Count = 1;
        b.Attr1 = kBroken;
        b.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(replacement) : -1;
      }
      break;
    }
    case 8: {
      auto& set = p.EquipSetTable[Checked(who, 1, 6, "equipment set outside 1..6")];
      uint16_t& entry = set.Items[Checked(index, 0, 65, "set entry outside 0..65")];
      // The line names the item that ran out, the entry before it changes.
      if (TimeLimited(entry))
        ChatLine(set.OwnerName + "Equipped [" + ItemName(entry) + "] durability run out");
      // Stored whether or not a line was printed; a replacement of 0 leaves the entry at 0.
      entry = replacement;
      break;
    }
    case 9:
      UsedUpListSlot(p.ExtraPackItems[Checked(index, 0, 25, "extra-pack slot outside 0..25")],
                     "Added to Extra [", replacement);
      break;
    default:
      break;
  }
}

void RevGlowAndPotential(std::string_view payload) {
  net::Reader r(payload);
  r.need(7);
  const uint8_t s = r.u8();
  const uint32_t id = r.u32();
  const uint8_t value = r.u8();
  const uint8_t target = r.u8();
  // Id 0 names no player and is dropped before the lookup.
  if (id == 0) return;
  TBasePlayer* player = nullptr;
  // The reply can concern other players, so a missing local player is no error here, and Player()
  // with its exception is not used.
  if (LocalPlayer && LocalPlayer->CharId == id)
    player = LocalPlayer;
  else
    player = PlayerInSlot(PlayerSlotById(id));
  if (!player) return;
  // Stays null for a target other than 2 or 4, or when the player has no current pet, and the
  // reply is then ignored.
  THuman* h = nullptr;
  if (target == 2) h = player;
  if (target == 4) h = player->CurrentPet();
  if (!h) return;
  // The first byte picks the field: 1 the glow, 2 the potential. Other values change nothing.
  if (s == 1) h->GlowLevel = value;
  if (s == 2) h->Potential = value;
}

}  // namespace equip_replies

namespace {

// 23/140 sub-code 3: the server's date-time; a body too short for it
// leaves the local clock's.
void RevServerTime(std::string_view payload) {
  net::Reader r(payload);
  // Nine bytes are the sub-code and an eight-byte time. A shorter body falls back to the local
  // clock instead of throwing.
  if (r.remaining() < 9) {
    ServerTime = Now();
    return;
  }
  // This reader starts at the sub-code, unlike the two other sub-code handlers, so that byte is
  // skipped first.
  r.u8();
  ServerTime = r.f64();
}

}  // namespace

// Enters the handlers under kItemsOwner. The composer stays unused, as these replies send nothing.
void RegisterEquipMessages(net::Dispatcher& handlers, net::Composer&) {
  using namespace equip_replies;
  // Plain function pointers are enough, since the handlers carry no state, and they let the table
  // be constexpr.
  struct Row {
    uint8_t Major;
    uint8_t Minor;
    void (*Handler)(std::string_view);
  };
  static constexpr Row kRows[] = {
      {23, 11, RevWornList},
      {23, 12, RevRemoveWorn},
      {23, 16, RevTakeOff},
      {23, 17, RevPutOn},
      {23, 19, RevClearWorn},
      {23, 21, RevPartnerRemoveWorn},
      {23, 22, RevPartnerTakeOff},
      {23, 23, RevPartnerPutOn},
      {23, 24, RevPartnerWornItem},
      {23, 27, RevWornWear},
      {23, 28, RevPartnerWornWear},
      {23, 35, RevWornBroken},
      {23, 51, RevPartnerSlotCleared},
      {23, 204, RevPartList},
      {23, 205, RevPutOnCostume},
      {23, 206, RevPartnerPutOnCostume},
      {23, 207, RevPartnerCostumeItem},
      {23, 208, RevTakeOffPart},
      {23, 209, RevPartnerTakeOffPart},
      {23, 210, RevRemovePart},
      {23, 211, RevPartnerRemovePart},
      {23, 212, RevPartBroken},
      {23, 213, RevClearPart},
      {23, 214, RevPartnerPartCleared},
      {23, 217, RevPutOnKind17},
      {23, 218, RevSwapPart},
      {23, 219, RevPartnerPutOnKind17},
      {23, 220, RevPartnerSwapPart},
      {23, 221, RevPartWear},
      {23, 222, RevPartnerPartWear},
      {23, 235, RevGlowAndPotential},
      {23, 242, RevForgeResult},
      {23, 250, RevUpgradeDamage},
      {23, 253, RevItemForgeResult},
      {94, 2, RevWornToStore},
      {94, 3, RevPartnerWornToStore},
  };
  for (const Row& row : kRows)
    handlers.on(row.Major, row.Minor, row.Handler, kItemsOwner);
  // The bare 23/140 gets an empty handler; the work is done by the three sub-codes registered
  // after it.
  handlers.on(
      23, 140, [](std::string_view) {}, kItemsOwner);
  handlers.onSub(23, 140, 1, RecvItemWear, kItemsOwner);
  handlers.onSub(23, 140, 2, RevItemUsedUp, kItemsOwner);
  handlers.onSub(23, 140, 3, RevServerTime, kItemsOwner);
}

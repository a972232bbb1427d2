// The equipment manager's replies: the worn and part lists, slots emptied,
// taken off into the bag or to the store, cleared and swapped, for the
// local player and its partners.
#include "items/equip_messages.h"

#include "actors/equip_looks.h"
#include "actors/equip_looks_rules.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/equip_form.h"
#include "items/equip_messages_common.h"
#include "items/inventory_messages.h"
#include "items/inventory_records.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace equip_replies {

namespace {

// The shared fields take 2+1+1+1+2+8+1+1+2 = 19 bytes, and a worn record adds Attribute4 to
// Attribute6, which makes 22. A field added to the reading code must be added here too, or the
// record count no longer fits the reads.
constexpr size_t kWornRecordSize = 22;
// A part record puts five bytes after the shared 19: its row slot, Attribute4, Attribute5, the bag
// number and Attribute6.
constexpr size_t kPartRecordSize = 24;
constexpr uint16_t kRobotMusicMap = 60'016;

// The first 19 bytes both list records share.
TEquipAttrs ReadCommonRecord(net::Reader& r, uint16_t& itemId) {
  // Each read moves the reader on, so these lines follow the order of the bytes and cannot be
  // rearranged. Attribute4 to Attribute6 are left to the caller, because the two lists place them
  // differently.
  TEquipAttrs a;
  itemId = r.u16();
  a.Wear = r.u8();
  a.Attribute1 = r.u8();
  a.ForgeLevel = r.u8();
  a.InsertedItemId = r.u16();
  a.TimeValue = r.f64();
  a.PlusLevel = r.u8();
  a.Attribute3 = r.u8();
  a.LookItemId = r.u16();
  return a;
}

// A set look item covers the real one on the figure; with LookItemId 0 the item shows as itself.
uint16_t ShownOf(const TEquip& e) {
  return e.LookItemId != 0 ? e.LookItemId : e.ItemId;
}

// A removed item that made the figure hold its weapon two-handed gives the
// look back to the item left in slot 2. The pose is the local player's, as
// the figure's body may have none. A failure here leaves the look as it was.
void RebuildPose(THuman& figure, uint16_t shown, uint16_t slot2Item, uint8_t bodyType) {
  // The catch keeps a failed look lookup away from the callers, which still have to print their
  // text and empty the slot after this returns.
  try {
    if (WeaponPoseOf(Player(), shown) != 2 || slot2Item == 0) return;
    ApplyLookRecord(figure.PattDigits, slot2Item, 2, bodyType);
  } catch (const std::exception&) {
  }
}

// The removed item is passed as the live slot, so this has to run before that slot is cleared;
// afterwards there would be no item ids left to work from.
void RebuildWornPose(THuman& figure, const TEquip& removed) {
  const uint8_t b = LookBodyType(figure);
  const TEquip& held = figure.EquipLooks[2];
  RebuildPose(figure, PickItemByLook(b, removed.ItemId, removed.LookItemId),
              PickItemByLook(b, held.ItemId, held.LookItemId), b);
}

// The fighter of the local player copies the whole look and empties the
// slot the reply emptied.
void CopyToOwnFighter(bool partSlot, uint8_t slot) {
  // The player's PattDigits must already be rebuilt when this runs, since they are copied as they
  // stand. The slot is used as a bare index, so the caller checks it first: 0..12 with partSlot
  // set, 0..6 without. With no fighter found nothing happens.
  TPlayer& p = Player();
  THuman* fighter =
      links::Ask(EquipLookLinks().FighterById, static_cast<THuman*>(nullptr), p.CharId);
  if (!fighter) return;
  fighter->PattDigits = p.PattDigits;
  (partSlot ? fighter->CostumeLooks[slot] : fighter->EquipLooks[slot]).Clear();
}

// Taking off into the bag or to the store passes clearFlags, as it may answer a waiting
// replacement. The plain removals 23/12 and 23/210 leave the flags alone.
void Refresh(bool notify, bool clearFlags) {
  ShowStatusPartner();
  if (notify) links::Call(EquipMessageLinks().NotifyEmotionChanged);
  if (clearFlags) ClearPendingEquipFlags();
}

void RemovalText(const THuman& wearer, uint16_t itemId, bool toStore) {
  ShowEquipChangeText(wearer, itemId, 2, toStore);
}

void SetMechIconVisible() {
  if (EquipForm && EquipForm->Visible && EquipForm->EquipIcons[19])
    EquipForm->EquipIcons[19]->Visible = true;
}

// 23/16 and 94/2: the worn item leaves slot s, into the bag or to the store.
void TakeOffWorn(uint8_t s, bool toInventory, uint8_t i, bool quiet, bool toStore) {
  // The slot is held by reference and read by the bag copy, the pose and the text, so Clear comes
  // after all three. Emptying it earlier would put nothing into the bag, as ToInventory returns at
  // once for item 0.
  TPlayer& p = Player();
  TEquip& slot = p.EquipLooks[s];
  if (toInventory) ToInventory(slot, i, false, true);
  RebuildWornPose(p, slot);
  // Taken while the item is still worn, so that the test after Clear can tell whether the robot
  // look changed and the scene's music has to start again.
  const bool robotBefore = p.IsRobotStyle();
  if (!quiet) RemovalText(p, slot.ItemId, toStore);
  slot.Clear();
  if (p.BattleRole == 0 && p.SceneNumber == kRobotMusicMap &&
      (p.IsRobotStyle() != robotBefore || p.HasRobotCostume() != robotBefore))
    links::Call(EquipMessageLinks().PlaySceneMusic);
  // Role 4 is left out here, while RevRemoveWorn copies to the fighter in every role but 0.
  if (p.BattleRole != 0 && p.BattleRole != 4) CopyToOwnFighter(false, s);
  Refresh(true, true);
}

// 23/22 and 94/3 for partner p.
void PartnerTakeOffWorn(uint8_t pn, uint8_t s, bool toInventory, uint8_t i, bool quiet,
                        bool toStore) {
  TPlayer& p = Player();
  // Partner() throws for an empty partner slot, and it does so before the bag or any figure is
  // changed.
  THuman& partner = Partner(pn);
  TEquip& slot = partner.EquipLooks[s];
  if (toInventory) ToInventory(slot, i, false, false);
  const bool humanoid = IsNpcClass4000(partner.CharId);
  const uint8_t body = LookBodyType(partner);
  const TEquip& held = partner.EquipLooks[2];
  // The ids for the pose are worked out once, before the slot is cleared, because both the partner
  // and its battle figure need them. Figures that fail the class test skip the pose step
  // altogether.
  const uint16_t slot2Item = humanoid ? PickItemByLook(body, held.ItemId, held.LookItemId) : 0;
  const uint16_t shown = PickItemByLook(body, slot.ItemId, slot.LookItemId);
  if (humanoid) RebuildPose(partner, shown, slot2Item, body);
  if (p.BattleRole != 0) {
    THuman* fighter = links::Ask(EquipLookLinks().PetFighter, static_cast<THuman*>(nullptr),
                                 partner.CharId, p.CharId);
    if (fighter) {
      TEquip& f = fighter->EquipLooks[s];
      // The battle figure loses just the item, its look and its picture; the other fields of its
      // slot keep their values.
      f.ItemId = 0;
      f.LookItemId = 0;
      f.PictureIndex = -1;
      if (humanoid) RebuildPose(*fighter, shown, slot2Item, body);
    }
  }
  if (!quiet) RemovalText(partner, slot.ItemId, toStore);
  slot.Clear();
  // The partner object is the figure that follows the player on the map, so
  // the follower's slot is the one just cleared.
  ShowStatusPartner();
  // This follows Clear so that the ridden figure takes over the partner with the slot already
  // empty. Another partner being ridden is left alone.
  if (p.RidePetSlot != 0 && p.RidePetFigure && p.RidePetFigure->CharId == partner.CharId)
    p.RidePetFigure->Assign(partner);
  links::Call(EquipMessageLinks().RefreshPartnerSkillTree);
  ClearPendingEquipFlags();
}

// Shared by RevTakeOffPart and RevRemovePart. It ends with the slot cleared and leaves the fighter
// copy and the refresh to them. Without withInventory the bag slot i is not read, so RevRemovePart
// passes 0.
void RemovePartSlot(uint8_t s, uint8_t i, bool withInventory, bool quiet) {
  TPlayer& p = Player();
  TEquip& slot = p.CostumeLooks[s];
  if (withInventory) ToInventory(slot, i, true, true);
  RebuildPose(p, slot.ItemId, ShownOf(p.CostumeLooks[2]), LookBodyType(p));
  if (!quiet) RemovalText(p, slot.ItemId, false);
  slot.Clear();
  if (s == 12) SetMechIconVisible();
}

}  // namespace

// Puts each record on through SetEquipLook and tells the emotion window once, after the last one.
// Nothing here empties a slot beforehand, so a reply without a record for some slot is no order to
// clear it.
void RevWornList(std::string_view payload) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, kWornRecordSize);
  TPlayer& p = Player();
  for (size_t k = 0; k < n; ++k) {
    uint16_t id = 0;
    TEquipAttrs a = ReadCommonRecord(r, id);
    a.Attribute4 = r.u8();
    a.Attribute5 = r.u8();
    a.Attribute6 = r.u8();
    SetEquipLook(p, id, a, false);
  }
  links::Call(EquipMessageLinks().NotifyEmotionChanged);
}

// The item is dropped without going to the bag. The pose and the text still need its id, and the
// fighter copy needs the rebuilt look, hence the order pose, text, clear, copy.
void RevRemoveWorn(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = WornSlot(r.u8());
  TPlayer& p = Player();
  TEquip& slot = p.EquipLooks[s];
  RebuildPose(p, slot.ItemId, ShownOf(p.EquipLooks[2]), LookBodyType(p));
  RemovalText(p, slot.ItemId, false);
  slot.Clear();
  if (p.BattleRole != 0) CopyToOwnFighter(false, s);
  Refresh(true, false);
}

void RevTakeOff(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  // Both slots are read into locals because C++ does not fix the order in which call arguments are
  // evaluated; two reads inside one call could swap the bytes.
  const uint8_t s = WornSlot(r.u8());
  const uint8_t i = InventorySlot(r.u8());
  TakeOffWorn(s, true, i, r.u8() != 0, false);
}

void RevWornToStore(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t s = WornSlot(r.u8());
  // The 0 stands in for a bag slot and is not used, since toInventory is false.
  TakeOffWorn(s, false, 0, r.u8() != 0, true);
}

// Empties the slot and no more: no text, no pose, no fighter copy and no window refresh.
void RevClearWorn(std::string_view payload) {
  net::Reader r(payload);
  Player().EquipLooks[WornSlot(r.u8())].Clear();
}

void RevPartnerRemoveWorn(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  THuman& partner = Partner(r.u8());
  TEquip& slot = partner.EquipLooks[WornSlot(r.u8())];
  RemovalText(partner, slot.ItemId, false);
  slot.Clear();
  ShowStatusPartner();
  links::Call(EquipMessageLinks().RefreshPartnerSkillTree);
}

void RevPartnerTakeOff(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  // Just the number is checked at this point; the partner itself is looked up in
  // PartnerTakeOffWorn, after the worn and bag slots have passed their checks.
  const uint8_t pn = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  const uint8_t s = WornSlot(r.u8());
  const uint8_t i = InventorySlot(r.u8());
  PartnerTakeOffWorn(pn, s, true, i, r.u8() != 0, false);
}

void RevPartnerWornToStore(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t pn = Checked(r.u8(), 1, kLastPartner, "partner outside 1..10");
  const uint8_t s = WornSlot(r.u8());
  PartnerTakeOffWorn(pn, s, false, 0, r.u8() != 0, true);
}

void RevPartList(std::string_view payload) {
  net::Reader r(payload);
  const size_t n = RecordCount(payload, kPartRecordSize);
  TPlayer& p = Player();
  for (size_t k = 0; k < n; ++k) {
    uint16_t id = 0;
    TEquipAttrs a = ReadCommonRecord(r, id);
    // All five bytes are read for every item, even where the values are dropped below, so that the
    // next record starts at the right byte.
    const uint8_t rowSlot = r.u8();
    a.Attribute4 = r.u8();
    a.Attribute5 = r.u8();
    a.BagNumber = r.u8();
    a.Attribute6 = r.u8();
    // Items of position 17 can sit in several part slots, so the record has to name the slot. For
    // the others SetCostumeLook gets no slot, just the item id.
    if (ItemTable && ItemTable->GetEquipPos(id) == 17) {
      SetCostumeLook17(p, id, rowSlot, a, false);
    } else {
      // Outside position 17 these four values are not kept, whatever the record held. A missing
      // item table also leads here.
      a.Attribute4 = a.Attribute5 = a.Attribute6 = a.BagNumber = 0;
      SetCostumeLook(p, id, a, false);
    }
  }
  links::Call(EquipMessageLinks().NotifyEmotionChanged);
}

void RevTakeOffPart(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  const uint8_t s = PartSlot(r.u8());
  const uint8_t i = InventorySlot(r.u8());
  const bool quiet = r.u8() != 0;
  RemovePartSlot(s, i, true, quiet);
  TPlayer& p = Player();
  // The copy comes after RemovePartSlot, which has rebuilt the player's look by then.
  if (p.BattleRole != 0 && p.BattleRole != 4) CopyToOwnFighter(true, s);
  Refresh(true, true);
}

void RevPartnerTakeOffPart(std::string_view payload) {
  net::Reader r(payload);
  r.need(4);
  const uint8_t pn = r.u8();
  THuman& partner = Partner(pn);
  const uint8_t s = PartSlot(r.u8());
  const uint8_t i = InventorySlot(r.u8());
  const bool quiet = r.u8() != 0;
  TEquip& slot = partner.CostumeLooks[s];
  // The bag copy keeps the bag number because partSlot is true, and the grid is skipped as for the
  // partner's worn items. It must precede Clear, like the text and bonus lines.
  ToInventory(slot, i, true, false);
  if (!quiet) RemovalText(partner, slot.ItemId, false);
  // The ridden partner's weapon loses what the carried item gave it.
  Player().ShowRidePetBonusText(pn, slot.ItemId, 2);
  slot.Clear();
  if (s == 12) SetMechIconVisible();
  ShowStatusPartner();
  links::Call(EquipMessageLinks().RefreshPartnerSkillTree);
  ClearPendingEquipFlags();
}

void RevRemovePart(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = PartSlot(r.u8());
  RemovePartSlot(s, 0, false, false);
  if (Player().BattleRole != 0) CopyToOwnFighter(true, s);
  Refresh(true, false);
}

void RevPartnerRemovePart(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  THuman& partner = Partner(r.u8());
  TEquip& slot = partner.CostumeLooks[PartSlot(r.u8())];
  RemovalText(partner, slot.ItemId, false);
  slot.Clear();
  ShowStatusPartner();
  links::Call(EquipMessageLinks().RefreshPartnerSkillTree);
}

void RevClearPart(std::string_view payload) {
  net::Reader r(payload);
  Player().CostumeLooks[PartSlot(r.u8())].Clear();
}

void RevSwapPart(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint8_t a = PartSlot(r.u8());
  const uint8_t b = PartSlot(r.u8());
  // PartSlot lets 0 through, but a swap with slot 0 on either side is dropped without an error: 0
  // and 5 change nothing, 3 and 5 trade places.
  if (a != 0 && b != 0) SwapCostumeLooks(Player(), a, b);
}

void RevPartnerSwapPart(std::string_view payload) {
  net::Reader r(payload);
  r.need(3);
  THuman& partner = Partner(r.u8());
  const uint8_t a = PartSlot(r.u8());
  const uint8_t b = PartSlot(r.u8());
  // Slot 0 is ignored here in the same way as for the player.
  if (a != 0 && b != 0) SwapCostumeLooks(partner, a, b);
}

}  // namespace equip_replies

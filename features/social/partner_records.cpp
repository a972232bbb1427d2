// The local player's partner records: the whole list at login (15/8), one
// partner joining (15/1), the stats every writer recomputes and the looks a
// partner wears.
#include <string>

#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "actors/pattern.h"
#include "battle/ui/auto_play_form.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/social/inn_manage.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/partner_records_internal.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/look_messages.h"
#include "world/world_players.h"

namespace nf = tables::npc_field;

namespace partners {

// The range test comes before the player test, so a slot above kMaxPetSlot throws even when there
// is no local player. The pointer is borrowed from the Pets entry and must not be kept once that
// slot is emptied or refilled.
TFollowNpc* LocalPartner(uint8_t slot) {
  if (slot > kMaxPetSlot) throw ERangeError();
  return LocalPlayer ? LocalPlayer->Pets[slot].get() : nullptr;
}

TPlayer* LocalOwner(uint32_t id) {
  return LocalPlayer && LocalPlayer->CharId == id ? LocalPlayer : nullptr;
}

TBasePlayer* ActorOf(uint32_t id) {
  return PlayerInViewById(id);
}

// The lookup can also find the local player, which ActorOf relies on, so that id is ruled out
// first. The cast then turns a figure that is not a TPlayers into null, and callers need only the
// one null test.
TPlayers* OtherPlayerOf(uint32_t id) {
  if (LocalOwner(id)) return nullptr;
  return dynamic_cast<TPlayers*>(PlayerInViewById(id));
}

std::string PartnerName(std::string_view text) {
  return CutBig5Text(std::string(text), kNameBytes);
}

}  // namespace partners

using namespace partners;

namespace {

constexpr const char* kInitProc = "In <procedure TFNpcManage.RevInitFNpc>";

constexpr int32_t kAttr37 = 37, kAttr38 = 38, kAttr62 = 62, kAttr63 = 63, kAttr64 = 64,
                  kAttr66 = 66, kAttr67 = 67, kAttr69 = 69;
constexpr uint16_t kNpcLookWord = 120;
constexpr uint16_t kNpcLook4 = 30;
constexpr uint8_t kNewPartnerAttr64 = 60;
constexpr uint32_t kMaxSp = 0xFFFF;

constexpr uint32_t kGearNpc = 12057;
constexpr uint16_t kGearItem = 22138;
constexpr uint16_t kDefaultCostume = 19014;
constexpr uint32_t kMarkedNpc = 12052;
constexpr uint16_t kFlagMark = 21279;
constexpr uint16_t kMarkedCostume = 19071;

// A 15/8 record: 36 bytes to the name length, 481 with an empty name.
constexpr size_t kRecordHead = 36;
// The 481 bytes are 36 up to and including the name length, 30 for six innate skills of 5 bytes,
// 126 for six equipment records of 21, 2 single bytes, 276 for twelve costume records of 23, then
// 4 single bytes and a 16-bit look id; the last 5 are left for ExtraBytes. A field added to the
// record has to change this sum too.
constexpr size_t kRecordBase = 481;

// An equipment (21 bytes) or costume record (23 bytes, with K and L) of the
// partner messages: an item and the look fields A..L of its slot.
struct TLookRecord {
  uint16_t ItemId = 0;
  uint8_t A = 0, B = 0, C = 0;
  uint16_t D = 0;
  double E = 0;  // the date-time of the item instance
  uint8_t F = 0, G = 0;
  uint16_t H = 0;
  // K and L stay 0 in an equipment record. Neither apply function uses them; they are read from
  // costume records so that the reader ends up at the next record.
  uint8_t I = 0, J = 0, K = 0, L = 0;
};

// The order of the reads is the wire layout: 2 + 1 + 1 + 1 + 2 + 8 + 1 + 1 + 2 + 1 + 1 gives 21
// bytes, and a costume adds 2. A wrong `costume` value would shift every field that follows.
TLookRecord ReadLookRecord(net::Reader& r, bool costume) {
  TLookRecord look;
  look.ItemId = r.u16();
  look.A = r.u8();
  look.B = r.u8();
  look.C = r.u8();
  look.D = r.u16();
  look.E = r.f64();
  look.F = r.u8();
  look.G = r.u8();
  look.H = r.u16();
  look.I = r.u8();
  look.J = r.u8();
  if (costume) {
    look.K = r.u8();
    look.L = r.u8();
  }
  return look;
}

// A..H in the order the look slot keeps its fields.
TEquipAttrs AttrsThroughH(const TLookRecord& look) {
  TEquipAttrs a;
  a.Wear = look.A;
  a.Attribute1 = look.B;
  a.ForgeLevel = look.C;
  a.InsertedItemId = look.D;
  a.TimeValue = look.E;
  a.PlusLevel = look.F;
  a.Attribute3 = look.G;
  a.LookItemId = look.H;
  return a;
}

// An empty record (item 0) describes no look and changes nothing. After H
// the records fill the slot's later bytes as the server lays them out:
// equipment two zeros and I, costume slots 7..11 a zero, I, a zero and J.
void ApplyEquipRecord(THuman& figure, const TLookRecord& look) {
  if (look.ItemId == 0) return;
  TEquipAttrs a = AttrsThroughH(look);
  a.Attribute6 = look.I;
  a.BagNumber = look.J;
  SetEquipLook(figure, look.ItemId, a, false);
}

// Costume records 7..11 go into that slot, the others by their item's
// position.
void ApplyCostumeRecord(THuman& figure, uint8_t k, const TLookRecord& look) {
  if (look.ItemId == 0) return;
  TEquipAttrs a = AttrsThroughH(look);
  if (k >= 7 && k <= 11) {
    a.Attribute5 = look.I;
    a.BagNumber = look.J;
    SetCostumeLook17(figure, look.ItemId, k, a, false);
  } else {
    SetCostumeLook(figure, look.ItemId, a, false);
  }
}

TCalculator Calc() {
  return Calculator ? *Calculator : TCalculator();
}

// Without an item table the answer is 0, which lies outside all the position ranges that
// ApplyPartnerLooks tests, so looks that depend on a position are skipped.
uint8_t EquipPos(uint16_t item) {
  return ItemTable ? ItemTable->GetEquipPos(item) : 0;
}

// firstExtra goes into Attribute4. RevAddPartner passes 1 for the look item the server names; the
// looks chosen by ApplyPartnerLooks keep 0.
void SetLook(THuman& figure, uint16_t item, uint8_t firstExtra = 0) {
  TEquipAttrs a;
  a.Attribute4 = firstExtra;
  SetEquipLook(figure, item, a, false);
}

void SetCostume(THuman& figure, uint16_t item) {
  SetCostumeLook(figure, item, TEquipAttrs{}, false);
}

// The first costume slot 7..11 without an item.
uint8_t FreeCostume17Slot(const THuman& figure) {
  for (uint8_t slot = 7; slot <= 11; ++slot)
    if (figure.CostumeLooks[slot].ItemId == 0) return slot;
  // 0 can stand for "all taken" because the search covers 7..11 only.
  return 0;
}

// Whether the local player holds the flag bit that mark 21279 names.
bool MarkedCostumeEarned() {
  if (!MarkTable || !LocalPlayer) return false;
  const uint16_t bit = MarkTable->RecordOf(kFlagMark).U16(tables::mark_field::Number);
  // A bit number of 0 means the mark names no flag, so it is refused before the player's flags are
  // tested.
  return bit != 0 && LocalPlayer->TestFlagBit(bit) != 0;
}

// One record of 15/8 from the reader's place: applied to the slot it names.
void ReadPartnerRecord(net::Reader& r) {
  // The record is checked in two steps because its size depends on the name: the 36-byte head must
  // be there before its last byte, the name length, can be read. With a 5-byte name the whole
  // record then needs 486 bytes. Both checks run before the slot is touched, so a record cut short
  // does not leave a half-filled partner.
  const size_t start = r.pos();
  r.need(kRecordHead);
  r.seek(start + kRecordHead - 1);
  const size_t n = r.u8();
  r.seek(start);
  r.need(kRecordBase + n);

  const uint8_t slot = r.u8();
  if (slot > kMaxPetSlot) throw ERangeError();
  const uint16_t npcId = r.u16();
  TPlayer& owner = *LocalPlayer;
  // The slot is filled and reset before the fields are read. ResetPartnerSlot takes the type from
  // the new NPC id and zeroes attribute 37, which the record sets further down; resetting later
  // would wipe that value.
  owner.AddPetToSlot(slot, npcId);
  TFNpcManage::ResetPartnerSlot(slot);
  TFollowNpc& pet = *owner.Pets[slot];

  pet.SetUnsignedAttribute(attr::kExp, r.u32());
  pet.StoreAttribute(attr::kLevel, r.u8());
  pet.StoreAttribute(attr::kHp, r.u16());
  pet.StoreAttribute(attr::kSp, r.u16());
  pet.StoreAttribute(attr::kInt, r.u16());
  pet.StoreAttribute(attr::kStr, r.u16());
  pet.StoreAttribute(attr::kCon, r.u16());
  pet.StoreAttribute(attr::kAgi, r.u16());
  pet.StoreAttribute(attr::kWis, r.u16());
  pet.SetupByte = r.u8();
  pet.StoreAttribute(kAttr64, r.u8());
  pet.PartnerState = r.u8();
  pet.StoreAttribute(kAttr37, r.u16());
  pet.StoreAttribute(kAttr67, r.u8());
  pet.StoreAttribute(kAttr66, r.u16());
  pet.StoreAttribute(attr::kLoyalty, r.u8());
  pet.StoreAttribute(kAttr69, r.i32());
  pet.Name = PartnerName(r.pstr());
  for (size_t i = 1; i <= 6; ++i) {
    pet.InnateSkillLevels[i] = r.u8();
    pet.InnateSkillPoints[i] = r.i32();
  }
  // Entry 0 is unused so that the index equals the record number; the costume array below does the
  // same.
  TLookRecord equipment[7];
  for (size_t k = 1; k <= 6; ++k)
    equipment[k] = ReadLookRecord(r, false);
  pet.StallByte = r.u8();
  pet.TrainingValue = r.u8();
  TLookRecord costumes[13];
  for (size_t k = 1; k <= 12; ++k)
    costumes[k] = ReadLookRecord(r, true);
  pet.Potential = r.u8();
  pet.Caged = r.u8() == 1 ? 1 : 0;
  pet.ExtraTraining = r.u8();
  pet.FlagByte = r.u8();
  pet.LookNpcId = r.u16();
  for (uint8_t& extra : pet.ExtraBytes)
    extra = r.u8();

  // The looks are applied once the whole record has been read: worn items first, then the look
  // NPC's pattern. The stats come last because they need the level, Con and Wis stored above. HP
  // and SP stay as the server sent them.
  for (size_t k = 1; k <= 6; ++k)
    ApplyEquipRecord(pet, equipment[k]);
  for (uint8_t k = 1; k <= 12; ++k)
    ApplyCostumeRecord(pet, k, costumes[k]);
  TFNpcManage::ApplyLookNpc(pet, pet.LookNpcId);
  TFNpcManage::RecalcPartnerStats(slot);
}

}  // namespace

TFNpcManage* FNpcManage = nullptr;

// Max HP is worked out from level, Con, bonus, growth and extra, max SP from level, Wis, bonus and
// growth. Every writer of those values has to call this afterwards, or the maxima stay those of
// the old stats.
void TFNpcManage::RecalcPartnerStats(uint8_t slot) {
  TFollowNpc* pet = LocalPartner(slot);
  if (!pet) return;
  for (int32_t attribute = 41; attribute <= 45; ++attribute)
    pet->SetAttribute(attribute, pet->GetAttribute(attribute));
  const TCalculator calc = Calc();
  const int32_t level = pet->GetAttribute(attr::kLevel);
  pet->StoreAttribute(attr::kMaxHp, calc.MaxHpOf(level, uint16_t(pet->StoredAttribute(attr::kCon)),
                                                 pet->StoredAttribute(attr::kMaxHpBonus),
                                                 uint16_t(pet->StoredAttribute(attr::kHpGrowth)),
                                                 pet->StoredAttribute(attr::kMaxHpExtra), nullptr));
  const int32_t maxSp = calc.MaxSpOf(level, uint16_t(pet->StoredAttribute(attr::kWis)),
                                     pet->StoredAttribute(attr::kMaxSpBonus),
                                     uint16_t(pet->StoredAttribute(attr::kSpGrowth)));
  // A 16-bit field.
  if (maxSp < 0 || uint32_t(maxSp) > kMaxSp) throw ERangeError();
  // The result is checked before it is stored, so 65535 is accepted and 65536 throws with the old
  // max SP still in place. Max HP has already been replaced by then.
  pet->StoreAttribute(attr::kMaxSp, maxSp);
}

void TFNpcManage::ResetPartnerSlot(uint8_t slot) {
  TFollowNpc* pet = LocalPartner(slot);
  if (!pet) return;
  const tables::RecordView record =
      NpcTable ? NpcTable->RecordOf(pet->CharId) : tables::RecordView{};
  // The type comes from the NPC table by the partner's CharId, so the partner must already be in
  // the slot.
  pet->StoreAttribute(attr::kType, record.U8(nf::AttributeType));
  for (const int32_t attribute : {kAttr37, kAttr38, kAttr62, kAttr63})
    pet->StoreAttribute(attribute, 0);
}

// These are level 1 values from the NPC table. They cover level, experience, the five base stats,
// skills and worn equipment, but not the maxima, which PreparePartnerSlot has recomputed
// afterwards.
void TFNpcManage::SetPartnerBaseStats(uint8_t slot) {
  TFollowNpc* pet = LocalPartner(slot);
  if (!pet) return;
  const tables::RecordView record =
      NpcTable ? NpcTable->RecordOf(pet->CharId) : tables::RecordView{};
  pet->StoreAttribute(attr::kLevel, 1);
  pet->SetUnsignedAttribute(attr::kExp, Calc().LevelExp(1, 0));
  pet->StoreAttribute(attr::kInt, record.U16(nf::Int));
  pet->StoreAttribute(attr::kStr, record.U16(nf::Str));
  pet->StoreAttribute(attr::kCon, record.U16(nf::Con));
  pet->StoreAttribute(attr::kAgi, record.U16(nf::Agi));
  pet->StoreAttribute(attr::kWis, record.U16(nf::Wis));
  pet->SetupByte = 0;
  pet->StoreAttribute(kAttr64, kNewPartnerAttr64);
  // The skill ids are consecutive 16-bit fields, so skill 3 is read at nf::Skills + 4. A skill the
  // NPC has starts at level 1, an empty entry at 0.
  for (size_t i = 1; i <= 6; ++i)
    pet->InnateSkillLevels[i] = record.U16(uint32_t(nf::Skills + 2 * (i - 1))) != 0 ? 1 : 0;
  // Clearing ItemId alone is enough to empty a slot, since item 0 means no look; the slot's other
  // fields keep their old values.
  for (size_t k = 1; k <= 6; ++k)
    pet->EquipLooks[k].ItemId = 0;
}

// The order matters: the recalculation reads the level, Con and Wis that the base stats have just
// written.
void TFNpcManage::PreparePartnerSlot(uint8_t slot) {
  ResetPartnerSlot(slot);
  SetPartnerBaseStats(slot);
  RecalcPartnerStats(slot);
}

void TFNpcManage::ApplyLookNpc(THuman& figure, uint16_t lookNpcId) {
  if (lookNpcId == 0 || !NpcTable) return;
  const tables::RecordView record = NpcTable->RecordOf(lookNpcId);
  // An unknown look id leaves the figure's pattern as it was, just as id 0 does.
  if (!record.Data) return;
  const uint16_t looks[] = {nf::Look1, nf::Look2, nf::Look3, kNpcLook4};
  // Each of the four parts has its own table field, and all of them go into the same PattDigits.
  // Part 3, for example, takes the value at nf::Look3.
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(figure.PattDigits, record.I32(looks[part - 1]), part, 255);
}

// Looks are set in a fixed order: gear for one particular NPC, a costume from the NPC record, the
// companion's gear row, special costumes, and finally the marked costume. Where two steps concern
// the same slot, the later one has the last word.
void TFNpcManage::ApplyPartnerLooks(uint8_t slot, uint32_t npcId) {
  if (slot == 0 || npcId == 0) return;
  TFollowNpc* pet = LocalPartner(slot);
  if (!pet) return;
  const uint8_t gearPos = EquipPos(kGearItem);
  // Two ids are in play: this test uses the partner's own CharId, while the table lookups below
  // use the npcId passed in. The position must be one of the six equipment slots, so nothing is
  // set without an item table.
  if (pet->CharId == kGearNpc && gearPos >= 1 && gearPos <= 6) SetLook(*pet, kGearItem);

  const tables::RecordView record = NpcTable ? NpcTable->RecordOf(npcId) : tables::RecordView{};
  const uint16_t lookWord = record.U16(kNpcLookWord);
  const int32_t gearRow = record.I32(nf::CompanionRow);
  // A look word in the NPC record takes precedence. The default costume is only for an NPC with a
  // companion row whose costume slot 12 is still empty, so a costume already worn there is not
  // replaced.
  if (lookWord != 0) {
    SetCostume(*pet, ItemTable ? ItemTable->ItemOfLook(lookWord) : 0);
  } else if (gearRow != 0 && pet->CostumeLooks[12].ItemId == 0) {
    SetCostume(*pet, kDefaultCostume);
  }
  if (const auto* gear = CompanionGearRow(gearRow))
    for (const uint16_t item : *gear)
      if (item != 0) SetLook(*pet, item);

  if (const auto* costumes = SpecialCostumeRow(npcId)) {
    for (const uint16_t item : *costumes) {
      if (item == 0) continue;
      const uint8_t pos = EquipPos(item);
      // Positions 11..16 and 18 settle the slot by themselves. Position 17 is shared by slots
      // 7..11, so each such item takes the next free one, and once all five are taken further
      // items are dropped. Items at other positions are passed over.
      if ((pos >= 11 && pos <= 16) || pos == 18) {
        SetCostume(*pet, item);
      } else if (pos == 17) {
        if (const uint8_t free = FreeCostume17Slot(*pet); free != 0)
          SetCostumeLook17(*pet, item, free, TEquipAttrs{}, false);
      }
    }
  }

  // This comes last so that it replaces whatever the steps above put into slot 12. Only the item
  // id is written; the slot's other fields stay.
  if (pet->CharId == kMarkedNpc && MarkedCostumeEarned())
    pet->CostumeLooks[12].ItemId = kMarkedCostume;
}

void TFNpcManage::SetPartnerFlag(uint32_t npcId) {
  if (!LocalPlayer) return;
  // Slot 0 means that the local player has no partner with this id, and the call then changes
  // nothing.
  if (const uint8_t slot = LocalPlayer->PetSlotById(npcId); slot != 0)
    LocalPlayer->Pets[slot]->Caged = 1;
}

void TFNpcManage::ClearPartnerFlag(uint32_t npcId) {
  if (!LocalPlayer) return;
  if (const uint8_t slot = LocalPlayer->PetSlotById(npcId); slot != 0)
    LocalPlayer->Pets[slot]->Caged = 0;
}

// Records are applied one at a time. An exception from one of them ends the list and is logged;
// the partners read before it stay, but ShowCurrentPetOnly and the profile reload are skipped.
void TFNpcManage::RevInitFNpc(std::string_view payload) {
  if (!LocalPlayer) return;
  try {
    net::Reader r(payload);
    while (!r.atEnd())
      ReadPartnerRecord(r);
    // Both steps wait for the whole list, because they work on the set of partners and not on a
    // single record.
    LocalPlayer->ShowCurrentPetOnly();
    try {
      // The profile's partner entries find their partners now.
      if (AutoPlayForm) AutoPlayForm->LoadAdvProfile();
    } catch (const std::exception&) {
      // The profile keeps what it had.
    }
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(e.what() + std::string(kInitProc));
  }
}

// The first 9 bytes apply to any player in view; the body after them is read only when the local
// player is the owner.
void TFNpcManage::RevAddPartner(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t ownerId = r.u32();
  const uint32_t npcId = r.u32();
  const uint8_t state = r.u8();
  TBasePlayer* owner = ActorOf(ownerId);
  if (!owner) return;
  const uint8_t slot = owner->AddPet(npcId);
  TINNManage::SetSlotByte(slot);
  // For other players only slot 1 is kept up to date here. Any other slot ends the reply before
  // the inn lists are refreshed.
  if (owner != LocalPlayer) {
    if (slot != 1) return;
    owner->Pets[1]->PartnerState = state;
  } else {
    // No free slot: the body describes no partner of ours, and slot 0 holds
    // none.
    if (slot == 0) return;
    TFollowNpc& pet = *owner->Pets[slot];
    pet.PartnerState = state;
    // The stats come in a different order from the login record: Str, Con, Int, Wis, Agi here, but
    // Int, Str, Con, Agi, Wis there. The two lists of reads must not be merged.
    pet.StoreAttribute(attr::kStr, r.u16());
    pet.StoreAttribute(attr::kCon, r.u16());
    pet.StoreAttribute(attr::kInt, r.u16());
    pet.StoreAttribute(attr::kWis, r.u16());
    pet.StoreAttribute(attr::kAgi, r.u16());
    pet.StoreAttribute(attr::kLevel, r.u8());
    pet.SetUnsignedAttribute(attr::kExp, r.u32());
    for (size_t i = 1; i <= 6; ++i) {
      pet.InnateSkillLevels[i] = r.u8();
      pet.InnateSkillPoints[i] = r.i32();
    }
    pet.StoreAttribute(kAttr64, r.u8());
    pet.StoreAttribute(attr::kLoyalty, r.u8());
    pet.StoreAttribute(kAttr67, r.u8());
    pet.StoreAttribute(kAttr69, r.i32());
    // The item is read at its place in the message but applied further down, after the look NPC's
    // pattern and before the partner's own looks.
    const uint16_t lookItem = r.u16();
    pet.TrainingValue = r.u8();
    pet.Potential = r.u8();
    pet.ExtraTraining = r.u8();
    pet.FlagByte = r.u8();
    pet.LookNpcId = r.u16();
    ApplyLookNpc(pet, pet.LookNpcId);
    if (lookItem != 0) SetLook(pet, lookItem, 1);
    ApplyPartnerLooks(slot, npcId);
    RecalcPartnerStats(slot);
    // This message carries no HP or SP, so a new partner starts full. It has to follow
    // RecalcPartnerStats, which sets the two maxima.
    pet.StoreAttribute(attr::kHp, pet.GetAttribute(attr::kMaxHp));
    pet.StoreAttribute(attr::kSp, pet.GetAttribute(attr::kMaxSp));
    links::Call(PetListLinks().RefreshPartnerMenu);
  }
  links::Call(PartnerLinks().RefreshInnLists);
}

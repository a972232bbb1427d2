// The inn manager: the inn replies of major 31 move partners between the
// local player's inn block and its partner slots.
#include "features/social/inn_manage.h"

#include <limits>
#include <string>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "features/social/inn_rest.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "features/social/partner_records_internal.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "world/world_players.h"

// Null until the start-up row at the end of the file makes the manager. The handlers are static
// and test this pointer before they use it, so a reply that comes earlier passes over the
// manager's fields.
TINNManage* INNManage = nullptr;
InnFormFields InnForm;

namespace {

constexpr const char* kInnOwner = "inn";
constexpr uint8_t kInnMajor = 31;
constexpr const char* kInitProc = "In <procedure TINNManage.RevInitINNFNpc>";
constexpr int32_t kInnNameBytes = 10;
constexpr int32_t kRefusalMs = 2000;
// The highest valid index, not a count: with entries 0 to 10 this is 10.
constexpr uint8_t kMaxEntry = kInnEntries - 1;
constexpr int32_t kAttr37 = 37, kAttr64 = 64, kAttr66 = 66, kAttr67 = 67, kAttr69 = 69;

// Entry 0..10 of the local player's block (ERangeError above 10); null
// without a local player.
TInnPartner* InnEntry(uint8_t entry) {
  // The range test comes before the look-up of the player, so an entry of 11 throws even when
  // there is no local player. Callers must still test the result for null.
  if (entry > kMaxEntry) throw ERangeError();
  TPlayerPartners* partners = LocalPlayerPartners();
  return partners ? &partners->InnPartners[entry] : nullptr;
}

// IndexOf answers 0 for an id the table lacks. Id 0 and a table that is not there both count as
// unknown, so the moves below then leave slots and entries as they are.
bool KnownNpc(uint32_t id) {
  return id != 0 && NpcTable && NpcTable->IndexOf(id) != 0;
}

// The partner of a slot when it holds one the NPC table knows.
TFollowNpc* KnownPartner(uint8_t slot) {
  // The returned pointer is the live partner, not a copy: writing through it changes the slot.
  TFollowNpc* pet = partners::LocalPartner(slot);
  return pet && KnownNpc(pet->CharId) ? pet : nullptr;
}

// A 16-bit field of the entry: a value that does not fit is a range error.
uint16_t CheckedWord(int64_t value) {
  // 65535 passes and 65536 throws. The value comes in as 64 bits, so signed attributes and
  // unsigned ids are both compared before anything is narrowed.
  if (value < 0 || value > std::numeric_limits<uint16_t>::max()) throw ERangeError();
  return uint16_t(value);
}

// The partner's signed EXP into the entry's unsigned field.
uint32_t CheckedEntryExp(int32_t exp) {
  // Without the test an EXP of -1 would become 4294967295 in the entry.
  if (exp < 0) throw ERangeError();
  return uint32_t(exp);
}

// The entry's EXP into the partner's signed field.
uint32_t CheckedPartnerExp(uint32_t exp) {
  // The largest EXP a partner can take is 2147483647; one more throws instead of turning negative
  // in the signed field.
  if (exp > uint32_t(std::numeric_limits<int32_t>::max())) throw ERangeError();
  return exp;
}

// Keeps the low 16 bits without a test: a stored 70000 comes out as 4464 and -1 as 65535.
// CheckedWord is the variant that refuses such values.
uint16_t Stored16(const TFollowNpc& pet, int32_t index) {
  return uint16_t(pet.StoredAttribute(index));
}

// Keeps the low 8 bits only, so a stored 300 comes out as 44.
uint8_t Stored8(const TFollowNpc& pet, int32_t index) {
  return uint8_t(pet.StoredAttribute(index));
}

// The fields a partner gives its entry in both the store and the exchange.
// The exchange checks the 16-bit id and HP and the EXP; the store writes
// them as they are.
void PartnerToEntry(const TFollowNpc& pet, TInnPartner& e, bool checked) {
  // The checks sit in the argument conversions, so a value that does not fit throws at its own
  // line, after the fields above it have been written to the entry.
  e.NpcId = checked ? CheckedWord(pet.CharId) : uint16_t(pet.CharId);
  e.Name = CutBig5Text(pet.Name, kInnNameBytes);
  e.Hp = checked ? CheckedWord(pet.StoredAttribute(attr::kHp)) : Stored16(pet, attr::kHp);
  e.Sp = Stored16(pet, attr::kSp);
  e.Int = Stored16(pet, attr::kInt);
  e.Str = Stored16(pet, attr::kStr);
  e.Con = Stored16(pet, attr::kCon);
  e.Agi = Stored16(pet, attr::kAgi);
  e.Wis = Stored16(pet, attr::kWis);
  e.Level = Stored8(pet, attr::kLevel);
  const int32_t exp = pet.StoredAttribute(attr::kExp);
  e.Exp = checked ? CheckedEntryExp(exp) : uint32_t(exp);
  e.SetupByte = pet.SetupByte;
  e.Attr64 = Stored8(pet, kAttr64);
  e.State = pet.PartnerState;
  e.Attr37 = Stored16(pet, kAttr37);
  e.Loyalty = Stored8(pet, attr::kLoyalty);
  e.Attr67 = Stored8(pet, kAttr67);
  e.Attr66 = Stored16(pet, kAttr66);
  e.Attr69 = uint32_t(pet.StoredAttribute(kAttr69));
  // The skill, equipment and costume arrays are used from index 1; element 0 is not copied in
  // either direction.
  for (size_t i = 1; i <= 6; ++i) {
    e.SkillLevels[i] = pet.InnateSkillLevels[i];
    // The cast keeps the bits, and EntryToPartner casts them back, so even a negative value
    // survives the trip through the entry.
    e.SkillPoints[i] = uint32_t(pet.InnateSkillPoints[i]);
  }
  for (size_t k = 1; k <= 6; ++k)
    e.EquipIds[k] = pet.EquipLooks[k].ItemId;
  for (size_t k = 1; k <= 12; ++k)
    e.CostumeIds[k] = pet.CostumeLooks[k].ItemId;
  e.Potential = pet.Potential;
  e.Caged = pet.Caged;
}

// What goes from an entry into a partner slot. The exchange leaves the
// partner its own bond with the player (loyalty, attributes 66, 67 and 69,
// training, flag byte and look); the snapshot does not bring the training
// value.
enum class Into { Take, Snapshot, Exchange };

// Reads only from the entry and overwrites the partner in place. The caller must have checked that
// the entry holds a known NPC, since an empty entry would be copied just the same, and must
// recalculate the partner's stats afterwards.
void EntryToPartner(const TInnPartner& e, TFollowNpc& pet, Into mode) {
  pet.CharId = e.NpcId;
  pet.Name = partners::PartnerName(e.Name);
  pet.StoreAttribute(attr::kHp, e.Hp);
  pet.StoreAttribute(attr::kSp, e.Sp);
  pet.StoreAttribute(attr::kInt, e.Int);
  pet.StoreAttribute(attr::kStr, e.Str);
  pet.StoreAttribute(attr::kCon, e.Con);
  pet.StoreAttribute(attr::kAgi, e.Agi);
  pet.StoreAttribute(attr::kWis, e.Wis);
  pet.StoreAttribute(attr::kLevel, e.Level);
  // The EXP goes through the unsigned setter after its check, unlike the other attributes, whose 8
  // or 16 bits cannot leave the signed range.
  pet.SetUnsignedAttribute(attr::kExp, CheckedPartnerExp(e.Exp));
  pet.SetupByte = e.SetupByte;
  pet.StoreAttribute(kAttr64, e.Attr64);
  pet.PartnerState = e.State;
  pet.StoreAttribute(kAttr37, e.Attr37);
  for (size_t i = 1; i <= 6; ++i) {
    pet.InnateSkillLevels[i] = e.SkillLevels[i];
    pet.InnateSkillPoints[i] = int32_t(e.SkillPoints[i]);
  }
  for (size_t k = 1; k <= 6; ++k)
    pet.EquipLooks[k].ItemId = e.EquipIds[k];
  for (size_t k = 1; k <= 12; ++k)
    pet.CostumeLooks[k].ItemId = e.CostumeIds[k];
  pet.Potential = e.Potential;
  pet.Caged = e.Caged;
  pet.ExtraBytes = e.ExtraBytes;
  // Placement decides the mode here: a field assigned above this line is copied in every mode, one
  // below it only for Take and Snapshot. A new field has to go on the right side.
  if (mode == Into::Exchange) return;
  if (mode == Into::Take) pet.TrainingValue = e.TrainingValue;
  pet.StoreAttribute(attr::kLoyalty, e.Loyalty);
  pet.StoreAttribute(kAttr67, e.Attr67);
  pet.StoreAttribute(kAttr66, e.Attr66);
  // The entry holds this value unsigned; the cast gives back the signed number that PartnerToEntry
  // took from the partner.
  pet.StoreAttribute(kAttr69, int32_t(e.Attr69));
  pet.ExtraTraining = e.TrainingStage;
  pet.FlagByte = e.FlagByte;
  pet.LookNpcId = e.LookNpcId;
}

// The lists are rebuilt by a hook, so this file needs no knowledge of the windows. It is called
// after the data has changed, because the rebuilt lists are to show the new state.
void RefreshInnLists() {
  links::Call(PartnerLinks().RefreshInnLists);
}

// An entry and a partner slot from the two bytes after the minor.
struct EntryAndSlot {
  uint8_t Entry = 0;
  uint8_t Slot = 0;
};

// The entry byte comes first. SwapPartner gets its two bytes in the opposite order and therefore
// reads them itself.
EntryAndSlot ReadEntryThenSlot(std::string_view payload) {
  net::Reader r(payload);
  EntryAndSlot p;
  p.Entry = r.u8();
  p.Slot = r.u8();
  return p;
}

// Copies the entry into the partner slot, then the partner's stats follow.
void MoveIntoSlot(const TInnPartner& e, uint8_t slot, Into mode) {
  TFollowNpc* pet = partners::LocalPartner(slot);
  // An emptied entry has NpcId 0, which KnownNpc refuses, so taking from it does not wipe the
  // partner in the slot.
  if (!pet || !KnownNpc(e.NpcId)) return;
  EntryToPartner(e, *pet, mode);
  // Only a take applies the look as well; a snapshot load just stores the look id. The
  // recalculation comes last because it has to work on the attributes that were just copied.
  if (mode == Into::Take) TFNpcManage::ApplyLookNpc(*pet, e.LookNpcId);
  TFNpcManage::RecalcPartnerStats(slot);
  RefreshInnLists();
}

// One record of 31/6 from the reader's place, written field by field into
// the entry it names.
void ReadInnRecord(net::Reader& r) {
  // The record has no length of its own, so the reads below must keep their exact order and
  // widths: one read too many or too few shifts the rest of this record and those after it. The
  // training value, training stage and flag byte are not in the record and keep what the entry
  // held.
  TInnPartner* e = InnEntry(r.u8());
  if (!e) {
    // Moving to the end makes the caller's atEnd loop stop. Returning without it would take the
    // next byte, in the middle of the record, for an entry number.
    r.seek(r.payload().size());
    return;
  }
  e->NpcId = r.u16();
  e->Exp = r.u32();
  e->Level = r.u8();
  e->Hp = r.u16();
  e->Sp = r.u16();
  e->Int = r.u16();
  e->Str = r.u16();
  e->Con = r.u16();
  e->Agi = r.u16();
  e->Wis = r.u16();
  e->SetupByte = r.u8();
  e->Attr64 = r.u8();
  e->State = r.u8();
  e->Attr37 = r.u16();
  e->Loyalty = r.u8();
  e->Attr67 = r.u8();
  e->Attr66 = r.u16();
  e->Attr69 = r.u32();
  e->Name = CutBig5Text(r.pstr(), kInnNameBytes);
  // Level and points alternate, five bytes a skill and 30 for the six, rather than six levels
  // followed by six point values.
  for (size_t i = 1; i <= 6; ++i) {
    e->SkillLevels[i] = r.u8();
    e->SkillPoints[i] = r.u32();
  }
  for (size_t k = 1; k <= 6; ++k)
    e->EquipIds[k] = r.u16();
  for (size_t k = 1; k <= 12; ++k)
    e->CostumeIds[k] = r.u16();
  e->Potential = r.u8();
  // Only 0 and 1 are cage states; anything else leaves the flag.
  if (const uint8_t caged = r.u8(); caged <= 1) e->Caged = caged;
  e->LookNpcId = r.u16();
  for (uint8_t& extra : e->ExtraBytes)
    extra = r.u8();
}

}  // namespace

void TINNManage::StorePartner(std::string_view payload) {
  // Copies the partner into the entry and leaves the slot itself as it is. A slot that is empty or
  // holds an unknown NPC changes nothing.
  const EntryAndSlot p = ReadEntryThenSlot(payload);
  TInnPartner* e = InnEntry(p.Entry);
  const TFollowNpc* pet = KnownPartner(p.Slot);
  if (!e || !pet) return;
  PartnerToEntry(*pet, *e, false);
  // These fields are set here and not in PartnerToEntry because the exchange shares that function
  // and does not carry them over.
  e->TrainingValue = pet->TrainingValue;
  e->TrainingStage = pet->ExtraTraining;
  e->FlagByte = pet->FlagByte;
  e->LookNpcId = pet->LookNpcId;
  e->ExtraBytes = pet->ExtraBytes;
  RefreshInnLists();
}

void TINNManage::ClearInnEntry(std::string_view payload) {
  net::Reader r(payload);
  TInnPartner* e = InnEntry(r.u8());
  if (!e) return;
  // A zero id is what marks an entry empty. The other fields stay, but TakePartner and SwapPartner
  // refuse the entry by its id until it is filled again.
  e->NpcId = 0;
  RefreshInnLists();
}

void TINNManage::TakePartner(std::string_view payload) {
  const EntryAndSlot p = ReadEntryThenSlot(payload);
  const TInnPartner* e = InnEntry(p.Entry);
  if (!e) return;
  // The entry is only read and still holds the partner afterwards; emptying it is the work of
  // ClearInnEntry.
  MoveIntoSlot(*e, p.Slot, Into::Take);
}

void TINNManage::RevInitINNFNpc(std::string_view payload) {
  if (!LocalPlayer) return;
  try {
    net::Reader r(payload);
    // The payload has no record count: records follow one another to the end. An error stops the
    // walk, and the records read before it stay applied.
    while (!r.atEnd())
      ReadInnRecord(r);
  } catch (const std::exception& e) {
    // Caught here, a bad entry number in this reply is logged with the procedure's name and does
    // not reach the dispatcher, as it does for the other handlers.
    platform::DeveloperLogLine(e.what() + std::string(kInitProc));
  }
}

void TINNManage::RevPartnerWindowDone(std::string_view) {
  if (INNManage) INNManage->SlotByte = 0;
  InnForm.PartnerWindowBusy = 0;
}

void TINNManage::LoadSnapshotEntry(std::string_view payload) {
  const EntryAndSlot p = ReadEntryThenSlot(payload);
  // Tested before the manager, so a bad entry is reported in either case, and it must precede the
  // array access below, which does not go through InnEntry.
  if (p.Entry > kMaxEntry) throw ERangeError();
  if (!INNManage) return;
  MoveIntoSlot(INNManage->Snapshot[p.Entry], p.Slot, Into::Snapshot);
}

void TINNManage::SwapPartner(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t entry = r.u8();
  TInnPartner* e = InnEntry(entry);
  TFollowNpc* pet = KnownPartner(slot);
  // InnEntry accepts entry 0, but an exchange needs both numbers to be 1 or more. Both sides must
  // also hold a known NPC, so an exchange cannot stand in for a store or a take.
  if (slot == 0 || entry == 0 || !e || !pet || !KnownNpc(e->NpcId)) return;
  // A full copy is needed: the next line overwrites the entry, and without the copy the partner
  // would get its own data back.
  const TInnPartner stored = *e;
  PartnerToEntry(*pet, *e, true);
  EntryToPartner(stored, *pet, Into::Exchange);
  TFNpcManage::RecalcPartnerStats(slot);
  RefreshInnLists();
}

// Not registered as a handler in this file; it is called from outside when the lists change.
// Clearing the pending flag ends the wait for the reply.
void TINNManage::ListsChanged() {
  if (INNManage) INNManage->SlotByte = 0;
  InnForm.RequestPending = 0;
  RefreshInnLists();
}

void TINNManage::SetSlotByte(uint8_t slot) {
  if (INNManage) INNManage->SlotByte = slot;
}

void TINNManage::ClearInnPartners() {
  if (TPlayerPartners* partners = LocalPlayerPartners()) partners->InnPartners = TInnBlock{};
}

void RegisterInnMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The rest replies share major 31 with the rows below, so a minor added here must not be one
  // that inn_rest.cpp registers: 1, 2, 7 or 10.
  RegisterInnRestMessages(handlers, builders);
  handlers.on(kInnMajor, 3, TINNManage::StorePartner, kInnOwner);
  handlers.on(kInnMajor, 4, TINNManage::ClearInnEntry, kInnOwner);
  handlers.on(kInnMajor, 5, TINNManage::TakePartner, kInnOwner);
  handlers.on(kInnMajor, 6, TINNManage::RevInitINNFNpc, kInnOwner);
  handlers.on(kInnMajor, 8, TINNManage::RevPartnerWindowDone, kInnOwner);
  handlers.on(
      kInnMajor, 9, [](std::string_view) { InnForm.PartnerWindowBusy2 = 0; }, kInnOwner);
  handlers.on(kInnMajor, 11, TINNManage::LoadSnapshotEntry, kInnOwner);
  // This reply and the next are refusals: they show a message for two seconds and change no entry
  // or slot.
  handlers.on(
      kInnMajor, 13,
      [](std::string_view) { ShowTimedMessage("Identical pet at partner keeper", kRefusalMs); },
      kInnOwner);
  handlers.on(
      kInnMajor, 14,
      [](std::string_view) { ShowTimedMessage("Same pet stored in bed in House", kRefusalMs); },
      kInnOwner);
  handlers.on(kInnMajor, 15, TINNManage::SwapPartner, kInnOwner);
}

void RegisterStartup_inn(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TINNManage", [] {
    // A second run keeps the manager that is there, together with its slot byte and snapshot, and
    // does not lose the pointer to it.
    if (!INNManage) INNManage = new TINNManage();
  });
  registration::RegisterDeleteOnFree(tables, "TINNManage", INNManage);
}

void RegisterInnEntry(registration::StepRegistry& entry) {
  // A request still waiting for its reply when the player left a world does not stay pending in
  // the next one.
  entry.Register("InnFlag", [] { InnForm.RequestPending = 0; });
}

/*
 * Loads the NPC records, patches a few values and answers questions about an NPC by its id. Both
 * ways of loading end in Finish, which unscrambles, runs Correct on each usable record and then
 * rebuilds the id and key indexes. Almost every query goes from id to record number through the id
 * index, where 0 stands for an unknown id, so the indexes must be built before the queries mean
 * anything. The companion name lookups use only a fixed list and need no loaded table.
 */
#include "data/npc_table.h"

#include <algorithm>
#include <cstring>

#include "data/npc_layout.h"
#include "platform/singletons.h"

TFNpc* NpcTable = nullptr;
[[maybe_unused]] const bool kTrackedNpcTable = platform::TrackSingleton("NpcTable", NpcTable);

namespace {

namespace NF = tables::npc_field;

const tables::TableTexts& NpcTexts() {
  static const tables::TableTexts texts{
      "Npc.Dat missing",
      "<Error Npc.Dat>",
      tables::VersionMismatchText("Npc.dat"),
      "Failed to read Npc.Dat, dupe in ID",
      "Failed to read Npc.Dat, dupe in Key ",
  };
  return texts;
}

// IsExTrainPet has its own list with these ids plus 12052, so a change here has to be repeated
// there.
constexpr uint16_t kSpecialNpcs[] = {12053, 12057, 12061, 12064, 12065, 12066, 12069, 12080,
                                     12081, 14108, 14272, 14276, 40519, 40520, 40522, 40525,
                                     40527, 40529, 40530, 40531, 40532, 40534, 40535};

struct Companion {
  uint16_t Id;
  std::string_view Name;
};
constexpr Companion kCompanions[] = {
    {12002, "Samantha"}, {12004, "Avril"},    {12007, "Ina"},
    {12009, "TangLin"},  {12011, "Katherin"}, {12015, "Lisa"},
    {12017, "Cybil"},    {12028, "Camilla"},  {12052, "Lulu"},
};

template <size_t N>
bool Listed(const uint16_t (&list)[N], uint32_t id) {
  // The id is compared at its full 32 bits, so a number above 65535 cannot match by losing its
  // upper half.
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

}  // namespace

TFNpc::TFNpc() : file_(tables::kNpcLayout) {}

void TFNpc::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kNpcLayout), tables::TableNotices());
}

void TFNpc::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                         std::string_view gameName) {
  Finish(file_.Read(NpcTexts(), notices, gameName), keys, notices);
}

void TFNpc::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                          tables::NoticeSink& notices) {
  Finish(file_.ReadBytes(bytes, NpcTexts(), notices), keys, notices);
}

void TFNpc::Finish(tables::ReadStatus status, const tables::TableKeys& keys,
                   tables::NoticeSink& notices) {
  if (status == tables::ReadStatus::Ok) {
    const bool complete = file_.UnscrambleAll(keys, NpcTexts(), notices);
    // Stops at the last unscrambled record, since comparing values in one that is still scrambled
    // would mean nothing. Neither the id nor the key is touched, so the indexes do not depend on
    // these corrections.
    for (uint16_t n = 1; n <= file_.Unscrambled(); ++n)
      Correct(n);
    if (complete) file_.ClearVersion();
  }
  // Only records whose unscrambling completed are indexed, so after a failed
  // load a stored (scrambled) id never becomes known.
  BuildIndexes(notices);
}

void TFNpc::Correct(uint16_t number) {
  const tables::MutableRecordView r = file_.MutableRecord(number);
  const tables::RecordView v = r;
  // Looks at all six slots without stopping, so a record that holds 12704 twice has both replaced.
  for (uint16_t slot = 0; slot < 6; ++slot) {
    const uint16_t at = uint16_t(NF::Skills + 2 * slot);
    if (v.U16(at) == 12704) r.SetU16(at, 13705);
  }
  // Byte 109 at 3 with no fixed skill gives 10013; a fixed skill that is already set is kept.
  if (v.U8(NF::Byte109) > 2 && v.U16(NF::FixedAttackSkill) == 0)
    r.SetU16(NF::FixedAttackSkill, 10013);
}

void TFNpc::BuildIndexes(tables::NoticeSink& notices) {
  // Both indexes are emptied first, so a reload that fails does not leave ids of the earlier load
  // behind.
  ids_.Clear();
  keys_.Clear();
  bool keyNoticeShown = false;
  for (uint16_t n = 1; n <= file_.Unscrambled(); ++n) {
    const tables::RecordView r = file_.Record(n);
    const uint16_t id = r.U16(NF::Id);
    // A record without an id is passed over entirely, so its key is not entered either.
    if (id == 0) continue;
    // A repeated id ends the indexing. Earlier records stay reachable, but this one and all later
    // ones are missing from both indexes.
    if (ids_.Add(id, n) == tables::IdIndex::Enter::Duplicate) {
      notices.Notice(tables::DuplicateNotice(NpcTexts().Duplicate, n));
      return;
    }
    const uint16_t key = r.U16(NF::Key);
    // Key 0 means no key; the record has already been entered by id.
    if (key == 0) continue;
    if (key > kKeyBound) {
      // Outside the key index: not entered, and told once.
      if (!keyNoticeShown) notices.Notice(tables::DuplicateNotice(NpcTexts().DuplicateKey, n));
      keyNoticeShown = true;
      continue;
    }
    // By now this record's id is entered, so it can still be found by id, though the records after
    // it cannot.
    if (keys_.Add(key, n) == tables::IdIndex::Enter::Duplicate) {
      notices.Notice(tables::DuplicateNotice(NpcTexts().DuplicateKey, n));
      return;
    }
  }
}

tables::RecordView TFNpc::RecordOf(uint32_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? file_.Record(n) : tables::RecordView{};
}

void TFNpc::GetRecord(uint32_t id, TNpcRecord& out) const {
  // Unlike RecordOf, this does not turn an unknown id into an empty view: number 0 is used as it
  // is, so record 0 is what gets copied.
  const tables::RecordView r = file_.Record(IndexOf(id));
  std::memcpy(out.data(), r.Data, out.size());
}

std::string TFNpc::GetName(uint16_t id) const {
  return RecordOf(id).Str(NF::Name, NF::NameCapacity);
}

uint8_t TFNpc::GetKind(uint16_t id) const {
  return RecordOf(id).U8(NF::Kind);
}
uint8_t TFNpc::GetVoiceNumber(uint16_t id) const {
  return RecordOf(id).U8(NF::BodyType);
}
uint8_t TFNpc::GetByte37(uint16_t id) const {
  return RecordOf(id).U8(NF::Byte37);
}
uint8_t TFNpc::GetByte56(uint16_t id) const {
  return RecordOf(id).U8(NF::Byte56);
}
uint8_t TFNpc::GetByte57(uint16_t id) const {
  return RecordOf(id).U8(NF::AttributeType);
}
uint8_t TFNpc::GetByte80(uint16_t id) const {
  return RecordOf(id).U8(NF::Byte80);
}
uint8_t TFNpc::GetByte105(uint16_t id) const {
  return RecordOf(id).U8(NF::Byte105);
}

uint8_t TFNpc::GetByte109(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  // An unknown id answers 1 here, so callers cannot tell it from a record that holds 1.
  return r.Data ? r.U8(NF::Byte109) : 1;
}

uint16_t TFNpc::GetMercenaryFlag(uint16_t id) const {
  return RecordOf(id).U16(NF::Mercenary);
}

uint8_t TFNpc::GetDword132(uint32_t id) const {
  const int32_t value = RecordOf(id).I32(NF::Dword132);
  // Checked before narrowing, because a plain cast would turn 300 into 44 and -1 into 255; both
  // give 0 instead.
  return value >= 0 && value <= 255 ? uint8_t(value) : 0;
}

uint8_t TFNpc::GetDword136(uint16_t id) const {
  const int32_t value = RecordOf(id).I32(NF::CompanionRow);
  return value >= 0 && value <= 255 ? uint8_t(value) : 0;
}

bool TFNpc::GetByte34(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  // Returns a test, not the byte: true when the NPC exists and its byte 34 is zero.
  return r.Data && r.U8(NF::Byte34) == 0;
}

bool TFNpc::HasByte89(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint8_t form = r.U8(NF::PartnerForm);
  // Values 0 and 8 both count as having none.
  return r.Data && form != 0 && form != 8;
}

bool TFNpc::IsFlag149(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  // The two listed ids pass whatever their word holds, but they still have to be in the table.
  return r.Data && (r.U16(NF::MarkWord) == 1 || id == 20499 || id == 20500);
}

bool TFNpc::IsPartner(uint32_t id) const {
  const tables::RecordView r = RecordOf(id);
  return r.Data && r.U8(NF::Kind) == 2;
}

bool TFNpc::IsKind9(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  return r.Data && r.U8(NF::Kind) == 9;
}

bool TFNpc::IsKind11(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  return r.Data && r.U8(NF::Kind) == 11;
}

bool TFNpc::IsKind23(uint32_t id) const {
  const tables::RecordView r = RecordOf(id);
  return r.Data && r.U8(NF::Kind) == 23;
}

bool TFNpc::IsKind6Or9To10(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint8_t kind = r.U8(NF::Kind);
  return r.Data && (kind == 6 || kind == 9 || kind == 10);
}

bool TFNpc::IsKind11OrClass2000(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint16_t figure = r.U16(NF::Figure);
  // A figure from 2000 to 2999 is enough by itself, whatever the kind.
  return r.Data && (r.U8(NF::Kind) == 11 || (figure >= 2000 && figure <= 2999));
}

bool TFNpc::IsClass9500(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint16_t figure = r.U16(NF::Figure);
  return r.Data && figure >= 9500 && figure <= 9999;
}

uint8_t TFNpc::IndexOfSkill(uint16_t id, uint16_t skillId) const {
  const tables::RecordView r = RecordOf(id);
  // Refusing low numbers also keeps a search for 0 from matching an empty slot.
  if (!r.Data || skillId <= 10000) return 0;
  // Returns the first matching slot counted from 1. The search sees corrected values, so 12704 is
  // no longer found after a load, while 13705 is.
  for (uint8_t slot = 0; slot < 6; ++slot)
    if (r.U16(uint32_t(NF::Skills + 2 * slot)) == skillId) return uint8_t(slot + 1);
  return 0;
}

uint16_t InnateSkillOfNpc(uint32_t Id, int32_t Slot) {
  // Slots count from 1, as IndexOfSkill returns them: slot 3 reads the word at 58 + 4 = 62. The
  // null test lets this be called while no table exists.
  if (!NpcTable || Slot < 1 || Slot > 6) return 0;
  const tables::RecordView r = NpcTable->RecordOf(Id);
  return r.Empty() ? 0 : r.U16(uint32_t(NF::Skills + 2 * (Slot - 1)));
}

bool TFNpc::IsNpcSet14108(uint16_t id) const {
  static constexpr uint16_t kIds[] = {14108, 17252, 17274, 17303, 17365, 17366, 17368};
  // Being listed is not enough: the id must also be indexed, so every listed id fails until a
  // table is loaded.
  return IndexOf(id) != 0 && Listed(kIds, id);
}

bool TFNpc::IsNpcSet17252(uint16_t id) const {
  // The same ids as IsNpcSet14108 without 14108 itself.
  static constexpr uint16_t kIds[] = {17252, 17274, 17303, 17365, 17366, 17368};
  return IndexOf(id) != 0 && Listed(kIds, id);
}

bool TFNpc::IsNpc14272Or14276(uint16_t id) const {
  return IndexOf(id) != 0 && (id == 14272 || id == 14276);
}

bool TFNpc::IsSpecialNpc(uint16_t id) const {
  return IndexOf(id) != 0 && Listed(kSpecialNpcs, id);
}

bool TFNpc::IsUntrainable(uint16_t id) const {
  return IndexOf(id) != 0 && (id == 12052 || Listed(kSpecialNpcs, id));
}

bool TFNpc::IsExTrainPet(uint32_t id) const {
  static constexpr uint16_t kIds[] = {12052, 12053, 12057, 12061, 12064, 12065, 12066, 12069,
                                      12080, 12081, 14108, 14272, 14276, 40519, 40520, 40522,
                                      40525, 40527, 40529, 40530, 40531, 40532, 40534, 40535};
  return IndexOf(id) != 0 && Listed(kIds, uint16_t(id));
}

uint16_t TFNpc::CompanionIdOfName(std::string_view text) {
  // The match is exact, including case: "Avril" gives 12004 and "avril" gives 0.
  for (const Companion& c : kCompanions)
    if (c.Name == text) return c.Id;
  return 0;
}

std::string TFNpc::CompanionNameOfId(uint32_t id) {
  // The caller gets its own copy of the name, or an empty string for an id outside the list.
  for (const Companion& c : kCompanions)
    if (c.Id == id) return std::string(c.Name);
  return {};
}

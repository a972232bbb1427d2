/*
 * Loads the skill records through a table file, patches a few of them and answers questions about
 * a skill by its id. A load reads, unscrambles, corrects and then indexes; the load from disk goes
 * on to the sound list only when indexing succeeds. One index leads from id to record number, the
 * other from key to id, and the getters mostly go from id to record number to record view. An
 * unknown id gives an empty view whose fields read 0, so many getters need no test of their own.
 * EXP arithmetic here is checked and throws on overflow.
 */
#include "data/skill_table.h"

#include <algorithm>
#include <cstring>

#include "data/calculator.h"
#include "data/skill_layout.h"
#include "data/table_indexing.h"
#include "platform/arith_errors.h"
#include "platform/singletons.h"

TFSkill* SkillTable = nullptr;
[[maybe_unused]] const bool kTrackedSkillTable = platform::TrackSingleton("SkillTable", SkillTable);

namespace {

namespace SKF = tables::skill_field;

const tables::TableTexts& SkillTexts() {
  static const tables::TableTexts texts{
      "Skill.Dat not exist",
      "<Error Skill.Dat>",
      tables::VersionMismatchText("Skill.dat"),
      "Failed to read Skill.Dat, dupe in ID ",
      "Failed to read Skill.Dat, dupe in Key ",
  };
  return texts;
}

// Throws instead of wrapping, so a sum past 2147483647 cannot come back as a negative threshold.
int32_t Add(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

int32_t Mul(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

// Both ends belong to the range; a single id is written with First equal to Last.
struct IdRange {
  uint16_t First, Last;
};

// The skills that are passive whatever their record says.
constexpr IdRange kPassive[] = {
    {12710, 12711}, {13708, 13709}, {14014, 14032}, {14034, 14051}, {14053, 14056}, {14059, 14059},
    {14061, 14062}, {14064, 14065}, {14067, 14070}, {21052, 21052}, {21077, 21077},
};

}  // namespace

// One slot for each 16-bit id lets SoundSlotOf index without a bounds test. The sound list starts
// with its unused entry 0, the entry a zero slot points to.
TFSkill::TFSkill() : file_(tables::kSkillLayout), soundSlots_(65536, 0), sounds_(1) {}

void TFSkill::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kSkillLayout), tables::TableNotices());
}

void TFSkill::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                           std::string_view gameName) {
  if (Finish(file_.Read(SkillTexts(), notices, gameName), keys, notices)) LoadSkillSounds();
}

bool TFSkill::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                            tables::NoticeSink& notices) {
  return Finish(file_.ReadBytes(bytes, SkillTexts(), notices), keys, notices);
}

// Indexes are rebuilt for every status. After a failed read nothing is unscrambled, so
// BuildIndexes only empties the old indexes and returns true.
bool TFSkill::Finish(tables::ReadStatus status, const tables::TableKeys& keys,
                     tables::NoticeSink& notices) {
  if (status == tables::ReadStatus::Ok) {
    const bool complete = file_.UnscrambleAll(keys, SkillTexts(), notices);
    // Runs to the last unscrambled record: if record 5 fails, records 1 to 4 are still corrected
    // and indexed.
    for (uint16_t n = 1; n <= file_.Unscrambled(); ++n)
      Correct(n);
    if (complete) file_.ClearVersion();
  }
  // Only records whose unscrambling completed are indexed.
  return BuildIndexes(notices);
}

// Compares and writes plain values, so it must run after unscrambling. It changes neither Id nor
// Key, the two fields the indexes are built from.
void TFSkill::Correct(uint16_t number) {
  const tables::MutableRecordView r = file_.MutableRecord(number);
  // Shares its bytes with r, so a read here sees any write made before it.
  const tables::RecordView v = r;
  if (v.U8(SKF::LongReach) == 0) r.SetU8(SKF::LongReach, 1);
  if (v.U8(SKF::TargetMode) == 2 && v.U8(SKF::AreaShape) == 0) r.SetU8(SKF::AreaShape, 1);
  const uint16_t id = v.U16(SKF::Id);
  if (id == 10050) r.SetU8(SKF::ActionKind, 14);
  // Comes last because these values replace whatever the general defaults above have just set.
  if (id == 10006 || id == 10019) {
    r.SetU8(SKF::AreaShape, 11);
    r.SetU8(SKF::ShortReach, 2);
    r.SetU8(SKF::LongReach, 3);
  }
}

// Both indexes are cleared first, so a duplicate id leaves the key index empty. A duplicate key
// leaves the entries made before it in place.
bool TFSkill::BuildIndexes(tables::NoticeSink& notices) {
  ids_.Clear();
  keyIds_.Clear();
  const uint16_t count = file_.Unscrambled();
  if (!tables::IndexById(file_, count, SKF::Id, ids_, SkillTexts().Duplicate, notices))
    return false;
  bool keyNoticeShown = false;
  for (uint16_t n = 1; n <= count; ++n) {
    const tables::RecordView r = file_.Record(n);
    const uint16_t key = r.U16(SKF::Key);
    if (key > kKeyBound) {
      // Outside the key index: not entered, and told once.
      if (!keyNoticeShown) notices.Notice(tables::DuplicateNotice(SkillTexts().DuplicateKey, n));
      keyNoticeShown = true;
      continue;
    }
    // Stores the skill id, not the record number. Key 0 comes back as Skipped, so many skills may
    // share it without counting as duplicates.
    if (keyIds_.Add(key, r.U16(SKF::Id)) == tables::IdIndex::Enter::Duplicate) {
      notices.Notice(tables::DuplicateNotice(SkillTexts().DuplicateKey, n));
      return false;
    }
  }
  return true;
}

// Index 0 means unknown. Record 0 is the file header, so it must not be served as a skill.
tables::RecordView TFSkill::RecordOf(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? file_.Record(n) : tables::RecordView{};
}

void TFSkill::GetRecord(uint16_t id, TSkillRecord& out) const {
  const tables::RecordView r = file_.Record(IndexOf(id));
  // Copies 148 bytes, so the layout's record size must be at least that.
  std::memcpy(out.data(), r.Data, out.size());
}

std::string TFSkill::GetName(uint16_t id) const {
  return RecordOf(id).Str(SKF::Name, SKF::NameCapacity);
}

uint16_t TFSkill::GetSpCost(uint16_t id, uint16_t maxSp) const {
  const tables::RecordView r = RecordOf(id);
  if (!r.Data) return 65535;
  const uint8_t percent = r.U8(SKF::SpPercent);
  if (percent == 0 || maxSp == 0) return r.U16(SKF::SpCost);
  // Widened to 32 bits before multiplying, and the division drops the fraction: 99 SP at 5 percent
  // costs 4. A percentage above 100 can pass the limit: 60000 at 120 gives 72000 and throws.
  const uint32_t cost = uint32_t(maxSp) * percent / 100;
  if (cost > 65535) throw ERangeError();
  return uint16_t(cost);
}

uint8_t TFSkill::GetTargetKind(uint16_t id) const {
  return RecordOf(id).U8(SKF::ActionKind);
}
uint8_t TFSkill::GetByte21(uint16_t id) const {
  return RecordOf(id).U8(SKF::WeaponClass);
}
uint16_t TFSkill::GetKey(uint16_t id) const {
  return RecordOf(id).U16(SKF::Key);
}
uint8_t TFSkill::GetTargetSide(uint16_t id) const {
  return RecordOf(id).U8(SKF::TargetSide);
}

bool TFSkill::IsTargetSide3(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  return r.Data && r.U8(SKF::TargetSide) == 3;
}

uint8_t TFSkill::GetByte104(uint16_t id) const {
  return RecordOf(id).U8(SKF::LastingStatus);
}
uint16_t TFSkill::GetMotionId(uint16_t id) const {
  return RecordOf(id).U16(SKF::Motion);
}
uint16_t TFSkill::GetWord56(uint16_t id) const {
  return RecordOf(id).U16(SKF::Partner);
}
bool TFSkill::GetWord122(uint16_t id) const {
  return RecordOf(id).U16(SKF::Requirement) != 0;
}

int32_t TFSkill::GetGradeExp(uint16_t id, uint8_t grade) const {
  return Mul(RecordOf(id).I32(SKF::GradeExp), grade);
}

// Adds e times 1, 2, up to n: with 100 per grade and n = 3 that is 100 + 200 + 300 = 600. For n =
// 0 the sum is 0.
int32_t TFSkill::GetTotalGradeExp(uint16_t id, uint8_t n) const {
  const int32_t e = RecordOf(id).I32(SKF::GradeExp);
  int32_t total = 0;
  for (int32_t g = 1; g <= n; ++g)
    total = Add(total, Mul(e, g));
  return total;
}

int32_t TFSkill::GetTotalFibExp(uint16_t id, uint8_t n) const {
  const int32_t e = RecordOf(id).I32(SKF::GradeExp);
  const TCalculator calculator;
  int32_t total = 0;
  for (int32_t g = 1; g <= n; ++g)
    total = Add(total, Mul(calculator.Fibonacci(g), e));
  return total;
}

// Kind 0 prefers the record's own EXP per grade and falls back to the shared SkillExpTotal curve
// when that is 0. An unknown id reads as kind 0 with no EXP, so it gets the curve's value, not 0.
int32_t TFSkill::GradeThreshold(uint16_t id, uint8_t grade) const {
  const tables::RecordView r = RecordOf(id);
  const int32_t e = r.I32(SKF::GradeExp);
  switch (r.U8(SKF::GrowthKind)) {
    case 0:
      if (e != 0) return GetGradeExp(id, grade);
      if (grade == 1 && r.U8(SKF::FirstGradeFlag) == 0)
        return Add(TCalculator().SkillExpTotal(1), 20);
      return TCalculator().SkillExpTotal(grade);
    case 1:
      return GetTotalGradeExp(id, grade);
    case 2:
      return GetTotalFibExp(id, grade);
    default:
      return 0;
  }
}

// With kind 1 and 100 EXP per grade the thresholds are 100, 300 and 600, so 350 EXP first falls
// short at grade 3 and the answer is 2.
uint8_t TFSkill::GradeOfExp(uint16_t id, int32_t exp) const {
  const tables::RecordView r = RecordOf(id);
  const uint8_t maxGrade = r.U8(SKF::MaxGrade);
  if (r.U8(SKF::GrowthKind) > 2 || maxGrade == 0) return 0;
  // The counter is wider than a byte so that the loop can end when the maximum grade is 255.
  for (int32_t g = 1; g <= maxGrade; ++g)
    if (GradeThreshold(id, uint8_t(g)) > exp) return uint8_t(g - 1);
  return maxGrade;
}

bool TFSkill::HasElementAndKey(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint8_t element = r.U8(SKF::WeaponClass);
  return element >= 1 && element <= 7 && r.U16(SKF::Key) != 0;
}

bool TFSkill::IsKey31To34(uint16_t id) const {
  const uint16_t key = GetKey(id);
  return key >= 31 && key <= 34;
}

bool TFSkill::IsByte114Kind(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  const uint8_t shape = r.U8(SKF::AreaShape);
  return r.Data && (shape == 1 || shape == 5 || shape == 8);
}

// The id ranges are tested before the record's own fields and win over them, but the skill must
// exist in the table.
bool TFSkill::IsPassive(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  if (!r.Data) return false;
  for (const IdRange& range : kPassive)
    if (id >= range.First && id <= range.Last) return true;
  return r.U16(SKF::PassiveMarker) == 1 || r.U8(SKF::WeaponClass) == 9;
}

bool TFSkill::IsByte52Skill(uint16_t id) const {
  const tables::RecordView r = RecordOf(id);
  if (!r.Data) return false;
  // Tested before the target side, so these ids answer true whatever their record holds.
  if (id == 10008 || IsSkill14076Set(id)) return true;
  if (r.U8(SKF::TargetSide) != 0) return false;
  return r.U8(SKF::Status) != 0;
}

bool TFSkill::IsSkill60001(uint16_t id) const {
  const uint16_t recordId = RecordOf(id).U16(SKF::Id);
  return recordId == 60001 || recordId == 60002 || recordId == 60047;
}

// These three ids lie in gaps of kPassive, so the ranges there do not make them passive.
bool TFSkill::GetBusyKind(uint16_t id) const {
  return IndexOf(id) != 0 && (id == 14033 || id == 14052 || id == 14060);
}

bool TFSkill::IsSkill12512Set(uint16_t id) const {
  return IndexOf(id) != 0 && ((id >= 12512 && id <= 12514) || (id >= 13512 && id <= 13514));
}

// Tests the number alone, so unlike IsSkill12512Set it answers true even when no such record is
// loaded.
bool TFSkill::IsSkill14076Set(uint16_t id) {
  return id == 14076 || id == 14078 || id == 25229 || id == 25230;
}

bool TFSkill::IsSkill21088Set(uint16_t id) {
  return (id >= 14079 && id <= 14082) || id == 21088 || id == 21090;
}

uint16_t TFSkill::MapStatus13708(int32_t type, uint16_t id) {
  return id == 13708 && type == 2 ? 12710 : id;
}

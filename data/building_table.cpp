/*
 * Loads the building records, indexes them by id and answers questions about costs, level values
 * and flags. Both load paths clear the index, read and unscramble the records, then meet in
 * Finish, which builds the index only after success. Lookups turn an id into a record number
 * through IndexOf, where 0 means absent, and then read the record by offset. Costs pass through
 * CostOfWord into TCalculator, whose range errors reach the caller.
 */
#include "data/building_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/building_layout.h"
#include "data/calculator.h"
#include "data/table_indexing.h"
#include "platform/arith_errors.h"
#include "platform/singletons.h"

TFBuilding* BuildingTable = nullptr;
// Nothing here reads this flag; it exists so that its initializer calls TrackSingleton during
// static initialization.
[[maybe_unused]] const bool kTrackedBuildingTable =
    platform::TrackSingleton("BuildingTable", BuildingTable);

namespace {

namespace BF = tables::building_field;

// The doubles sit at odd offsets such as 27, where a direct double read would be misaligned, hence
// memcpy. A record without data, or too short for the offset, gives 0.
double DoubleAt(const tables::RecordView& r, uint16_t offset) {
  double value = 0;
  if (r.Data && offset + sizeof value <= r.Size) std::memcpy(&value, r.Data + offset, sizeof value);
  return value;
}

}  // namespace

const tables::TableTexts& TFBuilding::Texts() {
  static const tables::TableTexts texts{"Building.Dat missing", "<Eror Building.Dat>",
                                        "Building.Dat outdated, please update",
                                        "Failed to read Building.Dat, dupe in ID ", ""};
  return texts;
}

TFBuilding::TFBuilding() : file_(tables::kBuildingLayout) {}

void TFBuilding::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kBuildingLayout), tables::TableNotices());
}

void TFBuilding::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                              std::string_view gameName) {
  // The index is cleared before the read, so after a failed load no id still resolves to a record
  // number of the earlier load.
  index_.Clear();
  Finish(file_.Load(keys, Texts(), notices, gameName), notices);
}

void TFBuilding::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                               tables::NoticeSink& notices) {
  index_.Clear();
  // The && keeps UnscrambleAll from running on bytes that ReadBytes did not accept.
  const bool loaded = file_.ReadBytes(bytes, Texts(), notices) == tables::ReadStatus::Ok &&
                      file_.UnscrambleAll(keys, Texts(), notices);
  Finish(loaded, notices);
}

void TFBuilding::Finish(bool loaded, tables::NoticeSink& notices) {
  if (!loaded) return;
  tables::IndexById(file_, Count(), BF::Id, index_, Texts().Duplicate, notices);
  file_.ClearVersion();
}

uint16_t TFBuilding::IndexOf(int32_t id) const {
  return index_.Get(id);
}

void TFBuilding::GetRecord(int32_t id, TBuildingRecord& out) const {
  const tables::RecordView r = Record(IndexOf(id));
  std::copy_n(r.Data, kRecordSize, out.begin());
}

// A word of 100 with factor 1.5 and exponent 2 costs 3^2 x 150 = 1350 at level 3; at level 0 or
// below it stays 100. A default-built calculator is enough because GrowthValue reads no formula
// table.
int32_t TFBuilding::CostOfWord(int32_t id, int32_t level, uint16_t offset) const {
  const uint16_t n = IndexOf(id);
  if (n == 0) return 0;
  const tables::RecordView r = Record(n);
  const TCalculator calculator;
  return calculator.GrowthValue(r.U16(offset), level, DoubleAt(r, BF::CostFactor),
                                DoubleAt(r, BF::CostExponent));
}

int32_t TFBuilding::GetCost49(int32_t id, int32_t level) const {
  return CostOfWord(id, level, BF::CostGold);
}

int32_t TFBuilding::GetCost47(int32_t id, int32_t level) const {
  return CostOfWord(id, level, BF::CostOre);
}

int32_t TFBuilding::GetCost51(int32_t id, int32_t level) const {
  return CostOfWord(id, level, BF::CostGrain);
}

int32_t TFBuilding::GetCost53(int32_t id, int32_t level) const {
  return CostOfWord(id, level, BF::CostPeople);
}

int32_t TFBuilding::GetCost55(int32_t id, int32_t level) const {
  // Half the growth value, rounded up.
  return int32_t(std::ceil(CostOfWord(id, level, BF::Duration) * 0.5));
}

int32_t TFBuilding::GetCost(uint8_t kind, int32_t id, int32_t level, uint8_t mode) const {
  int32_t cost = 0;
  switch (kind) {
    case 1:
      cost = GetCost49(id, level);
      break;
    case 2:
      cost = GetCost47(id, level);
      break;
    case 3:
      cost = GetCost51(id, level);
      break;
    case 4:
      cost = GetCost55(id, level);
      break;
    case 5:
      cost = GetCost53(id, level);
      break;
    default:
      return 0;
  }
  // The fixed durations depend on the id (and for 120 the level), not on the record. They replace
  // a cost already computed, so a range error from that computation still gets out.
  if (mode == 2 && kind == 4) {
    if (id == 100) return 2;
    if (id == 101 || id == 102 || id == 103 || id == 105 || id == 106) return 1;
    if (id == 120 && level <= 1) return 0;
  }
  return cost;
}

int32_t TFBuilding::GetLevelValue(int32_t id, int32_t level) const {
  const uint16_t n = IndexOf(id);
  if (n == 0) return 1;
  const tables::RecordView r = Record(n);
  const int64_t base = r.U16(BF::LevelBase);
  // Base 100 with factor 0.5 at level 3 grows by trunc(150), which gives 250 in the end.
  const long double grown =
      std::trunc((long double)base * (long double)DoubleAt(r, BF::LevelFactor) * level);
  // A product that is no number or leaves the 64-bit range is the failure.
  if (!std::isfinite(grown) || std::fabs(grown) >= 9.2e18L) return 1;
  // The bound above lies below 2^63, so this conversion is defined and adding a 16-bit base cannot
  // overflow.
  const int64_t value = base + int64_t(grown);
  if (value < INT32_MIN) return 1;
  return int32_t(std::min<int64_t>(value, 65535));
}

float TFBuilding::GetRate(int32_t id) const {
  if (IndexOf(id) == 0) return 0;
  switch (id) {
    case 104:
    case 146:
      return 0.01F;
    case 110:
      return 0.05F;
    case 111:
      return 0.1F;
    case 125:
      return 0.5F;
    default:
      return 0;
  }
}

// With a = 10, b = 10 and c = 50 the bonus is 3 + 1, so the result is 14. The sum is formed in 64
// bits so that the check sees its true value.
int32_t TFBuilding::AddBonus(int32_t a, int32_t b, int32_t c) {
  if (a == 0) return 0;
  const int64_t sum = a + Nearest((long double)b * 0.3L + (long double)c * 0.02L);
  if (sum < INT32_MIN || sum > INT32_MAX) throw EIntOverflow();
  return int32_t(sum);
}

uint8_t TFBuilding::GetByte334(int32_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? Record(n).U8(BF::Byte334) : 0;
}

bool TFBuilding::GetByte333(int32_t id) const {
  const uint16_t n = IndexOf(id);
  return n && Record(n).U8(BF::Byte333) != 0;
}

bool TFBuilding::IsByte331Kind3(int32_t id) const {
  const uint16_t n = IndexOf(id);
  return n && Record(n).U8(BF::Kind) == 3;
}

// The result is a record number, not an id, and 0 when nothing matches. Passing the result plus 1
// as start continues the search.
uint16_t TFBuilding::FindByWord35(uint16_t value, int32_t start) const {
  for (int32_t n = std::max(start, 1); n <= Count(); ++n)
    if (Record(uint32_t(n)).U16(BF::Prereq1) == value) return uint16_t(n);
  return 0;
}

bool TFBuilding::IsBuildingType0Or98(int32_t value) {
  return value == 0 || value == 98 || value == 99;
}

/*
 * Loads the formula coefficients as one raw byte record and decodes single values from it on
 * request. The file path checks that the file exists, reads it whole and hands the bytes to
 * LoadFromBytes, which checks the size and copies the first record. Failures go to the notice sink
 * rather than being thrown, and those found before the copy leave the held record as it was.
 */
#include "data/formula_table.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "data/table_file.h"
#include "platform/files.h"
#include "platform/singletons.h"

TFormula* FormulaTable = nullptr;
[[maybe_unused]] const bool kTrackedFormulaTable =
    platform::TrackSingleton("FormulaTable", FormulaTable);

namespace {

constexpr std::string_view kFileName = "Data\\Formula.Dat";
constexpr std::string_view kMissingText = "Formula.Dat missing";
constexpr std::string_view kErrorText = "Error Formula.Dat";

}  // namespace

void TFormula::LoadFromFile() {
  LoadFromFile(tables::TableNotices());
}

void TFormula::LoadFromFile(tables::NoticeSink& notices, std::string_view gameName) {
  const std::string name(gameName.empty() ? kFileName : gameName);
  if (!platform::FileExists(name)) {
    notices.Notice(std::string(kMissingText));
    return;
  }
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(name, bytes)) {
    notices.Notice(std::string(kErrorText));
    return;
  }
  LoadFromBytes(bytes, notices);
}

void TFormula::LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices) {
  const size_t records = bytes.size() / kRecordSize;
  // Fewer than 439 bytes make no record. Testing 0 first keeps the subtraction from wrapping, and
  // the upper limit lets the count fit 16 bits.
  if (records == 0 || records - 1 > 65535) {
    notices.Notice(std::string(kErrorText));
    return;
  }
  count_ = uint16_t(records - 1);
  // Only record 0 is held, whatever follows it.
  std::memcpy(record_.data(), bytes.data(), kRecordSize);
  // Checked after the copy, so a record of another version is reported but stays readable.
  if (Version() != kVersion) notices.Notice(std::string(kErrorText));
}

double TFormula::Double(uint16_t offset) const {
  if (size_t(offset) + 8 > kRecordSize) return 0;
  uint64_t bits = 0;
  // Runs from the last byte down, so the first byte ends lowest whatever the host's byte order.
  for (int i = 7; i >= 0; --i)
    bits = bits << 8 | record_[offset + size_t(i)];
  return std::bit_cast<double>(bits);
}

int32_t TFormula::Int32(uint16_t offset) const {
  if (size_t(offset) + 4 > kRecordSize) return 0;
  const uint8_t* p = record_.data() + offset;
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

uint16_t TFormula::Word(uint16_t offset) const {
  if (size_t(offset) + 2 > kRecordSize) return 0;
  return uint16_t(record_[offset] | record_[offset + 1u] << 8);
}

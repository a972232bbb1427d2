#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tables {
class NoticeSink;
}

// The coefficients of the attribute, HP, SP and EXP formulas: one plain
// 439-byte record read from "Data\Formula.Dat", header and data at once.
class TFormula {
 public:
  static constexpr uint16_t kRecordSize = 439;
  static constexpr uint8_t kVersion = 3;

  // Offsets of the record's fields. The four doubles of each computed stat
  // are the factors of its base stat, of the level, of its bonus, and one
  // whose term is always multiplied by 0.
  enum Offset : uint16_t {
    VersionByte = 0,
    AtkFactors = 1,
    DefFactors = 33,
    MatkFactors = 65,
    MdefFactors = 97,
    SpdFactors = 129,
    ExpExponent = 241,
    HpLevelFactor = 249,
    HpStatFactor = 257,
    HpExponent = 265,
    HpStatTerm = 273,
    SpLevelFactor = 281,
    SpStatFactor = 289,
    SpExponent = 297,
    SpStatTerm = 305,
    CityRateDivisor = 361,
    ExpAddend = 393,
    HpBase = 397,
    SpBase = 399,
  };

  // "Data\Formula.Dat" through the installation's resolver. A missing file
  // shows "Formula.Dat missing" and leaves every coefficient 0; an empty or
  // wrong-version file shows "Error Formula.Dat" and keeps what was read.
  void LoadFromFile();
  void LoadFromFile(tables::NoticeSink& notices, std::string_view gameName = {});
  // The same over bytes already in memory.
  void LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices);

  // The number of records in the file less one (0 once loaded).
  uint16_t RecordCount() const { return count_; }
  const std::array<uint8_t, kRecordSize>& Record() const { return record_; }

  uint8_t Version() const { return record_[VersionByte]; }
  // The little-endian double, 32-bit or 16-bit value at a record offset; 0
  // past the end.
  double Double(uint16_t offset) const;
  int32_t Int32(uint16_t offset) const;
  uint16_t Word(uint16_t offset) const;

 private:
  std::array<uint8_t, kRecordSize> record_{};
  uint16_t count_ = 0;
};

extern TFormula* FormulaTable;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_formulaTable(registration::StartupRegistry& tables);

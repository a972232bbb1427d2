#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "data/table_file.h"
#include "tests/support/fixture_writers.h"

// Writers of the scrambled fixed-record table files ("Data\Item.Dat", ...),
// driven by the same per-table field lists the loaders use (header-only data,
// so nothing of the loaders is linked here).
namespace fixtures {

// One record's bytes with little-endian setters by raw offset. A setter
// outside the record throws std::out_of_range (a mistake in the test).
class TableRecord {
 public:
  explicit TableRecord(size_t size) : Bytes_(size, 0) {}
  TableRecord& U8(size_t offset, uint8_t value);
  TableRecord& U16(size_t offset, uint16_t value);
  TableRecord& I32(size_t offset, int32_t value);
  // A short string of the given capacity: the length byte, then the text
  // (cut to the capacity), zero-filled.
  TableRecord& Str(size_t offset, size_t capacity, std::string_view text);
  // Stored bytes verbatim.
  TableRecord& Raw(size_t offset, const Bytes& bytes);
  Bytes Bytes_;
};

// Scrambles a record in place by the layout: each number stored as
// (value + constant) xor the key of its width, each string's character bytes
// reversed, plain ranges untouched. Throws std::range_error when a value plus
// the constant does not fit its width.
void ScrambleTableRecord(const tables::TableLayout& layout, const tables::TableKeys& keys,
                         Bytes& record);

// A table file: the header (record 0, the version plain) and data records
// given with plain values, scrambled on Write.
class TableFileWriter {
 public:
  explicit TableFileWriter(const tables::TableLayout& layout, tables::TableKeys keys = {});

  // Record 0; its version field is set to the layout's value.
  TableRecord& Header() { return records_.front(); }
  // Appends a data record (all zeros) and answers it.
  TableRecord& Add();
  // Data record n (1-based).
  TableRecord& At(size_t n) { return records_.at(n); }
  size_t Count() const { return records_.size() - 1; }

  void SetVersion(int64_t value);
  // Record n is written as given, not scrambled (to plant stored bytes).
  void StoreRaw(size_t n);
  // Extra bytes after the last whole record (a trailing partial record).
  void SetTrailing(size_t bytes) { trailing_ = bytes; }

  Bytes Write() const;

 private:
  const tables::TableLayout* layout_;
  tables::TableKeys keys_;
  std::deque<TableRecord> records_;
  std::deque<bool> raw_;
  size_t trailing_ = 0;
};

// The stored form of a plain value (for planting raw bytes): (value + c) xor k.
uint8_t ScrambledByte(uint8_t value, const tables::TableKeys& keys);

// Small valid tables for the sample installation, with the compiled default
// (identity) keys: Folder/Data/Item.Dat.
void WriteSampleItemTable(const std::string& Folder);
// The items of that table (also used by tests).
TableFileWriter SampleItemTable();

}  // namespace fixtures

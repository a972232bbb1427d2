/*
 * Builds scrambled table files in memory from records filled with plain values. The field setters
 * write little-endian and share one bounds check. A writer keeps its records plain and scrambles
 * copies of them in Write, so records can still be changed between two writes. records_ and raw_
 * grow together, index for index, with the header at 0. The sample item table goes through the
 * same steps and ends as a file on disk.
 */
#include "tests/support/table_writers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/item_layout.h"

namespace fixtures {
namespace {

// A field may end exactly at the record's end: in 32 bytes, offset 28 with width 4 passes and 29
// throws. Callers check before writing, so a failed setter changes nothing.
void Check(const Bytes& bytes, size_t offset, size_t width) {
  if (offset + width > bytes.size()) throw std::out_of_range("table record field");
}

void PutLe(Bytes& bytes, size_t offset, uint64_t value, size_t width) {
  Check(bytes, offset, width);
  for (size_t i = 0; i < width; ++i)
    bytes[offset + i] = uint8_t(value >> (8 * i));
}

uint64_t GetLe(const Bytes& bytes, size_t offset, size_t width) {
  Check(bytes, offset, width);
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i)
    v |= uint64_t(bytes[offset + i]) << (8 * i);
  return v;
}

}  // namespace

TableRecord& TableRecord::U8(size_t offset, uint8_t value) {
  PutLe(Bytes_, offset, value, 1);
  return *this;
}

TableRecord& TableRecord::U16(size_t offset, uint16_t value) {
  PutLe(Bytes_, offset, value, 2);
  return *this;
}

TableRecord& TableRecord::I32(size_t offset, int32_t value) {
  PutLe(Bytes_, offset, uint32_t(value), 4);
  return *this;
}

TableRecord& TableRecord::Str(size_t offset, size_t capacity, std::string_view text) {
  Check(Bytes_, offset, capacity + 1);
  const size_t n = std::min(text.size(), capacity);
  Bytes_[offset] = uint8_t(n);
  // Clearing the full capacity removes what a longer earlier text left behind.
  std::fill_n(Bytes_.begin() + std::ptrdiff_t(offset + 1), capacity, uint8_t(0));
  std::copy_n(text.begin(), n, Bytes_.begin() + std::ptrdiff_t(offset + 1));
  return *this;
}

TableRecord& TableRecord::Raw(size_t offset, const Bytes& bytes) {
  Check(Bytes_, offset, bytes.size());
  std::copy(bytes.begin(), bytes.end(), Bytes_.begin() + std::ptrdiff_t(offset));
  return *this;
}

void ScrambleTableRecord(const tables::TableLayout& layout, const tables::TableKeys& keys,
                         Bytes& record) {
  for (const tables::FieldDef& f : layout.Fields) {
    const size_t at = f.Offset;
    switch (f.Kind) {
      case tables::FieldKind::String:
        Check(record, at, size_t(f.Capacity) + 1);
        // The padding is reversed along with the text and the length byte stays: with capacity 6,
        // "Herb" becomes 4, 0, 0, b, r, e, H.
        std::reverse(record.begin() + std::ptrdiff_t(at + 1),
                     record.begin() + std::ptrdiff_t(at + 1 + f.Capacity));
        break;
      case tables::FieldKind::Byte: {
        // Summed in 64 bits so that an overflow is seen, not wrapped: 250 with constant 10 gives
        // 260 and throws.
        const int64_t v = int64_t(GetLe(record, at, 1)) + keys.Constant;
        if (v < 0 || v > 0xFF) throw std::range_error("byte field does not fit");
        PutLe(record, at, uint64_t(v) ^ keys.K8, 1);
        break;
      }
      case tables::FieldKind::Word: {
        const int64_t v = int64_t(GetLe(record, at, 2)) + keys.Constant;
        if (v < 0 || v > 0xFFFF) throw std::range_error("word field does not fit");
        PutLe(record, at, uint64_t(v) ^ keys.K16, 2);
        break;
      }
      case tables::FieldKind::Dword: {
        // Sign-extended first, so -1 with constant 1 gives 0; read as unsigned it would give
        // 4294967296 and fail the range check.
        const int64_t v = int64_t(int32_t(uint32_t(GetLe(record, at, 4)))) + keys.Constant;
        if (v < INT32_MIN || v > INT32_MAX) throw std::range_error("dword field does not fit");
        PutLe(record, at, uint32_t(int32_t(v)) ^ keys.K32, 4);
        break;
      }
    }
  }
}

// Has no range check, unlike the record path: 250 with constant 10 keeps only the low byte, 4 xor
// K8.
uint8_t ScrambledByte(uint8_t value, const tables::TableKeys& keys) {
  return uint8_t((value + keys.Constant) ^ keys.K8);
}

// Keeps a pointer to the layout, which must outlive the writer. Record 0 has to exist before
// SetVersion writes into it, and is marked raw so its version stays plain.
TableFileWriter::TableFileWriter(const tables::TableLayout& layout, tables::TableKeys keys)
    : layout_(&layout), keys_(keys) {
  records_.emplace_back(layout.RecordSize);
  raw_.push_back(true);
  SetVersion(layout.Version.Value);
}

// The reference stays valid while more records are added, since a deque does not move its elements
// when it grows at the end.
TableRecord& TableFileWriter::Add() {
  records_.emplace_back(layout_->RecordSize);
  raw_.push_back(false);
  return records_.back();
}

void TableFileWriter::SetVersion(int64_t value) {
  PutLe(records_.front().Bytes_, layout_->Version.Offset, uint64_t(value), layout_->Version.Width);
}

void TableFileWriter::StoreRaw(size_t n) {
  raw_.at(n) = true;
}

Bytes TableFileWriter::Write() const {
  Bytes out;
  out.reserve(records_.size() * layout_->RecordSize + trailing_);
  for (size_t i = 0; i < records_.size(); ++i) {
    Bytes record = records_[i].Bytes_;
    if (!raw_[i]) ScrambleTableRecord(*layout_, keys_, record);
    out.insert(out.end(), record.begin(), record.end());
  }
  out.insert(out.end(), trailing_, uint8_t(0x5A));
  return out;
}

// ---- sample tables ----

TableFileWriter SampleItemTable() {
  namespace f = tables::item_field;
  TableFileWriter w(tables::kItemLayout);
  struct Item {
    uint16_t Id;
    const char* Name;
    uint8_t Kind, EquipPos, SubKind;
    uint16_t Picture;
    int32_t Price;
    const char* Description;
  };
  const Item items[] = {
      {1001, "Short Sword", 1, 6, 0, 1001, 120, "A plain blade."},
      {1002, "Leather Cap", 2, 1, 0, 1002, 80, "Keeps the rain off."},
      {2001, "Herb", 3, 0, 154, 2001, 10, "Restores a little HP."},
      {39001, "Stool", 29, 0, 0, 3901, 500, "A small wooden stool."},
  };
  for (const Item& item : items) {
    TableRecord& r = w.Add();
    r.Str(f::Name, f::NameCapacity, item.Name)
        .U8(f::Kind, item.Kind)
        .U16(f::Id, item.Id)
        .U16(f::Picture, item.Picture)
        .U16(f::LookWord1, 1000)
        .U16(f::LookWord2, 1000)
        .U16(f::LookWord3, 1000)
        .U16(f::LookWord4, 1000)
        .I32(f::BonusValue1, 100)
        .I32(f::BonusValue2, 100)
        .U8(f::EquipPos, item.EquipPos)
        .U8(f::SubKind, item.SubKind)
        .I32(f::Price, item.Price)
        .Str(f::Description, f::DescriptionCapacity, item.Description)
        .U8(f::Width, 1)
        .U8(f::Height, 1);
  }
  // Record 3 is the Herb, counted from 1 after the header. This replaces the bonus value 100 set
  // in the loop; reordering the items would move the change to another one.
  w.At(3).U16(f::BonusAttr1, 25).I32(f::BonusValue1, 150);
  return w;
}

void WriteSampleItemTable(const std::string& Folder) {
  namespace fs = std::filesystem;
  // An ofstream creates no folders, so the path must exist first.
  fs::create_directories(fs::path(Folder) / "Data");
  const Bytes bytes = SampleItemTable().Write();
  std::ofstream out(fs::path(Folder) / "Data" / "Item.Dat", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace fixtures

/*
 * Reads a table file into one block of fixed-size records, unscrambles the fields in place, and
 * offers bounds-checked views and id indexes over them. Read passes the bytes to ReadBytes, which
 * stores them, sets the record count and checks the version. UnscrambleAll then moves a mark
 * forward record by record, and only records up to that mark hold plain values. Failures go to a
 * notice sink as text, while the returned status or bool tells the caller whether to go on.
 */
#include "data/table_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/settings.h"

namespace tables {

// Keeps one flag per record byte: an overlap shows while marking, a gap in the final scan.
std::string CheckLayout(const TableLayout& layout) {
  std::vector<uint8_t> cover(layout.RecordSize, 0);
  auto mark = [&](uint32_t offset, uint32_t size, const char* what) -> std::string {
    if (size == 0) return std::string(what) + " of size 0 at " + std::to_string(offset);
    // Added in 64 bits so that a large offset cannot wrap round and seem to fit.
    if (uint64_t(offset) + size > layout.RecordSize)
      return std::string(what) + " at " + std::to_string(offset) + " runs past the record";
    for (uint32_t i = offset; i < offset + size; ++i) {
      if (cover[i]) return "byte " + std::to_string(i) + " is covered twice";
      cover[i] = 1;
    }
    return {};
  };
  for (const FieldDef& f : layout.Fields)
    if (std::string why = mark(f.Offset, f.Size(), "field"); !why.empty()) return why;
  for (const PlainRange& p : layout.Plain)
    if (std::string why = mark(p.Offset, p.Size, "plain range"); !why.empty()) return why;
  for (size_t i = 0; i < cover.size(); ++i)
    if (!cover[i]) return "byte " + std::to_string(i) + " is not covered";
  return {};
}

// ---- keys ----

bool ParseTableKeys(std::string_view text, TableKeys& out) {
  int64_t values[4];
  size_t n = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string_view part =
        text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
      part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t'))
      part.remove_suffix(1);
    // The count is tested first, so a fifth part fails before anything is written past the array.
    if (n == 4 || !platform::ParseSettingInt(part, values[n])) return false;
    ++n;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (n != 4) return false;
  // Ranges are checked before narrowing, since 256 cast to the 8-bit key would silently become 0.
  // The caller's keys change only when all four numbers pass.
  if (values[0] < 0 || values[0] > 0xFF || values[1] < 0 || values[1] > 0xFFFF || values[2] < 0 ||
      values[2] > 0xFFFFFFFFll || values[3] < INT32_MIN || values[3] > INT32_MAX)
    return false;
  out = TableKeys{uint8_t(values[0]), uint16_t(values[1]), uint32_t(values[2]), int32_t(values[3])};
  return true;
}

TableKeys KeysFromSettings(const TableLayout& layout) {
  TableKeys keys;
  if (ParseTableKeys(platform::ClientSettings().Get(layout.SettingKey), keys)) return keys;
  if (ParseTableKeys(platform::Settings::Default(layout.SettingKey), keys)) return keys;
  return TableKeys{};
}

// ---- notices ----

void ListNoticeSink::Notice(const std::string& text) {
  Notices.push_back(text);
  if (Echo) std::fprintf(stderr, "%s\n", text.c_str());
}

void MessageBoxNoticeSink::Notice(const std::string& text) {
  platform::ShowMessage(text);
}

namespace {
NoticeSink* installedSink = nullptr;
}  // namespace

NoticeSink& TableNotices() {
  static MessageBoxNoticeSink boxes;
  return installedSink ? *installedSink : boxes;
}

// Only the pointer is kept, so the sink must stay alive until another one or nullptr is installed.
void SetTableNotices(NoticeSink* sink) {
  installedSink = sink;
}

std::string VersionMismatchText(std::string_view fileSpelling) {
  // " 版本不符, 請立刻更新" in Big5.
  static constexpr unsigned char kBig5[] = {0x20, 0xAA, 0xA9, 0xA5, 0xBB, 0xA4, 0xA3,
                                            0xB2, 0xC5, 0x2C, 0x20, 0xBD, 0xD0, 0xA5,
                                            0xDF, 0xA8, 0xE8, 0xA7, 0xF3, 0xB7, 0x73};
  std::string text(fileSpelling);
  // The array has no closing zero, so its length has to be passed.
  text.append(reinterpret_cast<const char*>(kBig5), sizeof kBig5);
  return text;
}

std::string DuplicateNotice(std::string_view text, uint32_t recordNumber) {
  std::string out(text);
  out += std::to_string(recordNumber);
  out += "Fix this!";
  return out;
}

// ---- record views ----

namespace {
bool Fits(uint32_t offset, uint32_t width, uint16_t size) {
  return uint64_t(offset) + width <= size;
}
}  // namespace

uint8_t RecordView::U8(uint32_t offset) const {
  return Data && Fits(offset, 1, Size) ? Data[offset] : 0;
}

uint16_t RecordView::U16(uint32_t offset) const {
  if (!Data || !Fits(offset, 2, Size)) return 0;
  return uint16_t(Data[offset] | Data[offset + 1] << 8);
}

int32_t RecordView::I32(uint32_t offset) const {
  if (!Data || !Fits(offset, 4, Size)) return 0;
  // Each byte is widened to unsigned before shifting, so a high top byte is not shifted into the
  // sign of an int.
  const uint32_t v = uint32_t(Data[offset]) | uint32_t(Data[offset + 1]) << 8 |
                     uint32_t(Data[offset + 2]) << 16 | uint32_t(Data[offset + 3]) << 24;
  return int32_t(v);
}

// The whole field must lie in the record, not just the used characters. A length byte of 30 with
// capacity 16 yields 16 characters.
std::string RecordView::Str(uint32_t offset, uint16_t capacity) const {
  if (!Data || !Fits(offset, uint32_t(capacity) + 1, Size)) return {};
  const size_t length = std::min<size_t>(Data[offset], capacity);
  return std::string(reinterpret_cast<const char*>(Data + offset + 1), length);
}

void MutableRecordView::SetU8(uint32_t offset, uint8_t value) const {
  if (Data && Fits(offset, 1, Size)) Data[offset] = value;
}

void MutableRecordView::SetU16(uint32_t offset, uint16_t value) const {
  if (!Data || !Fits(offset, 2, Size)) return;
  Data[offset] = uint8_t(value);
  Data[offset + 1] = uint8_t(value >> 8);
}

void MutableRecordView::SetI32(uint32_t offset, int32_t value) const {
  if (!Data || !Fits(offset, 4, Size)) return;
  const uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i)
    Data[offset + uint32_t(i)] = uint8_t(v >> (8 * i));
}

void MutableRecordView::SetStr(uint32_t offset, uint16_t capacity, std::string_view text) const {
  if (!Data || !Fits(offset, uint32_t(capacity) + 1, Size)) return;
  const size_t length = std::min<size_t>(text.size(), capacity);
  Data[offset] = uint8_t(length);
  std::memset(Data + offset + 1, 0, capacity);
  std::memcpy(Data + offset + 1, text.data(), length);
}

// ---- id index ----

IdIndex::IdIndex(uint32_t bound) : entries_(size_t(bound) + 1, 0) {}

// A stored 0 marks a free entry, so adding the value 0 leaves the id free and a second Add for it
// succeeds.
IdIndex::Enter IdIndex::Add(uint32_t id, uint16_t value) {
  if (id == 0 || id >= entries_.size()) return Enter::Skipped;
  if (entries_[id] != 0) return Enter::Duplicate;
  entries_[id] = value;
  return Enter::Entered;
}

void IdIndex::Set(uint32_t id, uint16_t value) {
  if (id == 0 || id >= entries_.size()) return;
  entries_[id] = value;
}

// Takes a signed 64-bit id, so a negative number is caught by the first test and looks up as 0.
uint16_t IdIndex::Get(int64_t id) const {
  if (id <= 0 || uint64_t(id) >= entries_.size()) return 0;
  return entries_[size_t(id)];
}

void IdIndex::Clear() {
  // One block clear: the index has 64K entries and is cleared on every load.
  std::memset(entries_.data(), 0, entries_.size() * sizeof(uint16_t));
}

// ---- table file ----

TableFile::TableFile(const TableLayout& layout)
    : layout_(&layout), bytes_((size_t(layout.Capacity) + 1) * layout.RecordSize) {}

RecordView TableFile::Record(uint32_t number) const {
  if (number > layout_->Capacity) return {};
  return {bytes_.data() + size_t(number) * layout_->RecordSize, layout_->RecordSize};
}

MutableRecordView TableFile::MutableRecord(uint32_t number) {
  if (number > layout_->Capacity) return {};
  // Writes through the returned view cannot be seen here, so the block counts as touched once a
  // writable view is handed out. Otherwise a later Clear would skip its fill.
  zero_ = false;
  return {bytes_.data() + size_t(number) * layout_->RecordSize, layout_->RecordSize};
}

void TableFile::Clear() {
  // Filling an untouched block would write to every page of it for nothing.
  if (!zero_) std::fill(bytes_.begin(), bytes_.end(), uint8_t(0));
  zero_ = true;
  count_ = 0;
  unscrambled_ = 0;
}

ReadStatus TableFile::Read(const TableTexts& texts, NoticeSink& notices,
                           std::string_view gameName) {
  const std::string name =
      gameName.empty() ? "Data\\" + std::string(layout_->FileName) : std::string(gameName);
  // Tested first so that an absent file gives the Missing text and not an I/O error. The failures
  // in this method also empty the table, so no records of an earlier load remain.
  if (!platform::FileExists(name)) {
    Clear();
    notices.Notice(texts.Missing);
    return ReadStatus::Missing;
  }
  // Only what the table can hold is read, and one record more to tell that
  // the file holds too many: a huge file costs no more than a full table.
  const uint64_t usable = (uint64_t(layout_->Capacity) + 2) * layout_->RecordSize;
  const std::optional<std::string> path = platform::ResolvePath(name);
  std::optional<std::vector<uint8_t>> bytes;
  // An unresolved path leaves the bytes unset and so takes the same failure branch as an
  // unreadable file.
  if (path) bytes = platform::ReadFileRange(*path, 0, usable);
  if (!bytes) {
    platform::ReportBadFile(name, "cannot be read");
    Clear();
    notices.Notice(std::string(kReadErrorText) + texts.Tag);
    return ReadStatus::Failed;
  }
  return ReadBytes(*bytes, texts, notices);
}

ReadStatus TableFile::ReadBytes(std::span<const uint8_t> bytes, const TableTexts& texts,
                                NoticeSink& notices) {
  const size_t recordSize = layout_->RecordSize;
  // The division drops a partial record at the end: 500 bytes at 148 per record give 3 records, a
  // header and 2 data records.
  const size_t records = recordSize ? bytes.size() / recordSize : 0;
  // An empty file has no header: its record count would be -1.
  if (records == 0) {
    Clear();
    notices.Notice(std::string(kRangeErrorText) + texts.Tag);
    return ReadStatus::Failed;
  }
  // Counts the header too. With capacity 10 and 12 records in the file, 11 are kept and the data
  // count becomes 10.
  size_t kept = records;
  if (records - 1 > layout_->Capacity) kept = size_t(layout_->Capacity) + 1;
  // The records read overwrite the start; only the rest is cleared, and not
  // at all while it is still zero.
  const size_t copied = kept * recordSize;
  std::memcpy(bytes_.data(), bytes.data(), copied);
  // Must test the flag before the next line drops it. On a reload the tail may still hold records
  // of the previous, longer file.
  if (!zero_) std::fill(bytes_.begin() + std::ptrdiff_t(copied), bytes_.end(), uint8_t(0));
  zero_ = false;
  // The bytes are scrambled again, so the mark of an earlier load must not survive.
  unscrambled_ = 0;
  count_ = uint16_t(kept - 1);
  // Too many records for the table: keep those that fit and say so.
  if (kept != records) notices.Notice(std::string(kRangeErrorText) + texts.Tag);

  const VersionField& v = layout_->Version;
  const RecordView header = Record(0);
  int64_t stored = 0;
  switch (v.Width) {
    case 1:
      stored = header.U8(v.Offset);
      break;
    case 2:
      stored = header.U16(v.Offset);
      break;
    default:
      stored = header.I32(v.Offset);
      break;
  }
  // On a mismatch the records stay loaded and counted, but the mark is still 0, so a loader that
  // keeps to it indexes none of them.
  if (stored != v.Value) {
    notices.Notice(texts.Version + texts.Tag);
    return ReadStatus::VersionMismatch;
  }
  return ReadStatus::Ok;
}

// Undoes the storing steps in reverse, xor first and then the subtraction. With K8 = 5 and
// Constant = 3, the value 10 is stored as 13 xor 5 = 8, and 8 xor 5 - 3 gives 10 back. A second
// run on the same record would scramble it again.
bool TableFile::UnscrambleRecord(uint32_t number, const TableKeys& keys,
                                 std::string_view* failureText) {
  MutableRecordView record = MutableRecord(number);
  if (!record.Data) return false;
  // Work on a copy so a failing record stays as stored.
  scratch_.assign(record.Data, record.Data + record.Size);
  uint8_t* work = scratch_.data();
  const MutableRecordView view{work, record.Size};
  const RecordView read = view;
  for (const FieldDef& f : layout_->Fields) {
    if (!Fits(f.Offset, f.Size(), record.Size)) continue;
    switch (f.Kind) {
      case FieldKind::String:
        // Reverses the full capacity, not just the used length, and leaves the length byte alone.
        // Stored as two zeros and then CBA in a field of 5, the text becomes ABC followed by two
        // zeros.
        std::reverse(work + f.Offset + 1, work + f.Offset + 1 + f.Capacity);
        break;
      case FieldKind::Byte: {
        // Computed in 64 bits so that a result below zero stays visible: 2 after the xor with
        // Constant 3 gives -1 and fails the record.
        const int64_t value = int64_t(read.U8(f.Offset) ^ keys.K8) - keys.Constant;
        if (value < 0 || value > 0xFF) {
          if (failureText) *failureText = kRangeErrorText;
          return false;
        }
        view.SetU8(f.Offset, uint8_t(value));
        break;
      }
      case FieldKind::Word: {
        const int64_t value = int64_t(read.U16(f.Offset) ^ keys.K16) - keys.Constant;
        if (value < 0 || value > 0xFFFF) {
          if (failureText) *failureText = kRangeErrorText;
          return false;
        }
        view.SetU16(f.Offset, uint16_t(value));
        break;
      }
      case FieldKind::Dword: {
        // The xor is done unsigned, then turned back to signed before widening, so negative values
        // keep their sign.
        const int64_t value =
            int64_t(int32_t(uint32_t(read.I32(f.Offset)) ^ keys.K32)) - keys.Constant;
        if (value < INT32_MIN || value > INT32_MAX) {
          if (failureText) *failureText = kOverflowErrorText;
          return false;
        }
        view.SetI32(f.Offset, int32_t(value));
        break;
      }
    }
  }
  // Reached only when every field has passed, so a record is replaced whole or not at all.
  std::memcpy(record.Data, work, record.Size);
  return true;
}

bool TableFile::UnscrambleAll(const TableKeys& keys, const TableTexts& texts, NoticeSink& notices) {
  for (uint32_t n = 1; n <= count_; ++n) {
    std::string_view failure;
    if (!UnscrambleRecord(n, keys, &failure)) {
      notices.Notice(std::string(failure) + texts.Tag);
      return false;
    }
    // Moved after each success, so an early return leaves it right: a failure in record 3 leaves
    // the mark at 2.
    unscrambled_ = uint16_t(n);
  }
  return true;
}

bool TableFile::Load(const TableKeys& keys, const TableTexts& texts, NoticeSink& notices,
                     std::string_view gameName) {
  if (Read(texts, notices, gameName) != ReadStatus::Ok) return false;
  return UnscrambleAll(keys, texts, notices);
}

// Writes only the version field's own width, so the other header bytes keep their values.
void TableFile::ClearVersion() {
  const MutableRecordView header = MutableRecord(0);
  const VersionField& v = layout_->Version;
  switch (v.Width) {
    case 1:
      header.SetU8(v.Offset, 0);
      break;
    case 2:
      header.SetU16(v.Offset, 0);
      break;
    default:
      header.SetI32(v.Offset, 0);
      break;
  }
}

}  // namespace tables

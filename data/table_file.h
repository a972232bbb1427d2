#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's fixed-record table files ("Data\Item.Dat", "Data\Npc.Dat", ...):
// a plain array of R-byte records, record 0 the header with a plain version
// field, records 1..N scrambled field by field. Each table describes its
// record once as a TableLayout (inline constexpr data in a header, so the
// fixture writers can use it without linking the loaders); the loaders and
// the fixture writer both work from that description.
namespace tables {

enum class FieldKind : uint8_t {
  Byte,    // unsigned 8-bit
  Word,    // unsigned 16-bit, little-endian
  Dword,   // signed 32-bit, little-endian
  String,  // length byte + Capacity character bytes
};

struct FieldDef {
  uint16_t Offset = 0;
  FieldKind Kind = FieldKind::Byte;
  uint16_t Capacity = 0;  // strings only: the number of character bytes
  constexpr uint16_t Size() const {
    return Kind == FieldKind::Byte    ? 1
           : Kind == FieldKind::Word  ? 2
           : Kind == FieldKind::Dword ? 4
                                      : uint16_t(Capacity + 1);
  }
};

// Bytes of the record that are stored plain (no field covers them).
struct PlainRange {
  uint16_t Offset = 0;
  uint16_t Size = 0;
};

struct VersionField {
  uint16_t Offset = 0;
  uint8_t Width = 1;  // 1, 2 or 4 bytes
  int64_t Value = 0;
};

struct TableLayout {
  std::string_view FileName;    // "Item.Dat": read as "Data\" + FileName
  std::string_view SettingKey;  // "tables.item": where the keys are configured
  uint16_t RecordSize = 0;
  uint16_t Capacity = 0;  // the highest record number
  VersionField Version;
  std::span<const FieldDef> Fields;
  std::span<const PlainRange> Plain;
};

// Empty when the fields and plain ranges tile [0, RecordSize) exactly (no gap,
// no overlap, nothing outside); otherwise a description of the first fault.
std::string CheckLayout(const TableLayout& layout);

// The scrambling keys of one table: stored = (value + Constant) xor key of
// the field's width.
struct TableKeys {
  uint8_t K8 = 0;
  uint16_t K16 = 0;
  uint32_t K32 = 0;
  int32_t Constant = 0;
  bool operator==(const TableKeys&) const = default;
};

// "k8,k16,k32,c" (decimal or 0x hexadecimal, blanks allowed); false when the
// text is not four numbers that fit.
bool ParseTableKeys(std::string_view text, TableKeys& out);
// The keys of a table from the client's settings (key layout.SettingKey);
// a malformed value falls back to the compiled default, and that to zeros.
TableKeys KeysFromSettings(const TableLayout& layout);

// Where the table loaders tell their failures. The game shows each one in a
// modal box; tests collect them.
class NoticeSink {
 public:
  virtual ~NoticeSink() = default;
  virtual void Notice(const std::string& text) = 0;
};

// Collects the notices (headless runs and tests); also writes them to stderr
// when Echo is set.
class ListNoticeSink : public NoticeSink {
 public:
  void Notice(const std::string& text) override;
  std::vector<std::string> Notices;
  bool Echo = false;
};

// Shows each notice in the platform's message box (an SDL box when playing,
// the recording box headless). The box converts the Big5 text for display.
class MessageBoxNoticeSink : public NoticeSink {
 public:
  void Notice(const std::string& text) override;
};

// The sink the loaders use when none is given (a MessageBoxNoticeSink until
// another is installed; nullptr restores it).
NoticeSink& TableNotices();
void SetTableNotices(NoticeSink* sink);

// The texts of one table's failures.
struct TableTexts {
  std::string Missing;       // "Item.Dat not found"
  std::string Tag;           // "<Eror Item.Dat>", follows every failure text
  std::string Version;       // shown before the tag on a version mismatch
  std::string Duplicate;     // "Failed to read Item.Dat, dupe in ID "
  std::string DuplicateKey;  // tables with a key index
};

// Failure texts (the tag follows directly).
inline constexpr std::string_view kRangeErrorText = "Range check error";
inline constexpr std::string_view kOverflowErrorText = "Integer overflow";
inline constexpr std::string_view kReadErrorText = "I/O error";

// "<File> 版本不符, 請立刻更新" with the Chinese part as Big5 bytes.
std::string VersionMismatchText(std::string_view fileSpelling);
// Text + record number in decimal + "Fix this!".
std::string DuplicateNotice(std::string_view text, uint32_t recordNumber);

// Little-endian reads and writes at a record offset; a field that does not
// lie inside the record reads 0 (or "") and is not written.
struct RecordView {
  const uint8_t* Data = nullptr;
  uint16_t Size = 0;
  // No record behind the view (an unknown id looks up to an empty view).
  bool Empty() const { return Data == nullptr || Size == 0; }
  uint8_t U8(uint32_t offset) const;
  uint16_t U16(uint32_t offset) const;
  int32_t I32(uint32_t offset) const;
  // The Big5 text of a short string: its length byte cut to the capacity.
  std::string Str(uint32_t offset, uint16_t capacity) const;
};

struct MutableRecordView {
  uint8_t* Data = nullptr;
  uint16_t Size = 0;
  operator RecordView() const { return {Data, Size}; }
  void SetU8(uint32_t offset, uint8_t value) const;
  void SetU16(uint32_t offset, uint16_t value) const;
  void SetI32(uint32_t offset, int32_t value) const;
  // Stores the text cut to the capacity and zeroes the unused bytes.
  void SetStr(uint32_t offset, uint16_t capacity, std::string_view text) const;
};

// An id or key index: record numbers (or ids) by id, 0 = none. Entry 0 is
// never set; ids above the bound are never entered and look up as 0.
class IdIndex {
 public:
  explicit IdIndex(uint32_t bound = 65535);
  enum class Enter : uint8_t { Entered, Skipped, Duplicate };
  // Skipped for id 0 and ids above the bound; Duplicate (nothing changed)
  // when the entry is already set.
  Enter Add(uint32_t id, uint16_t value);
  void Set(uint32_t id, uint16_t value);  // overwrites (a later record wins)
  uint16_t Get(int64_t id) const;
  uint32_t Bound() const { return uint32_t(entries_.size() - 1); }
  void Clear();

 private:
  std::vector<uint16_t> entries_;
};

enum class ReadStatus : uint8_t {
  Ok,
  Missing,          // no file: the Missing text was shown
  Failed,           // unreadable or empty: failure text + tag was shown
  VersionMismatch,  // version text + tag was shown; nothing is unscrambled
};

// Memory that comes zeroed from the system (calloc): a large table's
// untouched records cost nothing until they are read or written.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { std::free(p); }
  // A new element is already zero.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  bool operator==(const ZeroedAllocator&) const { return true; }
};

// The records of one table: a fixed array of Capacity + 1 records, each as
// stored and then unscrambled in place.
class TableFile {
 public:
  explicit TableFile(const TableLayout& layout);

  const TableLayout& Layout() const { return *layout_; }
  // N, the number of data records held (never above the capacity).
  uint16_t RecordCount() const { return count_; }
  // Records 1..Unscrambled() hold plain values; the rest are as stored. Only
  // these may be indexed.
  uint16_t Unscrambled() const { return unscrambled_; }

  // Records 0..Capacity; a number above the capacity gives an empty view.
  RecordView Record(uint32_t number) const;
  MutableRecordView MutableRecord(uint32_t number);

  // Empties the table (count 0, every byte 0).
  void Clear();

  // Steps up to the version check: reads "Data\" + FileName (or the given
  // game name) through the installation's resolver in one block, keeps up to
  // Capacity data records (more shows the failure text + tag and the rest
  // are dropped), checks the version. Shows the notice of every failure.
  ReadStatus Read(const TableTexts& texts, NoticeSink& notices, std::string_view gameName = {});
  // The same over bytes already in memory (fuzzing, tests).
  ReadStatus ReadBytes(std::span<const uint8_t> bytes, const TableTexts& texts,
                       NoticeSink& notices);

  // Unscrambles one record; false (the record left as stored) when a value
  // falls out of its range. failureText gets the failure's own text.
  bool UnscrambleRecord(uint32_t number, const TableKeys& keys,
                        std::string_view* failureText = nullptr);
  // Unscrambles records 1..N in order; stops at the first failure with the
  // failure text + tag. Answers whether all were done.
  bool UnscrambleAll(const TableKeys& keys, const TableTexts& texts, NoticeSink& notices);
  // Marks records 1..n as unscrambled (a loader that unscrambles one record
  // at a time calls it as it goes).
  void SetUnscrambled(uint16_t n) { unscrambled_ = n; }

  // Read, then UnscrambleAll: the common steps before the corrections and
  // the indexing. True when every record is unscrambled.
  bool Load(const TableKeys& keys, const TableTexts& texts, NoticeSink& notices,
            std::string_view gameName = {});

  // Sets the version field of record 0 to 0 (after a successful load).
  void ClearVersion();

 private:
  const TableLayout* layout_;
  std::vector<uint8_t, ZeroedAllocator<uint8_t>> bytes_;  // (Capacity + 1) * RecordSize
  bool zero_ = true;                                      // every byte is 0: nothing to clear
  std::vector<uint8_t> scratch_;
  uint16_t count_ = 0;
  uint16_t unscrambled_ = 0;
};

}  // namespace tables

/*
 * Parses three inputs: a text of trigger areas with one number per line, a binary scene block, and
 * an indexed pack of such blocks. A pack has to be opened before ReadBlock yields anything, and
 * the bytes it hands out have the shape ReadCGFile takes. ReadCGFile runs one cursor through the
 * head and four sections in fixed order, so each section must consume exactly its own bytes or the
 * next one starts in the wrong place. Trigger errors leave as ECgEveError, while scene format
 * errors are caught here and become message boxes and a false result.
 */
#include "features/events/cg_files.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/byte_cursor.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace {

// "發生錯誤!! TMainForm.ReadClsFmt()" and "讀檔失敗!!!" in Big5.
constexpr std::string_view kCgFormatErrorLead =
    "\xB5\x6F\xA5\xCD\xBF\xF9\xBB\x7E!! TMainForm.ReadClsFmt()";
constexpr std::string_view kCgReadFailedLead = "\xC5\xAA\xC0\xC9\xA5\xA2\xB1\xD1!!!";

// --- The trigger text -------------------------------------------------------------

class CgLineReader {
 public:
  explicit CgLineReader(std::string_view text) : text_(text) {}
  // True while a line with something on it is left.
  bool MoreValues() const {
    // Looks ahead without moving pos_, so trailing blank lines end the input quietly. A blank line
    // with a value after it still counts as input, and Next then throws on it.
    for (size_t i = pos_; i < text_.size(); ++i)
      if (text_[i] != '\r' && text_[i] != '\n' && text_[i] != ' ' && text_[i] != '\t') return true;
    return false;
  }
  // Consumes one line and parses all of it as a 32-bit integer. Past the end of the text the line
  // stays empty and throws, so a group cut short is an error. The result is 64-bit so that callers
  // can subtract from it without overflow.
  int64_t Next(int64_t low, int64_t high) {
    std::string_view line;
    if (pos_ < text_.size()) {
      const size_t end = text_.find('\n', pos_);
      line =
          text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
      line.remove_prefix(1);
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first.
    if (!line.empty() && line.front() == '+') line.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The parse has to end exactly at the line's end, so "12x" and "12 3" both fail. A number too
    // big for 32 bits also fails here, before the range check below.
    if (line.empty() || ec != std::errc() || end != line.data() + line.size())
      throw ECgEveError("'" + std::string(line) + "' is not a valid integer value");
    if (value < low || value > high) throw ECgEveError("Range check error");
    return value;
  }

 private:
  // Only a view: the caller's text has to outlive the reader.
  std::string_view text_;
  size_t pos_ = 0;
};

constexpr int64_t kCgI32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t kCgI32High = std::numeric_limits<int32_t>::max();

// --- The scene block ----------------------------------------------------------------

struct CgFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Derives from CgFormatError, so a block that ends early and a value out of range land in the same
// handlers.
struct CgFileShortRead : CgFormatError {
  CgFileShortRead() : CgFormatError("Stream read error") {}
};
using CgCursor = platform::ByteCursor<CgFileShortRead>;

// Progress marks that the section readers update before they read on. When one throws,
// ReadCGSections still holds them and can report where it stopped, for example record 4, condition
// 2, result 0.
struct CgReadState {
  std::string Label;  // the section's own step name
  uint32_t Record = 0;
  uint32_t Condition = 0;
  uint32_t Result = 0;
};

void CgCheck(bool inRange) {
  if (!inRange) throw CgFormatError("Range check error");
}

// The entry counters of the original reader are bytes.
void CgCountEntry(CgReadState& st, uint32_t ordinal) {
  // The marks are set before the check, so a section with 256 records fails with Record already at
  // 256.
  st.Record = ordinal;
  st.Condition = 0;
  st.Result = 0;
  CgCheck(ordinal <= 255);
}

void CgReadVender(CgCursor& in, TCGVender& v) {
  v.Name = in.Text(20);
  v.X = in.I32();
  v.Y = in.I32();
  v.ListLength = in.U8();
  // List has slots 0 to 10 with slot 0 unused, so this check must come before the loop that writes
  // by index.
  CgCheck(v.ListLength <= 10);
  for (uint8_t i = 1; i <= v.ListLength; ++i)
    v.List[i] = in.U8();
}

// Reads a number that becomes an index into the scene's 51-slot arrays, so the bound has to hold
// before it is used. 0 passes and lands in slot 0.
uint16_t CgReadNumber(CgCursor& in) {
  const uint16_t n = in.U16();
  CgCheck(n <= kCgHighestNumber);
  return n;
}

void CgReadLumps(CgCursor& in, TCGScene& scene, CgReadState& st) {
  st.Label = "Read Lump.";
  // This is the number of records in the block, not of filled slots: a later record with the same
  // number replaces the earlier one.
  scene.LumpCount = in.U16();
  for (uint32_t i = 1; i <= scene.LumpCount; ++i) {
    CgCountEntry(st, i);
    // The record is built apart and moved into the scene only when complete, so a failure midway
    // leaves no half-read lump there.
    auto lump = std::make_unique<TLump>();
    lump->Number = CgReadNumber(in);
    CgReadVender(in, *lump);
    lump->X2 = in.I32();
    lump->Y2 = in.I32();
    scene.Lumps[lump->Number] = std::move(lump);
  }
}

void CgReadHeadContain(CgCursor& in, TCGScene& scene, CgReadState& st) {
  st.Label = "Read HeadContain.";
  // The value is dropped, but the read is needed to bring the cursor to the fields that follow.
  in.U16();
  CgReadVender(in, scene.Head);
}

void CgReadEvents(CgCursor& in, TCGScene& scene, CgReadState& st) {
  st.Label = "Read Eve.";
  scene.EventCount = in.U16();
  for (uint32_t i = 1; i <= scene.EventCount; ++i) {
    CgCountEntry(st, i);
    // The previous event leaves the label at one of its inner steps, so it is set back for this
    // event's own fields.
    st.Label = "Read Eve.";
    auto ev = std::make_unique<TEveData>();
    ev->Slot = CgReadNumber(in);
    ev->Flags = in.U8();
    ev->Label = in.Text(20);
    ev->ConditionCount = in.U8();
    CgCheck(ev->ConditionCount <= 30);
    // One slot more than the count, because conditions are numbered from 1 and slot 0 stays blank.
    // The results below follow the same rule.
    ev->Conditions.assign(size_t(ev->ConditionCount) + 1, TCdnData{});
    for (uint8_t c = 1; c <= ev->ConditionCount; ++c) {
      st.Condition = c;
      st.Result = 0;
      st.Label = "Read Eve->Cdn.";
      TCdnData& cdn = ev->Conditions[c];
      // A condition's body and each result share one 22-byte layout, so the same converter serves
      // both.
      cdn.Body = ResultDataFrom(in.Take(22));
      st.Label = "Read Eve->Cdn->Result.";
      cdn.ResultCount = in.U8();
      CgCheck(cdn.ResultCount <= 30);
      cdn.Results.assign(size_t(cdn.ResultCount) + 1, TResultData{});
      for (uint8_t r = 1; r <= cdn.ResultCount; ++r) {
        st.Result = r;
        cdn.Results[r] = ResultDataFrom(in.Take(22));
      }
    }
    scene.Events[ev->Slot] = std::move(ev);
  }
}

void CgReadInteracts(CgCursor& in, TCGScene& scene, CgReadState& st) {
  st.Label = "Read Interact.";
  scene.InteractCount = in.U16();
  for (uint32_t i = 1; i <= scene.InteractCount; ++i) {
    CgCountEntry(st, i);
    auto it = std::make_unique<TInteract>();
    it->Slot = CgReadNumber(in);
    it->Label = in.Text(20);
    it->Kind = in.U8();
    it->Word = in.U16();
    it->EntryCount = in.U8();
    CgCheck(it->EntryCount <= 10);
    // Each entry takes five bytes: one, two, one and one. The first is stored although its field
    // is called Unused, and the read keeps the rest aligned.
    for (uint8_t e = 1; e <= it->EntryCount; ++e) {
      TInteractEntry& entry = it->Entries[e];
      entry.Unused = in.U8();
      entry.Value = in.U16();
      entry.ContentKind = in.U8();
      entry.EntryKind = in.U8();
    }
    scene.Interacts[it->Slot] = std::move(it);
  }
}

// One section by its number; false (after its messages) when it failed.
bool ReadCGSections(CgCursor& in, int number, TCGScene& scene, const std::string& step) {
  // Fresh for each section, so the numbers in a message never come from an earlier one.
  CgReadState st;
  try {
    switch (number) {
      case 1:
        CgReadLumps(in, scene, st);
        break;
      case 2:
        CgReadHeadContain(in, scene, st);
        break;
      case 3:
        CgReadEvents(in, scene, st);
        break;
      case 4:
        CgReadInteracts(in, scene, st);
        break;
      default:
        return false;
    }
  } catch (const CgFormatError&) {
    // A failing section shows two boxes, the place and then the step, and ReadCGFile adds a third.
    platform::ShowMessage(std::string(kCgFormatErrorLead) + "\r" + st.Label + "; ErrNo1: " +
                          std::to_string(st.Record) + "; ErrNo2: " + std::to_string(st.Condition) +
                          "; ErrNo3: " + std::to_string(st.Result));
    platform::ShowMessage("Fail!! When " + step);
    return false;
  }
  return true;
}

// Builds the value byte by byte, lowest first, so it depends on neither alignment nor the
// machine's byte order: 01 02 00 00 gives 513.
uint32_t CgLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

// The sums are 64-bit so that Left + Width cannot overflow. With Left 100 and Width 50, x from 101
// to 149 is inside; an x of -1 turns into 65535 before the test.
bool T_CgEve::Contains(int32_t x, int32_t y) const {
  const int64_t px = uint16_t(x);
  const int64_t py = uint16_t(y);
  return Left < px && px < int64_t(Left) + Width && Top < py && py < int64_t(Top) + Height;
}

// The text is a run of groups: six head values, a count, then five values per area. Each area
// starts as a copy of its head. A count of zero or less adds no area, and the next line starts a
// new group.
void ReadCgEveTriggers(std::string_view text, TCgTriggers& out) {
  CgLineReader in(text);
  size_t next = 1;
  while (in.MoreValues()) {
    T_CgEve head;
    head.MapNumber = uint16_t(in.Next(0, 65535));
    head.HelpPage = uint8_t(in.Next(0, 255));
    head.PointerX = int32_t(in.Next(kCgI32Low, kCgI32High));
    head.PointerY = int32_t(in.Next(kCgI32Low, kCgI32High));
    head.ActionKind = int32_t(in.Next(kCgI32Low, kCgI32High));
    head.Target = int32_t(in.Next(kCgI32Low, kCgI32High));
    const int64_t count = in.Next(kCgI32Low, kCgI32High);
    for (int64_t i = 0; i < count; ++i) {
      T_CgEve area = head;
      area.Left = int32_t(in.Next(kCgI32Low, kCgI32High) - 32);
      area.Top = int32_t(in.Next(kCgI32Low, kCgI32High) - 40);
      area.Width = uint16_t(in.Next(0, 65535));
      area.Height = uint16_t(in.Next(0, 65535));
      area.Step = uint8_t(in.Next(0, 255));
      // Slot 0 is never written, so index 600 is the last valid one. The check comes after the
      // area's five lines are parsed, so a bad number in them is reported first.
      if (next > kCgTriggerCount) throw ECgEveError("Range check error");
      out[next++] = area;
    }
  }
}

// With X 100 and X2 150, px from 101 to 169 is inside. The additions are 64-bit so that large file
// values cannot overflow.
bool TLump::Holds(int32_t px, int32_t py) const {
  return X < px && int64_t(px) < int64_t(X2) + 20 && Y < py && int64_t(py) < int64_t(Y2) + 20;
}

uint8_t TCGScene::LumpAt(int32_t x, int32_t y) const {
  // Counts filled slots so the search can stop early: with lumps 3 and 7 and a count of 2, nothing
  // after slot 7 is looked at. Where lumps overlap, the lower number wins.
  uint32_t seen = 0;
  for (uint8_t n = 1; n <= kCgHighestNumber && seen < LumpCount; ++n) {
    if (!Lumps[n]) continue;
    ++seen;
    if (Lumps[n]->Holds(x, y)) return n;
  }
  return 0;
}

bool ReadCGFile(std::span<const uint8_t> bytes, TCGScene& scene) {
  CgCursor in(bytes);
  std::string step = "Read SceneHead.";
  bool ok = true;
  try {
    const uint8_t length = in.U8();
    const std::string name = in.Text(10);
    // The name field has a fixed width after its length byte; the length only cuts the text and is
    // capped at 10.
    scene.Name = name.substr(0, std::min<size_t>(length, 10));
    scene.Version = in.U16();
  } catch (const CgFormatError&) {
    ok = false;
  }
  if (ok && scene.Version != kCgSceneVersion) {
    platform::ShowMessage("Opened CG ver:" + std::to_string(scene.Version) +
                          "Editor CG ver:" + std::to_string(kCgSceneVersion) + "NotMatch");
    ok = false;
  }
  static constexpr const char* kSteps[] = {"Read Lump.", "Read HeadContain.", "Read Eve.",
                                           "Read Itr."};
  // Stops at the first failed section, since the cursor then stands somewhere inside a record.
  // step keeps that section's name for the closing message.
  for (int i = 0; ok && i < 4; ++i) {
    step = kSteps[i];
    ok = ReadCGSections(in, i + 1, scene, step);
  }
  if (!ok) platform::ShowMessage(std::string(kCgReadFailedLead) + "\r" + step);
  return ok;
}

bool TCGPack::Open(std::string_view gameName) {
  Close();
  const auto path = platform::ResolvePath(gameName);
  if (!path) return false;
  uint64_t size = 0;
  // Opened only to learn the file's size; the reads go by path.
  const int fd = platform::OpenRegularFile(*path, UINT64_MAX, nullptr, &size);
  if (fd < 0) return false;
  ::close(fd);
  auto head = platform::ReadFileRange(*path, 0, 12);
  if (!head || head->size() != 12) return false;
  // Has to be set before ReadIndex, which reads the entries through it.
  path_ = *path;
  return ReadIndex(head->data(), size);
}

bool TCGPack::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  if (bytes.size() < 12) return false;
  // At least 12 bytes are held from here on, so a non-empty bytes_ is what tells ReadIndex and
  // ReadBlock to use memory instead of the file.
  bytes_ = std::move(bytes);
  return ReadIndex(bytes_.data(), bytes_.size());
}

bool TCGPack::ReadIndex(const uint8_t* head, uint64_t size) {
  // The header is 12 bytes with the count in its last four, and each entry takes 12 more: three
  // entries need a file of at least 48 bytes.
  const uint64_t count = CgLe32(head + 8);
  // Checked before anything is allocated: a lying count costs nothing.
  if (count > 65535 || 12 + 12 * count > size) {
    Close();
    return false;
  }
  std::vector<uint8_t> index;
  if (!bytes_.empty()) {
    index.assign(bytes_.begin() + 12, bytes_.begin() + 12 + std::ptrdiff_t(count * 12));
  } else if (count != 0) {
    auto range = platform::ReadFileRange(path_, 12, count * 12);
    if (!range || range->size() != count * 12) {
      Close();
      return false;
    }
    index = std::move(*range);
  }
  size_ = size;
  entries_.reserve(size_t(count));
  texts_.reserve(size_t(count));
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = index.data() + i * 12;
    Entry entry{int32_t(CgLe32(e)), CgLe32(e + 4), CgLe32(e + 8)};
    entries_.push_back(entry);
    texts_.push_back(std::to_string(entry.Number));
  }
  // Set last, so ReadBlock refuses until the whole index is in place.
  open_ = true;
  return true;
}

void TCGPack::Close() {
  open_ = false;
  path_.clear();
  bytes_.clear();
  size_ = 0;
  entries_.clear();
  texts_.clear();
}

// Compares text, not values, so "007" does not find entry 7. With duplicate numbers the first in
// file order wins.
std::optional<size_t> TCGPack::Find(std::string_view numberText) const {
  for (size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i] == numberText) return i;
  return std::nullopt;
}

bool TCGPack::ReadBlock(size_t entry, std::vector<uint8_t>& out) const {
  // Emptied first, so a failed call never leaves an earlier block in out.
  out.clear();
  if (!open_ || entry >= entries_.size()) return false;
  const Entry& e = entries_[entry];
  // Added in 64 bits: an offset of 4294967295 with size 2 would wrap to 1 in 32 bits and pass.
  if (uint64_t(e.Offset) + e.Size > size_) return false;
  if (!bytes_.empty()) {
    out.assign(bytes_.begin() + std::ptrdiff_t(e.Offset),
               bytes_.begin() + std::ptrdiff_t(e.Offset + uint64_t(e.Size)));
    return true;
  }
  auto range = platform::ReadFileRange(path_, e.Offset, e.Size);
  // The file is read anew for each block and may have changed since Open, so a short read counts
  // as failure.
  if (!range || range->size() != e.Size) return false;
  out = std::move(*range);
  return true;
}

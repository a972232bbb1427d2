#include "graphics/jma_set.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "graphics/draw_switches.h"
#include "graphics/figure_cache.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

// An animation set held whole: the largest sets run to a few hundred
// megabytes; more than this is no set the client could hold.
constexpr uint64_t kMaxWholeJmaBytes = uint64_t(1) << 30;

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kIndexRecordSize = 28;
constexpr int64_t kEntryHeaderSize = 14;
constexpr int64_t kFrameRecordSize = 40;
constexpr int64_t kActionRecordSize = 89;
constexpr int64_t kPaletteSize = 1024;
constexpr int32_t kMaxScore = 250;

uint32_t U32At(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16At(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// Copies `size` bytes at `offset` of `from`; false when they do not all lie
// inside it.
bool ReadAt(std::span<const uint8_t> from, int64_t offset, uint8_t* to, int64_t size) {
  if (offset < 0 || size < 0 || offset > int64_t(from.size()) ||
      size > int64_t(from.size()) - offset)
    return false;
  if (size > 0) std::memcpy(to, from.data() + offset, size_t(size));
  return true;
}

template <size_t N>
bool ReadAt(std::span<const uint8_t> from, int64_t offset, std::array<uint8_t, N>& to) {
  return ReadAt(from, offset, to.data(), int64_t(N));
}

// Compared as doubles, as the part slots always aged: a tick clock that
// wrapped since the stamp reads as no time passed.
bool SecondPassedSince(uint32_t stamp) {
  return double(GetTickCount()) - double(stamp) >= 1000.0;
}

// The looked-up copies of a block go before its bytes are freed or reused.
void ForgetBytes(const std::vector<uint8_t>& bytes) {
  FigureCache().ForgetRange(bytes.data(), bytes.size());
}

bool NoDrawJma() {
  return DrawSwitches().ChkNoDrawJma;
}

}  // namespace

// The ".jma" of an open-file set: the file on disk, or bytes handed over.
struct TJmaSet::Files {
  int Jma = -1;  // the open file; -1 in memory
  std::vector<uint8_t> Memory;
  bool InMemory = false;
  int64_t JmaSize = 0;

  Files() = default;
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  ~Files() {
    if (Jma >= 0) ::close(Jma);
  }

  bool Read(int64_t offset, uint8_t* to, int64_t size) {
    if (offset < 0 || size < 0 || offset > JmaSize || size > JmaSize - offset) return false;
    if (size == 0) return true;
    if (InMemory) return ReadAt(Memory, offset, to, size);
    int64_t got = 0;
    while (got < size) {
      const ssize_t n = ::pread(Jma, to + got, size_t(size - got), off_t(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += n;
    }
    return true;
  }
};

namespace {

// A set's file counts as there when it is a regular file, readable or not.
bool IsThere(platform::ReadFailure why) {
  return why != platform::ReadFailure::Missing && why != platform::ReadFailure::NotARegularFile;
}

}  // namespace

TJmaSet::TJmaSet(std::string_view AName, bool AOpenFile) : Name(AName), OpenFile(AOpenFile) {
  const std::string base = "jma\\" + Name;
  LoadJma(base + ".jma");
  LoadJxa(base + ".jxa");
}

TJmaSet::TJmaSet(std::string_view AName, bool AOpenFile, std::vector<uint8_t> Jma,
                 std::optional<std::vector<uint8_t>> Jxa)
    : Name(AName), OpenFile(AOpenFile), HasJma(true), HasJxa(Jxa.has_value()) {
  auto files = std::make_unique<Files>();
  files->InMemory = true;
  files->JmaSize = int64_t(Jma.size());
  files->Memory = std::move(Jma);
  OpenIndex(std::move(files));
  if (Jxa) actionStream_ = std::make_unique<std::vector<uint8_t>>(std::move(*Jxa));
}

TJmaSet::~TJmaSet() {
  FreeSlots();
  ForgetBytes(indexStream_);
}

// Each file is opened once: whether it is there comes from that open, so
// nothing can stand in its place between a look and the read.
void TJmaSet::LoadJma(const std::string& path) {
  auto files = std::make_unique<Files>();
  platform::ReadFailure why = platform::ReadFailure::Missing;
  if (!OpenFile) {
    files->InMemory = true;
    const bool read = platform::ReadWholeFile(path, files->Memory, kMaxWholeJmaBytes, &why);
    HasJma = IsThere(why);
    if (!read) return;
    files->JmaSize = int64_t(files->Memory.size());
  } else {
    const auto real = platform::ResolvePath(path);
    uint64_t size = 0;
    if (real) files->Jma = platform::OpenRegularFile(*real, UINT64_MAX, &why, &size);
    HasJma = IsThere(why);
    if (files->Jma < 0) return;
    files->JmaSize = int64_t(size);
  }
  OpenIndex(std::move(files));
}

int32_t TJmaSet::PictureCount() const {
  if (!hasIndex_ || indexStream_.size() < size_t(kFileHeaderSize)) return 0;
  const uint64_t room = (indexStream_.size() - size_t(kFileHeaderSize)) / size_t(kIndexRecordSize);
  return int32_t(std::min<uint64_t>(U32At(&FileHeader[10]), room));
}

void TJmaSet::OpenIndex(std::unique_ptr<Files> files) {
  BytesChanged();
  if (!files->Read(0, FileHeader.data(), kFileHeaderSize)) return;
  if (!OpenFile) {
    // The whole file is the index stream.
    indexStream_ = std::move(files->Memory);
    hasIndex_ = true;
    return;
  }
  // Only the records the file really holds are kept; a record past its end
  // then fails to read like any other.
  const int64_t wanted = kFileHeaderSize + kIndexRecordSize * int64_t(U32At(&FileHeader[10]));
  indexStream_.resize(size_t(std::min(wanted, files->JmaSize)));
  if (!files->Read(0, indexStream_.data(), int64_t(indexStream_.size()))) {
    indexStream_.clear();
    return;
  }
  files_ = std::move(files);
  hasIndex_ = true;
  const uint8_t memoryMode = MemoryMode;
  slots_.resize(size_t(PartSlotCountFor(Name, memoryMode)));
  slotOfEntry_.assign(size_t(PictureCount()), 0);
  const uint32_t now = GetTickCount();
  for (PartSlot& slot : slots_)
    slot.Stamp = now;
}

void TJmaSet::LoadJxa(const std::string& path) {
  auto stream = std::make_unique<std::vector<uint8_t>>();
  platform::ReadFailure why = platform::ReadFailure::Missing;
  if (platform::ReadWholeFile(path, *stream, kMaxWholeJmaBytes, &why))
    actionStream_ = std::move(stream);
  HasJxa = IsThere(why);
}

int32_t TJmaSet::LocalIndex(int32_t id) const {
  if (IdBase <= 0) return id % 1000;
  const int64_t index = int64_t(id) - IdBase;
  return index >= INT32_MIN ? int32_t(index) : -1;
}

bool TJmaSet::ReadActionRecord(int32_t index, std::array<uint8_t, 89>& out) const {
  if (!actionStream_) return false;
  return ReadAt(*actionStream_, kFileHeaderSize + kActionRecordSize * int64_t(index), out);
}

uint8_t TJmaSet::FrameCount(int32_t id, uint8_t action, uint8_t noCap) {
  if (id < 1000 || !actionStream_ || action > 87) return 0;
  if (!ReadActionRecord(LocalIndex(id), ActionRecord)) return 0;
  const uint8_t stored = ActionRecord[action];
  if (IsCappedAnimationId(id) && noCap == 0) return std::min(stored, ActionFrameCap(action));
  return stored;
}

uint8_t TJmaSet::HighestAction(int32_t id) {
  if (id < 1000 || !actionStream_) return 0;
  if (!ReadActionRecord(LocalIndex(id), ActionRecord)) return 0;
  return ActionRecord[88];
}

void TJmaSet::LoadActionFrames(int32_t id, uint8_t frame, uint8_t action) {
  if (id < 1000 || NoDrawJma() || !actionStream_ || !hasIndex_) return;
  // No action past the record's 88 counts has frames.
  if (action > 87) return;
  const int32_t index = LocalIndex(id);
  // A failed read leaves the record of the previous entry as it was.
  if (!hasActions_ || index != actionsIndex_) {
    if (!ReadActionRecord(index, actions_)) return;
    actionsIndex_ = index;
    hasActions_ = true;
  }
  ActionRecord = actions_;
  // The frames of the actions before this one; a crowd switches entries
  // from one figure to the next, so nothing is summed beyond the action.
  int64_t g = frame;
  for (uint8_t a = 0; a < action; ++a)
    g += actions_[a];
  std::array<uint8_t, 28> record{};
  if (!ReadAt(indexStream_, kFileHeaderSize + kIndexRecordSize * int64_t(index), record)) return;
  IndexRecord = record;

  std::span<const uint8_t> entry;
  int32_t slot = 0;
  uint64_t entryOffset = 0;
  uint64_t entryLength = 0;
  if (OpenFile) {
    AgeSlots();
    slot = FindSlot(id);
    if (slot == 0) slot = ReuseSlot(id);
    if (slot == 0 || slots_[size_t(slot - 1)].EntryIndex != index) return;
    PartSlot& s = slots_[size_t(slot - 1)];
    s.Score = std::min(s.Score + 1, kMaxScore);
    entry = s.Stream;
  } else {
    entryLength = U32At(&record[20]);
    entryOffset = U32At(&record[24]);
    if (entryOffset > indexStream_.size() || entryLength > indexStream_.size() - entryOffset)
      return;
    entry = std::span<const uint8_t>(indexStream_).subspan(entryOffset, entryLength);
  }
  std::array<uint8_t, 14> header{};
  std::array<uint8_t, 40> frameRecord{};
  if (!ReadAt(entry, 0, header)) return;
  // A frame number past the entry's frames (a ".jxa" that does not match
  // its ".jma") fails like a short read.
  if (g >= int64_t(U32At(&header[10]))) return;
  if (!ReadAt(entry, kEntryHeaderSize + kFrameRecordSize * g, frameRecord)) return;

  EntryHeader = header;
  FrameRecord = frameRecord;
  CurrentSlot = slot;
  ++selectionGeneration_;
  hasCurrent_ = true;
  currentId_ = id;
  currentEntryIndex_ = index;
  currentEntryOffset_ = entryOffset;
  currentEntryLength_ = entryLength;
  const uint32_t w = U32At(&frameRecord[28]);
  const uint32_t h = U32At(&frameRecord[32]);
  Width = w <= 65535 ? int32_t(w) : 0;
  Height = h <= 65000 ? int32_t(h) : 0;
  OffsetX = U16At(&frameRecord[16]);
  OffsetY = U16At(&frameRecord[18]);
}

std::span<const uint8_t> TJmaSet::CurrentEntry() const {
  if (!hasCurrent_) return {};
  if (OpenFile) {
    if (CurrentSlot < 1 || CurrentSlot > SlotCount()) return {};
    const PartSlot& s = slots_[size_t(CurrentSlot - 1)];
    // The slot may have been aged out or given to another entry since.
    if (s.EntryIndex != currentEntryIndex_) return {};
    return s.Stream;
  }
  if (currentEntryOffset_ > indexStream_.size() ||
      currentEntryLength_ > indexStream_.size() - currentEntryOffset_)
    return {};
  return std::span<const uint8_t>(indexStream_).subspan(currentEntryOffset_, currentEntryLength_);
}

namespace {

// The palette after an entry's header and frame records; nullptr when the
// entry is too short.
const uint8_t* PaletteIn(std::span<const uint8_t> entry) {
  if (entry.size() < size_t(kEntryHeaderSize)) return nullptr;
  const int64_t offset = kEntryHeaderSize + kFrameRecordSize * int64_t(U32At(entry.data() + 10));
  if (offset > int64_t(entry.size()) || kPaletteSize > int64_t(entry.size()) - offset)
    return nullptr;
  return entry.data() + offset;
}

}  // namespace

bool TJmaSet::CurrentFrame(TJmaFrame& Out) const {
  const std::span<const uint8_t> entry = CurrentEntry();
  if (entry.empty()) return false;
  const uint8_t* r = FrameRecord.data();
  Out = TJmaFrame{};
  Out.Palette = PaletteIn(entry);
  Out.Present = r[0] != 0;
  Out.CanvasWidth = U16At(r + 12);
  Out.CanvasHeight = U16At(r + 14);
  Out.PictureX = U16At(r + 16);
  Out.PictureY = U16At(r + 18);
  Out.Width = U32At(r + 28);
  Out.Height = U32At(r + 32);
  const uint64_t stride = (uint64_t(Out.Width) + 3) & ~uint64_t(3);
  Out.Stride = stride <= UINT32_MAX ? uint32_t(stride) : 0;
  // Sizes that read as 0 in Width and Height have no picture either.
  if (!Out.Present || Out.Width == 0 || Out.Height == 0 || Out.Width > 65535 || Out.Height > 65000)
    return true;
  const uint64_t blockSize = U32At(r + 20);
  const uint64_t blockOffset = U32At(r + 24);
  const uint64_t size = entry.size();
  if (blockOffset > size) return true;
  const uint64_t room = std::min<uint64_t>(blockSize, size - blockOffset);
  // stride × height cannot overflow: at most 65,536 × 65,000.
  if (stride * Out.Height > room) return true;
  Out.Pixels = entry.subspan(blockOffset, stride * Out.Height);
  return true;
}

namespace {

// The palette's bytes lie wherever the entry puts them: copied through the
// library's copy, as a string move of this known size is several times
// slower on unaligned bytes (and it runs for every figure drawn). GCC would
// otherwise make a copy of the function for the constant size.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::noipa]]
#else
[[gnu::noinline]]
#endif
void CopyUnaligned(uint8_t* to, const uint8_t* from, size_t size) {
  std::memcpy(to, from, size);
}

}  // namespace

const uint8_t* TJmaSet::CurrentPaletteBytes() const {
  return PaletteIn(CurrentEntry());
}

bool TJmaSet::LoadCurrentPalette() {
  // The whole range is checked before the copy: a short entry leaves Palette alone.
  const uint8_t* bytes = CurrentPaletteBytes();
  if (bytes == nullptr) return false;
  CopyUnaligned(Palette.data(), bytes, size_t(kPaletteSize));
  return true;
}

// --- Part slots ----------------------------------------------------------------

int32_t TJmaSet::LowestSlotOf(int32_t index) const {
  for (size_t s = 0; s < slots_.size(); ++s)
    if (slots_[s].EntryIndex == index) return int32_t(s + 1);
  return 0;
}

int32_t TJmaSet::FindSlot(int32_t id) const {
  const int32_t index = LocalIndex(id);
  if (index < 0) return 0;
  if (size_t(index) < slotOfEntry_.size()) return slotOfEntry_[size_t(index)];
  return LowestSlotOf(index);
}

void TJmaSet::MapSlot(int32_t slot) {
  const PartSlot& s = slots_[size_t(slot - 1)];
  if (size_t(s.EntryIndex) < slotOfEntry_.size()) {
    int32_t& lowest = slotOfEntry_[size_t(s.EntryIndex)];
    if (lowest == 0 || slot < lowest) lowest = slot;
  }
  oldestStamp_ = std::min(oldestStamp_, s.Stamp);
}

// Before a slot lets its entry go; another slot holding the same entry (only
// FillSlot called directly makes one) takes its place.
void TJmaSet::UnmapSlot(int32_t slot) {
  const int32_t index = slots_[size_t(slot - 1)].EntryIndex;
  if (index < 0 || size_t(index) >= slotOfEntry_.size()) return;
  int32_t& lowest = slotOfEntry_[size_t(index)];
  if (lowest != slot) return;
  lowest = 0;
  for (size_t s = 0; s < slots_.size(); ++s)
    if (int32_t(s + 1) != slot && slots_[s].EntryIndex == index) {
      lowest = int32_t(s + 1);
      return;
    }
}

int32_t TJmaSet::ReuseSlot(int32_t id) {
  int32_t best = 0;
  int32_t bestScore = 255;
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (slots_[s].Score < bestScore) {
      bestScore = slots_[s].Score;
      best = int32_t(s + 1);
    }
  }
  if (best != 0) FillSlot(id, best);
  return best;
}

bool TJmaSet::FillSlot(int32_t id, int32_t slot) {
  if (slot < 1 || slot > SlotCount()) return false;
  UnmapSlot(slot);
  PartSlot& s = slots_[size_t(slot - 1)];
  ForgetBytes(s.Stream);
  BytesChanged();
  s.Stream.clear();
  s.EntryIndex = -1;
  s.Score = 0;
  s.Stamp = GetTickCount();
  if (!files_) return false;
  const int64_t length = U32At(&IndexRecord[20]);
  const int64_t offset = U32At(&IndexRecord[24]);
  // The sizes come from the file: nothing is allocated past its end.
  if (offset > files_->JmaSize || length > files_->JmaSize - offset) return false;
  s.Stream.resize(size_t(length));
  if (!files_->Read(offset, s.Stream.data(), length)) {
    s.Stream.clear();
    return false;
  }
  s.EntryIndex = LocalIndex(id);
  if (s.EntryIndex >= 0) MapSlot(slot);
  return true;
}

void TJmaSet::AgeSlots() {
  if (!SecondPassedSince(oldestStamp_)) return;
  const uint32_t now = GetTickCount();
  uint32_t oldest = UINT32_MAX;
  for (size_t i = 0; i < slots_.size(); ++i) {
    PartSlot& s = slots_[i];
    if (s.EntryIndex < 0) continue;
    if (SecondPassedSince(s.Stamp)) {
      if (--s.Score < -2) {
        UnmapSlot(int32_t(i + 1));
        ForgetBytes(s.Stream);
        BytesChanged();
        s.Stream.clear();
        s.Stream.shrink_to_fit();
        s.EntryIndex = -1;
        s.Score = 0;
        s.Stamp = 0;
        continue;
      }
      s.Stamp = now;
    }
    oldest = std::min(oldest, s.Stamp);
  }
  oldestStamp_ = oldest;
}

void TJmaSet::FreeSlots() {
  BytesChanged();
  for (const PartSlot& s : slots_)
    ForgetBytes(s.Stream);
  slots_.clear();
  slotOfEntry_.clear();
  oldestStamp_ = UINT32_MAX;
  files_.reset();
}

int32_t TJmaSet::SlotEntry(int32_t slot) const {
  return slot >= 1 && slot <= SlotCount() ? slots_[size_t(slot - 1)].EntryIndex : -1;
}

int32_t TJmaSet::SlotScore(int32_t slot) const {
  return slot >= 1 && slot <= SlotCount() ? slots_[size_t(slot - 1)].Score : 0;
}

size_t TJmaSet::SlotBytes(int32_t slot) const {
  return slot >= 1 && slot <= SlotCount() ? slots_[size_t(slot - 1)].Stream.size() : 0;
}

// --- Frame-count caps, hold frames and part-slot counts --------------------------

bool IsCappedAnimationId(int32_t id) {
  return (id >= 1000 && id <= 1999) || (id >= 3400 && id <= 3999) || (id >= 4000 && id <= 4599) ||
         (id >= 4721 && id <= 4999) || (id >= 5000 && id <= 5599) || (id >= 5721 && id <= 5999) ||
         id == 9082 || (id >= 14000 && id <= 14499) || (id >= 15000 && id <= 15499);
}

uint8_t ActionFrameCap(uint8_t action) {
  if (action <= 25 || (action >= 32 && action <= 43) || action == 64 || action == 65) return 4;
  if (action == 26 || action == 27 || action == 44 || action == 45 ||
      (action >= 54 && action <= 63) || (action >= 66 && action <= 73))
    return 2;
  if ((action >= 28 && action <= 31) || (action >= 46 && action <= 53) || action == 99) return 1;
  return 0;
}

uint8_t HoldStartFrame(uint8_t action, uint8_t frameCount, uint8_t hold) {
  if (action <= 7) return 5;
  switch (action) {
    case 9:
    case 11:
    case 13:
    case 15:
      return 5;
    case 8:
    case 10:
    case 12:
    case 14:
      return frameCount;
    default:
      break;
  }
  if (action >= 26 && action <= 29) return hold != 0 ? hold : 5;
  if ((action >= 30 && action <= 37) || (action >= 40 && action <= 43) ||
      (action >= 62 && action <= 65))
    return 5;
  return frameCount;
}

uint8_t HoldEndFrame(uint8_t action, uint8_t hold) {
  if (action <= 7) return 5;
  switch (action) {
    case 9:
    case 11:
    case 13:
    case 15:
      return 8;
    default:
      break;
  }
  if (action >= 26 && action <= 29) return hold != 0 ? hold : 5;
  if (action >= 30 && action <= 37) return 6;
  if (action >= 40 && action <= 43) return 8;
  if (action >= 62 && action <= 65) return 6;
  return 0;
}

int32_t PartSlotCountFor(std::string_view name, uint8_t memoryMode) {
  for (std::string_view wide : {"001w", "003w", "004w", "005w", "005w_01"})
    if (name == wide) return 25;
  const bool shortMemory = memoryMode == ShortMemory;
  if (name == "006") return shortMemory ? 2 : 3;
  return shortMemory ? 10 : 40;
}

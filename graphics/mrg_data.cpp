#include "graphics/mrg_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "graphics/sorted_name_list.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

constexpr size_t kFirstEntrySize = 32;
constexpr size_t kSecondEntrySize = 36;
constexpr size_t kNameChars = 20;
constexpr size_t kStoredNameChars = 22;  // room before the offset field of the second format

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// The extension with its dot, from the last component of a Windows or Unix path.
std::string_view ExtensionOf(std::string_view fileName) {
  const size_t slash = fileName.find_last_of("\\/");
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return fileName.substr(dot);
}

const char* PayloadExtension(uint8_t kind) {
  switch (kind) {
    case PackKindJpg:
      return ".jpg";
    case PackKindTga:
      return ".tga";
    default:
      return ".bmp";
  }
}

}  // namespace

int PackKindOf(std::string_view FileName, int Format) {
  static const char* const kFirst[] = {".bmg", ".jmg", ".tmg"};
  static const char* const kSecond[] = {".bmeg", ".ini", ".tmeg"};
  const std::string_view ext = ExtensionOf(FileName);
  const char* const* table = Format == 2 ? kSecond : kFirst;
  for (int kind = 0; kind < 3; ++kind)
    if (SameText(ext, table[kind])) return kind;
  return -1;
}

TFq_MrgData::TFq_MrgData(const std::string& FileName, int Format) {
  const std::optional<std::string> path = platform::ResolvePath(FileName);
  if (path) Stream = platform::OpenRegularStream(*path, UINT64_MAX);
  if (!Stream) throw EPackReadError("Cannot open file " + FileName);
  try {
    struct stat st {};
    if (fstat(fileno(Stream), &st) != 0 || !S_ISREG(st.st_mode))
      throw EPackReadError("Cannot open file " + FileName);
    if (fseeko(Stream, 0, SEEK_END) != 0) throw EPackReadError("Stream read error");
    const off_t end = ftello(Stream);
    if (end < 0) throw EPackReadError("Stream read error");
    FileSize = uint64_t(end);
    ReadIndex(FileName, Format);
  } catch (...) {
    std::fclose(Stream);
    Stream = nullptr;
    throw;
  }
}

TFq_MrgData::TFq_MrgData(FromMemoryTag, std::vector<uint8_t> Bytes, std::string_view FileName,
                         int Format)
    : Memory(std::move(Bytes)), FileSize(Memory.size()) {
  ReadIndex(FileName, Format);
}

std::unique_ptr<TFq_MrgData> TFq_MrgData::FromBytes(std::vector<uint8_t> Bytes,
                                                    std::string_view FileName, int Format) {
  return std::unique_ptr<TFq_MrgData>(
      new TFq_MrgData(FromMemoryTag{}, std::move(Bytes), FileName, Format));
}

TFq_MrgData::~TFq_MrgData() {
  if (Stream) std::fclose(Stream);
}

bool TFq_MrgData::ReadAt(uint64_t Offset, uint64_t Size, uint8_t* Out) {
  if (Offset > FileSize || Size > FileSize - Offset) return false;
  if (Size == 0) return true;
  if (!Stream) {
    std::memcpy(Out, Memory.data() + Offset, Size);
    return true;
  }
  if (Offset > uint64_t(INT64_MAX) - Size) return false;
  // One positioned read: a seek and a buffered read would copy a whole
  // buffer for every small picture.
  const int fd = fileno(Stream);
  uint64_t done = 0;
  while (done < Size) {
    const ssize_t n = pread(fd, Out + done, size_t(Size - done), off_t(Offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += uint64_t(n);
  }
  return true;
}

void TFq_MrgData::ReadIndex(std::string_view FileName, int Format) {
  if (Format != 1 && Format != 2) throw EPackReadError("Unknown pack format");
  uint8_t countBytes[2];
  if (!ReadAt(0, 2, countBytes)) throw EPackReadError("Stream read error");
  const size_t count = size_t(countBytes[0]) | size_t(countBytes[1]) << 8;
  const size_t entrySize = Format == 2 ? kSecondEntrySize : kFirstEntrySize;
  // An index that claims more entries than the file holds is a damaged pack;
  // refused before its buffer is made, as damaged packs are mostly that.
  if (count * entrySize > FileSize - 2) throw EPackReadError("Stream read error");
  std::vector<uint8_t> index(count * entrySize);
  if (!ReadAt(2, index.size(), index.data())) throw EPackReadError("Stream read error");

  Entries.resize(count);
  if (Format == 2) Entries36.resize(count);
  for (size_t n = 0; n < count; ++n) {
    const uint8_t* e = index.data() + n * entrySize;
    TMrgEntry& entry = Entries[n];
    if (Format == 2) {
      TMrgEntry36& raw = Entries36[n];
      raw.Unused = e[0];
      raw.NameLength = e[1];
      raw.Name.assign(reinterpret_cast<const char*>(e + 2),
                      std::min<size_t>(raw.NameLength, kStoredNameChars));
      raw.Offset = platform::LoadLE32(e + 24);
      raw.Size = platform::LoadLE32(e + 28);
      raw.Unused2 = platform::LoadLE32(e + 32);
      entry.Name = raw.Name.substr(0, kNameChars);
      entry.Offset = raw.Offset;
      entry.Size = raw.Size;
    } else {
      // A length byte above 20 would run into the other fields; the name holds 20.
      entry.Name.assign(reinterpret_cast<const char*>(e + 1), std::min<size_t>(e[0], kNameChars));
      entry.Offset = platform::LoadLE32(e + 24);
      entry.Size = platform::LoadLE32(e + 28);
    }
  }

  // The index refers to the entries' own names: no second copy of them.
  // A stable sort keeps a repeated name's entries in file order, so the
  // first of them is the one kept.
  NameOrder.resize(count);
  for (size_t n = 0; n < count; ++n)
    NameOrder[n] = uint16_t(n);
  const auto less = [this](uint16_t a, uint16_t b) {
    return SortedNameList::Compare(Entries[a].Name, Entries[b].Name) < 0;
  };
  std::stable_sort(NameOrder.begin(), NameOrder.end(), less);
  const auto same = [this](uint16_t a, uint16_t b) {
    return SortedNameList::Compare(Entries[a].Name, Entries[b].Name) == 0;
  };
  NameOrder.erase(std::unique(NameOrder.begin(), NameOrder.end(), same), NameOrder.end());

  const int kind = PackKindOf(FileName, Format);
  Kind = kind < 0 ? uint8_t(PackKindBmp) : uint8_t(kind);
}

int32_t TFq_MrgData::IndexOfEntry(std::string_view EntryName) const {
  const auto at = std::lower_bound(NameOrder.begin(), NameOrder.end(), EntryName,
                                   [this](uint16_t n, std::string_view key) {
                                     return SortedNameList::Compare(Entries[n].Name, key) < 0;
                                   });
  if (at == NameOrder.end() || SortedNameList::Compare(Entries[*at].Name, EntryName) != 0)
    return -1;
  return int32_t(*at);
}

bool TFq_MrgData::ReadByName(std::string_view Name, std::vector<uint8_t>& Out) {
  std::string key;
  key.reserve(Name.size() + 4);
  key.append(Name).append(PayloadExtension(Kind));
  const int32_t n = IndexOfEntry(key);
  if (n < 0) return false;
  const TMrgEntry& entry = Entries[size_t(n)];
  // A payload past the end of the file counts as absent.
  if (uint64_t(entry.Offset) + entry.Size > FileSize) return false;
  std::vector<uint8_t> bytes(entry.Size);
  if (!ReadAt(entry.Offset, entry.Size, bytes.data())) return false;
  Out.swap(bytes);
  return true;
}

void TMrgDataList::AddPack(const std::string& FileName) {
  Packs.push_back(std::make_unique<TFq_MrgData>(FileName, 1));
}

void TMrgDataList::AddPackEx(const std::string& FileName) {
  Packs.push_back(std::make_unique<TFq_MrgData>(FileName, 2));
}

bool TMrgDataList::ReadLastFirst(std::string_view Name, std::vector<uint8_t>& Out) const {
  for (size_t i = Packs.size(); i-- > 0;)
    if (Packs[i]->ReadByName(Name, Out)) return true;
  return false;
}

namespace {

uint64_t FoldedHash(std::string_view s) {
  uint64_t h = 14'695'981'039'346'656'037ull;
  for (char c : s)
    h = (h ^ uint8_t(Lower(c))) * 1'099'511'628'211ull;
  return h;
}

// The distinct names of a list (letter case ignored), found by name. A slot
// holds the top half of its name's hash beside the name's number, so a probe
// reads one place in memory and a name is compared only when the halves
// agree.
class DistinctNames {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit DistinctNames(std::span<const std::string> Names) : names_(Names) {
    size_t capacity = 16;
    shift_ = 60;
    // At most three quarters full: the slots are the largest block here.
    while (capacity * 3 < Names.size() * 4) {
      capacity <<= 1;
      --shift_;
    }
    slots_.assign(capacity, 0);
    of_.resize(Names.size());
    for (size_t i = 0; i < Names.size(); ++i) {
      const uint64_t h = FoldedHash(Names[i]);
      uint64_t& slot = Slot(Names[i], h);
      if (slot == 0) {
        first_.push_back(uint32_t(i));
        slot = (h & kTagMask) | first_.size();
      }
      of_[i] = uint32_t((slot & ~kTagMask) - 1);
    }
  }
  size_t Count() const { return first_.size(); }
  // The distinct name of list entry i.
  uint32_t Of(size_t i) const { return of_[i]; }
  // The distinct name of a name of hash h (FoldedHash); kNone when absent.
  uint32_t Find(std::string_view Name, uint64_t h) {
    const uint64_t slot = Slot(Name, h);
    return slot == 0 ? kNone : uint32_t((slot & ~kTagMask) - 1);
  }
  // Brings what a Find of hash h reads into the cache ahead of it, in
  // steps a little apart, each reading what the step before brought: the
  // first slot; the name's number there (kNone when the slot is another's)
  // and where its name lies; the name.
  void Prefetch(uint64_t h) const { __builtin_prefetch(&slots_[Start(h)]); }
  uint32_t PrefetchNumber(uint64_t h) const {
    const uint64_t slot = slots_[Start(h)];
    if (slot == 0 || (slot & kTagMask) != (h & kTagMask)) return kNone;
    const uint32_t d = uint32_t((slot & ~kTagMask) - 1);
    __builtin_prefetch(&first_[d]);
    return d;
  }
  void PrefetchName(uint32_t d) const {
    if (d != kNone) __builtin_prefetch(&names_[first_[d]]);
  }

 private:
  static constexpr uint64_t kTagMask = 0xFFFFFFFF00000000ull;
  // The hash's high bits after a multiply: names that differ in a digit
  // or two share the low bits of FNV-1a, and would queue up in one run.
  size_t Start(uint64_t h) const { return size_t((h * 0x9E3779B97F4A7C15ull) >> shift_); }
  uint64_t& Slot(std::string_view Name, uint64_t h) {
    const size_t mask = slots_.size() - 1;
    for (size_t s = Start(h);; s = (s + 1) & mask) {
      uint64_t& slot = slots_[s];
      if (slot == 0 || ((slot & kTagMask) == (h & kTagMask) &&
                        SameText(names_[first_[(slot & ~kTagMask) - 1]], Name)))
        return slot;
    }
  }

  std::span<const std::string> names_;
  int shift_ = 60;               // 64 - log2 of the slots
  std::vector<uint64_t> slots_;  // tag | distinct number + 1; 0 empty
  std::vector<uint32_t> first_;
  std::vector<uint32_t> of_;
};

}  // namespace

void TMrgDataList::ReadManyLastFirst(
    std::span<const std::string> Names,
    const std::function<void(size_t Index, std::span<const uint8_t> Bytes)>& Found) const {
  DistinctNames distinct(Names);
  // The pack and entry that ReadLastFirst would read for each distinct name:
  // the last pack whose first entry of that name lies inside its file. A
  // pack's entries are walked in order, as its index keeps the first entry
  // of a repeated name.
  constexpr uint32_t kNone = DistinctNames::kNone;
  struct Source {
    uint32_t Pack = kNone;
    uint32_t Entry = 0;
  };
  std::vector<Source> source(distinct.Count());
  std::vector<uint32_t> seenIn(distinct.Count(), kNone);
  size_t unresolved = distinct.Count();
  for (size_t p = Packs.size(); p-- > 0 && unresolved > 0;) {
    const TFq_MrgData& pack = *Packs[p];
    const std::string_view ext = PayloadExtension(pack.Kind);
    // The names without the extension (empty when another kind) and their
    // hashes, worked out a few entries ahead so that their slots are on the
    // way into the cache when they are looked for.
    constexpr size_t kAhead = 16, kNumberAhead = 8, kNameAhead = 4;
    const auto base = [&](size_t n) {
      const std::string_view name = pack.Entries[n].Name;
      if (name.size() < ext.size() || !SameText(name.substr(name.size() - ext.size()), ext))
        return std::string_view();
      return name.substr(0, name.size() - ext.size());
    };
    std::array<uint64_t, kAhead> hashes{};
    std::array<uint32_t, kAhead> numbers{};
    const size_t count = pack.Entries.size();
    const auto look = [&](size_t n) {
      if (n >= count) return;
      hashes[n % kAhead] = FoldedHash(base(n));
      distinct.Prefetch(hashes[n % kAhead]);
    };
    const auto number = [&](size_t n) {
      if (n >= count) return;
      numbers[n % kAhead] = distinct.PrefetchNumber(hashes[n % kAhead]);
      if (numbers[n % kAhead] != kNone) __builtin_prefetch(&source[numbers[n % kAhead]]);
    };
    const auto name = [&](size_t n) {
      if (n < count) distinct.PrefetchName(numbers[n % kAhead]);
    };
    for (size_t n = 0; n < kAhead; ++n)
      look(n);
    for (size_t n = 0; n < kNumberAhead; ++n)
      number(n);
    for (size_t n = 0; n < kNameAhead; ++n)
      name(n);
    for (size_t n = 0; n < count; ++n) {
      const TMrgEntry& entry = pack.Entries[n];
      const uint64_t h = hashes[n % kAhead];
      // The later stages first: the ring's places of n + kAhead and n are one.
      name(n + kNameAhead);
      number(n + kNumberAhead);
      look(n + kAhead);
      const std::string_view name = entry.Name;
      if (name.size() < ext.size() || !SameText(name.substr(name.size() - ext.size()), ext))
        continue;
      const uint32_t d = distinct.Find(name.substr(0, name.size() - ext.size()), h);
      if (d == kNone || source[d].Pack != kNone || seenIn[d] == p) continue;
      seenIn[d] = uint32_t(p);
      if (uint64_t(entry.Offset) + entry.Size > pack.ByteSize()) continue;
      source[d] = {uint32_t(p), uint32_t(n)};
      --unresolved;
    }
  }

  // Up to 2 MB of payloads at a time, read in file order and handed over in
  // the list's order. Nearby payloads come in one read of at most 512 KB into
  // a scratch block, from which only the payloads are kept: the bytes
  // between them are never held beside the window.
  constexpr uint64_t kBytesAtATime = 2u << 20;
  constexpr uint64_t kRunBytes = 512u << 10;
  constexpr uint64_t kJoinGap = 4096;
  struct Request {
    uint32_t Pack;
    uint64_t Offset;
    uint32_t Size;
    uint32_t Distinct;
  };
  std::vector<Request> requests;
  // Where each payload of the window lies in the window's block.
  std::vector<uint64_t> at(distinct.Count(), 0);
  std::vector<uint8_t> state(distinct.Count(), 0);  // 0 not asked, 1 asked, 2 read, 3 failed
  // Blocks that every byte is read into, so they are not filled first.
  std::unique_ptr<uint8_t[]> window, run;
  size_t windowCapacity = 0, runCapacity = 0;
  std::vector<uint8_t> fallback;
  size_t start = 0;
  while (start < Names.size()) {
    size_t end = start;
    uint64_t total = 0;
    requests.clear();
    while (end < Names.size() && total < kBytesAtATime) {
      const uint32_t d = distinct.Of(end++);
      const Source& s = source[d];
      if (s.Pack == kNone || state[d] != 0) continue;
      const TMrgEntry& entry = Packs[s.Pack]->Entries[s.Entry];
      requests.push_back({s.Pack, entry.Offset, entry.Size, d});
      state[d] = 1;
      total += entry.Size;
    }
    if (windowCapacity < total) {
      window.reset(new uint8_t[size_t(total)]);
      windowCapacity = size_t(total);
    }
    std::sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
      return a.Pack != b.Pack ? a.Pack < b.Pack : a.Offset < b.Offset;
    });
    size_t placed = 0;  // bytes of the window's block handed out
    for (size_t r = 0; r < requests.size();) {
      // A run of requests of one pack with small gaps between them.
      const uint32_t p = requests[r].Pack;
      const uint64_t from = requests[r].Offset;
      uint64_t to = from + requests[r].Size;
      size_t last = r + 1;
      while (last < requests.size() && requests[last].Pack == p &&
             requests[last].Offset <= to + kJoinGap &&
             std::max(to, requests[last].Offset + requests[last].Size) - from <= kRunBytes) {
        to = std::max(to, requests[last].Offset + requests[last].Size);
        ++last;
      }
      // A payload alone is read straight into its place in the window.
      const bool alone = last == r + 1;
      if (!alone && runCapacity < size_t(to - from)) {
        run.reset(new uint8_t[size_t(to - from)]);
        runCapacity = size_t(to - from);
      }
      uint8_t* const into = alone ? window.get() + placed : run.get();
      const bool read = Packs[p]->ReadRange(from, to - from, into);
      for (; r < last; ++r) {
        const Request& q = requests[r];
        if (!read) {
          state[q.Distinct] = 3;
          continue;
        }
        if (!alone) std::memcpy(window.get() + placed, into + (q.Offset - from), q.Size);
        at[q.Distinct] = placed;
        placed += q.Size;
        state[q.Distinct] = 2;
      }
    }
    for (size_t i = start; i < end; ++i) {
      const uint32_t d = distinct.Of(i);
      if (state[d] == 2) {
        const Source& s = source[d];
        Found(i,
              std::span<const uint8_t>(window.get() + at[d], Packs[s.Pack]->Entries[s.Entry].Size));
      } else if (state[d] == 3 && ReadLastFirst(Names[i], fallback)) {
        // A read that failed here is tried name by name, earlier packs too.
        Found(i, fallback);
      }
    }
    // The payloads of this window are no longer needed; a name that comes
    // again later in the list is read again, as ReadLastFirst would.
    for (const Request& q : requests) {
      state[q.Distinct] = 0;
    }
    start = end;
  }
}

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign, or a '$' hexadecimal one, in 32 bits.
bool IsInteger(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && Lower(c) >= 'a' && Lower(c) <= 'f')
      digit = Lower(c) - 'a' + 10;
    else
      return false;
    value = value * uint64_t(base) + uint64_t(digit);
    if (value > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull)) return false;
  }
  return base == 16 || negative || value <= 0x7FFFFFFFull;
}

}  // namespace

bool ReadListFile(const std::vector<uint8_t>& bytes, std::vector<std::string>& names) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<std::string_view> lines = platform::TextLines(text);
  if (lines.size() < 2 || !IsInteger(lines[1])) return false;

  std::vector<std::string> found;
  // A long list would otherwise double its block on the way, and its
  // names are held through the whole preload.
  found.reserve(size_t(std::count_if(lines.begin() + 2, lines.end(),
                                     [](std::string_view l) { return !l.empty(); })));
  for (size_t i = 2; i < lines.size(); ++i)
    if (!lines[i].empty()) found.emplace_back(lines[i]);
  names.swap(found);
  return true;
}

/*
 * Builds a name lookup over archives whose index sits at the end of the file, and owns the global
 * packs. The file constructor and FromBytes both read the trailing count, step back over that many
 * entries and give the bytes to TakeEntries. Lookups fold the name, go through IndexOfName and
 * decode the number from the raw entry bytes on demand. CreateArchives and FreeArchives both
 * delete the current packs, so a pointer copied from a global must not be kept across either call.
 */
#include "sound/archive.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/singletons.h"

namespace {

constexpr size_t kCountBytes = 2;
constexpr size_t kOffsetAt = 21;
constexpr size_t kSizeAt = 25;

// The bytes are widened to unsigned before shifting, so a high top byte cannot overflow a signed
// shift. A stored value of 0x80000000 or more comes out negative, and OffsetOf and SizeOf pass
// that on.
int32_t GetI32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// The lookup key: ASCII letters lowered; a double-byte character (lead byte
// 0x81..0xFE) is kept whole, so its trail byte is never folded.
std::string Fold(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = uint8_t(out[i]);
    if (c >= 0x81 && c <= 0xFE) {
      // Skips the trail byte: 0x81 0x41 stays as it is, although 0x41 alone would be folded as
      // 'A'. A lead byte in last place simply ends the loop.
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = char(c - 'A' + 'a');
    }
  }
  return out;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

TWk_WmgData::TWk_WmgData(std::string_view fileName) {
  const auto path = platform::ResolvePath(fileName);
  if (!path) return;
  std::unique_ptr<std::FILE, FileCloser> f(platform::OpenRegularStream(*path, UINT64_MAX));
  if (!f) return;
  // Set ahead of the checks so that each early return below reports damage; it is cleared once the
  // whole index has been read. The returns above leave it false, which is how a missing file
  // differs from a damaged one.
  damaged_ = true;
  if (fseeko(f.get(), 0, SEEK_END) != 0) return;
  const int64_t length = ftello(f.get());
  if (length < int64_t(kCountBytes)) return;
  uint8_t countBytes[kCountBytes];
  if (fseeko(f.get(), length - int64_t(kCountBytes), SEEK_SET) != 0 ||
      std::fread(countBytes, 1, kCountBytes, f.get()) != kCountBytes)
    return;
  const size_t count = size_t(countBytes[0] | countBytes[1] << 8);
  const int64_t indexBytes = int64_t(count * kWmgEntryBytes);
  // A count of 3 needs 3 * 29 + 2 = 89 bytes, and the index then starts 89 bytes before the end.
  // Without this test the seek below could go to a negative position.
  if (length < int64_t(kCountBytes) + indexBytes) return;
  std::vector<uint8_t> entries(static_cast<size_t>(indexBytes));
  if (fseeko(f.get(), length - int64_t(kCountBytes) - indexBytes, SEEK_SET) != 0 ||
      std::fread(entries.data(), 1, entries.size(), f.get()) != entries.size())
    return;
  damaged_ = false;
  TakeEntries(entries, count);
}

TWk_WmgData TWk_WmgData::FromBytes(std::span<const uint8_t> file) {
  TWk_WmgData data;
  data.damaged_ = true;
  if (file.size() < kCountBytes) return data;
  const size_t count = size_t(file[file.size() - 2] | file[file.size() - 1] << 8);
  const size_t indexBytes = count * kWmgEntryBytes;
  if (file.size() < kCountBytes + indexBytes) return data;
  data.damaged_ = false;
  data.TakeEntries(file.subspan(file.size() - kCountBytes - indexBytes, indexBytes), count);
  return data;
}

// Position k means the same entry in names_ and entries_, and it is the value stored in byName_.
// Duplicate names stay in both vectors, so those can be longer than the map.
void TWk_WmgData::TakeEntries(std::span<const uint8_t> entryBytes, size_t count) {
  names_.reserve(count);
  entries_.resize(count);
  byName_.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    Entry& e = entries_[k];
    std::copy_n(entryBytes.begin() + ptrdiff_t(k * kWmgEntryBytes), kWmgEntryBytes, e.begin());
    // A length above 20 is not valid; the name is cut to its field.
    const size_t length = std::min<size_t>(e[0], kWmgNameChars);
    names_.emplace_back(reinterpret_cast<const char*>(e.data() + 1), length);
    byName_.emplace(Fold(names_.back()), int32_t(k));  // keeps the first
  }
}

int32_t TWk_WmgData::IndexOfName(std::string_view name) const {
  const auto it = byName_.find(Fold(name));
  return it == byName_.end() ? -1 : it->second;
}

int32_t TWk_WmgData::OffsetOf(std::string_view name) const {
  const int32_t k = IndexOfName(name);
  return k < 0 ? 0 : GetI32(entries_[size_t(k)].data() + kOffsetAt);
}

int32_t TWk_WmgData::SizeOf(std::string_view name) const {
  const int32_t k = IndexOfName(name);
  return k < 0 ? 0 : GetI32(entries_[size_t(k)].data() + kSizeAt);
}

TWk_WmgData* GroundPack = nullptr;
TWk_WmgData* SwmPack = nullptr;
TWk_WmgData* WemPack = nullptr;
// The initialiser makes the registering call during static initialisation; the constant itself
// carries nothing of use.
[[maybe_unused]] const bool kTrackedGroundPack = platform::TrackSingleton("GroundPack", GroundPack);
[[maybe_unused]] const bool kTrackedSwmPack = platform::TrackSingleton("SwmPack", SwmPack);
[[maybe_unused]] const bool kTrackedWemPack = platform::TrackSingleton("WemPack", WemPack);
std::array<TWk_WmgData*, kVoicePackCount> VoicePacks{};
[[maybe_unused]] const bool kTrackedVoicePacks =
    platform::TrackSingletonSlots("VoicePacks", VoicePacks, [] { VoicePacks.fill(nullptr); });

// The order must match VoicePackId, because entry i names the file opened into VoicePacks[i].
const char* const kVoicePackFiles[kVoicePackCount] = {
    "voice\\odd.dat",       "voice\\odd_a01.dat",   "voice\\odd_a02.dat",   "voice\\odd_a03.dat",
    "voice\\odd_d01.dat",   "voice\\Voice.dat",     "voice\\Voice_a01.dat", "voice\\Voice_a02.dat",
    "voice\\Voice_a03.dat", "voice\\Voice_d01.dat",
};

void CreateArchives() {
  // Releases the packs of an earlier call, which would otherwise leak when the globals are
  // overwritten.
  FreeArchives();
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  SwmPack = new TWk_WmgData(ExeDir + "Data\\Swm.dat");
  for (size_t i = 0; i < VoicePacks.size(); ++i)
    VoicePacks[i] = new TWk_WmgData(ExeDir + kVoicePackFiles[i]);
  WemPack = new TWk_WmgData(ExeDir + "Data\\Wem.MMG");
}

void FreeArchives() {
  delete GroundPack;
  delete SwmPack;
  delete WemPack;
  // Nulling the pointers lets this run twice, or before any CreateArchives, since deleting null
  // does nothing.
  GroundPack = SwmPack = WemPack = nullptr;
  for (TWk_WmgData*& p : VoicePacks) {
    delete p;
    p = nullptr;
  }
}

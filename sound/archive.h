#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Archives with a trailing index: entry data first, then N index entries of
// 29 bytes (name length, 20 name bytes, offset@21, size@25, little-endian),
// then N as an unsigned 16-bit count in the last two bytes. The index is read
// once; entries are never read here: a user opens the archive itself, seeks
// to OffsetOf and reads SizeOf bytes.
constexpr size_t kWmgEntryBytes = 29;
constexpr size_t kWmgNameChars = 20;

class TWk_WmgData {
 public:
  using Entry = std::array<uint8_t, kWmgEntryBytes>;

  // Reads the index of an archive file (a game name, resolved through
  // platform/files.h; "ExeDir + Data\Ground.MMG" style names work). A missing
  // file gives an empty index. So does a damaged one (shorter than its
  // index), quietly: Damaged() tells the two apart.
  explicit TWk_WmgData(std::string_view fileName);
  // The index of an archive held in memory (the whole file).
  static TWk_WmgData FromBytes(std::span<const uint8_t> file);

  // Lookups by bare entry name (no folder), case-insensitive (ASCII letters;
  // the two bytes of a double-byte character are compared as they are). Of
  // entries with the same name the first in the index answers all three.
  bool Contains(std::string_view name) const { return IndexOfName(name) >= 0; }
  // The entry's data offset; 0 when absent (0 is also a valid offset: test
  // Contains first).
  int32_t OffsetOf(std::string_view name) const;
  // The entry's size in bytes; 0 when absent.
  int32_t SizeOf(std::string_view name) const;

  // Position of the first entry of that name in the index, or -1.
  int32_t IndexOfName(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Damaged() const { return damaged_; }

 private:
  TWk_WmgData() = default;
  // Builds the index from the 29 x N entry bytes.
  void TakeEntries(std::span<const uint8_t> entryBytes, size_t count);

  std::vector<std::string> names_;
  std::vector<Entry> entries_;
  // Folded name -> first index of that name.
  std::unordered_map<std::string, int32_t> byName_;
  bool damaged_ = false;
};

// The archives the shell opens at start-up, in its order: "Data\Ground.MMG",
// "Data\Swm.dat", the ten voice archives of kVoicePackFiles, "Data\Wem.MMG".
extern TWk_WmgData* GroundPack;
extern TWk_WmgData* SwmPack;
extern TWk_WmgData* WemPack;

// The ten voice archives, in the order the shell opens them.
enum VoicePackId {
  VoiceOdd,
  VoiceOddA01,
  VoiceOddA02,
  VoiceOddA03,
  VoiceOddD01,
  VoiceVoice,
  VoiceVoiceA01,
  VoiceVoiceA02,
  VoiceVoiceA03,
  VoiceVoiceD01,
  kVoicePackCount
};
extern const char* const kVoicePackFiles[kVoicePackCount];  // "voice\odd.dat", ...
extern std::array<TWk_WmgData*, kVoicePackCount> VoicePacks;

// Opens the thirteen archives under ExeDir (each global is set; a missing
// archive is an empty index) and frees them again.
void CreateArchives();
void FreeArchives();

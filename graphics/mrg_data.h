#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Picture packs: many complete picture files behind an index of names at the
// start. First format: 2-byte count, 32-byte entries; second format: 2-byte
// count, 36-byte entries.

// Payload kinds.
enum : uint8_t { PackKindBmp = 0, PackKindJpg = 1, PackKindTga = 2 };

struct TMrgEntry {
  std::string Name;  // at most 20 characters
  uint32_t Offset = 0;
  uint32_t Size = 0;
};

struct TMrgEntry36 {
  uint8_t Unused = 0;
  uint8_t NameLength = 0;
  std::string Name;  // the stored bytes (at most 22)
  uint32_t Offset = 0;
  uint32_t Size = 0;
  uint32_t Unused2 = 0;
};

// Raised when a pack's index cannot be read (it claims more than the file holds).
class EPackReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFq_MrgData {
 public:
  // Opens a pack (Format 1 or 2) by the game's name for it and reads its
  // index. Throws EPackReadError when the file cannot be opened or its index
  // runs past the end.
  TFq_MrgData(const std::string& FileName, int Format);
  // A pack held in memory (fuzzing and tests); FileName only names the kind.
  // Throws like the file form.
  static std::unique_ptr<TFq_MrgData> FromBytes(std::vector<uint8_t> Bytes,
                                                std::string_view FileName, int Format);
  ~TFq_MrgData();
  TFq_MrgData(const TFq_MrgData&) = delete;
  TFq_MrgData& operator=(const TFq_MrgData&) = delete;

  // Copies the payload of Name + the kind's extension into Out. False when the
  // name is absent or the payload lies outside the file.
  bool ReadByName(std::string_view Name, std::vector<uint8_t>& Out);

  // The entry number of a full entry name (with extension), -1 when absent.
  int32_t IndexOfEntry(std::string_view EntryName) const;

  // The pack file's size in bytes.
  uint64_t ByteSize() const { return FileSize; }
  // Copies Size bytes from Offset; false when they do not lie in the pack or
  // cannot be read.
  bool ReadRange(uint64_t Offset, uint64_t Size, uint8_t* Out) { return ReadAt(Offset, Size, Out); }

  // The number of distinct entry names (letter case folded).
  int32_t NameCount() const { return int32_t(NameOrder.size()); }

  std::vector<TMrgEntry> Entries;
  std::vector<TMrgEntry36> Entries36;
  uint8_t Kind = PackKindBmp;

 private:
  struct FromMemoryTag {};
  TFq_MrgData(FromMemoryTag, std::vector<uint8_t> Bytes, std::string_view FileName, int Format);
  void ReadIndex(std::string_view FileName, int Format);
  bool ReadAt(uint64_t Offset, uint64_t Size, uint8_t* Out);

  // Entry numbers (a pack holds at most 65,535) in the order of their
  // names, letter case folded; one per distinct name, the first of a
  // repeated one.
  std::vector<uint16_t> NameOrder;
  std::FILE* Stream = nullptr;
  std::vector<uint8_t> Memory;  // the pack's bytes when it is held in memory
  uint64_t FileSize = 0;
};

// Kind of a pack from its file name's extension (letter case ignored), for the
// given format; -1 when it is none of that format's.
int PackKindOf(std::string_view FileName, int Format);

// The opened packs of one kind, in the order they were opened; owns them.
class TMrgDataList {
 public:
  void AddPack(const std::string& FileName);    // first format
  void AddPackEx(const std::string& FileName);  // second format
  void Add(std::unique_ptr<TFq_MrgData> pack) { Packs.push_back(std::move(pack)); }
  TFq_MrgData* Get(size_t i) const { return Packs[i].get(); }
  size_t Count() const { return Packs.size(); }
  void Clear() { Packs.clear(); }

  // Searches from the pack opened last to the first; true with the bytes of
  // the first that holds Name.
  bool ReadLastFirst(std::string_view Name, std::vector<uint8_t>& Out) const;
  // ReadLastFirst for each of Names: Found(i, bytes) for every name a pack
  // holds, in the order of Names. The payloads are read pack by pack in
  // the order they lie in the pack, up to 8 MB at a time.
  void ReadManyLastFirst(
      std::span<const std::string> Names,
      const std::function<void(size_t Index, std::span<const uint8_t> Bytes)>& Found) const;

 private:
  std::vector<std::unique_ptr<TFq_MrgData>> Packs;
};

// A list file (".BLs", ".JLs", ".TLs"): line 1 any text, line 2 an integer,
// then one picture name per line. False when line 2 is not an integer or the
// file cannot be read. Names keep their order; empty lines are skipped.
bool ReadListFile(const std::vector<uint8_t>& bytes, std::vector<std::string>& names);

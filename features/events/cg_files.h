#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "features/events/event_file.h"

// The CG player's two files: the help-mode trigger areas of "data\CgEve.dat"
// and the scene pack "Data\CGEve.cmg" (an index, then one binary block of
// format 3 per scene).

// --- Help-mode trigger areas --------------------------------------------------

// One trigger area: on the map, for the help page, a screen rectangle that
// acts on a map NPC (kind 0) or starts an event NPC's talk (kind 1).
struct T_CgEve {
  uint16_t MapNumber = 0;
  uint8_t HelpPage = 0;
  int32_t Left = 0;  // the file's value - 32
  int32_t Top = 0;   // the file's value - 40
  uint16_t Width = 0;
  uint16_t Height = 0;
  int32_t ActionKind = 0;
  int32_t Target = 0;
  uint8_t Step = 0;  // sent with the help-step report
  int32_t PointerX = 0;
  int32_t PointerY = 0;

  // Strictly inside on all four sides; the point is taken as unsigned 16-bit.
  bool Contains(int32_t x, int32_t y) const;
};

inline constexpr size_t kCgTriggerCount = 600;
using TCgTriggers = std::array<T_CgEve, kCgTriggerCount + 1>;  // 1..600 used

// A value out of its range, a line that is no number, or a 601st area.
struct ECgEveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the text of "data\CgEve.dat" into entries 1.. (the rest stay zero).
// Throws ECgEveError; what was read before the error stays.
void ReadCgEveTriggers(std::string_view text, TCgTriggers& out);

// --- CG scenes ------------------------------------------------------------------

inline constexpr uint16_t kCgSceneVersion = 3;
inline constexpr uint16_t kCgHighestNumber = 50;  // lumps, events, interactions

struct TCGVender {
  uint16_t Number = 0;
  std::string Name;  // 20 bytes as written; not used
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t ListLength = 0;          // 0..10
  std::array<uint8_t, 11> List{};  // 1..ListLength: event numbers
};

// A clickable area of the picture with its own event list.
struct TLump : TCGVender {
  int32_t X2 = 0;
  int32_t Y2 = 0;
  // x < px < x2 + 20 and y < py < y2 + 20.
  bool Holds(int32_t px, int32_t py) const;
};

struct THeadContain : TCGVender {};

struct TCGScene {
  std::string Name;  // at most 10 characters
  uint16_t Version = 0;
  uint16_t LumpCount = 0;
  std::array<std::unique_ptr<TLump>, kCgHighestNumber + 1> Lumps;
  uint16_t EventCount = 0;
  std::array<std::unique_ptr<TEveData>, kCgHighestNumber + 1> Events;
  THeadContain Head;
  uint16_t InteractCount = 0;
  std::array<std::unique_ptr<TInteract>, kCgHighestNumber + 1> Interacts;

  // The first lump 1..50 (by number) that holds the point, looking at no more
  // lumps than the count; 0 when none.
  uint8_t LumpAt(int32_t x, int32_t y) const;
};

// Reads one scene block. On a failure it shows the reader's messages and
// answers false; the scene then holds what was read.
bool ReadCGFile(std::span<const uint8_t> bytes, TCGScene& scene);

// --- The pack ---------------------------------------------------------------------

// The index of "Data\CGEve.cmg": entries in file order.
class TCGPack {
 public:
  struct Entry {
    int32_t Number = 0;
    uint32_t Offset = 0;
    uint32_t Size = 0;
  };

  // Reads the index of the game-named pack. A missing file, or an index that
  // does not fit (more than 65,535 entries, or past the file), leaves no
  // index (false).
  bool Open(std::string_view gameName = "Data\\CGEve.cmg");
  // The same from bytes already read (the fuzz target and tests).
  bool OpenBytes(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The first entry of the scene's decimal text; nullopt when absent.
  std::optional<size_t> Find(std::string_view numberText) const;
  // The entry's block; false when it lies outside the file.
  bool ReadBlock(size_t entry, std::vector<uint8_t>& out) const;

 private:
  bool ReadIndex(const uint8_t* head, uint64_t size);
  bool open_ = false;
  std::string path_;            // the real path (reopened for each block)
  std::vector<uint8_t> bytes_;  // or the bytes themselves
  uint64_t size_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::string> texts_;  // the numbers as decimal text, in order
};

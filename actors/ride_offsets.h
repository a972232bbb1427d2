#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TFNpc;

// Where a rider sits on a ride pet. The pet index (which NPC ids are pets,
// and the ride picture of each), the built-in seat offsets of about two
// hundred ride pictures, and the adjust file "Data\AdjustRidePetPos.txt",
// which adds pictures without built-in offsets: their riding pose, offsets
// and whether the pet stays on its first frame. The server makes the client
// read the file again with message 1/32.
class Pv_TRidePet {
 public:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
  };
  // One pet of the adjust file; entry 0 exists and is never looked up.
  struct TAdjustEntry {
    uint16_t Picture = 0;
    uint8_t Pose = 0;  // the rider's action: 8, 18 (set with the picture) or 46
    uint8_t FixedOnFirst = 0;
    // By body type 1..4 (index 0..3) and direction index 1..8 (0..7).
    std::array<std::array<int32_t, 8>, 4> StandX{}, StandY{}, MoveX{}, MoveY{};
  };

  static constexpr int32_t kMaxPetEntries = 4000;
  static constexpr int32_t kMaxNpcRecords = 5000;
  // The largest npccount the reader takes: pictures are 16-bit, so no file
  // needs more entries; a larger count ends the reading.
  static constexpr int64_t kMaxAdjustEntries = 65535;
  static constexpr std::string_view kAdjustFile = "Data\\AdjustRidePetPos.txt";

  // Empty pet index; reads the adjust file of the installation.
  Pv_TRidePet();

  // The pets of the NPC table (kinds 1..5, 7, 11, 12), in record order.
  void BuildPetIndex(const TFNpc& npcs);
  // Entry number of an NPC id; 0 when not a pet or outside 1..65,535.
  int32_t IndexOf(int64_t npcId) const;
  int32_t PetIndexCount() const { return petCount_; }
  // The ride picture of a pet; 0 when not indexed.
  uint16_t PictureOf(int64_t npcId) const;

  // Reads the adjust file again (missing: empty table). Errors end the
  // reading and keep what was read.
  void LoadAdjustFile();
  // The same over the file's bytes.
  void LoadAdjustText(std::span<const uint8_t> bytes);
  // Message 1/32: the body is not read; nothing it meets escapes.
  void RevReload(std::string_view body) noexcept;

  // The adjust table, entry 0 included (empty when no npccount was read).
  const std::vector<TAdjustEntry>& AdjustTable() const { return adjust_; }
  bool InFile(int32_t picture) const;
  uint8_t FilePose(int32_t picture) const;
  uint8_t FileFixedOnFirst(int32_t picture) const;
  TPoint FileStandOffset(int32_t picture, int32_t bodyType, int32_t direction) const;
  TPoint FileMoveOffset(int32_t picture, int32_t bodyType, int32_t direction) const;

  // Added to the rider's draw position: by the rider's body type and frame
  // set and the pet's ride picture. The move offset only while the pet
  // walks.
  TPoint StandOffset(int32_t bodyType, int32_t frameSet, int32_t picture) const;
  TPoint MoveOffset(int32_t bodyType, int32_t frameSet, int32_t picture) const;
  // Whether the pet is drawn on its first frame.
  bool FixedOnFirstFrame(int32_t picture) const;
  // The riding pose of the rider (the local player or a player in view)
  // on a pet with this picture; nothing for a rider not in view.
  void SetRiderPose(uint32_t riderId, int32_t picture) const;

  // Whether the picture has a built-in stand or move block.
  static bool HasStandBlock(int32_t picture);
  static bool HasMoveBlock(int32_t picture);

 private:
  const TAdjustEntry* FileEntry(int32_t picture) const;
  int32_t DirectionIndex(int32_t frameSet, int32_t picture, bool move) const;

  struct TPetEntry {
    uint16_t NpcId = 0;
    uint16_t Picture = 0;
  };
  std::vector<TPetEntry> pets_;      // entry 0 never filled
  std::vector<uint16_t> petLookup_;  // by NPC id, 65,536 entries
  int32_t petCount_ = 0;
  std::vector<TAdjustEntry> adjust_;
  std::vector<uint16_t> adjustLookup_;  // first entry by picture, 65,536 entries
};

extern Pv_TRidePet* RidePet;

// The start-up row "RidePet": made after the NPC table, with its pet index.
void CreateRidePet();
void FreeRidePet();

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/table_file.h"

// The two tables of battle grounds: "Data\Chip.dat" (per battle scene number
// the ground map, its mode and the open cells of the battle grid) and
// "Data\Enter.dat" (per battle-entry number the battle scene, its trap points
// and further entries). Unlike the other tables both are plain little-endian
// streams of variable-length records, read until the end of the file. The
// callers read the records directly by record number.

// One open cell of the battle grid (13 bytes in the file).
struct TChipCell {
  uint8_t X = 0;  // column 0..50
  uint8_t Y = 0;  // row 0..100
  uint8_t Kind = 0;
  uint8_t Value = 0;  // the battle grid keeps it doubled
  int32_t LinkX = 0;  // the linked cell
  int32_t LinkY = 0;
  uint8_t Height = 0;
};

// A second entry of a chip record (8 bytes in the file).
struct TChipSecond {
  int32_t Value = 0;
  uint16_t Word1 = 0;
  uint16_t Word2 = 0;
};

struct TChipRecord {
  uint16_t GroundMap = 0;    // the battle loads "\DATA\" + number + ".Map"
  uint8_t Mode = 0;          // 1, 2 or 3: how the battle ground is prepared
  uint16_t SceneNumber = 0;  // the search key; the file is sorted by it
  uint16_t Word4 = 0;
  uint16_t SecondGround = 0;  // the ground of mode 2
  uint16_t CellCount = 0;
  uint8_t MaxX = 0;  // the largest x and y among the cells, 0 without cells
  uint8_t MaxY = 0;
  int32_t GroundValue1 = 0;  // copied to the battle ground
  int32_t GroundValue2 = 0;
  std::vector<TChipCell> Cells = std::vector<TChipCell>(1);  // 1..CellCount; entry 0 empty
  uint16_t SecondCount = 0;
  std::vector<TChipSecond> Seconds = std::vector<TChipSecond>(1);  // 1..SecondCount
};

// A trap point of an entry record (3 bytes in the file).
struct TEnterPoint {
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Kind = 0;  // 2 and 3 also cover a neighbour cell and mark the field
};

// A further entry of an entry record (16 bytes in the file).
struct TEnterEntry {
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 0;
  uint16_t Word1 = 0;
  uint16_t Word2 = 0;
};

struct TEnterRecord {
  static constexpr uint8_t kMaxPoints = 200;

  int32_t Key = 0;  // the battle-entry number (59000 + the server's code)
  uint16_t Word2 = 0;
  uint8_t Byte3 = 0;
  uint16_t SceneNumber = 0;  // the chip record's key and a scene id
  uint16_t Word5 = 0;
  uint8_t PointCount = 0;                            // the points kept: at most 200
  std::array<TEnterPoint, kMaxPoints + 1> Points{};  // 1..PointCount
  uint16_t EntryCount = 0;
  std::vector<TEnterEntry> Entries = std::vector<TEnterEntry>(1);  // 1..EntryCount
};

class TFightSceInfo {
 public:
  static constexpr uint16_t kCapacity = 700;

  // The installation folder as the game's ExeDir holds it.
  explicit TFightSceInfo(std::string folder = {});

  // Reads folder + "Data\Chip.dat". A file that cannot be opened throws (the
  // start-up reports it); any error while reading shows "Chip.dat missing"
  // and leaves the count 0.
  void LoadFromFile();
  void LoadFromFile(tables::NoticeSink& notices);
  // The same over the file's bytes.
  void LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices);

  // The record of a battle scene number, 1..Count(); 0 when none. A halving
  // search over a file sorted by scene number, then a scan.
  uint16_t IndexOf(uint16_t sceneNumber) const;

  uint16_t Count() const { return count_; }
  // Records 0..700; a number above gives record 0.
  const TChipRecord& Record(uint32_t number) const;

 private:
  std::string folder_;
  std::vector<TChipRecord> records_ = std::vector<TChipRecord>(kCapacity + 1);
  size_t used_ = 0;  // the records the last reading filled
  uint16_t count_ = 0;
};

class TFightEnterInfo {
 public:
  static constexpr uint16_t kCapacity = 2600;

  explicit TFightEnterInfo(std::string folder = {});

  // Reads folder + "Data\Enter.dat", as TFightSceInfo does ("Enter.dat
  // missing").
  void LoadFromFile();
  void LoadFromFile(tables::NoticeSink& notices);
  void LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices);

  // The first of records 1..Count() whose key equals it; 0 when none.
  uint16_t IndexOf(int32_t key) const;

  uint16_t Count() const { return count_; }
  // Records 0..2600; a number above gives record 0.
  const TEnterRecord& Record(uint32_t number) const;

 private:
  std::string folder_;
  std::vector<TEnterRecord> records_ = std::vector<TEnterRecord>(kCapacity + 1);
  size_t used_ = 0;
  uint16_t count_ = 0;
};

extern TFightSceInfo* FightSceneTable;
extern TFightEnterInfo* FightEnterTable;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows "FightSceneTable" and
// "FightEnterTable".
void RegisterStartup_fightSceneTables(registration::StartupRegistry& tables);

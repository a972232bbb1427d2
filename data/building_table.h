#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/table_file.h"

// The buildings of a player's city, from "Data\Building.Dat": names,
// prerequisites, costs by level and per-building flags. Every operation takes
// the building id as a 32-bit integer; an id outside 0..65535 or without a
// record is absent.
class TFBuilding {
 public:
  static constexpr uint16_t kRecordSize = 365;
  using TBuildingRecord = std::array<uint8_t, kRecordSize>;

  static const tables::TableTexts& Texts();

  TFBuilding();

  // Reads "Data\Building.Dat" with the configured keys; failures go to the
  // table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  uint16_t IndexOf(int32_t id) const;
  void GetRecord(int32_t id, TBuildingRecord& out) const;

  // The cost of resource kind 1..5 at a level (0 for another kind). With
  // mode 2 the duration (kind 4) of a few buildings is fixed.
  int32_t GetCost(uint8_t kind, int32_t id, int32_t level, uint8_t mode) const;
  int32_t GetCost49(int32_t id, int32_t level) const;  // kind 1, gold
  int32_t GetCost47(int32_t id, int32_t level) const;  // kind 2, ore
  int32_t GetCost51(int32_t id, int32_t level) const;  // kind 3, grain
  int32_t GetCost55(int32_t id, int32_t level) const;  // kind 4, minutes
  int32_t GetCost53(int32_t id, int32_t level) const;  // kind 5, people
  // Word 25 + trunc(word 25 x double 27 x level), at most 65,535; 1 when
  // absent or on an arithmetic failure.
  int32_t GetLevelValue(int32_t id, int32_t level) const;
  float GetRate(int32_t id) const;
  // 0 when a is 0, else a + Nearest(b x 0.3 + c x 0.02); EIntOverflow when
  // the sum leaves 32 bits.
  static int32_t AddBonus(int32_t a, int32_t b, int32_t c);
  uint8_t GetByte334(int32_t id) const;
  bool GetByte333(int32_t id) const;
  bool IsByte331Kind3(int32_t id) const;
  // The first record from start (0 counts as 1) whose word 35 equals value.
  uint16_t FindByWord35(uint16_t value, int32_t start) const;
  static bool IsBuildingType0Or98(int32_t value);

  bool IsBuilding100(int32_t id) const { return Is(id, 100); }
  bool IsBuilding101(int32_t id) const { return Is(id, 101); }
  bool IsBuilding102(int32_t id) const { return Is(id, 102); }
  bool IsBuilding109(int32_t id) const { return Is(id, 109); }
  bool IsBuilding117(int32_t id) const { return Is(id, 117); }
  bool IsBuilding118(int32_t id) const { return Is(id, 118); }
  bool IsBuilding120(int32_t id) const { return Is(id, 120); }
  bool IsBuilding122(int32_t id) const { return Is(id, 122); }
  bool IsBuilding132(int32_t id) const { return Is(id, 132); }
  bool IsBuilding133(int32_t id) const { return Is(id, 133); }
  bool IsBuilding138(int32_t id) const { return Is(id, 138); }
  bool IsBuilding140(int32_t id) const { return Is(id, 140); }

  // Records 1..Count() hold unscrambled buildings.
  uint16_t Count() const { return file_.Unscrambled(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }

  // One flag per record 1..100, written by the city manager.
  std::array<uint8_t, 101> Flags{};

 private:
  void Finish(bool loaded, tables::NoticeSink& notices);
  bool Is(int32_t id, int32_t fixed) const { return id == fixed && IndexOf(id) != 0; }
  int32_t CostOfWord(int32_t id, int32_t level, uint16_t offset) const;

  tables::TableFile file_;
  tables::IdIndex index_;
};

extern TFBuilding* BuildingTable;

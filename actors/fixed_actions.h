#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

// The start and end texts of the timed server events (festivals, sales,
// bonus periods) that ship with the client, read once at start-up from
// "Data\FixedActionList.Dat" and handed out by the event's 16-bit key.
class TFixedActionMgr {
 public:
  static constexpr size_t kRecords = 20;
  static constexpr const char* kFile = "Data\\FixedActionList.Dat";

  struct TRecord {
    uint16_t Key = 0;  // 0: an empty record
    std::string StartText;
    std::string EndText;
  };

  // Clears the records and loads the file.
  TFixedActionMgr();

  // Reads the file; a missing file leaves every text empty, a short or
  // broken one keeps the records read before the fault.
  void Load();
  // The same from the file's bytes.
  void LoadBytes(std::span<const uint8_t> bytes);

  // The start text (type 1) or end text (type 2) of the first record with
  // the key; empty for key 0, another type or an unknown key.
  std::string Lookup(uint8_t type, uint16_t key) const;
  std::string ActionText(uint8_t type, uint16_t key) const { return Lookup(type, key); }

  const TRecord& Record(size_t i) const { return records_.at(i - 1); }  // 1..20

 private:
  std::array<TRecord, kRecords> records_{};
};

extern TFixedActionMgr* FixedActionMgr;

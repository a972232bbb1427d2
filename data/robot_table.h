#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/table_file.h"

// The robots (mechs) characters ride or become, from "Data\Robot.Dat": looked
// up by robot id, or by figure number for a drawn figure.
class TFRobot {
 public:
  static constexpr uint16_t kRecordSize = 78;
  using TRobotRecord = std::array<uint8_t, kRecordSize>;

  static const tables::TableTexts& Texts();

  TFRobot();

  // Reads "Data\Robot.Dat" with the configured keys; failures go to the
  // table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  uint16_t IndexOf(uint16_t id) const;
  // The whole record; record 0 for an unknown id.
  void GetRecord(uint16_t id, TRobotRecord& out) const;
  // Word 48 or word 50 is set (record 0's words for an unknown id).
  bool HasWord48(uint16_t id) const;
  // The first record whose figure number (word 18) matches; 0 for 0.
  uint16_t IndexOfKey(uint16_t figure) const;
  // The robot class; 0 for an unknown id.
  uint16_t GetWord37(uint16_t id) const;
  // The drawing flag; 1 for an unknown id.
  uint8_t GetByte43(uint16_t id) const;

  // Records 1..Count() hold unscrambled robots.
  uint16_t Count() const { return file_.Unscrambled(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }

 private:
  void Finish(bool loaded, tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex index_;
};

extern TFRobot* RobotTable;

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/table_file.h"

// The scene table: one 131-byte record per scene (map) from
// "Data\SceneData.Dat", followed in memory by the generated city, instance,
// guild-base and house scenes. While it loads it fills DupMisList with the
// instance-mission scenes and the place table with the guild bases.
class TFSceneData {
 public:
  static constexpr uint16_t kRecordSize = 131;
  static constexpr uint16_t kCapacity = 3751;

  // The record's fields are named in data/scene_layout.h.
  static const tables::TableLayout& Layout();
  static const tables::TableTexts& Texts();

  TFSceneData();

  // Loads the table: an empty name reads "Data\SceneData.Dat" under the
  // process's current directory. True when it loaded and every record was
  // indexed without a duplicate id. The keys come from the settings and the
  // failures go to the table notices unless given.
  bool ReadFile(std::string_view fileName = {});
  bool ReadFile(std::string_view fileName, const tables::TableKeys& keys,
                tables::NoticeSink& notices);
  // The same over the file's bytes.
  bool ReadBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                 tables::NoticeSink& notices);

  uint16_t IndexOf(uint16_t id) const;
  // Byte 23; 0 when the id has no record.
  uint8_t GetSceneType(uint16_t id) const;
  // Byte 33; 0 when the id has no record.
  uint8_t GetRestrictFlags(uint16_t id) const;
  // The scene's name; empty when the id has no record.
  std::string GetName(uint16_t id) const;

  uint16_t Count() const { return count_; }
  // Records 0..Count(); record 0 is the header.
  tables::RecordView Record(uint32_t number) const;
  // The record of a scene id, record 0 when it has none.
  tables::RecordView RecordOf(uint16_t id) const;

  // Appends and indexes a scene with a type (tables built by hand; false
  // when the table is full or the id is taken).
  bool AddScene(uint16_t id, uint8_t sceneType);

 private:
  // Unscrambles the file's records and appends the generated scenes; throws
  // on a failure.
  void Unscramble(const tables::TableKeys& keys);
  bool Finish(bool read, const tables::TableKeys& keys, tables::NoticeSink& notices);
  tables::MutableRecordView Append(uint16_t id);

  tables::TableFile file_;
  tables::IdIndex index_;
  uint16_t count_ = 0;  // the file's records and the generated ones
};

// The "Data\SceneData.Dat" name ReadFile reads by default. The game reads
// it under the folder it was started from; here the installation folder
// stands for that folder, as every file the program reads lies inside it.
std::string DefaultSceneDataPath();

// "軍團據點", the name of every guild-base scene, in Big5.
extern const std::string_view kGuildBaseName;

extern TFSceneData* SceneTable;
// The scene type of a map; 0 while no scene table is loaded.
uint8_t SceneTypeOf(uint16_t map);

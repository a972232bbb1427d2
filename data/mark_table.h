#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/table_file.h"

// The mark table: the named places, tasks and missions that windows refer
// to, read from "Data\Mark.Dat" and looked up by mark id, by a second number
// (word 258) and by photo-album slot.
class TFMark {
 public:
  static constexpr uint16_t kRecordSize = 553;
  static constexpr uint16_t kAlbumSlots = 200;

  TFMark();

  // "Data\Mark.Dat" with the keys of the settings; failures go to the
  // table notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  uint16_t RecordCount() const { return file_.RecordCount(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }
  // The record of an id; an empty view when the id is unknown.
  tables::RecordView RecordOf(uint16_t id) const;

  uint16_t IndexOf(uint16_t id) const { return ids_.Get(id); }
  // The first record number, from record 0 on, whose number (word 258)
  // equals `number`; 0 when none (record 0 reads 0 after the load).
  uint16_t IndexOfWord258(uint16_t number) const;
  std::string GetName(uint16_t id) const;

  // Slot s (1..200) holds the mark id of the last record with that album
  // slot; the count is the number of records in the album, which duplicate
  // slots can make larger than the slots in use: the album window stops at
  // slot 200.
  const std::array<uint16_t, kAlbumSlots + 1>& Album() const { return album_; }
  uint16_t AlbumCount() const { return albumCount_; }

 private:
  void Finish(tables::ReadStatus status, const tables::TableKeys& keys,
              tables::NoticeSink& notices);
  void BuildIndex(tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex ids_;
  std::array<uint16_t, kAlbumSlots + 1> album_{};
  uint16_t albumCount_ = 0;
};

extern TFMark* MarkTable;

namespace registration {
class StartupRegistry;
}
// Fills the start-up and tear-down rows of the singleton.
void RegisterStartup_markTable(registration::StartupRegistry& tables);

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/table_file.h"

// The NPC and event talk texts by talk id, from "Data\Talk.Dat".
class TFTalk {
 public:
  static const tables::TableTexts& Texts();

  TFTalk();

  // Reads "Data\Talk.Dat" with the configured keys; failures go to the table
  // notices.
  void LoadFromFile();
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);

  // The record number of a talk id; 0 for none.
  uint16_t IndexOf(uint16_t id) const;
  // The text of a record (record 0: the header's text field).
  std::string Text(uint32_t recordNumber) const;

  // Records 1..Count() hold unscrambled texts.
  uint16_t Count() const { return file_.Unscrambled(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }

  // Replaces the first "#P" ... "/#P" tag with the number between them (blanks
  // trimmed; "0" when it is not a number), at most 254 characters. A text
  // without both marks, or with the closing mark first, is left as it is.
  static std::string NormalizeNumberTag(std::string_view text);

 private:
  void Finish(bool loaded, tables::NoticeSink& notices);

  tables::TableFile file_;
  tables::IdIndex index_;
};

extern TFTalk* TalkTable;

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/table_file.h"

// The layout of the skill trees, from "Data\SkMenu.Dat": one record per skill
// position, from which SkillMenuList, the flat list the skill windows walk,
// is built.
class TFSkillMenu {
 public:
  static const tables::TableTexts& Texts();

  TFSkillMenu();

  // Clears the table, reads the file again and rebuilds SkillMenuList (at
  // start and whenever the server sends the skill list).
  void Reload();
  void Reload(const tables::TableKeys& keys, tables::NoticeSink& notices,
              std::string_view gameName = {});
  // Reads "Data\SkMenu.Dat" and builds the index.
  void LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                    std::string_view gameName = {});
  void LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                     tables::NoticeSink& notices);
  // Rebuilds SkillMenuList and SkillMenuCount from the visible records.
  void BuildMenuList() const;

  // The record of a skill id (a later record replaces an earlier one); 0 for
  // none.
  uint16_t IndexOf(uint16_t skillId) const;
  // Word 23 of the first visible record of the skill; 0 for 0 or none.
  uint16_t IndexOfKey(uint16_t skillId) const;

  // Records 1..Count() hold unscrambled positions.
  uint16_t Count() const { return file_.Unscrambled(); }
  tables::RecordView Record(uint32_t number) const { return file_.Record(number); }

 private:
  void Finish(bool loaded);

  tables::TableFile file_;
  tables::IdIndex index_;
};

extern TFSkillMenu* SkillMenuTable;

// Entries 1..SkillMenuCount: words 1..13 copy a visible record's skill id,
// row, column, page, character type, words 6, 8 and 10, the second row,
// column and page, the tree kind and the range picture. Entry 0 and word 0
// stay 0.
using TSkillMenuEntry = std::array<uint16_t, 14>;
extern std::array<TSkillMenuEntry, 401> SkillMenuList;
extern uint16_t SkillMenuCount;

// SkillMenuTable's IndexOfKey; 0 while there is no table.
uint16_t SkillMenuIndexOfKey(uint16_t skillId);

/*
 * Loads the skill menu records, indexes them by skill id and flattens the visible ones into the
 * global SkillMenuList. Both load methods end in Finish, which builds the index, but only Reload
 * goes on to rebuild the list. Code that calls a load method directly must call BuildMenuList
 * itself to bring the list up to date.
 */
#include "data/skill_menu_table.h"

#include "data/recipe_menu_layouts.h"
#include "platform/singletons.h"

TFSkillMenu* SkillMenuTable = nullptr;
[[maybe_unused]] const bool kTrackedSkillMenuTable =
    platform::TrackSingleton("SkillMenuTable", SkillMenuTable);
std::array<TSkillMenuEntry, 401> SkillMenuList{};
uint16_t SkillMenuCount = 0;

namespace SMF = tables::skill_menu_field;

const tables::TableTexts& TFSkillMenu::Texts() {
  static const tables::TableTexts texts{"SkMenu.Dat missing", "<Error read SkMenu.Dat>",
                                        "SkMenu.dat wrong ver. Update now", "", ""};
  return texts;
}

TFSkillMenu::TFSkillMenu() : file_(tables::kSkillMenuLayout) {}

void TFSkillMenu::Reload() {
  Reload(tables::KeysFromSettings(tables::kSkillMenuLayout), tables::TableNotices());
}

// BuildMenuList runs after a failed load too, so entries of the previous list do not linger.
void TFSkillMenu::Reload(const tables::TableKeys& keys, tables::NoticeSink& notices,
                         std::string_view gameName) {
  file_.Clear();
  index_.Clear();
  LoadFromFile(keys, notices, gameName);
  BuildMenuList();
}

void TFSkillMenu::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                               std::string_view gameName) {
  Finish(file_.Load(keys, Texts(), notices, gameName));
}

void TFSkillMenu::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                                tables::NoticeSink& notices) {
  // Unscrambling is tried only when the bytes were read without error.
  const bool loaded = file_.ReadBytes(bytes, Texts(), notices) == tables::ReadStatus::Ok &&
                      file_.UnscrambleAll(keys, Texts(), notices);
  Finish(loaded);
}

// The index is emptied before the result is checked, so a failed load leaves no old record numbers
// behind. Hidden records are indexed as well.
void TFSkillMenu::Finish(bool loaded) {
  index_.Clear();
  if (!loaded) return;
  for (uint16_t n = 1; n <= Count(); ++n)
    index_.Set(Record(n).U16(SMF::SkillId), n);
  file_.ClearVersion();
}

void TFSkillMenu::BuildMenuList() const {
  SkillMenuList = {};
  uint16_t filled = 0;
  // Entry 0 is reserved, so at most 400 of the 401 entries are filled. Hidden records use up none
  // of them.
  for (uint16_t n = 1; n <= Count() && filled < SkillMenuList.size() - 1; ++n) {
    const tables::RecordView r = Record(n);
    if (r.U8(SMF::Hidden) != 0) continue;
    TSkillMenuEntry& e = SkillMenuList[++filled];
    // Readers pick words by position, so the order here is part of the list's format.
    e = {0,
         r.U16(SMF::SkillId),
         r.U8(SMF::Row),
         r.U8(SMF::Column),
         r.U8(SMF::Page),
         r.U8(SMF::CharType),
         r.U16(SMF::NotShown),
         r.U16(SMF::Prereq1),
         r.U16(SMF::Prereq2),
         r.U8(SMF::Row2),
         r.U8(SMF::Column2),
         r.U8(SMF::Page2),
         r.U8(SMF::TreeKind),
         r.U16(SMF::RangePicture)};
  }
  SkillMenuCount = filled;
}

uint16_t TFSkillMenu::IndexOf(uint16_t skillId) const {
  return index_.Get(skillId);
}

// Returns the record's MenuValue, not a record number. If record 3 is visible and record 8 with
// the same id is hidden, this gives the value from 3, while IndexOf gives 8.
uint16_t TFSkillMenu::IndexOfKey(uint16_t skillId) const {
  if (skillId == 0) return 0;
  for (uint16_t n = 1; n <= Count(); ++n) {
    const tables::RecordView r = Record(n);
    if (r.U16(SMF::SkillId) == skillId && r.U8(SMF::Hidden) == 0) return r.U16(SMF::MenuValue);
  }
  return 0;
}

uint16_t SkillMenuIndexOfKey(uint16_t skillId) {
  return SkillMenuTable ? SkillMenuTable->IndexOfKey(skillId) : 0;
}

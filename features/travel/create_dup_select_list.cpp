/*
 * Keeps a selectable list of instances in which six text columns run parallel to the title lines,
 * so one row number reaches everything stored about an instance. AddInstance filters a scene,
 * looks it up and appends to the columns and then the line; DeleteLine and Clear repeat the base
 * class's change on the columns. A line added by another route would leave the columns out of
 * step.
 */
#include "features/travel/create_dup_select_list.h"

#include <charconv>

#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_scene_info.h"

namespace create_dup_list_detail {

constexpr int32_t kFirstEventMark = 40033;
constexpr int32_t kLastEventMark = 40111;

template <class Column>
void EraseAt(Column& column, int32_t index) {
  if (index >= 0 && size_t(index) < column.size()) column.erase(column.begin() + index);
}

}  // namespace create_dup_list_detail

bool IsEventInstanceMark(int32_t MarkId) {
  namespace d = create_dup_list_detail;
  // Both ends count, but the parity test drops every second number: 40033 and 40111 give true,
  // 40034 gives false.
  return MarkId >= d::kFirstEventMark && MarkId <= d::kLastEventMark && MarkId % 2 == 1;
}

TCreateDupSelectList::TCreateDupSelectList(TFq_GrBasic* AParent) : TFq_SelectText(AParent) {
  ClassTag = "TCreateDupSelectList";
  ShowEventMarks = true;
}

bool TCreateDupSelectList::AddInstance(uint16_t SceneId) {
  if (SceneId == 0) return false;
  if (DupMisForm && DupMisForm->IsInstanceHidden(SceneId)) return false;
  const TDupSceneInfo info = DupSceneInfo(SceneId);
  if (!info.Found) return false;
  std::string title = info.Title();
  // The toolkit drops an empty line, and the columns would fall out of step.
  if (title.empty()) title = " ";
  SceneIds.push_back(std::to_string(SceneId));
  LevelTexts.push_back(info.LevelText());
  TimeTexts.push_back(info.TimeText());
  MaxPlayersTexts.push_back(info.MaxPlayersText());
  HourlyFlags.push_back(std::to_string(info.HourlyReset));
  Descriptions.push_back(info.Description());
  AddTaggedLine(title, IsEventInstanceMark(uint16_t(info.MarkId)) ? 1 : 0, "", "0");
  return true;
}

uint16_t TCreateDupSelectList::SceneIdOf(int32_t Row) const {
  if (Row < 0 || size_t(Row) >= SceneIds.size()) return 0;
  const std::string& text = SceneIds[size_t(Row)];
  uint16_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text has to be one number that fits 16 bits: "12a" stops before the end and "70000"
  // is out of range, so both give 0, an id AddInstance refuses to store.
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

void TCreateDupSelectList::DeleteLine(int32_t Index) {
  namespace d = create_dup_list_detail;
  TFq_SelectText::DeleteLine(Index);
  d::EraseAt(SceneIds, Index);
  d::EraseAt(LevelTexts, Index);
  d::EraseAt(TimeTexts, Index);
  d::EraseAt(MaxPlayersTexts, Index);
  d::EraseAt(HourlyFlags, Index);
  d::EraseAt(Descriptions, Index);
}

void TCreateDupSelectList::Clear() {
  TFq_SelectText::Clear();
  SceneIds.clear();
  LevelTexts.clear();
  TimeTexts.clear();
  MaxPlayersTexts.clear();
  HourlyFlags.clear();
  Descriptions.clear();
}

/*
 * Copies the fields of a scene record into a plain value and turns them into display text.
 * DupSceneInfo reads the scene table once, while Title and Description look in the mark table on
 * each call.
 */
#include "features/travel/dup_scene_info.h"

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"

namespace {

std::string NumberOrNone(uint32_t value) {
  return value == 0 ? std::string("None") : std::to_string(value);
}

// The mark that names an instance: mark id - 1.
tables::RecordView NamingMark(int16_t markId) {
  // Mark id 5 reads record 4. Without the test for 0, the cast of 0 - 1 would ask for record
  // 65535.
  if (markId == 0 || !MarkTable) return {};
  return MarkTable->RecordOf(uint16_t(markId - 1));
}

}  // namespace

std::string TDupSceneInfo::LevelText() const {
  return NumberOrNone(RequiredLevel);
}

std::string TDupSceneInfo::MaxPlayersText() const {
  return NumberOrNone(MaxPlayers);
}

std::string TDupSceneInfo::TimeText() const {
  return TimeLimit == 0 ? std::string("None") : DupMinutesText(TimeLimit);
}

std::string TDupSceneInfo::Title() const {
  namespace MF = tables::mark_field;
  const tables::RecordView mark = NamingMark(MarkId);
  return mark.Empty() ? Name : mark.Str(MF::Name, MF::TextCapacity);
}

std::string TDupSceneInfo::Description() const {
  namespace MF = tables::mark_field;
  const tables::RecordView mark = NamingMark(MarkId);
  return mark.Empty() ? Name : mark.Str(MF::Text, MF::TextCapacity);
}

TDupSceneInfo DupSceneInfo(uint16_t sceneId) {
  namespace SF = tables::scene_field;
  TDupSceneInfo info;
  // An index of 0 counts as "not in the table", and the caller then gets the default value with
  // Found false.
  if (!SceneTable || sceneId == 0 || SceneTable->IndexOf(sceneId) == 0) return info;
  const tables::RecordView r = SceneTable->RecordOf(sceneId);
  if (r.Empty()) return info;
  info.Found = true;
  info.Name = r.Str(SF::Name, SF::NameCapacity);
  // The record's field names differ from their use here: InstanceMarker gives the player maximum,
  // ListOrder the required level and ListValue the time limit.
  info.MaxPlayers = r.U8(SF::InstanceMarker);
  info.HourlyReset = r.U8(SF::InstanceShown);
  info.MarkId = int16_t(r.U16(SF::MarkReference));
  info.RequiredLevel = r.U16(SF::ListOrder);
  info.TimeLimit = r.U16(SF::ListValue);
  return info;
}

std::string DupMinutesText(int64_t minutes) {
  // 90 gives "1hr 30 min", 120 gives "2hr 0 min" and 45 gives "45 min".
  const int64_t hours = minutes / 60;
  if (hours != 0) return std::to_string(hours) + "hr " + std::to_string(minutes % 60) + " min";
  return std::to_string(minutes) + " min";
}

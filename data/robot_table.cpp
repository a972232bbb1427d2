/*
 * Robot records are loaded from a file or from bytes in memory, indexed by id and read through
 * small accessors. Both load paths clear the index first and meet in Finish, which builds it only
 * after a successful load. The accessors turn an id into a record number, where 0 means unknown,
 * and then read fields at the offsets of robot_field.
 */
#include "data/robot_table.h"

#include <algorithm>

#include "data/robot_talk_layouts.h"
#include "data/table_indexing.h"
#include "platform/singletons.h"

TFRobot* RobotTable = nullptr;
[[maybe_unused]] const bool kTrackedRobotTable = platform::TrackSingleton("RobotTable", RobotTable);

namespace RF = tables::robot_field;

const tables::TableTexts& TFRobot::Texts() {
  // The index is keyed by robot id although the message says "Key".
  static const tables::TableTexts texts{"Robot.Dat missing", "<Error Robot.Dat>",
                                        "Robot.dat wrong ver. Update now",
                                        "Failed to read Robot.Dat, dupe in Key ", ""};
  return texts;
}

TFRobot::TFRobot() : file_(tables::kRobotLayout) {}

void TFRobot::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kRobotLayout), tables::TableNotices());
}

void TFRobot::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                           std::string_view gameName) {
  // Cleared before loading, so after a failure no id still points at a record of the earlier load.
  index_.Clear();
  Finish(file_.Load(keys, Texts(), notices, gameName), notices);
}

void TFRobot::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                            tables::NoticeSink& notices) {
  index_.Clear();
  // Unscrambling runs only when the read returned Ok.
  const bool loaded = file_.ReadBytes(bytes, Texts(), notices) == tables::ReadStatus::Ok &&
                      file_.UnscrambleAll(keys, Texts(), notices);
  Finish(loaded, notices);
}

void TFRobot::Finish(bool loaded, tables::NoticeSink& notices) {
  if (!loaded) return;
  tables::IndexById(file_, Count(), RF::Id, index_, Texts().Duplicate, notices);
  file_.ClearVersion();
}

uint16_t TFRobot::IndexOf(uint16_t id) const {
  return index_.Get(id);
}

void TFRobot::GetRecord(uint16_t id, TRobotRecord& out) const {
  const tables::RecordView r = Record(IndexOf(id));
  std::copy_n(r.Data, kRecordSize, out.begin());
}

bool TFRobot::HasWord48(uint16_t id) const {
  const tables::RecordView r = Record(IndexOf(id));
  return r.U16(RF::SecondPart) != 0 || r.U16(RF::ThirdPart) != 0;
}

uint16_t TFRobot::IndexOfKey(uint16_t figure) const {
  // Without this, figure 0 would match the first record whose figure field is empty.
  if (figure == 0) return 0;
  // A linear scan, so the lowest record number wins when several robots share a figure.
  for (uint16_t n = 1; n <= Count(); ++n)
    if (Record(n).U16(RF::Figure) == figure) return n;
  return 0;
}

uint16_t TFRobot::GetWord37(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  // Record 0 is not read for an unknown id, unlike in GetRecord and HasWord48.
  return n ? Record(n).U16(RF::RobotClass) : 0;
}

uint8_t TFRobot::GetByte43(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? Record(n).U8(RF::DrawFlag) : 1;
}

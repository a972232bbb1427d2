/*
 * Loads the mark records, unscrambles them and answers lookups by id, by word 258 and by album
 * slot. Both ways of loading end in Finish, which fills the album while it unscrambles record by
 * record and then has BuildIndex enter the ids. The count of unscrambled records kept by file_ is
 * the shared limit: indexing and searching go no further than that.
 */
#include "data/mark_table.h"

#include "data/mark_layout.h"
#include "data/table_indexing.h"
#include "platform/singletons.h"

TFMark* MarkTable = nullptr;
// The constant exists for its initializer, which registers the pointer during static
// initialization.
[[maybe_unused]] const bool kTrackedMarkTable = platform::TrackSingleton("MarkTable", MarkTable);

namespace {

namespace MF = tables::mark_field;

const tables::TableTexts& MarkTexts() {
  static const tables::TableTexts texts{
      "Mark.Dat missing",
      "<Eror Mark.Dat>",
      tables::VersionMismatchText("Mark.dat"),
      "Failed to read Mark.Dat, dupe in ID ",
      "",
  };
  return texts;
}

}  // namespace

TFMark::TFMark() : file_(tables::kMarkLayout) {}

void TFMark::LoadFromFile() {
  LoadFromFile(tables::KeysFromSettings(tables::kMarkLayout), tables::TableNotices());
}

void TFMark::LoadFromFile(const tables::TableKeys& keys, tables::NoticeSink& notices,
                          std::string_view gameName) {
  Finish(file_.Read(MarkTexts(), notices, gameName), keys, notices);
}

void TFMark::LoadFromBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                           tables::NoticeSink& notices) {
  Finish(file_.ReadBytes(bytes, MarkTexts(), notices), keys, notices);
}

void TFMark::Finish(tables::ReadStatus status, const tables::TableKeys& keys,
                    tables::NoticeSink& notices) {
  // Cleared before the status is looked at, so a failed reload does not keep album entries of the
  // previous one.
  album_.fill(0);
  albumCount_ = 0;
  if (status == tables::ReadStatus::Ok) {
    bool complete = true;
    for (uint16_t n = 1; n <= file_.RecordCount(); ++n) {
      std::string_view failure;
      if (!file_.UnscrambleRecord(n, keys, &failure)) {
        notices.Notice(std::string(failure) + MarkTexts().Tag);
        complete = false;
        break;
      }
      const tables::RecordView r = file_.Record(n);
      const uint16_t slot = r.U16(MF::AlbumSlot);
      // The array has 201 entries, so slot 200 is the last valid index; this test must stay ahead
      // of the write below.
      if (slot > kAlbumSlots) {
        // The album has no such slot: the load fails at this record, which
        // stays out of the index with every later one.
        notices.Notice(std::string(tables::kRangeErrorText) + MarkTexts().Tag);
        complete = false;
        break;
      }
      // Slot 0 means the record is not in the album. Two records with slot 7 leave the later id in
      // album_[7] but raise the count by 2.
      if (slot != 0) {
        album_[slot] = r.U16(MF::Id);
        ++albumCount_;
      }
      // Done last, so a record counts as usable only after both checks have passed.
      file_.SetUnscrambled(n);
    }
    if (complete) file_.ClearVersion();
  }
  BuildIndex(notices);
}

void TFMark::BuildIndex(tables::NoticeSink& notices) {
  ids_.Clear();
  tables::IndexById(file_, file_.Unscrambled(), MF::Id, ids_, MarkTexts().Duplicate, notices);
}

tables::RecordView TFMark::RecordOf(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n ? file_.Record(n) : tables::RecordView{};
}

// A match at record 0 and no match at all both return 0, so callers can treat 0 as not found.
uint16_t TFMark::IndexOfWord258(uint16_t number) const {
  // Only records that hold plain values are searched.
  for (uint16_t n = 0; n <= file_.Unscrambled(); ++n)
    if (file_.Record(n).U16(MF::Number) == number) return n;
  return 0;
}

std::string TFMark::GetName(uint16_t id) const {
  return RecordOf(id).Str(MF::Name, MF::TextCapacity);
}

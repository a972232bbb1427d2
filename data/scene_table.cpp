/*
 * Scene records are read from the data file, unscrambled and extended with generated city,
 * instance, guild base and house scenes copied from template records. ReadFile passes the bytes to
 * ReadBytes, and Finish then calls Unscramble before it indexes file and generated records
 * together. Instance scenes pass through DupMisList, which is filled during unscrambling and read
 * back afterwards. Look-ups by id go through the index, where 0 means unknown.
 */
#include "data/scene_table.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/dup_mis_manage.h"
#include "data/place_manage.h"
#include "data/scene_layout.h"
#include "data/table_indexing.h"
#include "platform/files.h"
#include "platform/singletons.h"

TFSceneData* SceneTable = nullptr;

uint8_t SceneTypeOf(uint16_t map) {
  return SceneTable ? SceneTable->GetSceneType(map) : 0;
}
[[maybe_unused]] const bool kTrackedSceneTable = platform::TrackSingleton("SceneTable", SceneTable);

namespace {

namespace SF = tables::scene_field;

constexpr char kErrorText[] = "Error in TFSceneData.ReadFile()";
constexpr char kMissingText[] = "Fail!! File missing";
constexpr char kDuplicateText[] = "Failed to read SceneData.Dat, dupe in ID ";

// The generated scenes' numbering.
constexpr uint16_t kHouseTemplate = 10000;
constexpr uint16_t kCityTemplate = 10500;
constexpr uint16_t kGuildBaseTemplate = 11197;
// The fixed groups take 501 + 150 + 1500 = 2151 of the layout's 3751 records, which leaves 1600
// for the file's scenes and the ten copies of each instance scene.
constexpr uint16_t kCityScenes = 501;
constexpr uint16_t kGuildBases = 150;
constexpr uint16_t kHouseScenes = 1500;

// Thrown inside Unscramble and Append and caught in Finish as a std::exception, so it does not
// reach the callers of ReadFile.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void CopyBytes(const tables::MutableRecordView& to, const tables::RecordView& from, uint16_t offset,
               uint16_t size) {
  if (!from.Data || !to.Data) return;
  std::memcpy(to.Data + offset, from.Data + offset, size);
}

void CopyInstanceFields(const tables::MutableRecordView& to, const tables::RecordView& from) {
  CopyBytes(to, from, SF::RestrictFlags, 1);
  CopyBytes(to, from, SF::InstanceMarker, 1);
  CopyBytes(to, from, SF::InstanceShown, 1);
  // Ten bytes from 101 cover the five words at 101, 103, 105, 107 and 109.
  CopyBytes(to, from, SF::MarkReference, 10);  // words 101..109
}

// The file's bytes; nothing when it does not exist.
std::optional<std::vector<uint8_t>> ReadSceneFile(std::string_view fileName) {
  std::vector<uint8_t> bytes;
  const std::string name = fileName.empty() ? DefaultSceneDataPath() : std::string(fileName);
  if (!platform::FileExists(name)) return std::nullopt;
  // A file that exists but cannot be read goes on as empty bytes, so it is not reported as
  // missing.
  if (!platform::ReadWholeFile(name, bytes)) bytes.clear();
  return bytes;
}

}  // namespace

const std::string_view kGuildBaseName("\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49", 8);

std::string DefaultSceneDataPath() {
  return "Data\\SceneData.Dat";
}

const tables::TableLayout& TFSceneData::Layout() {
  return tables::kSceneLayout;
}

const tables::TableTexts& TFSceneData::Texts() {
  // The scene table shows its own fixed texts instead of failure text + tag.
  static const tables::TableTexts texts{kMissingText, "", "", kDuplicateText, ""};
  return texts;
}

// The index has to reach the high generated ids, the last of which is 65000.
TFSceneData::TFSceneData() : file_(tables::kSceneLayout), index_(65535) {}

bool TFSceneData::ReadFile(std::string_view fileName) {
  return ReadFile(fileName, tables::KeysFromSettings(tables::kSceneLayout), tables::TableNotices());
}

bool TFSceneData::ReadFile(std::string_view fileName, const tables::TableKeys& keys,
                           tables::NoticeSink& notices) {
  const auto bytes = ReadSceneFile(fileName);
  if (!bytes) {
    // A missing file also empties a table loaded earlier, so no old scenes remain.
    file_.Clear();
    index_.Clear();
    count_ = 0;
    notices.Notice(kMissingText);
    return false;
  }
  return ReadBytes(*bytes, keys, notices);
}

bool TFSceneData::ReadBytes(std::span<const uint8_t> bytes, const tables::TableKeys& keys,
                            tables::NoticeSink& notices) {
  index_.Clear();
  // The reader's own notices give way to the table's one fixed text; a file
  // beyond the capacity counts as an error, since the generated scenes could
  // not fit anyway.
  tables::ListNoticeSink readNotices;
  const bool read = file_.ReadBytes(bytes, Texts(), readNotices) == tables::ReadStatus::Ok &&
                    readNotices.Notices.empty();
  // At this point count_ covers the file's records alone; Append raises it later for each
  // generated one.
  count_ = file_.RecordCount();
  return Finish(read, keys, notices);
}

bool TFSceneData::Finish(bool read, const tables::TableKeys& keys, tables::NoticeSink& notices) {
  try {
    if (!read) throw LoadError(kErrorText);
    Unscramble(keys);
    file_.ClearVersion();
  } catch (const std::exception&) {
    // The index stays as ReadBytes cleared it, so no scene can be found by id even though count_
    // may not be 0.
    notices.Notice(kErrorText);
    return false;
  }
  // Has to come after Unscramble, since Append writes ids into records but does not index them.
  return tables::IndexById(file_, count_, SF::Id, index_, kDuplicateText, notices);
}

void TFSceneData::Unscramble(const tables::TableKeys& keys) {
  const uint16_t fileCount = count_;
  uint16_t houseTemplate = 0;
  uint16_t cityTemplate = 0;
  uint16_t guildTemplate = 0;
  for (uint16_t n = 1; n <= fileCount; ++n) {
    if (!file_.UnscrambleRecord(n, keys)) throw LoadError(kErrorText);
    file_.SetUnscrambled(n);
    const tables::RecordView r = Record(n);
    const uint16_t id = r.U16(SF::Id);
    if (id == kHouseTemplate) houseTemplate = n;
    if (id == kCityTemplate) cityTemplate = n;
    if (id == kGuildBaseTemplate) guildTemplate = n;
    // The record number n is stored with the id, because the instance loop below finds its
    // template by that number.
    if (r.U8(SF::InstanceMarker) != 0 && r.U8(SF::InstanceBlock) == 0 && DupMisList)
      DupMisList->AddScene(id, n);
  }
  // Only the house template is required; the city and guild base templates may be missing.
  if (houseTemplate == 0) throw LoadError(kErrorText);

  // A missing template gives generated records whose template fields are 0.
  static const uint8_t kEmpty[kRecordSize] = {};
  auto templateOf = [&](uint16_t n) {
    return n ? Record(n) : tables::RecordView{kEmpty, kRecordSize};
  };

  const tables::RecordView city = templateOf(cityTemplate);
  // City ids run from 61001 to 61501.
  for (uint16_t j = 1; j <= kCityScenes; ++j) {
    const tables::MutableRecordView r = Append(uint16_t(61000 + j));
    // 21 bytes are the 20 characters of the name field and its one extra byte; the 8 for the music
    // are 7 and 1 in the same way.
    CopyBytes(r, city, SF::Name, 21);
    CopyBytes(r, city, SF::SceneType, 1);
    CopyBytes(r, city, SF::Music, 8);
  }

  if (DupMisList) {
    uint16_t j = 0;
    for (uint16_t k = 1; k <= DupMisList->Count(); ++k) {
      const tables::RecordView scene = templateOf(uint16_t(DupMisList->Entry(k).RecordNumber));
      // Ten copies per entry, numbered on without gaps: entry 3 gets 63021 to 63030. Entry 25 ends
      // at 63250, just below the first guild base.
      for (int i = 0; i < 10; ++i) {
        ++j;
        const tables::MutableRecordView r = Append(uint16_t(63000 + j));
        CopyBytes(r, scene, SF::Name, 21);
        CopyBytes(r, scene, SF::SceneType, 1);
        CopyBytes(r, scene, SF::Music, 8);
        CopyInstanceFields(r, scene);
      }
    }
  }

  const tables::RecordView guild = templateOf(guildTemplate);
  for (uint16_t j = 1; j <= kGuildBases; ++j) {
    const uint16_t id = uint16_t(63250 + j);
    const tables::MutableRecordView r = Append(id);
    // Guild bases, 63251 to 63400, take this fixed name instead of the template's.
    r.SetStr(SF::Name, 20, kGuildBaseName);
    CopyBytes(r, guild, SF::SceneType, 1);
    CopyBytes(r, guild, SF::Music, 8);
    CopyInstanceFields(r, guild);
    // Count() is the number of the record just appended, so this call must come before the next
    // Append.
    if (PlaceManage) PlaceManage->AddPlace(id, Count());
  }

  const tables::RecordView house = templateOf(houseTemplate);
  // House ids run from 63501 to 65000. Of the instance fields only the restrict flags are copied.
  for (uint16_t j = 1; j <= kHouseScenes; ++j) {
    const tables::MutableRecordView r = Append(uint16_t(63500 + j));
    CopyBytes(r, house, SF::Name, 21);
    CopyBytes(r, house, SF::SceneType, 1);
    CopyBytes(r, house, SF::Music, 8);
    CopyBytes(r, house, SF::RestrictFlags, 1);
  }
}

tables::MutableRecordView TFSceneData::Append(uint16_t id) {
  // No free slot left: the generated scenes cannot all be held.
  if (count_ >= kCapacity) throw LoadError(kErrorText);
  ++count_;
  const tables::MutableRecordView r = file_.MutableRecord(count_);
  r.SetU16(SF::Id, id);
  return r;
}

uint16_t TFSceneData::IndexOf(uint16_t id) const {
  return index_.Get(id);
}

tables::RecordView TFSceneData::Record(uint32_t number) const {
  return file_.Record(number);
}

tables::RecordView TFSceneData::RecordOf(uint16_t id) const {
  // An unknown id gives record 0, so callers that need to tell the difference must check IndexOf.
  return Record(IndexOf(id));
}

uint8_t TFSceneData::GetSceneType(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n != 0 && n <= Count() ? Record(n).U8(SF::SceneType) : 0;
}

uint8_t TFSceneData::GetRestrictFlags(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n != 0 && n <= Count() ? Record(n).U8(SF::RestrictFlags) : 0;
}

std::string TFSceneData::GetName(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  return n != 0 && n <= Count() ? Record(n).Str(SF::Name, SF::NameCapacity) : std::string();
}

bool TFSceneData::AddScene(uint16_t id, uint8_t sceneType) {
  // Refuses id 0, an id already indexed and a full table by returning false, where Append would
  // throw for lack of room.
  if (id == 0 || IndexOf(id) != 0 || count_ >= kCapacity) return false;
  ++count_;
  const tables::MutableRecordView r = file_.MutableRecord(count_);
  r.SetU16(SF::Id, id);
  r.SetU8(SF::SceneType, sceneType);
  // Append leaves indexing to Finish, but a scene added later must enter the index here, or a
  // second call with the same id would add it again.
  index_.Set(id, count_);
  return true;
}

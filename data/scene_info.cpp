#include "data/scene_info.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/wave_base.h"

namespace {

constexpr size_t kSceneInfoRecordSize = 24;

struct SceneInfoTable {
  std::vector<TSceneInfoRecord> Records = std::vector<TSceneInfoRecord>(1);  // record 0 empty
  // The first record of each scene id's run; 0 = none.
  std::vector<uint16_t> FirstOfScene = std::vector<uint16_t>(65536, 0);
};

SceneInfoTable& SceneInfos() {
  static SceneInfoTable table;
  return table;
}

void ReadSceneInfoBytes(std::istream& in, uint8_t* out, size_t n) {
  if (!in.read(reinterpret_cast<char*>(out), std::streamsize(n))) throw platform::EReadError();
}

}  // namespace

void LoadSceneInfo(std::istream& archive, uint64_t position) {
  ClearSceneInfo();
  if (position > uint64_t(std::numeric_limits<std::streamoff>::max())) throw platform::EReadError();
  archive.clear();
  archive.seekg(std::streamoff(position));
  uint8_t head[2];
  ReadSceneInfoBytes(archive, head, 2);
  const uint16_t count = platform::LoadLE16(head);
  // Records are taken as the stream holds them, so a count beyond the
  // stream's end costs nothing before the read fails.
  std::vector<TSceneInfoRecord> records(1);
  for (uint32_t n = 1; n <= count; ++n) {
    uint8_t r[kSceneInfoRecordSize];
    ReadSceneInfoBytes(archive, r, sizeof r);
    TSceneInfoRecord record;
    record.SceneId = platform::LoadLE16(r);
    record.Kind = r[2];
    const size_t length = std::min<size_t>(r[3], TSceneInfoRecord::kNameCapacity);
    record.Name.assign(reinterpret_cast<const char*>(r + 4), length);
    records.push_back(std::move(record));
  }
  SceneInfoTable& table = SceneInfos();
  // A later run of an id that appeared before takes its entry over; records
  // of id 0 at the start stay out of the index.
  uint16_t remembered = 0;
  for (size_t n = 1; n < records.size(); ++n) {
    if (records[n].SceneId == remembered) continue;
    remembered = records[n].SceneId;
    table.FirstOfScene[remembered] = uint16_t(n);
  }
  table.Records = std::move(records);
}

bool SceneInfoOf(uint16_t sceneId, uint8_t kind, TSceneInfoRecord& out) {
  out = TSceneInfoRecord{};
  const SceneInfoTable& table = SceneInfos();
  for (size_t n = table.FirstOfScene[sceneId];
       n != 0 && n < table.Records.size() && table.Records[n].SceneId == sceneId; ++n) {
    if (table.Records[n].Kind == kind) {
      out = table.Records[n];
      return true;
    }
  }
  return false;
}

uint16_t SceneInfoCount() {
  return uint16_t(SceneInfos().Records.size() - 1);
}

void ClearSceneInfo() {
  SceneInfoTable& table = SceneInfos();
  table.Records.assign(1, TSceneInfoRecord{});
  std::fill(table.FirstOfScene.begin(), table.FirstOfScene.end(), uint16_t(0));
}

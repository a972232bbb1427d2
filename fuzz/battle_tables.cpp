// The battle-ground readers of "Data\Chip.dat" and "Data\Enter.dat", every
// record looked up again by its key, and the scene look-up a battle start
// makes over both. The first byte chooses: 0 Chip.dat alone, 1 Enter.dat
// alone, 2 both (the next two bytes, little-endian, give Enter.dat's length;
// Chip.dat is the rest).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/fight_scene_tables.h"

namespace {

void CheckFight(bool ok) {
  if (!ok) __builtin_trap();
}

TFightSceInfo& Chips(std::span<const uint8_t> bytes) {
  static auto* chips = new TFightSceInfo();
  tables::ListNoticeSink notices;
  chips->LoadFromBytes(bytes, notices);
  CheckFight(chips->Count() <= TFightSceInfo::kCapacity);
  CheckFight(chips->Count() > 0 || bytes.empty() || notices.Notices.size() == 1);
  for (uint32_t n = 1; n <= chips->Count(); ++n) {
    const TChipRecord& r = chips->Record(n);
    CheckFight(r.Cells.size() == size_t(r.CellCount) + 1);
    CheckFight(r.Seconds.size() == size_t(r.SecondCount) + 1);
    for (const TChipCell& c : r.Cells)
      CheckFight(c.X <= r.MaxX && c.Y <= r.MaxY);
    const uint16_t found = chips->IndexOf(r.SceneNumber);
    CheckFight(found == 0 || chips->Record(found).SceneNumber == r.SceneNumber);
  }
  return *chips;
}

TFightEnterInfo& Entries(std::span<const uint8_t> bytes) {
  static auto* entries = new TFightEnterInfo();
  tables::ListNoticeSink notices;
  entries->LoadFromBytes(bytes, notices);
  CheckFight(entries->Count() <= TFightEnterInfo::kCapacity);
  // A table that failed keeps count 0: nothing, not even the fallback entry,
  // is found in it.
  if (!notices.Notices.empty()) CheckFight(entries->Count() == 0 && entries->IndexOf(59001) == 0);
  for (uint32_t n = 1; n <= entries->Count(); ++n) {
    const TEnterRecord& r = entries->Record(n);
    CheckFight(r.PointCount <= TEnterRecord::kMaxPoints);
    CheckFight(r.Entries.size() == size_t(r.EntryCount) + 1);
    const uint16_t found = entries->IndexOf(r.Key);
    CheckFight(found >= 1 && found <= n && entries->Record(found).Key == r.Key);
  }
  return *entries;
}

// An entry's scene, then its chip: what the battle start reads of both.
void Scene(const TFightEnterInfo& entries, const TFightSceInfo& chips, uint16_t entry) {
  CheckFight(entry <= entries.Count());
  if (entry == 0) return;
  const TEnterRecord& r = entries.Record(entry);
  const uint16_t chip = chips.IndexOf(r.SceneNumber);
  CheckFight(chip <= chips.Count());
  if (chip != 0) CheckFight(chips.Record(chip).SceneNumber == r.SceneNumber);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Chips(bytes);
      break;
    case 1:
      Entries(bytes);
      break;
    default: {
      if (bytes.size() < 2) return 0;
      const size_t enterSize = std::min<size_t>(bytes[0] | size_t(bytes[1]) << 8, bytes.size() - 2);
      const TFightEnterInfo& entries = Entries(bytes.subspan(2, enterSize));
      const TFightSceInfo& chips = Chips(bytes.subspan(2 + enterSize));
      for (uint32_t n = 1; n <= entries.Count(); ++n)
        Scene(entries, chips, uint16_t(n));
      Scene(entries, chips, entries.IndexOf(59001));
      break;
    }
  }
  return 0;
}

// The battle-ground readers of "Data\Chip.dat" and "Data\Enter.dat", then
// every record looked up again by its key. The first byte chooses the file;
// the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/fight_scene_tables.h"

namespace {

// A trap ends the process at the failed check, and unlike assert it stays in place when NDEBUG is
// defined.
void CheckFight(bool ok) {
  if (!ok) __builtin_trap();
}

void Chips(std::span<const uint8_t> bytes) {
  static auto* chips = new TFightSceInfo();
  tables::ListNoticeSink notices;
  chips->LoadFromBytes(bytes, notices);
  CheckFight(chips->Count() <= TFightSceInfo::kCapacity);
  // No records are accepted only from an empty input or with exactly one notice. The sink is new
  // in each call, so notices of an earlier input can't satisfy this.
  CheckFight(chips->Count() > 0 || bytes.empty() || notices.Notices.size() == 1);
  for (uint32_t n = 1; n <= chips->Count(); ++n) {
    const TChipRecord& r = chips->Record(n);
    // Both lists hold one element more than their count: with CellCount 3 there are 4 cells, and
    // the loop below holds element 0 to the same bounds.
    CheckFight(r.Cells.size() == size_t(r.CellCount) + 1);
    CheckFight(r.Seconds.size() == size_t(r.SecondCount) + 1);
    for (const TChipCell& c : r.Cells)
      CheckFight(c.X <= r.MaxX && c.Y <= r.MaxY);
    const uint16_t found = chips->IndexOf(r.SceneNumber);
    CheckFight(found == 0 || chips->Record(found).SceneNumber == r.SceneNumber);
  }
}

void Entries(std::span<const uint8_t> bytes) {
  static auto* entries = new TFightEnterInfo();
  tables::ListNoticeSink notices;
  entries->LoadFromBytes(bytes, notices);
  CheckFight(entries->Count() <= TFightEnterInfo::kCapacity);
  for (uint32_t n = 1; n <= entries->Count(); ++n) {
    const TEnterRecord& r = entries->Record(n);
    CheckFight(r.PointCount <= TEnterRecord::kMaxPoints);
    CheckFight(r.Entries.size() == size_t(r.EntryCount) + 1);
    const uint16_t found = entries->IndexOf(r.Key);
    // Stricter than in Chips: the key must be found, and no later than n. If records 2 and 5 share
    // a key, 2 is a valid answer for both, 5 is not one for record 2.
    CheckFight(found >= 1 && found <= n && entries->Record(found).Key == r.Key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    Chips(bytes);
  } else {
    Entries(bytes);
  }
  return 0;
}

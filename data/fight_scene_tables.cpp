#include "data/fight_scene_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/arith_errors.h"
#include "platform/byte_cursor.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "platform/singletons.h"
#include "platform/wave_base.h"

TFightSceInfo* FightSceneTable = nullptr;
TFightEnterInfo* FightEnterTable = nullptr;
[[maybe_unused]] const bool kTrackedFightSceneTable =
    platform::TrackSingleton("FightSceneTable", FightSceneTable);
[[maybe_unused]] const bool kTrackedFightEnterTable =
    platform::TrackSingleton("FightEnterTable", FightEnterTable);

namespace {

// A field the bytes do not hold in full, or a list longer than the bytes
// left, raises EReadError before anything is allocated for it.
using FightFileCursor = platform::ByteCursor<platform::EReadError>;

TChipRecord ReadChipRecord(FightFileCursor& in) {
  TChipRecord r;
  r.GroundMap = in.U16();
  r.Mode = in.U8();
  r.SceneNumber = in.U16();
  r.Word4 = in.U16();
  r.CellCount = in.U16();
  in.Need(r.CellCount, 13);
  r.Cells.resize(size_t(r.CellCount) + 1);
  for (size_t i = 1; i <= r.CellCount; ++i) {
    TChipCell& c = r.Cells[i];
    c.X = in.U8();
    c.Y = in.U8();
    c.Kind = in.U8();
    c.Value = in.U8();
    c.LinkX = in.I32();
    c.LinkY = in.I32();
    c.Height = in.U8();
    r.MaxX = std::max(r.MaxX, c.X);
    r.MaxY = std::max(r.MaxY, c.Y);
  }
  r.SecondGround = in.U16();
  r.GroundValue1 = in.I32();
  r.GroundValue2 = in.I32();
  r.SecondCount = in.U16();
  in.Need(r.SecondCount, 8);
  r.Seconds.resize(size_t(r.SecondCount) + 1);
  for (size_t i = 1; i <= r.SecondCount; ++i) {
    TChipSecond& s = r.Seconds[i];
    s.Value = in.I32();
    s.Word1 = in.U16();
    s.Word2 = in.U16();
  }
  return r;
}

TEnterRecord ReadEnterRecord(FightFileCursor& in) {
  TEnterRecord r;
  r.Key = in.I32();
  r.Word2 = in.U16();
  r.Byte3 = in.U8();
  r.SceneNumber = in.U16();
  r.Word5 = in.U16();
  const uint16_t points = in.U16();
  in.Need(points, 3);
  r.PointCount = uint8_t(std::min<uint16_t>(points, TEnterRecord::kMaxPoints));
  for (size_t i = 1; i <= points; ++i) {
    const uint8_t* p = in.Take(3);
    // Points past the kept count are read over.
    if (i <= TEnterRecord::kMaxPoints) r.Points[i] = {p[0], p[1], p[2]};
  }
  r.EntryCount = in.U16();
  in.Need(r.EntryCount, 16);
  r.Entries.resize(size_t(r.EntryCount) + 1);
  for (size_t i = 1; i <= r.EntryCount; ++i) {
    TEnterEntry& e = r.Entries[i];
    e.Value1 = in.I32();
    e.Value2 = in.I32();
    e.Value3 = in.I32();
    e.Word1 = in.U16();
    e.Word2 = in.U16();
  }
  return r;
}

// Reads records 1, 2, ... until the end of the bytes into records (emptied
// first up to `used`, the records the previous reading filled). Answers the
// count; a short record or one past the capacity shows the missing text and
// answers 0, the records read before it staying in place.
template <typename Record, typename ReadOne>
uint16_t ReadFightRecords(std::span<const uint8_t> bytes, std::vector<Record>& records,
                          size_t& used, ReadOne readOne, const char* missingText,
                          tables::NoticeSink& notices) {
  for (size_t n = 1; n <= used; ++n)
    records[n] = Record{};
  used = 0;
  const size_t capacity = records.size() - 1;
  FightFileCursor in(bytes);
  try {
    while (!in.AtEnd()) {
      if (used == capacity) throw ERangeError();
      Record r = readOne(in);
      records[++used] = std::move(r);
    }
  } catch (const std::exception&) {
    notices.Notice(missingText);
    return 0;
  }
  return uint16_t(used);
}

// The file's bytes; a file that cannot be opened raises, as opening the
// stream does in the game, so the start-up names its step.
std::vector<uint8_t> ReadFightFile(const std::string& folder, const char* fileName) {
  const std::string name = folder + "Data\\" + fileName;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(name, bytes))
    throw std::runtime_error("Cannot open file \"" + name + "\"");
  return bytes;
}

constexpr const char* kChipMissing = "Chip.dat missing";
constexpr const char* kEnterMissing = "Enter.dat missing";

}  // namespace

// --- TFightSceInfo --------------------------------------------------------------

TFightSceInfo::TFightSceInfo(std::string folder) : folder_(std::move(folder)) {}

void TFightSceInfo::LoadFromFile() {
  LoadFromFile(tables::TableNotices());
}

void TFightSceInfo::LoadFromFile(tables::NoticeSink& notices) {
  LoadFromBytes(ReadFightFile(folder_, "Chip.dat"), notices);
}

void TFightSceInfo::LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices) {
  count_ = 0;
  count_ = ReadFightRecords(bytes, records_, used_, ReadChipRecord, kChipMissing, notices);
}

uint16_t TFightSceInfo::IndexOf(uint16_t sceneNumber) const {
  // The halving search as the game runs it: it starts at record 0, so the
  // scan may take record 0 in (its scene number is 0).
  int32_t lo = 0, hi = count_;
  for (int32_t halvings = 0; hi - lo > 13 && halvings < kCapacity + 1; ++halvings) {
    const int32_t mid = lo + (hi - lo) / 2;
    const uint16_t scene = records_[size_t(mid)].SceneNumber;
    if (scene < sceneNumber) {
      lo = mid + 1;
    } else if (scene > sceneNumber) {
      hi = mid - 1;
    } else {
      return uint16_t(mid);
    }
  }
  for (int32_t n = lo; n <= hi; ++n)
    if (records_[size_t(n)].SceneNumber == sceneNumber) return uint16_t(n);
  return 0;
}

const TChipRecord& TFightSceInfo::Record(uint32_t number) const {
  return records_[number <= kCapacity ? number : 0];
}

// --- TFightEnterInfo ------------------------------------------------------------

TFightEnterInfo::TFightEnterInfo(std::string folder) : folder_(std::move(folder)) {}

void TFightEnterInfo::LoadFromFile() {
  LoadFromFile(tables::TableNotices());
}

void TFightEnterInfo::LoadFromFile(tables::NoticeSink& notices) {
  LoadFromBytes(ReadFightFile(folder_, "Enter.dat"), notices);
}

void TFightEnterInfo::LoadFromBytes(std::span<const uint8_t> bytes, tables::NoticeSink& notices) {
  count_ = 0;
  count_ = ReadFightRecords(bytes, records_, used_, ReadEnterRecord, kEnterMissing, notices);
}

uint16_t TFightEnterInfo::IndexOf(int32_t key) const {
  for (uint16_t n = 1; n <= count_; ++n)
    if (records_[n].Key == key) return n;
  return 0;
}

const TEnterRecord& TFightEnterInfo::Record(uint32_t number) const {
  return records_[number <= kCapacity ? number : 0];
}

// --- start-up ---------------------------------------------------------------------

void RegisterStartup_fightSceneTables(registration::StartupRegistry& tables) {
  // Both read their files from the installation folder.
  registration::RegisterLoadedTable(tables, "FightSceneTable", FightSceneTable,
                                    [] { return new TFightSceInfo(ExeDir); });
  registration::RegisterLoadedTable(tables, "FightEnterTable", FightEnterTable,
                                    [] { return new TFightEnterInfo(ExeDir); });
}

// The scene map read through the index of "Data\Ground.MMG": the input is the
// archive, opened by name as the shell opens it. Each entry its index lists
// (the first 8, and one name it does not list) is loaded into the scene map
// as a map change does, which seeks to the entry's offset and reads its
// size, never beyond the entry nor the file; then the look-ups run over
// what was read. The map must hold what the record reader makes of exactly
// the entry's bytes as they lie in the input (cut at its end), or stay empty
// where the index names no readable entry. No picture database: the
// pictures stay unloaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_install.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "sound/archive.h"
#include "world/map.h"
#include "world/map_record.h"

namespace {

struct World {
  FuzzInstall install;
  platform::SteppedClock clock;
  // Made once: a map makes its cells and objects up front.
  TMap map{nullptr, "C:\\Game"};
  TMap expected;

  World() {
    ExeDir = platform::InstallRoot();
    platform::SetClock(&clock);
  }
};

void Load(World& world, std::span<const uint8_t> file, const TWk_WmgData& pack,
          const std::string& name) {
  TMap& map = world.map;
  map.FreeGroundObjPictures(true);
  map.FreeTilePictures();
  map.LoadMap("C:\\Game\\DATA\\" + name, false);
  if (map.CellsAcross > MaxCells || map.CellsDown > MaxCells ||
      map.SoundAreaCount > MaxSoundAreas || map.TileRows > MaxTileRows ||
      map.TileColumns > MaxTileRows || map.GroundObjCount > MaxGroundObjs ||
      map.LayerCount > MaxLayers || map.GroundObjNames.size() > size_t(MaxGroundObjs))
    __builtin_trap();
  const int32_t points[][2] = {{0, 0}, {map.Width, map.Height}, {INT32_MAX, INT32_MIN}};
  for (const auto& p : points) {
    map.CellAt(p[0], p[1]);
    map.SoundAreaAt(p[0] / 20, p[1] / 20);
    map.CenterView(p[0], p[1]);
  }

  // The entry's bytes straight from the input; a name with a folder in it
  // is looked up by its last part, as the map does.
  if (name.find_first_of("\\/") != std::string::npos) return;
  TMap& ref = world.expected;
  ref.Reset();
  ref.GroundObjNames.clear();
  TMapRecordWork work;
  const int64_t offset = pack.OffsetOf(name), length = pack.SizeOf(name);
  if (pack.Contains(name) && offset >= 0 && length > 0 && offset <= int64_t(file.size()))
    ReadMapRecord(file.subspan(size_t(offset),
                               size_t(std::min<int64_t>(length, int64_t(file.size()) - offset))),
                  ref, work);
  if (map.Width != ref.Width || map.Height != ref.Height || map.CellsAcross != ref.CellsAcross ||
      map.CellsDown != ref.CellsDown || map.SoundAreaCount != ref.SoundAreaCount ||
      map.GroundObjCount != work.GroundObjsRead ||
      map.LayerCount != std::min<int32_t>(int32_t(work.Layers.size()), MaxLayers) ||
      map.SmallMapName != ref.SmallMapName || map.TileKind != ref.TileKind ||
      map.RegionCount != ref.RegionCount)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.install.Put("Data/Ground.MMG", data, size);
  TWk_WmgData pack(ExeDir + "Data\\Ground.MMG");
  GroundPack = &pack;
  size_t tried = 0;
  for (const std::string& name : pack.Names()) {
    if (++tried > 8) break;
    Load(world, {data, size}, pack, name);
  }
  Load(world, {data, size}, pack, "65535.Map");
  GroundPack = nullptr;
  return 0;
}

/*
 * Writes scene map records field by field, little-endian, and packs them into an archive.
 * RecordBeforeTiles produces the part common to all records; MakeMapRecord adds the optional tile
 * part, while MapRecordTileOffset measures the same bytes, so the two agree when fields change.
 */
#include "tests/support/map_writers.h"

#include <algorithm>

#include "tests/support/sound_writers.h"

namespace fixtures {

namespace {

void Put8(Bytes& out, uint8_t v) {
  out.push_back(v);
}
void Put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(v >> (8 * i)));
}

Bytes RecordBeforeTiles(const MapRecord& r) {
  Bytes out;
  Put32(out, uint32_t(r.Width));
  Put32(out, uint32_t(r.Height));
  Put8(out, uint8_t(r.Layers.size()));
  for (const MapLayerEntry& l : r.Layers) {
    Put16(out, l.Picture);
    Put16(out, l.X);
    Put16(out, l.Y);
  }
  Put16(out, r.CellsAcross);
  Put16(out, r.CellsDown);
  // Without cells the grid is filled with 1: 3 across and 2 down give six bytes. A given list is
  // written whole, whatever its length.
  if (r.Cells.empty())
    out.insert(out.end(), size_t(r.CellsAcross) * r.CellsDown, uint8_t(1));
  else
    out.insert(out.end(), r.Cells.begin(), r.Cells.end());
  // An override of 5 with two areas stores 5 but still writes two; a negative one means the list's
  // true size.
  Put16(out, uint16_t(r.SoundAreaCount >= 0 ? r.SoundAreaCount : int32_t(r.SoundAreas.size())));
  for (const MapSoundArea& a : r.SoundAreas) {
    Put16(out, a.X);
    Put16(out, a.Y);
    Put8(out, a.Sound);
    Put8(out, a.Range);
  }
  Put16(out, uint16_t(r.GroundObjCount >= 0 ? r.GroundObjCount : int32_t(r.GroundObjs.size())));
  for (const MapGroundObj& g : r.GroundObjs) {
    Put32(out, uint32_t(g.Number));
    Put16(out, uint16_t(g.X));
    Put16(out, uint16_t(g.Y));
  }
  Put8(out, r.ByteA);
  Put8(out, r.ByteB);
  Put8(out, uint8_t(r.Regions.size()));
  for (const MapRegionEntry& g : r.Regions) {
    Put8(out, g.Number);
    Put16(out, g.Left);
    Put16(out, g.Top);
    Put16(out, g.Right);
    Put16(out, g.Bottom);
  }
  // The name field is always ten bytes: "Pond" is stored as 4, its four letters and five zeros.
  const size_t nameLength = r.SmallMapName.size() < 9 ? r.SmallMapName.size() : 9;
  Put8(out, uint8_t(nameLength));
  for (size_t i = 0; i < 9; ++i)
    Put8(out, i < nameLength ? uint8_t(r.SmallMapName[i]) : 0);
  Put32(out, uint32_t(r.IntC));
  Put32(out, uint32_t(r.IntD));
  Put8(out, r.GroundColour.R);
  Put8(out, r.GroundColour.G);
  Put8(out, r.GroundColour.B);
  return out;
}

}  // namespace

size_t MapRecordTileOffset(const MapRecord& record) {
  // Even a default record, with its lists empty, has 41 bytes before the tile part.
  return RecordBeforeTiles(record).size();
}

Bytes MakeMapRecord(const MapRecord& r) {
  Bytes out = RecordBeforeTiles(r);
  if (!r.HasTiles) return out;
  Put8(out, r.TileKind);
  Put8(out, r.TileRows);
  Put8(out, r.TileColumns);
  const size_t slots = size_t(r.TileRows) * r.TileColumns;
  // Runs to the longer of grid and list: a 2 x 2 grid with one slot gets three empty ones, while
  // five slots are all written. Each slot takes 11 bytes.
  for (size_t i = 0; i < std::max(slots, r.TileSlots.size()); ++i) {
    const MapTileSlot s = i < r.TileSlots.size() ? r.TileSlots[i] : MapTileSlot{};
    Put16(out, s.TileNumber);
    Put16(out, s.OverlayBase);
    Put8(out, s.TileLetter);
    Put8(out, s.OverlayAdd);
    Put8(out, s.OverlayLetter);
    Put32(out, uint32_t(s.OverlayDepth));
  }
  return out;
}

Bytes MakeGroundArchive(const std::vector<GroundMap>& maps) {
  std::vector<ArchiveEntry> entries;
  for (const GroundMap& m : maps)
    entries.push_back({std::to_string(m.Number) + ".Map", m.Record});
  return MakeTrailingIndexArchive(entries);
}

}  // namespace fixtures

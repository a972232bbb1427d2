/*
 * Decodes one map entry from front to back through a cursor that throws StopReading when the bytes
 * run out; Require throws the same when a count is too large. ReadMapRecord clears the work record
 * and the shared object list, then ReadFields stores each value as it comes, so a stop leaves the
 * earlier parts usable. The fields carry no tags, so the order of the reads is the format.
 * ReadTiles handles the optional tail.
 */
#include "world/map_record.h"

#include <string>

#include "platform/byte_cursor.h"
#include "platform/display.h"
#include "world/map.h"

namespace {

// Ends the reading of a record: the entry ran out or a count broke its bound.
struct StopReading {};

using EntryReader = platform::ByteCursor<StopReading>;

// Where a map smaller than the view is shown: centred, on whole cells.
int32_t ScreenOffsetFor(int32_t size, int32_t view) {
  if (size >= view) return 0;
  // A view of 800 and a size of 500 leave 150, cut down to a multiple of CellSize. The subtraction
  // is 64-bit because the size is a signed value from the entry and may be far below zero.
  return int32_t((int64_t(view) - size) / 2 / CellSize * CellSize);
}

void Require(bool withinBound) {
  if (!withinBound) throw StopReading{};
}

void ReadTiles(EntryReader& in, TMap& map) {
  // The whole grid is cleared first, so slots outside the record's rows and columns, or after a
  // stop, hold zeros.
  for (auto& row : map.TileSlots)
    for (TTileSlot& slot : row) {
      slot.TileNumber = slot.OverlayBase = 0;
      slot.TileLetter = slot.OverlayAdd = slot.OverlayLetter = 0;
      slot.OverlayDepth = 0;
    }
  const uint8_t kind = in.U8();
  map.TileKind = kind;
  const uint8_t rows = in.U8();
  const uint8_t columns = in.U8();
  Require(rows <= MaxTileRows && columns <= MaxTileRows);
  map.TileRows = rows;
  map.TileColumns = columns;
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= columns; ++c) {
      TTileSlot& slot = map.TileSlots[size_t(r)][size_t(c)];
      slot.TileNumber = in.U16();
      slot.OverlayBase = in.U16();
      slot.TileLetter = in.U8();
      slot.OverlayAdd = in.U8();
      slot.OverlayLetter = in.U8();
      slot.OverlayDepth = in.I32();
    }
  // Ten columns on a display 800 wide give 1800 - 400 + 4 = 1404.
  if (kind == 1) {
    const int32_t displayWidth = map.DXDraw ? map.DXDraw->Width() : ViewWidth;
    map.ViewX = columns * 180 - displayWidth / 2 + 4;
    map.ViewY = 0;
  }
}

void ReadFields(EntryReader& in, TMap& map, TMapRecordWork& work) {
  map.Width = in.I32();
  map.Height = in.I32();
  map.ScreenOffsetX = ScreenOffsetFor(map.Width, ViewWidth);
  map.ScreenOffsetY = ScreenOffsetFor(map.Height, ViewHeight);

  const uint8_t layers = in.U8();
  for (int32_t i = 0; i < layers; ++i) {
    TMapRecordWork::Layer layer;
    layer.Picture = in.U16();
    layer.X = in.U16();
    layer.Y = in.U16();
    work.Layers.push_back(layer);
  }

  const uint16_t across = in.U16();
  const uint16_t down = in.U16();
  // Tested before the sizes are stored or a cell is written; the bound itself is allowed because
  // cells count from 1.
  Require(across <= MaxCells && down <= MaxCells);
  map.CellsAcross = across;
  map.CellsDown = down;
  for (int32_t x = 1; x <= across; ++x) {
    const std::span<const uint8_t> column = in.Bytes(down);
    for (int32_t y = 1; y <= down; ++y)
      map.SetCell(x, y, column[size_t(y - 1)]);
  }

  const uint16_t sounds = in.U16();
  Require(sounds <= MaxSoundAreas);
  for (int32_t i = 1; i <= sounds; ++i) {
    TSoundArea& area = map.SoundAreas[size_t(i)];
    area.X = in.U16();
    area.Y = in.U16();
    area.Sound = in.U8();
    area.Range = in.U8();
    // Raised only after the whole area was read, so a half-read one is not counted. Objects and
    // regions follow the same rule.
    map.SoundAreaCount = i;
  }

  const uint16_t objects = in.U16();
  Require(objects <= MaxGroundObjs);
  for (int32_t i = 1; i <= objects; ++i) {
    TGroundObjEntry& entry = GroundObjEntries[size_t(i)];
    entry.Number = in.I32();
    entry.X = in.I16();
    entry.Y = in.I16();
    map.GroundObjNames.push_back(std::to_string(entry.Number));
    work.GroundObjsRead = i;
  }

  map.RecordByteA = in.U8();
  map.RecordByteB = in.U8();
  const uint8_t regions = in.U8();  // a byte: never beyond MaxRegions
  for (int32_t i = 1; i <= regions; ++i) {
    TMapRegion& region = map.Regions[size_t(i)];
    region.Number = in.U8();
    region.Left = in.U16();
    region.Top = in.U16();
    region.Right = in.U16();
    region.Bottom = in.U16();
    map.RegionCount = uint8_t(i);
  }

  const std::span<const uint8_t> name = in.Bytes(10);
  // A length byte and nine characters: a length of 12 is cut to 9, which keeps the copy inside the
  // ten bytes.
  const size_t nameLength = name[0] < 9 ? name[0] : 9;
  map.SmallMapName.assign(reinterpret_cast<const char*>(name.data() + 1), nameLength);
  map.RecordIntC = in.I32();
  map.RecordIntD = in.I32();
  map.PrevGroundColour = map.GroundColour;
  const std::span<const uint8_t> colour = in.Bytes(3);
  map.GroundColour = TRgb{colour[0], colour[1], colour[2]};

  if (in.AtEnd())
    map.TileKind = 0;
  else
    ReadTiles(in, map);
  work.Complete = true;
}

}  // namespace

void ReadMapRecord(std::span<const uint8_t> entry, TMap& map, TMapRecordWork& work) {
  work = TMapRecordWork{};
  GroundObjEntries.fill(TGroundObjEntry{});
  EntryReader in(entry);
  try {
    ReadFields(in, map, work);
  } catch (const StopReading&) {
    // What was read stays; the load goes on with it.
  }
}

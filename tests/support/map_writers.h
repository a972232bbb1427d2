#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"

// Writers of the scene map's records ("<n>.Map" entries of "Data\Ground.MMG").
namespace fixtures {

struct MapLayerEntry {
  uint16_t Picture = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct MapSoundArea {
  uint16_t X = 0;  // cells
  uint16_t Y = 0;
  uint8_t Sound = 0;
  uint8_t Range = 0;
};

struct MapGroundObj {
  int32_t Number = 0;
  int16_t X = 0;
  int16_t Y = 0;
};

struct MapRegionEntry {
  uint8_t Number = 0;
  uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct MapTileSlot {
  uint16_t TileNumber = 0;
  uint16_t OverlayBase = 0;
  uint8_t TileLetter = 0;
  uint8_t OverlayAdd = 0;
  uint8_t OverlayLetter = 0;
  int32_t OverlayDepth = 0;
};

// One map record. Counts are written from the lists unless an override
// (>= 0) makes the record lie; the lists are written as they are.
struct MapRecord {
  int32_t Width = 800;
  int32_t Height = 600;
  std::vector<MapLayerEntry> Layers;
  uint16_t CellsAcross = 0;
  uint16_t CellsDown = 0;
  // By columns: CellsAcross runs of CellsDown bytes. Empty: every cell 1.
  Bytes Cells;
  std::vector<MapSoundArea> SoundAreas;
  std::vector<MapGroundObj> GroundObjs;
  uint8_t ByteA = 100;
  uint8_t ByteB = 0;
  std::vector<MapRegionEntry> Regions;
  std::string SmallMapName;  // up to 9 characters stored
  int32_t IntC = 300;
  int32_t IntD = 300;
  Rgb GroundColour;
  // The optional tile part; slots row 1 first, padded with empty slots to
  // TileRows x TileColumns.
  bool HasTiles = false;
  uint8_t TileKind = 0;
  uint8_t TileRows = 0;
  uint8_t TileColumns = 0;
  std::vector<MapTileSlot> TileSlots;

  int32_t SoundAreaCount = -1;
  int32_t GroundObjCount = -1;
};

Bytes MakeMapRecord(const MapRecord& record);

// Byte position of the record's field after the ground colour (where the tile
// part starts), for tests that cut a record there.
size_t MapRecordTileOffset(const MapRecord& record);

// "Data\Ground.MMG": each record as the entry "<number>.Map", in order.
struct GroundMap {
  uint16_t Number = 0;
  Bytes Record;
};
Bytes MakeGroundArchive(const std::vector<GroundMap>& maps);

// The sample installation's world: "Data\Ground.MMG" with map 100, a meadow
// of 1200 x 900 pixels on one ground layer (large picture "100" in
// "pic\map.Jmg") with a pond of blocked cells, and two trees (objects 5001
// and 5002 in "Data\Wem.MMG", their pictures in "pic\images_2.Bmg").
void WriteSampleGround(const std::string& Folder);

}  // namespace fixtures

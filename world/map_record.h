#pragma once
#include <cstdint>
#include <span>
#include <vector>

class TMap;

// What reading a map record leaves for the steps after it: the layer entries
// in file order (applied once the map number is known) and how far the
// reading got.
struct TMapRecordWork {
  struct Layer {
    uint16_t Picture = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
  };
  std::vector<Layer> Layers;
  int32_t GroundObjsRead = 0;  // entries 1..GroundObjsRead of GroundObjEntries
  bool Complete = false;       // every field up to the end of the entry was read
};

// Reads one "<n>.Map" entry into the map: size and screen offset, cells,
// sound areas, GroundObjEntries (and the object names), record bytes,
// regions, small-map name, ground colour and the tile grid. Never reads
// outside the entry; a short entry or a count beyond its list's bound stops
// the reading there, keeping what was read. Expects a freshly reset map.
void ReadMapRecord(std::span<const uint8_t> entry, TMap& map, TMapRecordWork& work);

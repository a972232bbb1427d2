#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/mrg_data.h"

// Reads every entry of an opened pack back by its name without the
// extension, as the picture database asks for them.
inline void ReadPackEntries(TFq_MrgData& pack) {
  std::vector<uint8_t> out;
  for (const TMrgEntry& e : pack.Entries) {
    const size_t dot = e.Name.rfind('.');
    pack.ReadByName(dot == std::string::npos ? e.Name : e.Name.substr(0, dot), out);
    pack.IndexOfEntry(e.Name);
  }
  pack.ReadByName("", out);
}

// Opens the bytes as a pack of one format held in memory.
inline void FuzzPack(const uint8_t* data, size_t size, int format) {
  std::unique_ptr<TFq_MrgData> pack;
  try {
    pack = TFq_MrgData::FromBytes(std::vector<uint8_t>(data, data + size),
                                  format == 2 ? "fuzz.BMeg" : "fuzz.Bmg", format);
  } catch (const EPackReadError&) {
    return;
  }
  ReadPackEntries(*pack);
}

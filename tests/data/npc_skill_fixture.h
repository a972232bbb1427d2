#pragma once
#include <memory>

#include "data/table_file.h"
#include "fixtures/table_writers.h"

// Keys that change every byte of every width, so a field read at the wrong
// place or with the wrong width shows.
inline constexpr tables::TableKeys kTableKeys{0xC3, 0x3CC3, 0x0F1E2D3C, 2};

// A fresh table loaded from the writer's bytes with kTableKeys.
template <typename Table>
std::unique_ptr<Table> LoadTable(const fixtures::TableFileWriter& w, tables::NoticeSink& notices) {
  auto table = std::make_unique<Table>();
  const fixtures::Bytes bytes = w.Write();
  table->LoadFromBytes(bytes, kTableKeys, notices);
  return table;
}

// Puts record n's scrambled bytes in place with one byte field stored so
// that unscrambling it falls below 0: loading stops at that record.
inline void PlantRangeFailure(fixtures::TableFileWriter& w, const tables::TableLayout& layout,
                              size_t n, uint16_t byteOffset) {
  fixtures::Bytes stored = w.At(n).Bytes_;
  fixtures::ScrambleTableRecord(layout, kTableKeys, stored);
  stored[byteOffset] = kTableKeys.K8;  // xor gives 0, less the constant 2
  w.At(n).Raw(0, stored);
  w.StoreRaw(n);
}

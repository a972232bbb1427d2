#pragma once
#include <memory>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"

// Keys that change every byte, so a field read at the wrong place or with the
// wrong width shows.
inline constexpr tables::TableKeys kTestKeys{0x5A, 0xA55A, 0x12345678, 3};

// An item record with the plain values a real item has (no look, bonus
// values "none", one cell).
inline fixtures::TableRecord& AddItem(fixtures::TableFileWriter& w, uint16_t id,
                                      std::string_view name = "Item") {
  namespace f = tables::item_field;
  return w.Add()
      .Str(f::Name, f::NameCapacity, name)
      .U16(f::Id, id)
      .U16(f::LookWord1, 1000)
      .I32(f::BonusValue1, 100)
      .I32(f::BonusValue2, 100)
      .U8(f::Width, 1)
      .U8(f::Height, 1);
}

// A fresh item table loaded from the writer's bytes with kTestKeys.
inline std::unique_ptr<TFItem> LoadItems(const fixtures::TableFileWriter& w,
                                         tables::NoticeSink& notices) {
  auto table = std::make_unique<TFItem>();
  const fixtures::Bytes bytes = w.Write();
  table->LoadFromBytes(bytes, kTestKeys, notices);
  return table;
}

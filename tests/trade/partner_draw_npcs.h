/*
 * Writes a two-row NPC table as bytes and loads it back through TFNpc, so drawing tests get their
 * partners without a data file.
 */
#pragma once
// The NPC table the partner windows' drawing tests share: Fox (element 3)
// and Owl (element 4).
#include <cstdint>
#include <memory>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "tests/support/item_fixture.h"

inline constexpr uint16_t kDrawFoxNpc = 12001;
inline constexpr uint16_t kDrawOwlNpc = 12002;

// The caller owns the table and must keep it while NpcTable points at it.
inline std::unique_ptr<TFNpc> FoxAndOwlNpcs() {
  namespace nf = tables::npc_field;
  // Load notices are dropped on return.
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
  npcs.Add()
      .U16(nf::Id, kDrawFoxNpc)
      .Str(nf::Name, nf::NameCapacity, "Fox")
      .U8(nf::AttributeType, 3);
  npcs.Add()
      .U16(nf::Id, kDrawOwlNpc)
      .Str(nf::Name, nf::NameCapacity, "Owl")
      .U8(nf::AttributeType, 4);
  auto table = std::make_unique<TFNpc>();
  const fixtures::Bytes bytes = npcs.Write();
  table->LoadFromBytes(bytes, kTestKeys, notices);
  return table;
}

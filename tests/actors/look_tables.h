#pragma once
// The item, NPC and robot tables of look tests, written through the table
// writers and loaded as the game loads them; installed as the game's tables
// while they live.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "data/robot_talk_layouts.h"
#include "fixtures/table_writers.h"

namespace actortest {

// An item of the fixture tables: id, kind, position, class byte, part
// variant, the look words of body types 1..4 and the look numbers of parts
// 1..4 (the same for every body type column unless set per column).
struct ItemRow {
  uint16_t Id = 0;
  uint8_t Kind = 0;
  uint8_t Pos = 0;
  uint8_t Class = 0;
  uint8_t Variant = 0;
  std::array<uint16_t, 4> Looks{};
  std::array<int32_t, 4> Parts{};
  std::string Name{};
  uint16_t Picture = 0;
  uint16_t Partner = 0;
};

class LookTables {
 public:
  LookTables() = default;
  ~LookTables() {
    ItemTable = nullptr;
    NpcTable = nullptr;
    RobotTable = nullptr;
  }
  LookTables(const LookTables&) = delete;
  LookTables& operator=(const LookTables&) = delete;

  // Column b of part n holds the row's part number + b (b = 0..3).
  void LoadItems(const std::vector<ItemRow>& rows) {
    fixtures::TableFileWriter items(tables::kItemLayout);
    namespace f = tables::item_field;
    for (const ItemRow& s : rows) {
      fixtures::TableRecord& r = items.Add();
      r.Str(f::Name, f::NameCapacity, s.Name).U16(f::Id, s.Id).U8(f::Kind, s.Kind);
      r.U8(f::EquipPos, s.Pos).U8(f::UseFlags, s.Class).U8(f::PartVariant, s.Variant);
      r.U16(f::Picture, s.Picture).U16(f::ExclusivePartner, s.Partner);
      for (size_t b = 0; b < 4; ++b) {
        r.U16(f::LookWord1 + 2 * b, s.Looks[b]);
        for (size_t part = 0; part < 4; ++part)
          r.I32(f::ValueBlock + 16 * part + 4 * b, s.Parts[part] + int32_t(b));
      }
    }
    tables::ListNoticeSink notices;
    Items.LoadFromBytes(items.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    ItemTable = &Items;
  }

  // NPC id, body-type byte 35, class word 81, bytes 89 and 104, word 90.
  void LoadNpcs(const std::vector<std::array<int32_t, 6>>& rows) {
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    namespace f = tables::npc_field;
    for (const auto& s : rows)
      npcs.Add()
          .Str(f::Name, f::NameCapacity, "Npc")
          .U16(f::Id, uint16_t(s[0]))
          .U8(35, uint8_t(s[1]))
          .U16(81, uint16_t(s[2]))
          .U8(89, uint8_t(s[3]))
          .U8(104, uint8_t(s[4]))
          .U16(90, uint16_t(s[5]));
    tables::ListNoticeSink notices;
    Npcs.LoadFromBytes(npcs.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    NpcTable = &Npcs;
  }

  void LoadRobot(uint16_t id, uint16_t figure) {
    fixtures::TableFileWriter robots(tables::kRobotLayout);
    namespace f = tables::robot_field;
    robots.Add().Str(f::Name, f::NameCapacity, "Robot").U16(f::Id, id).U16(f::Figure, figure);
    tables::ListNoticeSink notices;
    Robots.LoadFromBytes(robots.Write(), {}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    RobotTable = &Robots;
  }

  TFItem Items;
  TFNpc Npcs;
  TFRobot Robots;
};

}  // namespace actortest

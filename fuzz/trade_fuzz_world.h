#pragma once
// What the trade and stall fuzz worlds share: a small item table (one cell,
// 2 x 2, wider than any grid, taller than the bag, width 0) and the local
// player (1000) with Ben (1001) in view.
#include <cstdint>
#include <memory>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "player/player.h"

inline void LoadTradeFuzzItems(TFItem& items) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout);
  const auto add = [&w](uint16_t id, uint8_t pos, uint8_t width, uint8_t height) {
    w.Add()
        .Str(f::Name, f::NameCapacity, "Item")
        .U16(f::Id, id)
        .U8(f::EquipPos, pos)
        .U8(f::Width, width)
        .U8(f::Height, height);
  };
  add(1, 0, 1, 1);
  add(2, 1, 2, 2);
  add(3, 1, 6, 1);
  add(4, 1, 1, 11);
  add(5, 1, 0, 0);
  tables::ListNoticeSink notices;
  items.LoadFromBytes(w.Write(), {}, notices);
  ItemTable = &items;
}

inline void PutBenInView(TPlayer& player) {
  player.CharId = 1000;
  CreatePlayersArray();
  PlayersArray[1] = std::make_unique<TPlayers>(1);
  PlayersArray[1]->CharId = 1001;
}

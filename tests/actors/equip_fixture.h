#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "actors/equip_layers.h"
#include "actors/human.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "tests/actors/actor_fixture.h"
#include "tests/actors/look_tables.h"

namespace actortest {

// Records each role draw the layer loops make.
class RecordingPainter : public TLayerPainter {
 public:
  struct Call {
    std::string Set;
    int32_t Picture = 0;
    int32_t FrameSet = 0;
    int32_t Dx = 0;
    int32_t Dy = 0;
    TLayerDrawParams Params;
  };
  std::vector<Call> Calls;
  int32_t HeadBase = 0;
  bool TurnReady = false;

  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, THuman&,
                const TLayerDrawParams& params, int32_t dx, int32_t dy) override {
    Calls.push_back({std::string(set), picture, frameSet, dx, dy, params});
    return false;
  }
  int32_t SetBase(std::string_view) override { return HeadBase; }
  bool IsFighterTurnReady(uint8_t) override { return TurnReady; }

  // "set:picture" of every call, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : Calls)
      out.push_back(c.Set + ":" + std::to_string(c.Picture));
    return out;
  }
};

// Item, NPC and robot tables written through the table writers and loaded
// as the game loads them.
class EquipTablesTest : public ActorTest {
 protected:
  void LoadItems(const std::vector<ItemRow>& rows) { tables_.LoadItems(rows); }
  // NPC id, body-type byte 35, class word 81, bytes 89 and 104, word 90.
  void LoadNpcs(const std::vector<std::array<int32_t, 6>>& rows) { tables_.LoadNpcs(rows); }
  void LoadRobot(uint16_t id, uint16_t figure) { tables_.LoadRobot(id, figure); }

  void TearDown() override {
    ItemTable = nullptr;
    NpcTable = nullptr;
    RobotTable = nullptr;
    ActorTest::TearDown();
  }

  static void Wear(TEquip& slot, uint16_t item, uint16_t look = 0) {
    slot.ItemId = item;
    slot.LookItemId = look;
  }

  LookTables tables_;
};

}  // namespace actortest

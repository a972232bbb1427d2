#pragma once
// A test on the battle field: the picture database and clock of PicDbTest,
// a send queue, a mouse and a local player (id 900, in a battle) installed,
// a field builder, and everything put back afterwards: the field closed and
// the skill, item and NPC tables a test installed forgotten.
#include <memory>

#include "battle/field/fight_field.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"

// The cell n steps from c in grid direction d (1..8).
inline TBattleCell StepCell(TBattleCell c, int32_t n, uint8_t d) {
  return BattleXYStepByCode(c.X, c.Y, n, d);
}

class BattleFieldTest : public PicDbTest {
 protected:
  static constexpr uint32_t kPlayerId = 900;

  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.CharId = kPlayerId;
    player_.BattleRole = 1;
  }
  void TearDown() override {
    CloseFightField();
    SkillTable = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }

  // Installs a skill table of the records the writer was given.
  TFSkill& UseSkills(fixtures::TableFileWriter& writer) {
    tables::ListNoticeSink notices;
    skillTable_ = std::make_unique<TFSkill>();
    skillTable_->LoadFromBytes(writer.Write(), {}, notices);
    SkillTable = skillTable_.get();
    return *skillTable_;
  }

  TMouseInfo mouse_;
  TPlayer player_{0};
  fixtures::FightFieldBuilder b_;
  std::unique_ptr<TFSkill> skillTable_;
};

// One frame of the grid's command markers on a full field: the commanded
// player's move range (a box scan asking every cell whether it may move
// there) and the aiming preview of a range-20 skill with a beam area (the
// reach box's cells and the beam's, each testing the skill's reach), drawn
// as real marker pictures into the frame buffer.
#include <benchmark/benchmark.h>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "bench/battle/hundred_fighters.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"

namespace {

constexpr uint16_t kSkill = 11020;

void BM_MoveRangeAndSkillPreview(benchmark::State& state) {
  HundredFighterBattle battle;
  for (const char* name :
       {"MeEnter", "MeEnter_2", "EnemyEnter", "EnemyEnter_2", "Escape", "Escape_2"})
    battle.AddPicture(name, 100, 50);
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter sw(tables::kSkillLayout);
  sw.Add()
      .U16(sf::Id, kSkill)
      .U8(sf::AreaShape, 0)
      .U8(sf::TargetMode, 8)
      .U8(sf::MaxGrade, 20)
      .U8(sf::ShortReach, 20)
      .U8(sf::LongReach, 20);
  TFSkill skills;
  tables::ListNoticeSink notices;
  skills.LoadFromBytes(sw.Write(), {}, notices);
  SkillTable = &skills;
  battle.OpenField();
  TFightField& field = *battle.field;
  for (TFightCell& c : field.Cells) {
    c.Kind = 1;
    c.ChipValue = 1;
  }
  FightFieldLinks().MoveButtonEnabled = [] { return true; };
  TFightHum& me = *field.Fighter(1);
  me.FServerMoveBonus = 7;
  me.BuildMoveRange(false, 0, 0, true);
  field.CommandedSlot = 1;
  me.FSkillId = kSkill;
  const uint16_t index = skills.IndexOf(kSkill);
  const TFieldPixel at = BattleCellToScreen(me.FCellX, me.FCellY);
  field.CameraX = at.X - 400;
  field.CameraY = at.Y - 300;
  // The mouse five cells down-right of the player, inside the reach.
  const TBattleCell aim = BattleXYStepByCode(me.FCellX, me.FCellY, 5, GridRB);
  field.SnapMap[size_t(BattleCellIndex(aim.X, aim.Y))] = {uint8_t(aim.X), uint8_t(aim.Y)};
  const TFieldPixel m = BattleCellToScreen(aim.X, aim.Y);
  battle.mouse.x = m.X - field.CameraX + 50;
  battle.mouse.y = m.Y - field.CameraY + 25;
  for (auto _ : state) {
    field.ShowMoveRange();
    field.ShowAreaPreview(1, index);
    benchmark::ClobberMemory();
  }
  FightFieldLinks().MoveButtonEnabled = nullptr;
  SkillTable = nullptr;
}
BENCHMARK(BM_MoveRangeAndSkillPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

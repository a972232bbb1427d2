// The hot-key bar's per-frame refresh in a battle: eight skill slots of the
// shown page, the commanded fighter able to pay for them and the command
// countdown running, so every slot runs the full usability test and asks
// the field whether the skill reaches anyone. Picture lookups by name are
// left out (no picture database).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "features/skills/hotkey_marks.h"
#include "fixtures/table_writers.h"
#include "hud/hotkey_bar.h"
#include "player/player.h"

namespace {

void BM_HotKeyMarksEightSkillSlotsInBattle(benchmark::State& state) {
  namespace sf = tables::skill_field;
  fixtures::TableFileWriter skills(tables::kSkillLayout);
  for (uint16_t n = 0; n < 8; ++n)
    skills.Add()
        .U16(sf::Id, uint16_t(11001 + n))
        .U16(sf::Key, uint16_t(n + 1))
        .U16(sf::Motion2, 1)
        .U16(sf::SpCost, 10)
        .U8(sf::ActionKind, 12)
        .U8(sf::ShortReach, 1)
        .U8(sf::LongReach, 3)
        .U16(sf::Icon, uint16_t(501 + n));
  tables::ListNoticeSink notices;
  TFSkill skillTable;
  skillTable.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &skillTable;
  Pv_TMotionSkill motions;
  motions.AddMotion(1, Pv_TMotionInfo_RunTime{});
  MotionSkill = &motions;
  TPlayer player(0);
  player.CharId = 900;
  player.BattleRole = 1;
  LocalPlayer = &player;

  TFightField& field = *OpenFightField(0, 0, 0);
  TFightHum& own = *field.Fighter(1);
  own.CharId = 900;
  own.Kind = 1;
  own.FShown = 1;
  own.StoreAttribute(25, 100);
  own.StoreAttribute(206, 200);
  own.StoreAttribute(26, 100);
  field.CommandedSlot = 1;
  field.CommandCountdown = 20;

  TFq_HotKeyForm bar;
  for (uint8_t s = 1; s <= 8; ++s)
    bar.ShowAndStoreSlot(s, 1, 2, uint16_t(11000 + s), -1, 0);
  for (auto _ : state) {
    RefreshSlotMarks(bar);
    benchmark::DoNotOptimize(bar.Slots[8]->PictureIndex);
  }
  CloseFightField();
  LocalPlayer = nullptr;
  MotionSkill = nullptr;
  SkillTable = nullptr;
}
BENCHMARK(BM_HotKeyMarksEightSkillSlotsInBattle);

}  // namespace

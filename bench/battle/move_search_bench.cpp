// The movement searches of one fighter on an open field: the pass map and
// move-cost flood (twenty sweeps of growing boxes), and the approach search
// for a range-20 skill (41 x 41 candidate cells, each testing the skill's
// reach over the target's footprint). Both fighters cover 3 x 3 cells; the
// maps live in the fighter, so nothing is allocated per call.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

constexpr uint16_t kSkill = 11020;

class OpenField {
 public:
  OpenField() {
    platform::SetClock(&clock_);
    player_.CharId = 900;
    player_.BattleRole = 1;
    LocalPlayer = &player_;
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    sw.Add()
        .U16(sf::Id, kSkill)
        .U8(sf::ActionKind, 1)
        .U8(sf::MaxGrade, 20)
        .U8(sf::ShortReach, 20)
        .U8(sf::LongReach, 20);
    tables::ListNoticeSink notices;
    skills_.LoadFromBytes(sw.Write(), {}, notices);
    SkillTable = &skills_;
    field_ = OpenFightField(0, 0, 0);
    for (TFightCell& c : field_->Cells) {
      c.Kind = 1;
      c.ChipValue = 1;
    }
    Place(1, 1, 25, 50);
    Place(2, 2, 25, 80);
  }
  ~OpenField() {
    CloseFightField();
    ResetFightFieldLinks();
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    platform::SetClock(nullptr);
  }
  TFightField& Field() { return *field_; }

 private:
  void Place(int32_t slot, uint8_t side, uint8_t x, uint8_t y) {
    TFightHum& f = *field_->Fighter(slot);
    f.CharId = uint32_t(900 + slot);
    f.Kind = 3;
    f.FSide = side;
    f.FCellX = x;
    f.FCellY = y;
    f.FReach = 3;
    f.FServerMoveBonus = 17;  // a budget of 40: 2 x (3 for speed 0 + 17)
    f.StoreAttribute(25, 100);
    f.FShown = 1;
    field_->MarkFighterCells(uint8_t(slot), x, y);
  }

  platform::SteppedClock clock_;
  TPlayer player_{0};
  TFSkill skills_;
  TFightField* field_ = nullptr;
};

void BM_MoveCostFlood(benchmark::State& state) {
  OpenField open;
  TFightField& field = open.Field();
  TFightHum& f = *field.Fighter(1);
  for (auto _ : state) {
    field.BuildPassMap(1, f.FMoveMap);
    field.BuildMoveCosts(1, {f.FCellX, f.FCellY}, true, f.FMoveMap);
    benchmark::DoNotOptimize(f.FMoveMap.data());
  }
}
BENCHMARK(BM_MoveCostFlood)->Unit(benchmark::kMicrosecond);

void BM_FindSkillApproachCell(benchmark::State& state) {
  OpenField open;
  TFightField& field = open.Field();
  const TFightHum& foe = *field.Fighter(2);
  for (auto _ : state) {
    uint8_t kind = 1;
    benchmark::DoNotOptimize(
        field.FindSkillApproachCell(1, {foe.FCellX, foe.FCellY}, kSkill, kind, false, true));
  }
}
BENCHMARK(BM_FindSkillApproachCell)->Unit(benchmark::kMicrosecond);

}  // namespace

// The automatic battle's shortcut questions of one round: ten automatic
// fighters ask the skill picker for positions 1..5, and every question
// reloads the shortcuts and refills the full list (the player knows 200
// skills with an element).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_skill_form.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "player/player.h"

namespace {

// Builds a skill table, a player who knows the skills, a field of ten fighters and the skill form,
// then times GetShortcut on them. One iteration is a whole round of 10 x 5 = 50 questions. The
// setup is published through globals, which the destructor clears again.
constexpr int kPickerFighters = 10;

struct SkillPickerRound {
  platform::SteppedClock clock;
  TFSkill skills;
  TPlayer player{0};
  std::unique_ptr<TGy_BattleSkillForm> form;

  SkillPickerRound() {
    platform::SetClock(&clock);
    namespace sf = tables::skill_field;
    fixtures::TableFileWriter writer(tables::kSkillLayout);
    writer.Add().U16(sf::Id, 10001).U8(sf::ActionKind, 1);
    // Key and id run in step, 1..200 against 11001..11200, and the player's grades below are
    // indexed by the same key.
    for (uint16_t key = 1; key <= 200; ++key)
      writer.Add()
          .Str(sf::Name, sf::NameCapacity, "Skill")
          .U16(sf::Id, uint16_t(11000 + key))
          .U16(sf::Key, key)
          .U8(sf::WeaponClass, 1)
          .U8(sf::ActionKind, 1)
          .U16(sf::SpCost, 5);
    tables::ListNoticeSink notices;
    skills.LoadFromBytes(writer.Write(), {}, notices);
    SkillTable = &skills;
    player.CharId = 900;
    for (uint16_t key = 1; key <= 200; ++key)
      player.SkillGrades[key] = 1;
    LocalPlayer = &player;
    TFightField* field = OpenFightField(0, 0, 0);
    for (int32_t slot = 1; slot <= kPickerFighters; ++slot) {
      TFightHum& f = *field->Fighter(slot);
      // Slot 1 carries the player's own id; the others get 5002..5010 and are tied to the player
      // by FOwnerId.
      f.CharId = slot == 1 ? 900 : uint32_t(5000 + slot);
      f.Kind = slot == 1 ? 1 : 24;
      f.FOwnerId = 900;
    }
    field->CommandedSlot = 1;
    // Positions 4 and 5 hold 0, so each fighter's questions cover filled and empty places alike.
    SavedSkillShortcuts().Player = {11001, 11002, 11003, 0, 0};
    form = std::make_unique<TGy_BattleSkillForm>();
  }
  ~SkillPickerRound() {
    // The form goes first, while the field, player and skill table are still in place; left to
    // member destruction, it would go after the globals were cleared.
    form.reset();
    CloseFightField();
    LocalPlayer = nullptr;
    SkillTable = nullptr;
    // The shortcuts live outside this struct and would otherwise carry over into whatever runs
    // next.
    SavedSkillShortcuts() = {};
    platform::SetClock(nullptr);
  }
};

void BM_ShortcutQuestionsOfARound(benchmark::State& state) {
  SkillPickerRound round;
  TFightField* field = FightField();
  for (auto _ : state) {
    for (int32_t slot = 1; slot <= kPickerFighters; ++slot) {
      const TFightHum& f = *field->Fighter(slot);
      for (int32_t position = 1; position <= 5; ++position)
        benchmark::DoNotOptimize(round.form->GetShortcut(f.Kind, f.CharId, position));
    }
  }
}
BENCHMARK(BM_ShortcutQuestionsOfARound)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the skill tree pages: the page rebuilt from 400 skill menu
// entries (50 of them on the page shown, all learned), and 1000 menu lines
// of five pieces each drawn into a frame buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/skill_layout.h"
#include "data/skill_menu_table.h"
#include "data/skill_table.h"
#include "features/skills/skill_tree_view.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

void BM_SkillTreePageFrame(benchmark::State& state) {
  platform::SteppedClock clock;
  // The global clock now points at a local object, so it has to be reset before this function
  // returns.
  platform::SetClock(&clock);
  AllocateWorkBuffers();
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  db.SetDXDraw(&display);
  db.SetBuffer(FrameBuffer);
  PicDB = &db;
  for (const char* name : {"Icon_Arrow_9", "Icon_Arrow_10", "Icon_Arrow_1", "Icon_Arrow_2"})
    db.AddPicture(fixtures::MakeBmp(fixtures::Picture(10, 10, fixtures::Rgb{230, 200, 90})), name,
                  "", 0, true);

  namespace sf = tables::skill_field;
  tables::ListNoticeSink notices;
  fixtures::TableFileWriter w(tables::kSkillLayout);
  // Entry i has id 20000 + i and key i, which ties the menu entries' ids to the grades stored by
  // key further down.
  for (uint16_t i = 1; i <= 400; ++i)
    w.Add().U16(sf::Id, uint16_t(20000 + i)).U16(sf::Key, uint16_t(i)).U16(sf::Icon, i);
  auto skills = std::make_unique<TFSkill>();
  skills->LoadFromBytes(w.Write(), {}, notices);
  SkillTable = skills.get();
  TPlayer local;
  local.Kind = 1;
  local.SetAttribute(24, 1);
  LocalPlayer = &local;
  SkillMenuList = {};
  SkillMenuCount = 400;
  // Entries count from 1. For i = 137 the fields are 20137, 1 + 136 % 10 = 7, 1 + 13 % 5 = 4, 1 +
  // 136 / 100 = 2, and 1 because 137 is no multiple of 4.
  for (uint16_t i = 1; i <= 400; ++i) {
    TSkillMenuEntry& e = SkillMenuList[i];
    e[1] = uint16_t(20000 + i);
    e[2] = uint16_t(1 + (i - 1) % 10);
    e[3] = uint16_t(1 + ((i - 1) / 10) % 5);
    e[4] = uint16_t(1 + (i - 1) / 100);
    e[5] = uint16_t(i % 4 == 0 ? 2 : 1);
    local.SkillGrades[i] = 3;
    local.SkillExps[i] = 30000;
  }
  TSkillTreeViewForm form;
  form.Left = form.Top = 0;
  form.LineCount = 1000;
  // Lines count from 1 too. The third value wraps within 40 to 439 and the fourth within 60 to
  // 359, so n = 400 gives 40 and 160.
  for (size_t n = 1; n <= 1000; ++n)
    form.Lines[n] = {int32_t(2 + n % 2), 5, int32_t(40 + n % 400), int32_t(60 + n % 300), 1, 1, 1};
  form.Show();
  for (auto _ : state) {
    form.Paint();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  // The player, table, picture database and clock belong to this function, so the globals must let
  // go of them before it ends. The menu list is emptied so that later benchmarks in the process
  // don't inherit its 400 entries.
  LocalPlayer = nullptr;
  SkillTable = nullptr;
  SkillMenuList = {};
  SkillMenuCount = 0;
  PicDB = nullptr;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_SkillTreePageFrame);

}  // namespace

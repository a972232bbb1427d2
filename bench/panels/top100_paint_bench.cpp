// One frame of the rankings window on a full level page: thirteen rows with
// their rank labels, level digits, job icons and a guild emblem each, the
// counter and the own rank line, with the mouse over an emblem for its hint.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/paint_screen.h"
#include "features/guild/guild_manage.h"
#include "panels/top100_form.h"

namespace {

void BM_Top100LevelPageFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TWk_OrganManage organ;
  OrganManage = &organ;
  TOq_Top100Form form;
  form.LevelCount = 300;
  form.OwnLevel = 12;
  for (uint32_t p = 1; p <= 13; ++p) {
    TTopLevelRec& row = form.Levels[p];
    row.Job = uint8_t(7 + p % 4);
    row.Level = uint16_t(200 - p);
    row.Name = "Hero" + std::to_string(p);
    row.GuildId = 100 + p;
    row.GuildName = "Guild" + std::to_string(p);
    TOrgEnsignRec record;
    record.GuildId = int32_t(100 + p);
    record.Version = 1;
    record.Picture.fill(uint8_t(p));
    organ.EnsignList.push_back(record);
  }
  form.Show();
  form.OpenTab(kTopLevel);
  screen.Device.SetMousePos(form.Left + 240, form.Top + 87 + 26 + 4);
  for (auto _ : state) {
    screen.Clock.Advance(30);
    form.Paint();
    benchmark::ClobberMemory();
  }
  OrganManage = nullptr;
}
BENCHMARK(BM_Top100LevelPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

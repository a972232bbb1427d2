// One frame of the message board on a full page: five lines, each with its
// writer's figure dressed from two look numbers, the message, the time and
// the name, and the page counter.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/paint_screen.h"
#include "panels/leave_word_form.h"
#include "panels/role_img_list.h"

namespace {

void BM_LeaveWordPageFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TXe_LeaveWordForm form;
  for (int i = 0; i < 12; ++i) {
    const TRoleLook look{uint8_t(3 + i % 2), uint8_t(i % 3), 123'456'789, 444'555'666};
    form.List->AddRoleLine("Message number " + std::to_string(i), "", look);
    form.List->Column2.push_back("2026/12/29 PM03:05");
    form.List->Column3.push_back("Writer" + std::to_string(i));
  }
  form.Show();
  screen.Device.SetMousePos(form.Left + 100, form.Top + 42 + 90);
  for (auto _ : state) {
    screen.Clock.Advance(30);
    form.PaintTree(screen.Device);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LeaveWordPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

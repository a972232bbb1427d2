// The per-frame cursor choice when nothing changed: the SDL table compares
// the number and makes no SDL call.
#include <benchmark/benchmark.h>

#include "graphics/mouse_info.h"
#include "platform/cursors.h"

namespace {

void BM_CursorUpdateUnchanged(benchmark::State& state) {
  platform::SetCursors(&platform::SdlCursors());
  TMouseInfo mouse;
  MouseInfo = &mouse;
  mouse.SetHoverCursorKind(2);
  {
    Tux_Cursor cursor;
    cursor.Update();
    for (auto _ : state)
      cursor.Update();
  }
  MouseInfo = nullptr;
  platform::SetCursors(nullptr);
}
BENCHMARK(BM_CursorUpdateUnchanged);

}  // namespace

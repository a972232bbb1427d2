// A five-line marked-up message panel drawn each frame: the segment walk
// over the spans and the emote matching run per frame, the rest once.
#include <benchmark/benchmark.h>

#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/short_msg_panel.h"
#include "platform/display_globals.h"

namespace {

// The panel lives in an inner block so that it is destroyed before the global picture database is
// deleted and the work buffers are freed.
void BM_MarkedUpPanelPaint(benchmark::State& state) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  PicDB = new TFq_CachePicDB();
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(20, 20, {0x20, 0x40, 0x80})), "Skin", "", 0,
                    true);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(16, 32, {0xF8, 0, 0})), "icon_expre_13", "",
                    0, true);
  {
    TFq_ShortMsgPanel panel;
    panel.SetPicture("Skin", 0, 100, 20, 20, true, 0, 0, 20, 20);
    std::string text;
    for (int line = 0; line < 5; ++line) {
      // Each pass adds bold, coloured and emote markup and ends in a carriage return, the last one
      // included.
      text += "#Bbold/#B and #Rblue/#R words :) with a face ";
      text += '\r';
    }
    FrameTime = 1000;
    panel.ShowMessage(text, 0, false, false);
    // Three steps of 16 take FrameTime from 1000 to 1048 before timing starts. The timed loop
    // neither advances it nor calls Update, so only Paint is measured.
    for (int i = 0; i < 3; ++i) {
      FrameTime += 16;
      panel.Update();
    }
    for (auto _ : state) {
      panel.Paint();
      // Reads the pixel at x 400, y 120 of the 800-wide frame.
      benchmark::DoNotOptimize(FrameBuffer[120 * 800 + 400]);
    }
    state.counters["lines"] = double(panel.Lines.size());
  }
  delete PicDB;
  PicDB = nullptr;
  FreeWorkBuffers();
}
BENCHMARK(BM_MarkedUpPanelPaint);

}  // namespace

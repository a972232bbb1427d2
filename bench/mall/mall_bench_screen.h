// The headless 800 x 600 screen the mall benchmarks draw on: a stepped clock,
// the work buffers and a picture store holding the given sample pictures.
#pragma once
#include <initializer_list>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/sample_actor_pictures.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

class MallBenchScreen {
 public:
  explicit MallBenchScreen(std::initializer_list<std::vector<fixtures::NamedPicture>> pictures) {
    platform::SetClock(&clock_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB;
    PicDB->SetDXDraw(&display_);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (const auto& list : pictures)
      for (const fixtures::NamedPicture& p : list)
        PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
  }
  ~MallBenchScreen() {
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  MallBenchScreen(const MallBenchScreen&) = delete;
  MallBenchScreen& operator=(const MallBenchScreen&) = delete;

 private:
  platform::SteppedClock clock_;
  platform::NullDisplay display_;
};

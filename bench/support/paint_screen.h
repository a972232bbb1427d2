#pragma once
// What a window's frame benchmark paints into: a stepped clock, the work
// buffers, a picture database on a null display and an input device, set
// as the globals while it lives.
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"

namespace benchsupport {

class PaintScreen {
 public:
  PaintScreen() {
    platform::SetClock(&Clock);
    AllocateWorkBuffers();
    Db.SetDXDraw(&display_);
    Db.SetBuffer(FrameBuffer);
    PicDB = &Db;
    InputDevice = &Device;
  }
  ~PaintScreen() {
    InputDevice = nullptr;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
  }
  PaintScreen(const PaintScreen&) = delete;
  PaintScreen& operator=(const PaintScreen&) = delete;

  platform::SteppedClock Clock;

 private:
  platform::NullDisplay display_{800, 600, 16};

 public:
  TFq_CachePicDB Db;
  TFq_HInputDevice Device;
};

}  // namespace benchsupport

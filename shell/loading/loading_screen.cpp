// The loading screen's frame, drawn by the loading routine and shown by the
// main thread.
#include <algorithm>

#include "graphics/pic_db.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/loading/loading_thread.h"
#include "shell/main_form.h"

namespace {
constexpr int32_t kLoadSteps = 30;
constexpr double kAnimStepMs = 250;
}  // namespace

// Composes one frame in the frame buffer and then presents it. LoadingFrame holds PicDBMutex
// around this call because the pictures are read from PicDB here.
void TForm1::DrawLoadingFrame(uint8_t Style) {
  // The cap keeps the bar full on later frames instead of reading past the picture's right edge.
  LoadCount = std::min(LoadCount + 1, kLoadSteps);
  if (double(GetTickCount()) > LoadAnimTime + kAnimStepMs) {
    ++LoadAnimStep;
    LoadAnimTime = GetTickCount();
  }
  if (LoadAnimStep > 3) LoadAnimStep = 0;

  SettleFrameBuffer(false);
  if (PicDB) {
    TFq_CachePicDB& db = *PicDB;
    if (Style == 0 && LoadBackPic.Index != -1) db.DrawToBuffer(LoadBackPic.Index, 0, 0, nullptr);
    if (Style == 1 && LoadBackPic2.Index != -1) {
      db.DrawToBuffer(LoadBackPic2.Index, 0, 0, nullptr);
    }
    if (LoadAnimPic.Index != -1) {
      // The picture holds four animation frames stacked vertically. Multiplying before dividing
      // keeps the strips adjoining: with a height of 102, step 1 covers rows 25 to 51 and step 2
      // rows 51 to 76.
      const int32_t h = LoadAnimPic.Height;
      db.DrawRectToBuffer(
          LoadAnimPic.Index, 499, 550,
          Rect(0, LoadAnimStep * h / 4, LoadAnimPic.Width, (LoadAnimStep + 1) * h / 4), nullptr);
    }
    if (LoadBarBackPic != -1) db.DrawToBuffer(LoadBarBackPic, 500, 580, nullptr);
    if (LoadBarPic != -1) {
      // A 300-pixel bar grows by 10 pixels a frame, so a LoadCount of 12 shows its first 120
      // columns.
      const int32_t w = db.PicWidth(LoadBarPic);
      db.DrawRectToBuffer(LoadBarPic, 500, 580,
                          Rect(0, 0, (w / kLoadSteps) * LoadCount, db.PicHeight(LoadBarPic)),
                          nullptr);
    }
  }

  // Copying and flipping share one lock, so ShowLoadingFrame on the main thread cannot flip a
  // half-copied frame.
  std::lock_guard<std::mutex> lock(presentMutex_);
  PresentBuffer(true);
  if (IsAppMinimised()) return;
  if (std::this_thread::get_id() == mainThread_) {
    FlipMain();
  } else if (Platform.ShowFromWorker) {
    // A real window may be shown only from the main thread.
    Platform.ShowFromWorker();
  }
}

void TForm1::ShowLoadingFrame() {
  {
    std::lock_guard<std::mutex> lock(presentMutex_);
    FlipMain();
  }
  ReportLoadingFailure();
}

// Ends the loading routine's wait for the set-up. SetupFailed must be final before this call,
// because the routine reads it as soon as it wakes. A wait that begins after the store returns at
// once.
void TForm1::ReleaseLoadingRoutine() {
  setupReleased_.store(true);
  setupReleased_.notify_all();
}

// The routine may still be waiting for the set-up, so ReleaseLoadingRoutine has to come first or
// the join never returns.
void TForm1::JoinLoadingThread() {
  if (loadingThread_) loadingThread_->Join();
}

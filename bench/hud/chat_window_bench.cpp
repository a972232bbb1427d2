// The detachable chat window's drawing pass, as the frame function runs it
// every frame while that window has the focus: the back surface cleared,
// the window manager of the detached windows drawn into the frame buffer,
// the picture copied onto the window's display and shown.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/secondary_window.h"
#include "text/draw_font.h"
#include "text/font_hooks.h"

namespace {

// The chat window at one drawing-area size, with both detached logs full.
class DetachedScreen {
 public:
  // The drawing globals come first, then the window and its form, then the logs, and the messages
  // last, once every log that can show them exists.
  DetachedScreen(int32_t w, int32_t h) {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(444, 471, {0x30, 0x40, 0x50})),
                      "Panel_TalkForm_2", "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    auto window = std::make_unique<platform::VirtualSecondaryWindow>();
    // The plain pointer is taken before ownership moves into the form, and stays usable only as
    // long as the form keeps the window.
    window_ = window.get();
    form_.FormCreate(std::move(window));
    Form6 = &form_;
    form_.Show();
    window_->UserResize(w, h, false);
    form_.Active = true;

    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    handler_ = std::make_unique<TFq_UIHandler>(&device_);
    // These three are made with plain new and handed to the handler, which frees them, so the
    // destructor must not delete them itself.
    DetachedTalkMsgForm = new ThvTalkMsgForm();
    DetachedWorldMsgForm = new THv_WorldMsgForm();
    DetachedTalkCopyForm = new TTalkForm();
    handler_->AddWindow(DetachedTalkMsgForm);
    handler_->AddWindow(DetachedTalkCopyForm);
    handler_->AddWindow(DetachedWorldMsgForm);
    main_->WorldSeparated = true;
    DetachedTalkMsgForm->Show();
    // The resize above came before the detached windows existed, so the form's resize step is run
    // again now that they are registered and the talk log is shown.
    form_.FormResize();
    // Each round adds one message of kind 0 and one of kind 7, 200 in all, after WorldSeparated
    // has been set.
    for (int i = 0; i < 100; ++i) {
      main_->AddMessage(0, "notice " + std::to_string(i) + " :) all is well", 0, 255, 0);
      main_->AddMessage(0, "line " + std::to_string(i) + " of the local chat :D", 7, 255, 0);
    }
  }

  // The handler goes first, while the form and both logs still exist. The font and picture
  // objects, which were given the frame buffer, are deleted before the work buffers are freed.
  ~DetachedScreen() {
    handler_.reset();  // frees the detached windows; their globals let go
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    main_.reset();
    world_.reset();
    form_.FormDestroy();
    Form6 = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    ResetChatLinks();
  }

  // One pass as the frame function runs it.
  void Pass() {
    platform::Display& d = *form_.DXDraw2;
    platform::SurfaceLock lock;
    // Clearing pitch times height bytes also covers padding at the end of each row; when the lock
    // fails the clear is skipped.
    if (d.LockBackSurface(lock)) std::memset(lock.Bits, 0, size_t(lock.Pitch) * lock.Height);
    // Pictures and text are pointed at this window's display for the draw only. Both settings are
    // put back below, or later drawing would still use this window's size.
    PicDB->SetDXDraw(&d);
    SetTextTarget(d.Width(), d.Height());
    handler_->DrawWindowsSimple();
    if (d.LockBackSurface(lock)) {
      // The source rows are packed at the window's width, not the screen's 800 pixels: at width
      // 464 a row is 2 * 464 = 928 bytes. The destination uses the surface's own pitch, which may
      // be larger.
      CopyRowsClipped16(lock.Width, lock.Height, lock.Bits, FrameBuffer, d.BitCount(), lock.Pitch,
                        2 * d.Width(), 0, 0, d.Width(), d.Height());
    }
    // Only the area just drawn is zeroed, two bytes a pixel, so the next pass starts from black:
    // 464 by 464 gives 430,592 bytes.
    std::memset(FrameBuffer, 0, size_t(d.Width()) * d.Height() * 2);
    PicDB->SetDXDraw(nullptr);
    SetTextTarget(800, 600);
    d.Flip();
  }

  platform::VirtualSecondaryWindow* window_ = nullptr;

 private:
  fixtures::TempDir dir_;
  TForm6 form_;
  // Declared before the handler that keeps its address, so it is destroyed after it.
  TFq_HInputDevice device_;
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  std::unique_ptr<TFq_UIHandler> handler_;
};

// One item is one pass, so the reported item rate is passes per second at each of the two window
// sizes.
void BM_DetachedWindowPass(benchmark::State& state) {
  DetachedScreen screen(int32_t(state.range(0)), int32_t(state.range(1)));
  for (auto _ : state) {
    screen.Pass();
    benchmark::DoNotOptimize(screen.window_->LastFrame().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DetachedWindowPass)->Args({464, 464})->Args({792, 666});

}  // namespace

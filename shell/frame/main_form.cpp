#include "shell/main_form.h"

#include <algorithm>
#include <cstring>

#include "data/form_rules.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/guild_window.h"
#include "graphics/draw_switches.h"
#include "graphics/figure_cache.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "hud/chat_window.h"
#include "hud/system_form.h"
#include "net/queues.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "shell/frame/shell_links.h"
#include "shell/loading/loading_thread.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "text/chinese.h"
#include "world/map_draw.h"

TForm1* Form1 = nullptr;
[[maybe_unused]] const bool kTrackedForm1 = platform::TrackSingleton("Form1", Form1);
std::atomic<int32_t> FramesPosted{0};
std::atomic<int32_t> FramesDone{0};
const char* const ProgramShortName = "Game";

TForm1::TForm1() : mainThread_(std::this_thread::get_id()) {
  ResetDisplaySwitches();
  DrawSwitches() = {};
  GroundColourBars() = {};
  FormRuleSwitches() = {};
  platform::SetDeveloperLog(&Memo1);
}

TForm1::~TForm1() {
  platform::SetDeveloperLog(nullptr);
  // The worker must not outlive the window it draws for.
  ReleaseLoadingRoutine();
  JoinLoadingThread();
}

void TForm1::HandleExcepts(const std::exception_ptr& error) {
  // Exceptions that escape an event handler are dropped without a word.
  (void)error;
}

void TForm1::WindowsKind(bool Flag) {
  // The display always sits at 0,0 at its own size and the developer panel
  // starts hidden; nothing is left to place.
  (void)Flag;
}

void TForm1::InitialDXDraw() {
  DisplayIs555 = DXDraw1 && DXDraw1->BitCount() == 15;
}

void TForm1::DXDraw1Initialize() {
  // Only the paced flip uses these; the display cannot tell its refresh
  // rate, which counts as reporting 0.
  RefreshRate = 60;
  FlipInterval = 1000.0 / RefreshRate;
}

void TForm1::DXDraw1RestoreSurface() {
  if (!PicDB) return;
  PicDB->FreeAllSurfaces();
  DoneTextDrawing();
  InitTextDrawing(DXDraw1);
  // The alliance list keeps its lines' emblems and the guild window its
  // emblem files; they look them up again.
  if (AllyListForm) AllyListForm->RestoreSurfaces();
  if (ArmyForm) ArmyForm->RestoreSurfaces();
}

void TForm1::FormActivate() {
  Sleep(0);
  DXTimer1Activate();
}

void TForm1::FormDeactivate() {
  Sleep(0);
  DXTimer1Deactivate();
}

void TForm1::DXTimer1Activate() {
  Sleep(50);
  if (!FCtrl || !FCtrl->InWorld) return;
  UpdateLoginMusic();
  if (!SystemForm) return;
  // Stepping the first two levels down and up again applies them anew.
  SystemForm->StepLevel(1);
  SystemForm->StepLevel(3);
  Sleep(0);
  SystemForm->StepLevel(2);
  SystemForm->StepLevel(4);
}

void TForm1::DXTimer1Deactivate() {
  if (!FCtrl || !FCtrl->InWorld) return;
  try {
    links::Call(shell::ShellLinks().PauseWorldMusic);
  } catch (...) {
  }
}

// --- Presenting ---------------------------------------------------------------

void TForm1::PresentBuffer(bool ClearAfter) {
  // A present ends a frame: the figures it drew are the cache's working set.
  FigureCache().NextFrame();
  // A clear still due means nothing drew since: the frame is a cleared one.
  SettleFrameBuffer(false);
  if (!DXDraw1 || !FrameBuffer) return;
  platform::SurfaceLock lock;
  const bool covers = DXDraw1->Width() == ScreenWidth && DXDraw1->Height() == ScreenHeight;
  if (covers ? DXDraw1->LockBackSurfaceToCover(lock) : DXDraw1->LockBackSurface(lock)) {
    const int32_t srcPitch = 2 * ScreenWidth;
    if (lock.Width == ScreenWidth && lock.Height == ScreenHeight) {
      CopyRows16(ScreenWidth, ScreenHeight, lock.Bits, FrameBuffer, DXDraw1->BitCount(), lock.Pitch,
                 srcPitch);
    } else {
      CopyRowsClipped16(lock.Width, lock.Height, lock.Bits, FrameBuffer, DXDraw1->BitCount(),
                        lock.Pitch, srcPitch, 0, 0, ScreenWidth, ScreenHeight);
    }
    DXDraw1->UnlockBackSurface();
  }
  if (ClearAfter) std::memset(FrameBuffer, 0, size_t(ScreenWidth) * ScreenHeight * 2);
}

void TForm1::PresentBufferClearDue() {
  PresentBuffer(false);
  if (FrameBuffer) FrameBufferClearDue = true;
}

void TForm1::PresentToChatWindow() {
  if (!Form6 || !Form6->DXDraw2 || !FrameBuffer) return;
  platform::Display& d = *Form6->DXDraw2;
  platform::SurfaceLock lock;
  if (!d.LockBackSurface(lock)) return;
  // The chat window's picture lies in the frame buffer at the chat display's
  // width; a display taller than the buffer holds is copied as far as it goes.
  const int32_t width = std::clamp<int32_t>(d.Width(), 0, 1024);
  const int32_t rows =
      width == 0 ? 0 : std::min<int32_t>(d.Height(), int32_t(kFrameBufferBytes / (2 * width)));
  CopyRowsClipped16(lock.Width, lock.Height, lock.Bits, FrameBuffer, d.BitCount(), lock.Pitch,
                    2 * width, 0, 0, width, rows);
  d.UnlockBackSurface();
  std::memset(FrameBuffer, 0, size_t(width) * size_t(rows) * 2);
}

void TForm1::ClearBackSurface(platform::Display* display) {
  // Done only when something draws on part of it or shows it first: the
  // present usually copies over all of it.
  if (display && !IsAppMinimised()) display->ClearBackSurface();
}

void TForm1::FlipMain() {
  if (DXDraw1 && !IsAppMinimised()) DXDraw1->Flip();
}

int32_t TForm1::WMFlip() {
  // Nothing posts a paced flip or marks one pending, so it only counts.
  ++FlipMessages;
  return 1;
}

// --- Connection queues ----------------------------------------------------------

void TForm1::Wk_AddSedQueue(const std::string& Body) {
  net::Wk_AddSedQueue(Body);
}

void TForm1::Wk_DelSedQueue() {
  net::Wk_DelSedQueue();
}

void TForm1::Wk_DelRevQueue() {
  net::Wk_DelRevQueue();
}

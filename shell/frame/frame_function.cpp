// The frame clock's start and stop, the frame message and the frame function
// with its server-switch, loading and login passes.
#include "features/travel/mini_map_forms.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_window.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "net/queues.h"
#include "platform/app_state.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/frame_clock.h"
#include "platform/hook_calls.h"
#include "platform/tcp_socket.h"
#include "player/picture_trim.h"
#include "shell/main_form.h"
#include "shell/net/keep_alive.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "shell/world/return_to_server.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/font_hooks.h"
#include "text/helpers.h"

namespace {

constexpr uint32_t kFramePeriodMs = 30;
constexpr uint32_t kDeferredQuitDelayMs = 3'200;
constexpr uint32_t kDeferredEnterDelayMs = 3'100;
constexpr double kChatRedrawMs = 250;
constexpr double kLoginTimeoutMs = 30'000;

// Points the picture database and the text drawing at a display.
void TargetDisplay(platform::Display* display) {
  if (PicDB) PicDB->SetDXDraw(display);
  if (display) SetTextTarget(display->Width(), display->Height());
}

bool InWorld() {
  return FCtrl && FCtrl->InWorld;
}

}  // namespace

void TForm1::StartFrameTimer() {
  // Millisecond timers need no raised resolution; the period stays at its
  // lowest useful value.
  TimerPeriod = 1;
  if (!Platform.FrameClock) return;
  TimerRunning = Platform.FrameClock->Start(
      kFramePeriodMs, platform::FrameGate{&FramesPosted, &FramesDone, &LoadingDone});
}

void TForm1::StopFrameTimer() {
  if (Platform.FrameClock) Platform.FrameClock->Stop();
  TimerRunning = false;
}

int32_t TForm1::WMFrame() {
  try {
    // The sound device's streams refill here, on the main thread, where
    // every decoder runs.
    if (DXSound1) DXSound1->Pump();
    DXTimer1Timer();
  } catch (...) {
  }
  FramesDone.fetch_add(1, std::memory_order_release);
  return 1;
}

void TForm1::DXTimer1Timer() {
  // An exception anywhere ends the frame: nothing more is drawn or shown.
  try {
    Marker = "e1";
    // Only the ground of a world frame may spare the clear a present left due.
    if (!InWorld()) SettleFrameBuffer(false);
    if (DeferredActionStep()) return;
    ChatWindowStep();

    Marker = "e2";
    HideMiniMapWindows();
    TrimPictureCache();
    FrameNow = Now();

    net::Wk_DelSedQueue();
    net::Wk_DelRevQueue();

    if (ServerSwitchStep()) return;
    if (FCtrl && FCtrl->ServerSwitching) {
      DrawLoadingFrame(0);
      return;
    }

    AutoUseTick();
    ClearBackSurface(DXDraw1);
    FrameTime = GetTickCount();
    if (InputDevice) InputDevice->ClearStopObject();
    if (PicDB) PicDB->AgeSurfaces();

    if (!InWorld()) {
      LoginPass();
    } else {
      // The in-game pass ends with the keep-alive.
      InGameFrame();
    }
  } catch (...) {
  }
}

// True when the frame ends here.
bool TForm1::DeferredActionStep() {
  switch (DeferredAction) {
    case 0:
      return false;
    case 1:
    case 2:
      // While a log-out or exit waits, the frame only flips.
      if (TimePassed(kDeferredQuitDelayMs, DeferredSince)) {
        if (DeferredAction == 1) {
          if (SystemForm) SystemForm->Logout();
          StopAmbient(-1, -1);
          Sleep(50);
          StopMusic();
          Sleep(50);
        } else if (SystemForm) {
          SystemForm->ExitGame();
        }
        DeferredAction = 0;
        DeferredSince = 0;
      }
      FlipMain();
      return true;
    case kDeferredReturnToServerList:
      DeferredAction = 0;
      DeferredSince = 0;
      shell::ReturnToServerSelect();
      return true;
    case 3:
    case 4:
      if (TimePassed(kDeferredEnterDelayMs, DeferredSince)) {
        if (SelectCharacterForm) SelectCharacterForm->EnterGame(DeferredAction == 3 ? 1 : 2);
        DeferredAction = 0;
        DeferredSince = 0;
      }
      return false;
    default:
      DeferredAction = 0;
      return false;
  }
}

void TForm1::ChatWindowStep() {
  if (IsAppMinimised() || !Form6 || !Form6->Visible) return;
  // Redrawn every frame while it has the focus, otherwise after more than
  // 250 ms (measured with the previous frame's time).
  if (!Form6->Active && !(double(FrameTime) - ChatDrawTime > kChatRedrawMs)) return;
  platform::Display* chat = Form6->DXDraw2;
  ClearBackSurface(chat);
  SettleFrameBuffer(false);
  if (UIHandler2) {
    try {
      TargetDisplay(chat);
      UIHandler2->DrawWindowsSimple();
      PresentToChatWindow();
      TargetDisplay(DXDraw1);
    } catch (...) {
    }
  }
  TargetDisplay(DXDraw1);
  if (chat) chat->Flip();
  ChatDrawTime = FrameTime;
}

// True when a server switch is under way; the frame then ends here.
bool TForm1::ServerSwitchStep() {
  if (!SystemForm || SystemForm->SwitchState == 0) return false;
  const bool hasAddress = SystemForm->SwitchHasAddress;
  if (SystemForm->SwitchDue()) {
    if (SelectServerForm) {
      if (hasAddress) {
        SelectServerForm->ConnectToServer(SystemForm->SwitchAddress);
      } else {
        SelectServerForm->Relogin();
      }
    }
    SystemForm->SwitchState = 2;
    SystemForm->SwitchTime = 0;
    // The character list then enters the kept slot by itself.
    SystemForm->ReconnectState = 2;
  }
  DrawLoadingFrame(hasAddress ? 1 : 0);
  if (!InWorld()) {
    SetSystemVolume(1);
    CheckStartMusic();
  }
  return true;
}

void TForm1::LoginPass() {
  SettleFrameBuffer(false);
  if (LoginScreenShown && SelectServerForm) SelectServerForm->OpenDoor(1);
  CheckStartMusic();
  if (Ground) Ground->Draw();

  // A chosen server that has not answered with the login window in 30 s.
  if (SelectServerForm && SelectServerForm->ConnectSentTime != 0) {
    if (SelectServerForm->Visible || (IDPassoredForm && IDPassoredForm->Visible)) {
      SelectServerForm->ConnectSentTime = 0;
    } else if (double(GetTickCount()) - SelectServerForm->ConnectSentTime > kLoginTimeoutMs) {
      SelectServerForm->GiveUpConnecting();
    }
  }

  // A login with no answer for 30 s is given up.
  if (IDPassoredForm && IDPassoredForm->LoginSentTime != 0 &&
      double(GetTickCount()) - IDPassoredForm->LoginSentTime > kLoginTimeoutMs) {
    // Untimed, as when connecting fails: it stays until clicked.
    if (MsgBox) MsgBox->ShowMessage("Could not connect to server", 0, false, false);
    IDPassoredForm->ResetLogin();
  }

  if (TransKind != 0) Transition();

  if (PicDB && WebBtnPic >= 0) {
    const int32_t top = WebBtnState * WebBtnFrameHeight;
    PicDB->DrawRect(WebBtnPic, 0, 555, Rect(0, top, WebBtnWidth, top + WebBtnFrameHeight), true, 0);
  }

  if (UIHandler) {
    // The window manager's passes lose only their own drawing when they fail.
    try {
      UIHandler->UpdateWindows();
    } catch (...) {
    }
    try {
      UIHandler->DrawWindows();
    } catch (...) {
    }
  }

  if (!LoginScreenShown) {
    if (SelectServerForm) SelectServerForm->OpenDoor(1);
    LoginScreenShown = 1;
  }

  AboutSound();
  if (Cursor) Cursor->Update();
  PresentBuffer(true);
  FlipMain();
}

// The main window's tear-down: the clock stops, the server is told the
// player leaves, and the free table is walked in order.
#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "shell/frame/shell_links.h"
#include "shell/input/main_mouse.h"
#include "shell/loading/loading_thread.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"

namespace {

template <typename T>
void FreeGlobal(T*& global) {
  delete global;
  global = nullptr;
}

}  // namespace

void TForm1::FormDestroy() {
  StopFrameTimer();
  // The loading routine must be done before what it uses goes away.
  ReleaseLoadingRoutine();
  JoinLoadingThread();

  if (FCtrl && FCtrl->InWorld) SaveChatLogs();
  // The leave requests; the player's state flags they clear belong to the
  // local player, which keeps none of them yet.
  if (FConnect) {
    FConnect->Send(23, 52, 0);
    FConnect->Send(23, 54, 0);
  }

  TargetList.reset();
  TargetPickOn = 0;

  const shell::StartupTables& tables = Tables ? *Tables : shell::ProgramTables();
  for (const shell::FreeRow& row : tables.FreeRows()) {
    // A failing free must not keep the others from being freed.
    try {
      if (row.Builtin) {
        (this->*row.Builtin)();
      } else if (row.Free) {
        row.Free();
      }
    } catch (...) {
    }
  }
}

void TForm1::FreeGameControl() {
  FreeGlobal(FCtrl);
}

void TForm1::FreeMouse() {
  FreeGlobal(fMouse);
}

void TForm1::FreeBuffers() {
  FreeWorkBuffers();
}

void TForm1::FreeDisplay() {
  if (PicDB && PicDB->DXDraw == DXDraw1) PicDB->SetDXDraw(nullptr);
  DXDraw1 = nullptr;
  display_.reset();
}

void TForm1::FreePictureDatabase() {
  FreeGlobal(PicDB);
  // An index into the freed database; the next one numbers its pictures anew.
  MainInfoPicture = -1;
}

void TForm1::FreeReceiveQueue() {
  FreeGlobal(ReceiveQueue);
}

void TForm1::FreeSendQueue() {
  FreeGlobal(SendQueue);
}

void TForm1::FreeMovieQueue() {
  FreeGlobal(MovieQueue);
}

void TForm1::FreeGround() {
  FreeGlobal(Ground);
}

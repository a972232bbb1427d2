// The main window's set-up: the start-up table walked in order, and the
// shell's own steps of it.
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "features/events/movie.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "shell/input/main_mouse.h"
#include "shell/loading/loading_thread.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"

#include <mutex>
#include "net/queues.h"
#include "platform/display_globals.h"
#include "shell/start/start_options.h"
#include "shell/start/startup_tables.h"
#include "shell/world/game_control.h"
#include "text/chinese.h"
#include "text/startup_helpers.h"

namespace {

constexpr uint32_t kLanguageChinesePrc = 2052;

// Builtin wins over Create when a row has both, and FirstCall runs after either. SwallowFirstCall
// covers FirstCall alone: an exception from Builtin or Create still reaches FormCreate, which
// decides whether the set-up goes on.
void RunSetupRow(TForm1& form, const shell::SetupRow& row) {
  if (row.Builtin) {
    (form.*row.Builtin)();
  } else if (row.Create) {
    row.Create();
  }
  if (!row.FirstCall) return;
  if (row.Guard == shell::SetupGuard::SwallowFirstCall) {
    try {
      row.FirstCall();
    } catch (...) {
    }
  } else {
    row.FirstCall();
  }
}

// Obsolete skin pictures removed at every start.
const char* const kObsoleteSkinFiles[] = {
    "Menu\\Skins\\default\\Form_Team_2.bmp",
    "Menu\\Skins\\default\\btn_Action_16.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_1.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_2.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_3.bmp",
    "Menu\\Skins\\default\\Form_RoleStatus_4.bmp",
    "Menu\\Skins\\default\\Icon_ThingStall_L_4.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_R_4.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_L_5.BMP",
    "Menu\\Skins\\default\\Icon_ThingStall_R_5.BMP",
    "Menu\\Skins\\white\\potobook.jpg",
    "Menu\\Skins\\white\\potobook.bmp",
};

TPicInfo PictureInfo(const char* name) {
  TPicInfo info;
  info.Index = PicDB->IndexOfName(name);
  info.Width = PicDB->PicWidth(info.Index);
  info.Height = PicDB->PicHeight(info.Index);
  return info;
}

}  // namespace

// Walks the set-up rows and returns false once an unguarded row of the main block has failed. With
// main rows A, B and C and an AfterBlock row D, a throw in B names B's marker in the message,
// skips C, still runs D and returns false.
bool TForm1::FormCreate() {
  const shell::StartupTables& tables = Tables ? *Tables : shell::ProgramTables();
  mainThread_ = std::this_thread::get_id();
  SetupFailed = false;
  // The loading routine opens packs while the set-up runs; the picture
  // database is shared, so each row holds it.
  SetupHoldsPicDB = true;
  bool afterBlock = false;
  for (const shell::SetupRow& row : tables.SetupRows()) {
    if (row.AfterBlock && !afterBlock) {
      afterBlock = true;
      // Cleared once, before the first AfterBlock row runs. LoginPass then holds the door back
      // until its first pass has drawn the windows, and sets this to 1.
      LoginScreenShown = 0;
    }
    if (!row.AfterBlock && SetupFailed) continue;
    Marker = row.Marker;
    shell::TraceStartup(row.Marker + " " + row.Key + (row.HasOwner() ? "" : " (stand-in)"));
    try {
      // The lock lives inside the try block, so it is released before the catch shows its message.
      // The mutex is not recursive: a row must not lock it again on this thread.
      std::lock_guard<std::mutex> picDB(PicDBMutex);
      RunSetupRow(*this, row);
    } catch (...) {
      // An AfterBlock or Swallow row loses only its own work: no message is shown, and SetupFailed
      // stays as it was.
      if (row.AfterBlock || row.Guard == shell::SetupGuard::Swallow) continue;
      // The rest of the main block is skipped and the last marker named.
      SetupFailed = true;
      shell::TraceStartup(Marker + " failed");
      platform::ShowMessage(std::string(ProgramShortName) + " error: " + Marker);
    }
  }
  if (!afterBlock) LoginScreenShown = 0;
  ReleaseLoadingRoutine();
  return !SetupFailed;
}

// --- "e1" to "e3" ---------------------------------------------------------------

void TForm1::StepFirstActions() {
  LoadCount = 0;
  std::srand(GetTickCount());
  FrameNow = Now();
  DisplayMode = 0;
  ExeDir = platform::InstallRoot();
  // Later steps append folder names directly, as in ExeDir + "pic\\", so the path must end in a
  // separator; an empty root becomes "/".
  if (ExeDir.empty() || (ExeDir.back() != '/' && ExeDir.back() != '\\')) ExeDir += '/';
  for (const char* name : kObsoleteSkinFiles) {
    if (const auto path = platform::ResolvePath(name)) {
      std::error_code ignored;
      std::filesystem::remove(*path, ignored);
    }
  }
  CreateStartupFolders();  // failures are ignored
  // StepStartOptions hands this value to ReadStartOptions and then overwrites it with the result,
  // so it has to be set first.
  if (platform::ThreadLocale() == kLanguageChinesePrc) LanguageMode = 0;
}

void TForm1::StepStartOptions() {
  const StartOptions o = ReadStartOptions(Platform.Params, ReadSinfoLines(), LanguageMode);
  // A ForceDisplayMode of 0 means no override. Forcing 2 over an option of 1 gives 2, which
  // StepDisplay opens as a window.
  DisplayMode = Platform.ForceDisplayMode != 0 ? Platform.ForceDisplayMode : o.DisplayMode;
  LanguageMode = o.LanguageMode;
  MemoryMode = o.MemoryMode;
}

void TForm1::StepDisplay() {
  platform::DisplayOptions options;
  options.Width = 800;
  options.Height = 600;
  options.Title = "Game Online Light ";
  int32_t screenWidth = 800, screenHeight = 600, screenBits = 16;
  if (Platform.ScreenMode) Platform.ScreenMode(screenWidth, screenHeight, screenBits);
  if (DisplayMode == 2) {
    options.FullScreen = false;
    // The border is dropped when the screen is exactly the size of the display asked for; at 1024
    // by 768 the window keeps it.
    options.Borderless = screenWidth == 800 && screenHeight == 600;
  } else {
    options.FullScreen = true;
  }
  // The screen's own depth; the presentation converts to any of these.
  const bool supported =
      screenBits == 15 || screenBits == 16 || screenBits == 24 || screenBits == 32;
  options.Bits = supported ? screenBits : 16;
  FillByteTableFF();
  if (Platform.CreateDisplay) display_ = Platform.CreateDisplay(options);
  if (!display_) throw std::runtime_error("the display could not be opened");
  // A borrowed pointer: display_ owns the display, and FreeDisplay clears DXDraw1 before resetting
  // it.
  DXDraw1 = display_.get();
  DXDraw1Initialize();
  InitialDXDraw();
}

// --- "e4" and "e5" ----------------------------------------------------------------

void TForm1::StepWindowsKind() {
  WindowsKind(false);
  // Taken from the display that was opened, not from the 800 by 600 asked for, so StepDisplay must
  // have run.
  ScreenWidth = uint16_t(DXDraw1->Width());
  ScreenHeight = uint16_t(DXDraw1->Height());
  ScreenHalfWidth = ScreenWidth / 2;
  ScreenHalfHeight = ScreenHeight / 2;
}

void TForm1::StepGameControl() {
  FCtrl = new TFCtrl();
}

void TForm1::StepMouse() {
  fMouse = new TfMouse();
}

void TForm1::StepBuffers() {
  AllocateWorkBuffers();
  if (!FrameBuffer || !StillBuffer || !WorkBuffers[0] || !WorkBuffers[1] || !WorkBuffers[2]) {
    throw std::bad_alloc();
  }
}

void TForm1::StepPictureDatabase() {
  // An existing database is kept with its own settings. Otherwise the display, FrameBuffer and
  // ExeDir must be ready, since all three are used here.
  if (PicDB) return;
  PicDB = new TFq_CachePicDB();
  PicDB->SetSurfaceBudget(DXDraw1, 1'638'400);
  PicDB->SetDXDraw(DXDraw1);
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
  PicDB->SkinFolder2 = ExeDir + "menu\\skins\\white\\";
}

void TForm1::StepLoadingPictures() {
  const std::string folder = ExeDir + "pic\\";
  for (const char* name :
       {"startup", "Anim_load0", "Anim_load1", "LoadingPic", "LoadingBarF", "LoadingBarB"}) {
    PicDB->LoadBmpFile(folder, name, 0, true);
  }
  StartupPic = PicDB->IndexOfName("startup");
  WebBtnPic = PicDB->IndexOfName("Web01");
  WebBtnWidth = PicDB->PicWidth(WebBtnPic);
  // The picture holds three frames one above another. At 90 pixels high each is 30, and LoginPass
  // draws state 2 from rows 60 to 90.
  WebBtnFrameHeight = PicDB->PicHeight(WebBtnPic) / 3;
  WebBtnState = 0;
  LoadAnimStep = 0;
  LoadAnimTime = GetTickCount();
  LoadBackPic = PictureInfo("Anim_load0");
  LoadBackPic2 = PictureInfo("Anim_load1");
  LoadAnimPic = PictureInfo("LoadingPic");
  LoadBarBackPic = PicDB->IndexOfName("LoadingBarB");
  LoadBarPic = PicDB->IndexOfName("LoadingBarF");
}

void TForm1::StepLoadingThread() {
  // Reset before the thread is made, so the new routine cannot read a value left from before.
  setupReleased_.store(false);
  loadingThread_ = std::make_unique<TLoadingThread>([this] { LoadingThreadBody(); }, 0, false);
}

void TForm1::StepMiniMapPictures() {
  const std::string folder = ExeDir + "pic\\";
  for (const char* name : {"MiniMap_1", "MiniMap_2", "MiniMap_3", "MiniMap_4"})
    PicDB->LoadBmpFile(folder, name, 0, true);
}

// --- "e7" to "e14" ---------------------------------------------------------------

void TForm1::StepQueues() {
  ReceiveQueue = new StringQueue();
  SendQueue = new StringQueue();
}

void TForm1::StepMovieQueue() {
  MovieQueue = new std::deque<std::string>();
}

void TForm1::StepConnectionFlags() {
  // InWorld at 0 makes DXTimer1Timer take LoginPass rather than InGameFrame. StepGameControl must
  // have made FCtrl by now.
  FCtrl->LoggedIn = 0;
  FCtrl->InWorld = 0;
  FCtrl->ConnectionLost = 0;
}

void TForm1::StepGround() {
  Ground = new TGround();
}

void TForm1::StepZoomRect() {
  ZoomRect = Rect(0, 0, ScreenWidth, ScreenHeight);
}

void TForm1::StepStatusReaders() {
  // The readers' tables are cleared by the connection when it lands.
  Sleep(50);
}

void TForm1::StepFrameTimer() {
  StartFrameTimer();
  LoginMusicOn = true;
}

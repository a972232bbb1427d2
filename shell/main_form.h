#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "graphics/pic_info.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"

namespace platform {
class AudioDevice;
class Display;
struct DisplayOptions;
class FrameClock;
}  // namespace platform
namespace shell {
class StartupTables;
class WindowFactoryRegistry;
class PictureLoader;
}  // namespace shell
class TLoadingThread;

// What the program hands the main window to run on, chosen once at start:
// a real window or none.
struct ShellPlatform {
  // Opens the display; nothing when it cannot.
  std::function<std::unique_ptr<platform::Display>(const platform::DisplayOptions&)> CreateDisplay;
  // The screen's size and colour depth.
  std::function<void(int32_t& width, int32_t& height, int32_t& bits)> ScreenMode;
  platform::FrameClock* FrameClock = nullptr;
  // Shows the back surface of DXDraw1 for a frame drawn off the main thread
  // (the loading screen); called on that thread.
  std::function<void()> ShowFromWorker;
  // The game's own command-line parameters (the three start options).
  std::vector<std::string> Params;
  // Overrides the display mode of the start options (1 full screen, 2
  // windowed, 0 none): the client's --windowed / --fullscreen.
  uint8_t ForceDisplayMode = 0;
};

// The main window: it builds the running system (FormCreate), runs the frames
// and takes everything down again (FormDestroy).
class TForm1 {
 public:
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- Components and developer controls --------------------------------------
  platform::Display* DXDraw1 = nullptr;  // the main display
  platform::DebugLog Memo1;              // developer log box
  bool HoldFlag = false;
  bool TransitionRunning = false;
  // The sound device the frames pump (none: the game runs silent).
  platform::AudioDevice* DXSound1 = nullptr;

  // --- Start options and state ------------------------------------------------
  uint8_t DisplayMode = 0;  // 1 full screen, 2 windowed
  // Set once by the loading routine; the frame clock reads it on its thread.
  std::atomic<uint8_t> LoadingDone{0};
  uint32_t TimerPeriod = 0;
  bool TimerRunning = false;  // the clock's identifier: running or not
  uint8_t LoginScreenShown = 0;
  bool LoginMusicOn = false;
  // The name of the set-up or frame step being run ("e1", "e2", ...).
  std::string Marker;
  // True when a step of "e1" to "e14" failed and the error box was shown.
  bool SetupFailed = false;

  // --- Loading screen ------------------------------------------------------------
  int32_t LoadCount = 0;
  int32_t LoadAnimStep = 0;
  double LoadAnimTime = 0;
  TPicInfo LoadBackPic;   // "Anim_load0"
  TPicInfo LoadBackPic2;  // "Anim_load1"
  TPicInfo LoadAnimPic;   // "LoadingPic", four frames stacked
  int32_t LoadBarBackPic = -1;
  int32_t LoadBarPic = -1;
  int32_t StartupPic = -1;

  // --- Login screen (web-shop button) ------------------------------------------
  int32_t WebBtnPic = -1;
  int32_t WebBtnWidth = 0;
  int32_t WebBtnFrameHeight = 0;  // a third of the picture: three looks stacked
  uint8_t WebBtnState = 0;

  // --- Frame state ------------------------------------------------------------------
  uint8_t DeferredAction = 0;  // 1 log out, 2 exit, 3/4 enter the game with 1/2
  double DeferredSince = 0;
  double ChatDrawTime = 0;
  double KeepAliveTick = 0;
  uint8_t KeepAlivePending = 0;
  uint8_t TransKind = 0;      // the running scene transition, 0 none
  uint8_t TransStep = 0;      // its step
  uint32_t FlipMessages = 0;  // calls of WMFlip
  // Refresh data of the display, kept for the paced flip.
  int32_t RefreshRate = 60;
  double FlipInterval = 1000.0 / 60;

  // --- Set-up and tear-down ----------------------------------------------------------
  ShellPlatform Platform;
  // The start-up and free order in force (the program's own when null).
  shell::StartupTables* Tables = nullptr;
  // Runs the set-up; false when a step of "e1" to "e14" failed (the error box
  // has been shown).
  bool FormCreate();
  void FormDestroy();
  void WindowsKind(bool Flag);
  // Takes an exception that escaped an event handler and drops it.
  void HandleExcepts(const std::exception_ptr& error);
  void InitialDXDraw();
  void DXDraw1Initialize();
  void DXDraw1RestoreSurface();
  void FormActivate();
  void FormDeactivate();
  void DXTimer1Activate();
  void DXTimer1Deactivate();
  bool FormCloseQuery() { return true; }

  // --- Frames ---------------------------------------------------------------------------
  void StartFrameTimer();
  void StopFrameTimer();
  // The frame message: runs the frame function, swallows what it throws and
  // always counts the frame as done. Answers 1.
  int32_t WMFrame();
  void DXTimer1Timer();
  // Copies the frame buffer into the display's back surface (converting to its
  // depth; clipped when the sizes differ) and, with ClearAfter, clears the
  // frame buffer. The caller flips.
  void PresentBuffer(bool ClearAfter);
  void PresentToChatWindow();
  int32_t WMFlip();
  // Flips the main display unless the application is minimised.
  void FlipMain();
  // Fills the back surface of a display with 0 when it can draw.
  static void ClearBackSurface(platform::Display* display);

  // --- Loading ------------------------------------------------------------------------------
  void DrawLoadingFrame(uint8_t Style);
  void LoadingThreadBody();
  // One loading-screen frame of the loading routine (style 0), drawn while it
  // holds the picture database.
  void LoadingFrame();
  // Where the loading routine is ("2 pic\images.Bmg", "3 TFq_SystemForm",
  // ...); the error box of a failed loading names it.
  std::string LoadingStep;
  // Set when a loading step failed (LoadingDone then stays 0).
  std::atomic<uint8_t> LoadingFailed{0};
  // The window may be closed: set at the end of loading, or when it failed.
  std::atomic<uint8_t> CloseEnabled{0};
  // On the main thread: when loading failed, shows the error box naming the
  // step reached (once) and asks the program to end. True when it failed.
  bool ReportLoadingFailure();
  // The picture database is not safe for two threads: while the loading
  // routine runs, each side holds this around its use. Until the set-up says
  // it does (SetupHoldsPicDB), the routine opens the packs only after the
  // set-up is done.
  std::mutex PicDBMutex;
  bool SetupHoldsPicDB = false;
  // What the loading routine builds from (the program's own when null).
  shell::WindowFactoryRegistry* WindowFactories = nullptr;
  shell::PictureLoader* Pictures = nullptr;
  // The content level and the animation sets.
  void DetectExpansionLevel();
  void LoadJmaSets();
  void LoadNewJmaSets();
  void UpdateJmas();
  void FreeJmaSets();
  void FreeNewJmaSets();
  // Lets the loading routine go on once the set-up has finished with the
  // picture database (it is not safe for two threads).
  void ReleaseLoadingRoutine();
  // Waits for the loading thread to end.
  void JoinLoadingThread();
  // Shows a loading-screen frame that a worker left in the back surface (the
  // main thread's answer to ShellPlatform::ShowFromWorker).
  void ShowLoadingFrame();

  // --- Connection queues ---------------------------------------------------------------
  void Wk_AddSedQueue(const std::string& Body);
  void Wk_DelSedQueue();
  void Wk_DelRevQueue();

  // --- Scene transitions and the zoom view -----------------------------------
  // Until the transition effects land, a transition takes one step and ends
  // at the next: its done-handler runs once and the scene shows again.
  void Transition() {
    if (TransStep == 0) {
      TransStep = 1;
      return;
    }
    TransKind = 0;
    TransStep = 0;
    if (!OnTransitionDone) return;
    const std::function<void()> done = std::move(OnTransitionDone);
    OnTransitionDone = nullptr;
    done();
  }
  // Starts the full-screen scene transition of a kind (no effect is drawn
  // yet).
  void StartTransition(uint8_t Kind) {
    TransKind = Kind;
    TransStep = 0;
  }
  void ShrinkZoomRect() {}
  void GrowZoomRect() {}
  // (end of the transitions)

  // --- Login background, music and ambient sound ------------------------------
  void CheckStartMusic() {}
  void SetSystemVolume(int32_t) {}
  void AboutSound() {}
  // (end of the login sound)

  // --- Automatic use and display helpers ---------------------------------------
  void AutoUseTick() {}
  // Large 1: the 1024 x 748 view; otherwise 800 x 600.
  void ResizeDisplay(int32_t) {}
  // (end of the automatic use)

  // --- Screenshots -------------------------------------------------------------------
  // (end of the screenshots)

  // --- Quitting and returning to the server list ----------------------------
  // (end of quitting)

  // --- Developer panel ----------------------------------------------------------------
  // The per-frame debug drawing (after the scene, not in battle): the map's
  // overlays, and the event areas while debug switch 1 is 0.
  void AboutTest();
  // Progress labels of the start-up and loading; kept nowhere.
  void DebugLog(std::string_view) {}
  // Debug routines no control calls: writes, for every cell of the square of
  // side 2 x Radius + 1 around the player's cell whose x and y are above 1,
  // its attribute byte or its cell distance to the player at the cell's
  // screen position + (5, 2).
  void ShowGridAtt(int32_t Radius);
  void ShowGridDist(int32_t Radius);
  // (end of the developer panel)

  // --- The in-game pass of the frame (shell/frame/in_game_frame.cpp) ------
  void InGameFrame();
  uint8_t MovieFrozen = 0;  // a cut-scene ended in view mode 2: nothing drawn
  uint32_t GlyphCacheTick = 0;
  // The still picture stands in for the scene (transitions and battle set-up).
  uint8_t StillMode = 0;
  int32_t ZoomStep = 0;  // zoom steps left, 0 unzoomed
  // Runs once when the running transition finishes.
  std::function<void()> OnTransitionDone;
  // Tick of the last mouse or key input on the main window; 30 s later the
  // character plays its idle action.
  uint32_t LastInputTick = 0;
  // Walking with the held mouse button: the walk cursor shows after a second.
  uint8_t HoldWalkActive = 0;
  double HoldWalkSince = 0;  // date-time the button went down

  // --- Mouse and keyboard of the main window (shell/input/) ---------------
  // Buttons 0 left, 1 right, 2 middle; Shift the TShiftState bits.
  void DXDraw1MouseDown(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1MouseUp(uint8_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1Click();
  void DXDraw1DblClick();
  void FormMouseWheelUp(uint8_t Shift, int32_t X, int32_t Y, bool& Handled);
  void FormMouseWheelDown(uint8_t Shift, int32_t X, int32_t Y, bool& Handled);
  void DXDraw1KeyDown(uint16_t& Key, uint8_t Shift);
  void FormKeyDown(uint16_t& Key, uint8_t Shift);
  void FormKeyUp(uint16_t& Key, uint8_t Shift);
  void WMChar(uint8_t Char);
  // Answers whether the message was consumed (always).
  bool WMSysKeyUp(uint16_t& Key, uint32_t& KeyData);
  void KeyboardWalk();
  void SetupMouse(uint8_t Mode);
  void MouseArrowPlay();
  void BattleArrowPlay();
  // The character of a key a shortcut key used is not typed.
  uint8_t KeySwallowed = 0;

  // --- World entry and the server-info reply (shell/world/) ----------------
  void RecvServerInfo(std::string_view Payload);
  uint32_t EnterWorldTick = 0;  // when the character last entered the world

  // --- Built-in set-up steps (rows of the start-up table) -------------------------------------
  void StepFirstActions();
  void StepStartOptions();
  void StepDisplay();
  void StepWindowsKind();
  void StepGameControl();
  void StepMouse();
  void StepBuffers();
  void StepPictureDatabase();
  void StepLoadingPictures();
  void StepLoadingThread();
  void StepMiniMapPictures();
  void StepQueues();
  void StepMovieQueue();
  void StepConnectionFlags();
  void StepGround();
  void StepZoomRect();
  void StepStatusReaders();
  void StepFrameTimer();
  // Built-in tear-down steps.
  void FreeGameControl();
  void FreeMouse();
  void FreeBuffers();
  void FreeDisplay();
  void FreePictureDatabase();
  void FreeReceiveQueue();
  void FreeSendQueue();
  void FreeMovieQueue();
  void FreeGround();

 private:
  void LoginPass();
  bool DeferredActionStep();
  void ChatWindowStep();
  bool ServerSwitchStep();

  std::unique_ptr<platform::Display> display_;
  std::unique_ptr<TLoadingThread> loadingThread_;
  std::thread::id mainThread_;
  std::atomic<bool> setupReleased_{false};
  bool failureReported_ = false;
  // Guards the back surface while a worker presents into it.
  std::mutex presentMutex_;
};

extern TForm1* Form1;

// Frame messages posted by the clock and handled by the main thread.
extern std::atomic<int32_t> FramesPosted;
extern std::atomic<int32_t> FramesDone;

// The program's short name, which starts the set-up's error box.
extern const char* const ProgramShortName;

#pragma once
#include <array>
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
#include "gui/base/gui_types.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"

namespace platform {
class AudioDevice;
class MediaPlayer;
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
class THuman;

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

// The deferred action that leaves the world for the server list.
inline constexpr uint8_t kDeferredReturnToServerList = 5;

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
  // 1 log out, 2 exit, 3/4 enter the game with 1/2, 5 back to the server
  // list (asked from a message handler, which must not leave the world).
  uint8_t DeferredAction = 0;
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
  // PresentBuffer(true) for a frame whose successor starts with the ground:
  // the clear is left due, so a ground that paints the whole screen spares
  // it (SettleFrameBuffer), and anything else settles it before drawing.
  void PresentBufferClearDue();
  void PresentToChatWindow();
  int32_t WMFlip();
  // Flips the main display unless the application is minimised.
  void FlipMain();
  // Clears the back surface of a display when it can draw (see
  // Display::ClearBackSurface: a present over all of it spares the work).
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
  // (shell/frame/transitions.cpp)
  // Starts a transition of a kind 1..17; the done-handler of the one it
  // replaces runs first. Callers hang theirs on OnTransitionDone afterwards.
  void StartTransition(uint8_t Kind);
  // One step of the running transition (the frame calls it while TransKind is
  // not 0).
  void Transition();
  bool TransitionRunning() const { return TransKind != 0; }
  void CopyBufToStillBuf(int32_t Ignored = 0);
  void DrawStillBuf();
  void CopyBufToGridBuf();
  void freeGridBuf();
  // Ends a running kind 16 at once; otherwise nothing.
  void ClearRemainFieldTrans();
  // Draws the still picture displaced by -5..+4 pixels each way.
  void shakeStillBuf(TPoint& Offset);
  void ShrinkZoomRect();
  void GrowZoomRect();
  void PanZoomLeft();
  void PanZoomRight();
  void PanZoomUp();
  void PanZoomDown();
  void PanZoomAtEdges();
  // Scales Source of the current frame over the whole frame.
  void ApplyZoom(const TRect& Source);
  // Copies SrcRect of a 16-bit picture into the frame at (X, Y), leaving out
  // the colour key and clipping to the screen.
  void BlitToFrameBuffer(const uint16_t* Src, int32_t SrcPitch, int32_t X, int32_t Y,
                         const TRect& SrcRect);
  static constexpr int32_t kGridColumns = 20;
  static constexpr int32_t kGridRows = 15;
  static constexpr int32_t kGridCell = 40;  // pixels a side
  // Cell column * 15 + row of the grid kinds (7..14); held only while one runs.
  std::array<std::unique_ptr<uint16_t[]>, kGridColumns * kGridRows> GridBuf;
  std::array<int32_t, kGridColumns * kGridRows> GridSpeed{};
  // Counts the transitions started: an end step that fires a done-handler
  // sees whether the handler started the next one.
  uint32_t TransitionStarts = 0;
  // (end of the transitions)

  // --- Login background, music and ambient sound ------------------------------
  // (shell/frame/login_sound.cpp)
  // The login music's player (the program owns it; null: silent).
  platform::MediaPlayer* MediaPlayer1 = nullptr;
  uint8_t VolumeLevel = 0;    // the last level SetSystemVolume set, 0 none
  double AboutSoundTime = 0;  // date-time of the last ambient upkeep
  // The web-shop button's hit area on the login screens.
  static bool CheckBrowser(int32_t X, int32_t Y);
  // Keeps the login music going: opens it again after the world closed it
  // and plays it again from the start once it reached its end.
  void CheckStartMusic();
  // The start-up row: the login music on MediaPlayer1, the second track
  // prepared (opened and stopped) on the music's media player.
  void StepLoginMusic();
  // Entering the world closes the login music.
  void CloseLoginMusic();
  // A mouse press plays the login music again after something paused it.
  void ReplayLoginMusic();
  // Levels 1 and 2: 80 % of the application's master volume, 3: full; any
  // other level, or the level already set, changes nothing.
  void SetSystemVolume(int32_t Level);
  // The map's ambient sound under the local player, at most every 500 ms.
  void AboutSound();
  // A character typed with Alt held: the main window takes it and nothing
  // else reacts (no system menu, no beep). Answers whether it was consumed.
  static bool WMSysChar(uint32_t Char);
  // (end of the login sound)

  // --- Automatic use and display helpers ---------------------------------------
  // Carries out the player's remote auto-play settings, once a frame before
  // the scene is drawn (shell/frame/auto_use.cpp).
  void AutoUseTick();
  // Large 1: the 1024 x 748 view; otherwise 800 x 600. The always-visible
  // windows follow (shell/frame/display_helpers.cpp).
  void ResizeDisplay(int32_t Large);
  // The in-game shortcut keys (the rows of shell::ShortcutKeyTable()); true
  // when one used the key.
  bool ShortcutKeys(uint16_t& Key, uint8_t Shift);
  // Marks the actors around the player for the battle system menu.
  void CollectNearbyTargets();
  void EscCloseTop();
  // The figure drawing's debug question.
  bool FigureDebugOff() const { return false; }
  // The marked actors (none: null), whether picking runs and the current one.
  std::unique_ptr<std::vector<THuman*>> TargetList;
  uint8_t TargetPickOn = 0;
  int32_t TargetIndex = 0;
  // The form's outer size: the display and its frame.
  int32_t OuterWidth = 806;
  int32_t OuterHeight = 625;
  // (end of the automatic use)

  // --- Screenshots -------------------------------------------------------------------
  // The display, stamped with the date and the machine's address, saved as
  // photo\<mmddhhnnss>.bmp beside its scrambled check record (.bft); a second
  // one within the same second waits for the next. Throws when the files
  // cannot be written (the photo folder is never created).
  void GetPicAndSave2();
  // The same as a JPEG, photo\<mmddhhnnzzz>.jpeg, without a record.
  void GetPicAndSave();
  // The start-up row "CheckBmp" and its free.
  void StepCheckBmp();
  void FreeCheckBmp();
  // (end of the screenshots)

  // --- Quitting and returning to the server list ----------------------------
  // What the next close of the main window does: 0 ask "Want to quit?", 1
  // cancel it without asking (and back to 0), 2 close without asking.
  uint8_t CloseMode = 0;
  // A close went through: the message loop ends.
  bool Closed = false;
  enum class TCloseAction : uint8_t { None, Free };
  // The close event of the main window (shell/world/quit.cpp).
  void FormClose(TCloseAction& Action);
  // Closes the main window as its close command does: FormClose, then the
  // message loop ends unless the close was cancelled.
  void Close();
  // Exit with the farewell voice when there is one (the frame runs the
  // settings window's exit 3.2 s later), else at once.
  void OkToExit();
  // The cancel voice, and the next close is cancelled without asking.
  void Newcancel();
  // Another copy of the client asked this one to close.
  void WMCloseForm();
  // Asks the other running copies of the client to close.
  void PostCloseAll();
  // The developer panel's update button: starts the configured updater
  // (only when the setting names it and its SHA-256 matches) and closes.
  void Button17Click();
  // Starts this program again with its arguments and asks the other copies
  // to close (the disconnect notice's update button).
  void RestartProgram();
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
  // Samples no control calls: a fixed text in white in the 16- and 24-pixel
  // Chinese fonts, and the top-left corner of the picture "tree".
  void SampleShowText();
  void SampleShowBmp();
  void SampleDragAndDropItem() {}
  void AboutInfo() {}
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
  // A scene switch asked for during a frame (the leave of the battle scene
  // after its transition): the next in-game frame runs it once, first of
  // all, so nothing is freed under an object's own step.
  std::function<void()> DeferredSceneSwitch;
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

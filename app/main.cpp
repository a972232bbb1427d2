// The program block: the client's own flags, the steps before the main
// window, the main window's set-up, the message loop and the tear-down.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/client_flags.h"
#include "app/demo_server_start.h"
#include "app/frame_dump.h"
#include "app/input_script.h"
#include "app/link_table.h"
#include "app/registrations.h"
#include "app/sample_install.h"
#include "hud/chat_window.h"
#include "net/game_sockets.h"
#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/instances.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/prompt.h"
#include "platform/quit_signal.h"
#include "platform/sdl_input.h"
#include "platform/secondary_window.h"
#include "platform/settings.h"
#include "player/walk_requests.h"
#include "shell/dev/dev_console.h"
#include "shell/frame/shell_links.h"
#include "shell/input/form_input.h"
#include "shell/input/input_script.h"
#include "shell/main_form.h"
#include "shell/start/program_start.h"
#include "shell/start/startup_tables.h"

namespace {

// Headless runs answer every box with its first button and say what it
// showed, so a failed start is visible in the log.
class PrintingMessageBox : public platform::MessageBoxService {
 public:
  int Show(const std::string& Title, const std::string& Text,
           const std::vector<std::string>& Buttons) override {
    std::fprintf(stderr, "message box: %s%s%s\n", Title.c_str(), Title.empty() ? "" : ": ",
                 Text.c_str());
    // With CLIENT_HEADLESS_BOX_WAIT set the box stays open as a person's
    // would, until the program is asked to end; it then answers as closed.
    if (std::getenv("CLIENT_HEADLESS_BOX_WAIT") == nullptr) return 0;
    std::fflush(stderr);
    while (!platform::WaitForQuit(1000)) {
    }
    return Buttons.empty() ? 0 : int(Buttons.size()) - 1;
  }
};

// The steps before the main window (autostart scan, agreement with the
// self-update, announcement); false when the agreement was refused. Headless
// runs answer the agreement from --agree, as no person can.
bool ProgramStartGoesOn(const ClientFlags& flags, platform::MessageBoxService& box) {
  platform::PresetPrompt preset(flags.Agree ? platform::AgreementAnswer::Agree
                                            : platform::AgreementAnswer::DisAgree);
  platform::MessageBoxPrompt boxes(box, platform::XdgOpenBrowser());
  const bool ask = !flags.Agree && (!flags.Headless || std::getenv("CLIENT_HEADLESS_BOX_WAIT"));
  platform::StartPrompt& prompt = ask ? static_cast<platform::StartPrompt&>(boxes) : preset;
  const ProgramStart start = RunProgramStart(flags.Params, prompt);
  if (!start.Continue) std::fprintf(stderr, "the agreement was not accepted\n");
  return start.Continue;
}

// Loading has no time limit in the game; a headless run gives up after this
// much real time so a broken loading routine fails the run instead of
// hanging it.
constexpr auto kHeadlessLoadingLimit = std::chrono::seconds(120);

// The main window's input: the desktop's events or the --input script go
// through one translation into the form's handlers.
struct InputPath {
  explicit InputPath(TForm1& form) : Sink(form), Translator(Sink) {
    platform::SetMainInput(&Translator);
  }
  ~InputPath() { platform::SetMainInput(nullptr); }
  InputPath(const InputPath&) = delete;
  InputPath& operator=(const InputPath&) = delete;

  shell::FormInputSink Sink;
  platform::InputTranslator Translator;
  shell::InputScript* Script = nullptr;  // the --input script, when given
};

// The script's events of the frame about to run (frames count from 1).
void DeliverScripted(TForm1& form, InputPath& input, int framesRun) {
  if (!input.Script) return;
  try {
    input.Script->DeliverDue(framesRun + 1, input.Translator);
  } catch (...) {
    form.HandleExcepts(std::current_exception());
  }
}

// Frames on a stepped clock: each turn moves the time by one period and
// ticks the frame clock.
int RunHeadless(TForm1& form, platform::ManualFrameClock& clock, platform::SteppedClock& time,
                InputPath& input, int target, int& framesRun) {
  const auto started = std::chrono::steady_clock::now();
  while (framesRun < target && !form.Closed && !platform::QuitRequested()) {
    net::PollGameSockets();
    if (form.LoadingDone.load(std::memory_order_acquire) == 0) {
      if (form.ReportLoadingFailure()) return 1;
      if (std::chrono::steady_clock::now() - started > kHeadlessLoadingLimit) {
        std::fprintf(stderr, "loading did not finish\n");
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    time.Advance(clock.PeriodMs());
    clock.Tick();
    if (clock.TakeFrameEvent()) {
      DeliverScripted(form, input, framesRun);
      form.WMFrame();
      input.Translator.FrameDrawn();
      ++framesRun;
    }
  }
  return 0;
}

struct LoopState {
  TForm1* Form = nullptr;
  InputPath* Input = nullptr;
  bool Running = true;
  int FramesRun = 0;
};

void DispatchSdlEvent(const SDL_Event& e, void* context) {
  auto& loop = *static_cast<LoopState*>(context);
  TForm1& form = *loop.Form;
  try {
    platform::UserEvent kind;
    if (platform::AsUserEvent(e, kind)) {
      switch (kind) {
        case platform::UserEvent::Frame:
          DeliverScripted(form, *loop.Input, loop.FramesRun);
          form.WMFrame();
          loop.Input->Translator.FrameDrawn();
          ++loop.FramesRun;
          break;
        case platform::UserEvent::Close:
          loop.Running = false;
          break;
        case platform::UserEvent::Flip:
          form.WMFlip();
          break;
        case platform::UserEvent::ShowLoadingFrame:
          form.ShowLoadingFrame();
          break;
      }
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) form.FormActivate();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) form.FormDeactivate();
    } else {
      loop.Input->Translator.Translate(e);
    }
  } catch (...) {
    form.HandleExcepts(std::current_exception());
  }
}

// The window's close command, or another copy's close message.
void CloseMainWindow(TForm1& form, bool fromOtherCopy = false) {
  try {
    if (fromOtherCopy) {
      form.WMCloseForm();
    } else {
      form.Close();
    }
  } catch (...) {
    form.HandleExcepts(std::current_exception());
  }
}

// The message loop of a real window: frames come from the SDL timer.
void RunWindowed(TForm1& form, InputPath& input, int target, int& framesRun) {
  LoopState loop;
  loop.Form = &form;
  loop.Input = &input;
  SDL_StartTextInput();
  platform::SetSdlEventSink(DispatchSdlEvent, &loop);
  while (loop.Running && !form.Closed && (target == 0 || loop.FramesRun < target) &&
         !platform::QuitRequested()) {
    // Socket events run on the main thread between frames, never inside one.
    net::PollGameSockets();
    // A failed loading routine shows its box once and closes the window.
    form.ReportLoadingFailure();
    SDL_WaitEventTimeout(nullptr, 2);
    // Closing is refused while loading runs, as the window's close command
    // is disabled until then; afterwards it asks first (FormClose).
    if (!platform::PumpSdlEvents() && form.CloseEnabled.load() != 0) CloseMainWindow(form);
    if (platform::Instances().TakeCloseRequest() && form.CloseEnabled.load() != 0)
      CloseMainWindow(form, true);
  }
  platform::SetSdlEventSink(nullptr, nullptr);
  framesRun = loop.FramesRun;
}

void DesktopMode(int32_t& width, int32_t& height, int32_t& bits) {
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
    bits = int32_t(SDL_BITSPERPIXEL(mode.format));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The installation folder: the one given, or a sample one written beside
// the program. 0 to go on, else the exit status.
int PrepareInstallation(ClientFlags& flags, bool& sampleInstall) {
  sampleInstall = flags.DataDir.empty();
  if (sampleInstall) {
    flags.DataDir = SampleInstallationFolder();
    if (flags.DataDir.empty() || !PrepareSampleInstallation(flags.DataDir)) {
      std::fprintf(stderr, "the sample installation could not be written beside the program\n");
      return 2;
    }
    // The sample's figure sets stand for every expansion: the walk's notice
    // that the next one is missing is not for it.
    WalkExpansionNoticeShown = 1;
  } else if (!std::filesystem::is_directory(flags.DataDir)) {
    std::fprintf(stderr, "no installation folder %s\n", flags.DataDir.c_str());
    return 2;
  }
  return 0;
}

// The services of a real window or of none, chosen once at start.
struct Services {
  PrintingMessageBox PrintingBox;
  platform::SteppedClock SteppedTime;
  platform::ManualFrameClock ManualClock;
  platform::SdlFrameClock SdlClock;
};

// False when SDL could not start.
bool StartServices(const ClientFlags& flags, Services& services) {
  if (flags.Headless) {
    // The log of a headless run is read as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    platform::SetMessageBoxService(&services.PrintingBox);
    platform::SetClock(&services.SteppedTime);
    return true;
  }
  // The quit signals stay ours, so modal boxes see them too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || !platform::RegisterUserEvents()) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return false;
  }
  platform::SetMessageBoxService(&platform::SdlMessageBox());
  platform::SetClipboard(&platform::SdlClipboard());
  platform::SetCursors(&platform::SdlCursors());
  return true;
}

// The main window's display, frame clock and loading frame, headless or on
// the desktop, and the developer console.
void SetUpMainWindow(TForm1& form, const ClientFlags& flags, Services& services) {
  form.Memo1.SetEcho(flags.Headless || flags.Trace);
  form.Platform.Params = flags.Params;
  shell::StartDevConsole(std::cin, flags.Dev, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  form.Platform.ForceDisplayMode = flags.ForceDisplayMode;
  if (flags.Headless) {
    form.Platform.CreateDisplay = [](const platform::DisplayOptions& o) {
      return std::unique_ptr<platform::Display>(
          std::make_unique<platform::NullDisplay>(o.Width, o.Height, o.Bits));
    };
    form.Platform.FrameClock = &services.ManualClock;
    form.Platform.ShowFromWorker = [&form] { form.DXDraw1->Flip(); };
  } else {
    form.Platform.CreateDisplay = [](const platform::DisplayOptions& o) {
      return platform::CreateSdlDisplay(o);
    };
    form.Platform.ScreenMode = DesktopMode;
    form.Platform.FrameClock = &services.SdlClock;
    form.Platform.ShowFromWorker = [] {
      platform::PostUserEvent(platform::UserEvent::ShowLoadingFrame);
    };
  }
}

// The subsystems' tables and handlers, and the traces asked for.
void RegisterProgram(const ClientFlags& flags) {
  SubsystemOptions subsystems;
  subsystems.Headless = flags.Headless;
  RegisterSubsystems(shell::ProgramTables(), subsystems);
  if (flags.Trace) {
    TraceEmptyLinks([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  }
  if (flags.Headless || flags.Trace) {
    shell::SetStartupTrace(
        [](const std::string& line) { std::printf("start-up: %s\n", line.c_str()); });
  }
}

// The frame asked for by --dump-frame; false when it could not be written.
bool DumpFrame(const ClientFlags& flags, TForm1& form) {
  if (flags.DumpFrame.empty() || !form.DXDraw1) return true;
  if (!SaveFrame(flags.DumpFrame, form.DXDraw1->BackSurfaceAs565(), form.DXDraw1->Width(),
                 form.DXDraw1->Height())) {
    std::fprintf(stderr, "could not save %s\n", flags.DumpFrame.c_str());
    return false;
  }
  std::printf("frame saved to %s\n", flags.DumpFrame.c_str());
  return true;
}

// The main window from its set-up to its close: the exit status.
int RunMainWindow(TForm1& form, TForm6& chatWindow, const ClientFlags& flags, Services& services) {
  // A failed set-up ends the program once its error box is closed.
  if (!form.FormCreate()) return 1;
  // The chat window is made hidden after the main window.
  if (flags.Headless) {
    chatWindow.FormCreate(std::make_unique<platform::VirtualSecondaryWindow>());
  } else {
    chatWindow.FormCreate(
        platform::CreateSdlSecondaryWindow("Chat", TForm6::kCreatedSize - TForm6::kFrameWidth,
                                           TForm6::kCreatedSize - TForm6::kFrameHeight));
  }
  const int target = flags.Frames > 0 ? flags.Frames : (flags.Headless ? 1 : 0);
  InputPath input(form);
  shell::InputScript script;
  int status = 0;
  int framesRun = 0;
  if (!flags.InputScript.empty()) {
    if (!LoadInputScript(flags.InputScript, script)) status = 2;
    input.Script = &script;
  }
  if (status != 0) {
    // An unreadable script ends the run before any frame.
  } else if (flags.Headless) {
    status =
        RunHeadless(form, services.ManualClock, services.SteppedTime, input, target, framesRun);
  } else {
    // The other copies of the client can ask this one to close.
    platform::Instances().Open(platform::DefaultInstanceFolder());
    RunWindowed(form, input, target, framesRun);
    platform::Instances().Close();
    if (form.LoadingFailed.load() != 0) status = 1;
  }
  std::printf("frames after loading: %d\n", framesRun);
  if (!DumpFrame(flags, form)) status = 1;
  return status;
}

// The windows, sockets and services go; the settings are written last.
void TearDown(TForm1& form, TForm6& chatWindow, const ClientFlags& flags) {
  std::fflush(stdout);
  chatWindow.FormDestroy();
  form.FormDestroy();
  net::FreeGameSockets();
  shell::SetStartupTrace(nullptr);
  Form6 = nullptr;
  Form1 = nullptr;
  platform::SetMessageBoxService(nullptr);
  platform::SetClock(nullptr);
  platform::ClientSettings().Save();
  // Cursors the form left (a run that ended before freeing them) go while
  // SDL still runs.
  platform::CurrentCursors().Clear();
  platform::SetCursors(nullptr);
  if (!flags.Headless) SDL_Quit();
  if (platform::QuitRequested()) std::fprintf(stderr, "ended by a signal\n");
}

}  // namespace

int main(int argc, char** argv) {
  ClientFlags flags;
  if (!ParseClientFlags(argc, argv, flags)) {
    std::fprintf(stderr, "%s", ClientUsage());
    return 2;
  }
  bool sampleInstall = false;
  if (const int status = PrepareInstallation(flags, sampleInstall); status != 0) return status;
  platform::SetProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
  platform::SetInstallRoot(flags.DataDir);
  platform::ClientSettings().Load();
  platform::InstallQuitSignals();
  // A signal while SDL's own box blocks: the settings are still written.
  platform::SetBlockedQuitTearDown([] { platform::ClientSettings().Save(); });

  Services services;
  if (!StartServices(flags, services)) return 1;
  if (!ProgramStartGoesOn(flags, platform::MessageBoxes())) {
    platform::ClientSettings().Save();
    if (platform::QuitRequested()) std::fprintf(stderr, "ended by a signal\n");
    return 0;
  }
  // Started once the boxes before the main window are answered: SDL shows
  // such a box from a forked copy of the program, which can hang when
  // another thread (the demo server's) held a lock at the fork.
  DemoPlay demo({flags.DemoEvents,          flags.DemoActors,      flags.DemoNpcTalk,
                 flags.DemoPartners,        flags.DemoChat,        flags.DemoInventory,
                 flags.DemoScene,           flags.DemoEquip,       flags.DemoBattle,
                 flags.DemoHotKeys,         flags.DemoBattleStart, flags.DemoBattleTurn,
                 flags.DemoBattleCommand,   flags.DemoBattleRound, flags.DemoWholeBattle,
                 flags.DemoCreateCharacter, flags.DemoVehicle,     flags.DemoGroundItems,
                 flags.DemoStore,           flags.DemoBagUse,      flags.DemoStatus,
                 flags.DemoSettings,        flags.DemoCutscene,    flags.DemoDeveloper,
                 flags.DemoMoneyFlags,      flags.DemoQuestsTeam,  flags.DemoBattleOutcome,
                 flags.DemoBattleScenery,   flags.DemoAutoPlay,    flags.DemoSkills,
                 flags.DemoTrade,           flags.DemoStall,       flags.DemoMall,
                 flags.DemoMallBuy,         flags.DemoMaps,        flags.DemoInstance,
                 flags.DemoTravelServices,  flags.DemoMallExtras,  flags.DemoSocial});
  // Later switches by name, so the table above keeps its shape.
  demo.GuildMarriage = flags.DemoGuildMarriage;
  demo.PartnerInn = flags.DemoPartnerInn;
  demo.Rankings = flags.DemoRankings;
  demo.ServicePanels = flags.DemoServicePanels;
  demo.ServicePanels2 = flags.DemoServicePanels2;
  demo.MiniGame = flags.DemoMiniGame;
  demo.GmConsole = flags.DemoGmConsole;
  demo.Crafting = flags.DemoCrafting;
  demo.HouseEdit = flags.DemoHouseEdit;
  demo.HouseFurniture = flags.DemoHouseFurniture;
  demo.HouseServices = flags.DemoHouseServices;
  demo.ExtraPacks = flags.DemoExtraPacks;
  demo.PrizeGames = flags.DemoPrizeGames;
  demo.Quiz = flags.DemoQuiz;
  demo.ItemServices = flags.DemoItemServices;
  demo.PointForging = flags.DemoPointForging;
  demo.EquipSets = flags.DemoEquipSets;
  demo.ItemTools = flags.DemoItemTools;
  demo.Forging = flags.DemoForging;
  demo.ExtraBags = flags.DemoExtraBags;
  demo.BankWarehouse = flags.DemoBankWarehouse;
  demo.Alliance = flags.DemoAlliance;
  demo.NoticeBoard = flags.DemoNoticeBoard;
  demo.PartnerWindows = flags.DemoPartnerWindows;
  demo.LineUp = flags.DemoLineUp;
  demo.PartnerPotential = flags.DemoPartnerPotential;
  demo.CastleWar = flags.DemoCastleWar;
  demo.Career = flags.DemoCareer;
  demo.City = flags.DemoCity;
  demo.CityCommands = flags.DemoCityCommands;
  demo.House = flags.DemoHouse;
  demo.HouseStorage = flags.DemoHouseStorage;
  demo.HousePastimes = flags.DemoHousePastimes;
  demo.HouseMail = flags.DemoHouseMail;
  demo.CityBuild = flags.DemoCityBuild;
  demo.CityServices = flags.DemoCityServices;
  demo.CityWar = flags.DemoCityWar;
  demo.Guild = flags.DemoGuild;
  demo.GuildForms = flags.DemoGuildForms;
  demo.GuildWindow = flags.DemoGuildWindow;
  demo.JoinWar = flags.DemoJoinWar;
  demo.SiegeMercenary = flags.DemoSiegeMercenary;
  demo.FortEditor = flags.DemoFortEditor;
  const ServerChoice server(flags.Server, sampleInstall, demo);

  TForm1 form;
  Form1 = &form;
  SetUpMainWindow(form, flags, services);
  TForm6 chatWindow;
  Form6 = &chatWindow;
  RegisterProgram(flags);
  const int status = RunMainWindow(form, chatWindow, flags, services);
  TearDown(form, chatWindow, flags);
  return status;
}

#include "app/registrations.h"

#include <memory>

#include "data/calculator.h"
#include "data/formula_table.h"
#include "data/item_table.h"
#include "data/mark_table.h"
#include "data/npc_table.h"
#include "data/scene_city_startup.h"
#include "data/skill_table.h"
#include "features/events/event_manage.h"
#include "graphics/mouse_info.h"
#include "gui/register_startup.h"
#include "login/register_windows.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "platform/audio.h"
#include "platform/media_player.h"
#include "player/player.h"
#include "shell/frame/in_game_hooks.h"
#include "shell/frame/shell_hooks.h"
#include "shell/loading/register_loading.h"
#include "shell/loading/window_factories.h"
#include "shell/main_form.h"
#include "shell/net/game_sockets.h"
#include "shell/shell_globals.h"
#include "shell/start/startup_tables.h"
#include "shell/world/world_entry.h"
#include "sound/archive.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "text/font_hooks.h"
#include "text/offer_flags.h"
#include "world/map.h"
#include "world/map_draw.h"

namespace {

template <typename T>
void FreeGlobal(T*& global) {
  delete global;
  global = nullptr;
}

// Text: the text drawing on the display, the font renderer and the
// special-action flags.
void RegisterText(shell::StartupTables& tables) {
  tables.RegisterCreate("TextDrawing", [] { InitTextDrawing(Form1 ? Form1->DXDraw1 : nullptr); });
  tables.RegisterFree("TextDrawing", [] { DoneTextDrawing(); });
  tables.RegisterCreate("DrawFont", [] {
    if (!DrawFont) CreateDrawFont();
  });
  tables.RegisterFree("DrawFont", [] { FreeDrawFont(); });
  tables.RegisterCreate("SpecActionSet", [] { CreateSpecActionSet(); });
  tables.RegisterFree("SpecActionSet", [] { FreeSpecActionSet(); });
}

// The objects of the map, local player and mini-game layers that exist so
// far.
void RegisterGameObjects(shell::StartupTables& tables) {
  tables.RegisterCreate("SceneMap",
                        [] { SceneMap = new TMap(Form1 ? Form1->DXDraw1 : nullptr, ExeDir); });
  tables.RegisterFree("SceneMap", [] { FreeGlobal(SceneMap); });
  // The developer panel's debug drawing: so far only the map's overlays.
  shell::InGame().AboutTest = [] {
    if (SceneMap) DrawDeveloperOverlays(*SceneMap);
  };
  tables.RegisterCreate("LocalPlayer", [] { LocalPlayer = new TPlayer(); });
  tables.RegisterFree("LocalPlayer", [] { FreeGlobal(LocalPlayer); });
  tables.RegisterCreate("TEventManage", [] { EventManage = new TEventManage(); });
  tables.RegisterFree("TEventManage", [] { FreeGlobal(EventManage); });
  tables.RegisterCreate("TSportManage", [] { SportManage = new TSportManage(); });
  tables.RegisterFree("TSportManage", [] { FreeGlobal(SportManage); });
}

// Sound: the device (a real one, or the null one headless; without any the
// game runs silent), the archives, the players and the music's media player.
void RegisterSound(shell::StartupTables& tables, shell::ShellHooks& hooks, bool headless) {
  static std::unique_ptr<platform::AudioDevice> device;
  static std::unique_ptr<platform::MediaPlayer> mediaPlayer;
  tables.RegisterCreate("SoundPlayer", [headless] {
    device =
        headless ? std::make_unique<platform::NullAudioDevice>() : platform::CreateSdlAudioDevice();
    if (device) {
      mediaPlayer = std::make_unique<platform::MixerMediaPlayer>(*device, sound::OpenWaveFile);
    }
    if (Form1) {
      Form1->DXSound1 = device.get();
      Form1->MediaPlayer2 = mediaPlayer.get();
    }
    CreateArchives();
    CreateSoundPlayer();
  });
  tables.RegisterFree("SoundPlayer", [] {
    FreeSoundPlayer();
    FreeArchives();
  });
  tables.RegisterFree("DXSound1", [] {
    if (Form1) {
      Form1->MediaPlayer2 = nullptr;
      Form1->DXSound1 = nullptr;
    }
    mediaPlayer.reset();
    device.reset();
  });
  hooks.StopAmbient = [](int32_t x, int32_t y) { StopAmbient(x, y); };
  hooks.StopMusic = [] { StopMusic(); };
  hooks.UpdateLoginMusic = [] { UpdateLoginMusic(); };
}

}  // namespace

void RegisterSubsystems(shell::StartupTables& tables, shell::ShellHooks& hooks,
                        const SubsystemOptions& options) {
  RegisterSound(tables, hooks, options.Headless);
  RegisterText(tables);
  RegisterStartup_MouseInfo(tables);
  RegisterStartup_gui(tables);
  RegisterStartup_net(tables);
  shell::RegisterStartup_connection(tables);
  RegisterStartup_loading(tables);
  // The window table's classes come from their owners as they land, each
  // with RegisterWindowClasses_<owner>(shell::ProgramWindowFactories()).
  RegisterWindowClasses_login(shell::ProgramWindowFactories());
  RegisterGameObjects(tables);
  shell::RegisterServerInfoReply();
  RegisterStartup_itemTable(tables);
  RegisterStartup_npcTable(tables);
  RegisterStartup_markTable(tables);
  RegisterStartup_formulaTable(tables);
  RegisterStartup_skillTable(tables);
  RegisterStartup_calculator(tables);
  RegisterStartup_sceneAndCityTables(tables);
}

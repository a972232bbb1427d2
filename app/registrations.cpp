#include "app/registrations.h"

#include "gui/register_startup.h"
#include "minigames/sport_manage.h"
#include "net/connect.h"
#include "player/player.h"
#include "shell/frame/shell_hooks.h"
#include "shell/main_form.h"
#include "shell/start/startup_tables.h"
#include "text/chinese.h"
#include "text/draw_font.h"
#include "text/font_hooks.h"
#include "text/offer_flags.h"
#include "world/map.h"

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
  tables.RegisterCreate("SceneMap", [] { SceneMap = new TMap(); });
  tables.RegisterFree("SceneMap", [] { FreeGlobal(SceneMap); });
  tables.RegisterCreate("LocalPlayer", [] { LocalPlayer = new TPlayer(); });
  tables.RegisterFree("LocalPlayer", [] { FreeGlobal(LocalPlayer); });
  tables.RegisterCreate("TSportManage", [] { SportManage = new TSportManage(); });
  tables.RegisterFree("TSportManage", [] { FreeGlobal(SportManage); });
}

}  // namespace

void RegisterSubsystems(shell::StartupTables& tables, shell::ShellHooks& hooks) {
  (void)hooks;  // no subsystem fills a hook yet
  RegisterText(tables);
  RegisterStartup_gui(tables);
  RegisterStartup_net(tables);
  RegisterGameObjects(tables);
}

// The mini-games' registrations: the type table's games, the families and
// the windows.
#include "minigames/register_minigames.h"

#include "gui/forms/form.h"
#include "gui/manager/window_registry.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/throw/throw_game.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "platform/registration.h"

namespace {

// The board, dice and lottery windows: made at loading and never shown.
class TTableGameWindow : public TFq_Form {
 public:
  TTableGameWindow() { Visible = false; }
};

constexpr const char* kTableGameWindows[] = {
    "TGY_KxChessBackGrd", "TGY_KxChessResult", "TGY_KxChessWait", "TGY_SGHelp",
    "TGY_BackGround",     "TGY_BiDaXiaoHelp",  "TLottoMain",      "TLottoMachineMain",
    "TShiBaDoMain",       "TGw_ShiBaDouHelp",  "TStakesMoeny"};

}  // namespace

void RegisterSportGames() {
  ResetSportTable();
  RegisterSportGame_hitMouse();
  RegisterSportGame_trunEgg();
  RegisterSportGame_catchDoll();
  RegisterSportGame_slotmach();
  RegisterSportGame_throw();
}

void RegisterSportMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterMiniGameFrameMessages(Handlers, Builders);
  RegisterPrizeMachineMessages(Handlers, Builders);
  RegisterTableGameMessages(Handlers, Builders);
  RegisterTrunEggMessages();
  RegisterCatchDollMessages();
  RegisterSlotmachMessages();
}

void RegisterWindowClasses_minigames(registration::WindowRegistry& Factories) {
  RegisterWindowClasses_gameStart(Factories);
  RegisterWindowClasses_gameExplain(Factories);
  RegisterWindowClasses_trunEgg(Factories);
  RegisterWindowClasses_catchDoll(Factories);
  for (const char* name : kTableGameWindows) {
    Factories.AddWindow(
        name, registration::WindowClass<TTableGameWindow>(
                  "minigames", {}, [name](TTableGameWindow& w, int32_t) { w.ClassTag = name; }));
  }
}

void RegisterSportReturn(registration::StepRegistry& Return) {
  Return.Register("SportGame", [] {
    if (SportManage) SportManage->EndGame();
  });
}

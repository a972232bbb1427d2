// The mini-games' registrations: the type table's games, the families and
// the windows.
#include "minigames/register_minigames.h"

// The throw game's figures and ball lights are freed with it.
#include "actors/human.h"
#include "actors/light.h"
#include "gui/manager/window_registry.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/boxing/boxing_game.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/gobang/gobang_form.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/obstacle_race/obstacle_race.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "minigames/puzzle/sport_puzzle.h"
#include "minigames/robot/sport_robot.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/snow/snow_throw_game.h"
#include "minigames/sport_manage.h"
#include "minigames/table_games/stakes_moeny.h"
#include "minigames/table_games/table_game_messages.h"
#include "minigames/table_games/table_game_windows.h"
#include "minigames/throw/throw_game.h"
#include "minigames/turn_card/turn_game_form.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
#include "platform/registration.h"

void RegisterSportGames() {
  ResetSportTable();
  RegisterSportGame_hitMouse();
  RegisterSportGame_trunEgg();
  RegisterSportGame_catchDoll();
  RegisterSportGame_slotmach();
  RegisterSportGame_throw();
  RegisterSportGame_water();
  RegisterSportGame_turnGame();
  RegisterSportGame_boxing();
  RegisterSportGame_prizeBoard();
  RegisterSportGame_gobang();
  RegisterSportGame_snowThrow();
  RegisterSportGame_puzzle();
  RegisterSportGame_obstacleRace();
  RegisterSportGame_robot();
}

void RegisterSportMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterMiniGameFrameMessages(Handlers, Builders);
  RegisterPrizeMachineMessages(Handlers, Builders);
  RegisterTableGameMessages(Handlers, Builders);
  RegisterTrunEggMessages();
  RegisterCatchDollMessages();
  RegisterSlotmachMessages();
  RegisterWaterMessages(Handlers);
  RegisterTurnGameMessages(Handlers, Builders);
  RegisterBoxingMessages();
  RegisterPrizeBoardMessages();
  RegisterGobangMessages(Handlers);
}

void RegisterWindowClasses_minigames(registration::WindowRegistry& Factories) {
  RegisterWindowClasses_gameStart(Factories);
  RegisterWindowClasses_gameExplain(Factories);
  RegisterWindowClasses_trunEgg(Factories);
  RegisterWindowClasses_tableGames(Factories);
  RegisterWindowClasses_catchDoll(Factories);
  RegisterWindowClasses_stakesMoeny(Factories);
  RegisterWindowClasses_water(Factories);
  RegisterWindowClasses_turnGame(Factories);
  RegisterWindowClasses_boxing(Factories);
  RegisterWindowClasses_prizeBoard(Factories);
  RegisterWindowClasses_gobang(Factories);
}

void RegisterSportReturn(registration::StepRegistry& Return) {
  Return.Register("SportGame", [] {
    if (SportManage) SportManage->EndGame();
  });
}

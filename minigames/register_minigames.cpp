// The mini-games' registrations: the type table's games, the families and
// the windows.
#include "minigames/register_minigames.h"

// The throw game's figures and ball lights are freed with it.
#include "actors/human.h"
#include "actors/light.h"
#include "gui/manager/window_registry.h"
#include "minigames/arrow_dance/dance_form.h"
#include "minigames/arrow_dance/dance_game.h"
#include "minigames/beer/beer_game.h"
#include "minigames/boating/boating_form.h"
#include "minigames/boating/boating_game.h"
#include "minigames/boxing/boxing_form.h"
#include "minigames/boxing/boxing_game.h"
#include "minigames/boxing/boxing_game2.h"
#include "minigames/brawl/brawl_game.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "minigames/claw/catch_doll_form.h"
#include "minigames/claw/catch_doll_game.h"
#include "minigames/claw2/catch_doll2_form.h"
#include "minigames/claw2/catch_doll2_game.h"
#include "minigames/clutch_sheep/clutch_sheep.h"
#include "minigames/clutch_sheep/clutch_sheep_form.h"
#include "minigames/dig_hole/dig_hole_form.h"
#include "minigames/dig_hole/dig_hole_game.h"
#include "minigames/dodge_missile/dodge_missile.h"
#include "minigames/dodge_missile/dodge_missile_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/gobang/gobang_form.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/hit_mouse/hit_mouse_game.h"
#include "minigames/hunting/hunting_game.h"
#include "minigames/ice_cream/ice_cream_form.h"
#include "minigames/ice_cream/ice_cream_game.h"
#include "minigames/lucky/luckey_form.h"
#include "minigames/lucky/luckey_game.h"
#include "minigames/memory/memory_game.h"
#include "minigames/memory/memory_game_form.h"
#include "minigames/missile_defence/kboom_game.h"
#include "minigames/obstacle_race/obstacle_race.h"
#include "minigames/poke/poke_form.h"
#include "minigames/poke/poke_game.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "minigames/pumpkin/pumpkin_form.h"
#include "minigames/pumpkin/pumpkin_game.h"
#include "minigames/puzzle/sport_puzzle.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/quiz_messages.h"
#include "minigames/racing_car/racing_car.h"
#include "minigames/racing_car/racing_car_form.h"
#include "minigames/robot/sport_robot.h"
#include "minigames/sheep_dream/sheep_dream.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/snow/snow_throw_game.h"
#include "minigames/sport_manage.h"
#include "minigames/table_games/stakes_moeny.h"
#include "minigames/table_games/table_game_messages.h"
#include "minigames/table_games/table_game_windows.h"
#include "minigames/telescope/telescope.h"
#include "minigames/throw/throw_game.h"
#include "minigames/touch/touch_form.h"
#include "minigames/touch/touch_main.h"
#include "minigames/tree_chop/ktree.h"
#include "minigames/tree_chop/ktree_form.h"
#include "minigames/turn_card/turn_game_form.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
#include "minigames/water_man/water_man.h"
#include "minigames/water_man/water_man_form.h"
#include "platform/registration.h"

// Fills the type table with one call per game. The type number stands in the game's own file, so
// the order here is not the order of types: the robot game is 23 and comes before the racing game,
// 34, but other lines need not follow that pattern. A new game needs its line here, and also one
// in RegisterSportMessages or RegisterWindowClasses_minigames if it has messages or windows.
void RegisterSportGames() {
  // Must stay the first call, because a reset further down would drop the rows registered above
  // it.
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
  RegisterSportGame_luckey();
  RegisterSportGame_pumpkin();
  RegisterSportGame_catchDoll2();
  RegisterSportGame_hunting();
  RegisterSportGame_brawl();
  RegisterSportGame_beer();
  RegisterSportGame_poke();
  RegisterSportGame_digHole();
  RegisterSportGame_telescope();
  RegisterSportGame_catAndDog();
  RegisterSportGame_touch();
  RegisterSportGame_iceCream();
  RegisterSportGame_puzzle();
  RegisterSportGame_obstacleRace();
  // Registers type 23 with a maker that passes the Param of TSportArgs on to the game. The robot
  // game gives no further callback, as it has no window of its own to hide.
  RegisterSportGame_robot();
  RegisterSportGame_memory();
  RegisterSportGame_sheepDream();
  // The second boxing game has its own call here, while the messages and windows below have a
  // single boxing line.
  RegisterSportGame_boxing2();
  RegisterSportGame_waterMan();
  RegisterSportGame_kBoom();
  RegisterSportGame_dodgeMissile();
  RegisterSportGame_shootBird();
  RegisterSportGame_ktree();
  // Registers type 34 with a maker and a second callback that hides RacingCarForm. That callback
  // uses the global window pointer and so needs no game object.
  RegisterSportGame_racingCar();
  RegisterSportGame_arrowDance();
  RegisterSportGame_boating();
  RegisterSportGame_clutchSheep();
}

// Passes the dispatcher and the composer on to the mini-games' own functions. The argument lists
// differ: some take both, some take Handlers alone, and some take neither. A function that starts
// to need one of them must have its signature and its call here changed together.
void RegisterSportMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterMiniGameFrameMessages(Handlers, Builders);
  RegisterPrizeMachineMessages(Handlers, Builders);
  // The table games have messages here and windows below, but no line of their own in
  // RegisterSportGames.
  RegisterTableGameMessages(Handlers, Builders);
  RegisterTrunEggMessages();
  RegisterCatchDollMessages();
  RegisterSlotmachMessages();
  RegisterWaterMessages(Handlers);
  RegisterTurnGameMessages(Handlers, Builders);
  RegisterBoxingMessages();
  RegisterPrizeBoardMessages();
  RegisterGobangMessages(Handlers);
  RegisterPokeMessages(Handlers, Builders);
  RegisterDigHoleMessages();
  RegisterCatAndDogMessages(Handlers, Builders);
  RegisterTouchMessages(Handlers);
  // The quiz likewise has messages and windows without a line in RegisterSportGames.
  RegisterQuizMessages(Handlers, Builders);
  RegisterDodgeMissileMessages(Handlers, Builders);
  RegisterShootBirdMessages(Handlers, Builders);
}

// Lets each family add its window classes to the registry under a name, as the racing game does
// with "TSport_RacingCar_Form". Not every game has a line here: the robot and hunting games, for
// example, have a row in the type table but no window call.
void RegisterWindowClasses_minigames(registration::WindowRegistry& Factories) {
  RegisterWindowClasses_gameStart(Factories);
  // Besides explaining games, this window serves the robot game as its exit: the game calls
  // SetExitButton on it, shows it during play and hides it when it is destroyed.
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
  RegisterWindowClasses_luckey(Factories);
  RegisterWindowClasses_pumpkin(Factories);
  RegisterWindowClasses_catchDoll2(Factories);
  RegisterWindowClasses_poke(Factories);
  RegisterWindowClasses_digHole(Factories);
  RegisterWindowClasses_catAndDog(Factories);
  RegisterWindowClasses_touch(Factories);
  RegisterWindowClasses_iceCream(Factories);
  RegisterWindowClasses_quiz(Factories);
  RegisterWindowClasses_memory(Factories);
  RegisterWindowClasses_waterMan(Factories);
  RegisterWindowClasses_shootBird(Factories);
  RegisterWindowClasses_ktree(Factories);
  // Passes the address of the global RacingCarForm along with the class. The game tests that
  // pointer before each Hide, so it can also run while no window exists.
  RegisterWindowClasses_racingCar(Factories);
  RegisterWindowClasses_arrowDance(Factories);
  RegisterWindowClasses_boating(Factories);
  RegisterWindowClasses_clutchSheep(Factories);
  RegisterWindowClasses_dodgeMissile(Factories);
}

void RegisterSportReturn(registration::StepRegistry& Return) {
  // The step reads SportManage when it runs, not when it is registered. It can therefore be
  // registered before the manager exists, and does nothing if there is none at that time.
  Return.Register("SportGame", [] {
    if (SportManage) SportManage->EndGame();
  });
}

// The solo games' server replies against live games: the first input byte
// picks the reply (even 57/12 to the dodge missile, odd 57/13 to the shoot
// bird), the rest is the body from the minor on. Whatever comes, a bird's
// path stays a row of the table (or none yet), birds received all have
// one, the opponent list counts no slot above 20, and each game survives
// its frame's update and draw. Time is a stepped clock, a frame an input:
// a game's start waits 50 ms, which would pass at once.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "minigames/dodge_missile/dodge_missile.h"
#include "minigames/dodge_missile/dodge_missile_form.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/register_minigames.h"
#include "minigames/shoot_bird/bird_paths.h"
#include "minigames/shoot_bird/shoot_bird.h"
#include "minigames/shoot_bird/shoot_bird_form.h"
#include "minigames/sport_manage.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct World {
  platform::SteppedClock clock;
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};
  TSportManage frame;
  Pv_GameStartForm start;
  Pv_GameExplain explain;
  TShootBirdForm birdForm;
  TSport_DodgeMissile_Form dodgeForm;

  World() {
    platform::SetClock(&clock);
    RegisterSportGames();
    RegisterSportMessages(handlers, builders);
    SportManage = &frame;
    GameStartForm = &start;
    GameExplain = &explain;
    ShootBirdForm = &birdForm;
    DodgeMissileForm = &dodgeForm;
  }
  // The game of the type running, started as the server starts it.
  void Run(uint8_t type) {
    if (frame.GameType == type && frame.Running()) return;
    if (frame.GameType != 0) frame.EndGame();
    const std::string start57{char(1), char(type), 0, 0, 0};
    handlers.DispatchMessage(57, start57);
    if (TBaseSport* game = frame.Running()) game->PageStart();
  }
};

constexpr uint32_t kFrameMs = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  LocalPlayer = &world.player;
  const bool bird = (data[0] & 1) != 0;
  world.Run(bird ? 28 : 27);
  try {
    std::string body(1, char(bird ? 13 : 12));
    body.append(reinterpret_cast<const char*>(data + 1), size - 1);
    world.handlers.DispatchMessage(57, body);
  } catch (const std::out_of_range&) {
    // A cut body or a bad slot or path ends the handler, as the receive
    // loop logs it.
  }
  world.clock.Advance(kFrameMs);
  world.frame.UpdateGame();
  world.frame.DrawGame();
  if (const TSportShootBird* g = RunningShootBird()) {
    for (int32_t n = 1; n <= TSportShootBird::kBirds; ++n) {
      const int32_t path = g->Birds[size_t(n)].Path;
      if (path < 0 || path > bird_paths::kPaths) __builtin_trap();
      if (g->BirdsReceived && path == 0) __builtin_trap();
    }
  }
  if (RunningDodgeMissile() && DodgeMissileForm &&
      (DodgeMissileForm->Count < 0 || DodgeMissileForm->Count > TSport_DodgeMissile::kMissiles))
    __builtin_trap();
  return 0;
}

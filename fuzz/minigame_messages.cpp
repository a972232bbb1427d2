// The mini-game families through the frame and the landed games: the first
// input byte picks the major (57, 58, 59, 60, 61 or 71), the rest is the body
// from the minor on. Whatever comes, no game runs without a type, an egg
// machine's prize is one of its twelve and a slot machine spins only onto
// symbols its reels show, and five in a row's board holds no value a move
// cannot put there.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/register_minigames.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};
  TSportManage frame;
  Pv_GameStartForm start;
  Pv_GameExplain explain;
  TTrunEggForm egg;

  World() {
    RegisterSportGames();
    RegisterSportMessages(handlers, builders);
    SportManage = &frame;
    GameStartForm = &start;
    GameExplain = &explain;
    TrunEggForm = &egg;
  }
};

constexpr uint8_t kMajors[] = {57, 58, 59, 60, 61, 71};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  LocalPlayer = &world.player;
  const uint8_t major = kMajors[data[0] % std::size(kMajors)];
  try {
    world.handlers.DispatchMessage(
        major, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  } catch (const std::out_of_range&) {
    // A cut body ends the handler, as the receive loop logs it.
  }
  // A frame tick and drawing with whatever runs (nothing to draw into).
  world.frame.UpdateGame();
  if (const auto* egg = world.frame.Game<TTrunEggGame>(6)) {
    bool listed = egg->PrizeId == 0;
    for (int32_t i = 1; i <= TTrunEggGame::kPrizes; ++i)
      listed = listed || egg->PrizeId == TTrunEggGame::PrizeItem(egg->GameType, i);
    if (!listed) __builtin_trap();
  }
  for (const uint8_t type : {uint8_t(8), uint8_t(10), uint8_t(19)}) {
    const auto* slots = world.frame.Game<TSlotmachGame>(type);
    if (!slots || !slots->Spinning) continue;
    if (slots->PrizeIndex < 0 || slots->PrizeIndex > TSlotmachGame::kPrizes) __builtin_trap();
    for (const int32_t s : slots->ReelStop)
      if (s < 1 || s > TSlotmachGame::kSymbols) __builtin_trap();
  }
  if (const auto* five = world.frame.Game<TGobang>(18)) {
    for (const auto& column : five->Board)
      for (const uint8_t v : column)
        if (v > 4) __builtin_trap();
  }
  if (world.frame.GameType == 0 && world.frame.Running()) __builtin_trap();
  return 0;
}

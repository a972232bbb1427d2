// The mini-game families through the frame and the landed games: the first
// input byte picks the major (57, 58, 59, 60, 61, 71 or 106), the rest is the
// body from the minor on. Whatever comes, no game runs without a type, an egg
// machine's prize is one of its twelve, the throw game's sides are as many
// and hold the player, a slot machine spins only onto symbols its reels show,
// the water duel's board holds only its pieces, the turn-card lamp stays on
// the ring, the reel boards stop only on frames of their strips and five in a
// row's board holds no value a move cannot put there; the quizzes mark no
// answer row beyond their four.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "actors/human.h"
#include "actors/light.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "minigames/register_minigames.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/throw/throw_game.h"
#include "minigames/turn_card/turn_game_form.h"
#include "minigames/turn_egg/trun_egg_form.h"
#include "minigames/turn_egg/trun_egg_game.h"
#include "minigames/water/water_form.h"
#include "minigames/water/water_main.h"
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
  TWaterForm water;
  TTurnGameForm cards;
  TPrizeBoardForm boardOne;
  TPrizeBoardSecForm boardTwo;
  TPrizeBoardThirdForm boardThree;
  TConundrumGame quiz;
  TWaterMelonGame zone;

  World() {
    RegisterSportGames();
    RegisterSportMessages(handlers, builders);
    SportManage = &frame;
    GameStartForm = &start;
    GameExplain = &explain;
    TrunEggForm = &egg;
    WaterForm = &water;
    TurnGameForm = &cards;
    PrizeBoardForm = &boardOne;
    PrizeBoardSecForm = &boardTwo;
    PrizeBoardThirdForm = &boardThree;
    ConundrumGame = &quiz;
    WaterMelonGame = &zone;
  }
};

constexpr uint8_t kMajors[] = {57, 58, 59, 60, 61, 71, 106};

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
  world.frame.DrawGame();
  const TTurnGameForm& cards = world.cards;
  if (cards.Lamp < 1 || cards.Lamp > TTurnGameForm::kCards) __builtin_trap();
  if (cards.State == TTurnGameForm::kSpinning && (cards.StepsLeft < 0 || cards.StepsLeft > 70))
    __builtin_trap();
  for (const TTurnCard& prize : cards.PrizeCards)
    if (prize.CardNo > TTurnGameForm::kCards) __builtin_trap();
  for (const uint8_t type : {uint8_t(11), uint8_t(12), uint8_t(14)}) {
    const auto* board = world.frame.Game<TSportPrizeBoard>(type);
    if (!board) continue;
    for (const int32_t t : {board->Target1, board->Target2, board->Target3})
      if (t < 0 || t > 15) __builtin_trap();
  }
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
  if (const auto* t = world.frame.Game<Pv_TThrowGame>(1); t && t->Playing) {
    if (t->OwnCount > Pv_TThrowGame::kSide || t->FoeCount != t->OwnCount) __builtin_trap();
    if (t->Me < 1 || t->Me > t->OwnCount) __builtin_trap();
  }
  if (const auto* duel = world.frame.Game<TWaterMain>(41)) {
    if (duel->Inlet < 0 || duel->Inlet > 63 || duel->Outlet < 0 || duel->Outlet > 7)
      __builtin_trap();
    for (const auto& row : duel->Board)
      for (const auto& cell : row)
        if (cell.Kind < 0 || cell.Kind > TWaterMain::kKinds) __builtin_trap();
    for (const auto& q : duel->Queue)
      if (q.Kind < 0 || q.Kind > TWaterMain::kKinds) __builtin_trap();
  }
  if (const auto* five = world.frame.Game<TGobang>(18)) {
    for (const auto& column : five->Board)
      for (const uint8_t v : column)
        if (v > 4) __builtin_trap();
  }
  // The quizzes mark only their four rows.
  world.quiz.Paint();
  world.zone.Paint();
  const TConundrumGame& quiz = world.quiz;
  if (quiz.Chosen > 4 || quiz.Correct > 4 || quiz.Hovered > 4) __builtin_trap();
  if (world.frame.GameType == 0 && world.frame.Running()) __builtin_trap();
  return 0;
}

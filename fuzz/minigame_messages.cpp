// The mini-game families through the frame and the landed games: the first
// input byte picks the major (57, 58, 59, 60, 61, 71, 106 or 104), the rest is the
// body from the minor on. Whatever comes, no game runs without a type, an egg
// machine's prize is one of its twelve, the throw game's sides are as many
// and hold the player, a slot machine spins only onto symbols its reels show,
// the water duel's board holds only its pieces, the turn-card lamp stays on
// the ring, the reel boards stop only on frames of their strips and five in a
// row's board holds no value a move cannot put there; the card game marks
// only card values and stages it knows, the dig board stays in its squares
// and its slide, the cat-and-dog duel keeps its table, sides, poses,
// powers, items and flight in range, the jewel duel's board, refill and
// stages hold only what its replies can put there, and the quizzes mark no
// answer row beyond their four.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "actors/human.h"
#include "actors/light.h"
#include "minigames/cat_dog/cat_dog_form.h"
#include "minigames/cat_dog/cat_dog_game.h"
#include "minigames/dig_hole/dig_hole_form.h"
#include "minigames/dig_hole/dig_hole_game.h"
#include "minigames/frame/game_explain.h"
#include "minigames/frame/game_start_form.h"
#include "minigames/frame/minigame_messages.h"
#include "minigames/gobang/gobang_game.h"
#include "minigames/poke/poke_form.h"
#include "minigames/poke/poke_game.h"
#include "minigames/prize_board/prize_board_form.h"
#include "minigames/prize_board/prize_board_game.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/quiz/water_melon_game.h"
#include "minigames/register_minigames.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/sport_manage.h"
#include "minigames/throw/throw_game.h"
#include "minigames/touch/touch_form.h"
#include "minigames/touch/touch_main.h"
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
  TTouchForm jewel;
  TTurnGameForm cards;
  TPrizeBoardForm boardOne;
  TPrizeBoardSecForm boardTwo;
  TPrizeBoardThirdForm boardThree;
  TPokeForm poke;
  TDigHoleForm dig;
  TSport_CatAndDogForm catDog;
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
    TouchForm = &jewel;
    TurnGameForm = &cards;
    PrizeBoardForm = &boardOne;
    PrizeBoardSecForm = &boardTwo;
    PrizeBoardThirdForm = &boardThree;
    PokeForm = &poke;
    DigHoleForm = &dig;
    Sport_CatAndDogForm = &catDog;
    ConundrumGame = &quiz;
    WaterMelonGame = &zone;
  }
};

constexpr uint8_t kMajors[] = {57, 58, 59, 60, 61, 71, 106, 104};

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
  for (const uint8_t v : world.poke.CardValue)
    if (v > 13) __builtin_trap();
  if (world.poke.Stage > 4) __builtin_trap();
  if (const auto* dig = world.frame.Game<TDigHole>(20)) {
    if (dig->SelRow > TDigHole::kRows || dig->SelColumn > TDigHole::kColumns) __builtin_trap();
    if (dig->BoardX < -840 || dig->BoardX > 800) __builtin_trap();
  }
  if (const auto* duel = world.frame.Game<TSport_CatAndDog>(42)) {
    if (duel->MyTable > TSport_CatAndDogForm::kTables || duel->TurnSide > 2 || duel->Phase > 3 ||
        duel->FlightStep > TSport_CatAndDog::kPathPoints)
      __builtin_trap();
    for (uint8_t s = 1; s <= 2; ++s) {
      const TSport_CatAndDog::TSide& side = duel->Sides[s];
      if (side.Pose < 1 || side.Pose > 8 || side.Power < 0 || side.Power > 255 ||
          side.ActiveItem > 3 || side.Items[1] > 1 || side.Items[2] != 0 || side.Items[3] != 0)
        __builtin_trap();
    }
  }
  if (const auto* jewel = world.frame.Game<TTouchMain>(44)) {
    const auto kind = [](int32_t k) { return k == -1 || (k >= 1 && k <= TTouchMain::kKinds); };
    for (const auto& row : jewel->Board)
      for (const auto& cell : row)
        if (!kind(cell.Kind) || !kind(cell.Removed) || !kind(cell.Mark)) __builtin_trap();
    for (const auto& row : jewel->Refill)
      for (const int32_t k : row)
        if (k < 0 || k > TTouchMain::kKinds) __builtin_trap();
    if (jewel->CurrentStage > TTouchMain::kFall || jewel->Phase < 0 ||
        jewel->Phase > TTouchMain::kResultShown)
      __builtin_trap();
  }
  // The quizzes mark only their four rows.
  world.quiz.Paint();
  world.zone.Paint();
  const TConundrumGame& quiz = world.quiz;
  if (quiz.Chosen > 4 || quiz.Correct > 4 || quiz.Hovered > 4) __builtin_trap();
  if (world.frame.GameType == 0 && world.frame.Running()) __builtin_trap();
  return 0;
}

#include "actors/head_text.h"
#include "actors/role_draw.h"
#include "app/links.h"
#include "features/mall/mall_links.h"
#include "features/pets/time_effect_status.h"
#include "minigames/frame/points_won.h"
#include "minigames/gobang/gobang_links.h"
#include "minigames/quiz/conundrum_game.h"
#include "minigames/sport_manage.h"
#include "shell/main_form.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/world_links.h"

// The windows below the mini-game frame ask whether a game runs; the mall's
// balance reply reaches the prize game that runs.
void WireMiniGameLinks() {
  TimeEffectLinks().MiniGameRunning = [] { return SportManage && SportManage->MiniGameRunning(); };
  MallLinks().PrizeGamePoints = [](int32_t points) {
    if (SportManage) SportManage->SetPrizePoints(points);
  };
  MallLinks().PrizeGameWon = [](double won) { TellPointsWon(won); };
  // Five in a row sets the wave volume as it opens its hall.
  GobangLinks().SetSystemVolume = [](int32_t level) {
    if (Form1) Form1->SetSystemVolume(level);
  };
  // The full-screen quiz hides the map's texts and figures, holds the
  // clicks on actors and refuses the mall.
  HeadTextLinks().QuizShown = &QuizWindowShown;
  RoleDrawLinks().QuizShown = &QuizWindowShown;
  ActorTextLinks().QuizShown = &QuizWindowShown;
  ActorSetLinks().QuizWindowShown = &QuizWindowShown;
  world::WorldLinks().ConundrumGameShown = &QuizWindowShown;
  MallLinks().QuizVisible = &QuizWindowShown;
}

// One frame of a crowded map's actors: 300 players each with its current
// pet, 50 of them with a 60-byte speech bubble full of faces, 50 with an
// emoticon, 20 team leaders with their banner and 20 with sparks; the depth
// pass (DrawActorsByDepth) and the text pass (DrawActorTexts) timed
// together, reported as a share of the 2 ms frame goal.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "app/links.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/map.h"
#include "world/scene_pass.h"

namespace {

constexpr int32_t kPlayers = 300;

// 60 bytes: words with the faces the bubble turns into pictures.
std::string BubbleLine() {
  std::string line;
  const char* parts[] = {"hi :) ", "ok :( ", "lol :D ", "see ;) "};
  for (int i = 0; line.size() < 60; ++i)
    line += parts[i % 4];
  return line.substr(0, 60);
}

struct Crowd {
  platform::SteppedClock clock;
  platform::ScriptedRng rng{{3, 17, 29}};
  TMap map;
  THumManage set;
  TPlayer local{0};

  Crowd() {
    platform::SetClock(&clock);
    platform::SetRng(&rng);
    SceneMap = &map;
    LocalPlayer = &local;
    HumManage = &set;
    WireActorsLinks();
    set.SceneReady = 1;
    local.CharId = 1;
    local.PosX = 400;
    local.PosY = 300;
    local.ScreenX = 400;
    local.ScreenY = 300;
    std::mt19937 random(5);
    for (int32_t s = 1; s <= kPlayers; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      TPlayers& p = *PlayersArray[size_t(s)];
      p.CharId = uint32_t(800000 + s);
      p.Kind = 2;
      p.Name = "Player" + std::to_string(s);
      p.PosX = 100 + int32_t(random() % 600);
      p.PosY = 100 + int32_t(random() % 400);
      p.ScreenX = p.PosX;
      p.ScreenY = p.PosY;
      p.AppearLightDone = 1;
      TFollowNpc& pet = *p.Pets[1];
      pet.LookReady = 1;
      pet.CharId = 3001;
      pet.OwnerId = p.CharId;
      pet.Name = "Pet";
      pet.PosX = p.PosX + 20;
      pet.PosY = p.PosY + 10;
      pet.ScreenX = pet.PosX;
      pet.ScreenY = pet.PosY;
      p.CurrentPetSlot = 1;
      p.CurrentPetId = pet.CharId;
      if (s > 100 && s <= 120) p.TeamRole = 1;
      if (s > 120 && s <= 140)
        for (uint8_t position = 1; position <= 3; ++position)
          p.StartSpark(position, uint8_t(position + 1));
      set.HighestSlot = s;
    }
    Rearm();
  }
  // Bubbles last 5 s and emoticons four plays: they are set again before
  // they end, so every timed frame draws them.
  void Rearm() {
    static const std::string line = BubbleLine();
    for (int32_t s = 1; s <= 100; ++s) {
      TPlayers& p = *PlayersArray[size_t(s)];
      if (s <= 50)
        p.SetBubbleText(line, 0);
      else
        p.ShowEmoticon(1 + s % 30);
    }
  }
  ~Crowd() {
    ResetScenePassLinks();
    FreePlayersArray();
    HumManage = nullptr;
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
};

void BM_ActorsFrame(benchmark::State& state) {
  Crowd crowd;
  int32_t frames = 0;
  for (auto _ : state) {
    if (++frames % 20 == 0) {
      state.PauseTiming();
      crowd.Rearm();
      state.ResumeTiming();
    }
    crowd.clock.Advance(30);  // one 30 ms frame: the timed marks move on
    GatherDepthList(crowd.set);
    DrawActorsByDepth(crowd.set);
    DrawActorTexts(crowd.set);
    benchmark::DoNotOptimize(crowd.set.DepthCount);
  }
  state.counters["entries"] = crowd.set.DepthCount;
  // Seconds per frame over the 2 ms goal: 1.0 uses the whole frame.
  state.counters["share_of_2ms"] =
      benchmark::Counter(double(state.iterations()) * 0.002,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/field/fight_field.h"
#include "data/npc_table.h"
#include "fixtures/fixture_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/random.h"
#include "player/player.h"

// The headless world of the battle-frame benchmarks: stepped clock, scripted
// random, the 800 x 600 frame buffer with a picture database, the send queue,
// the mouse, the local player (id 1, fighting) and the battle ground. A
// benchmark adds its own pictures and tables, then opens the field with 100
// placed fighters: 1 the player, 2..50 its pets on side 1, 51..100 enemies.
struct HundredFighterBattle {
  platform::SteppedClock clock;
  platform::ScriptedRng rng{{3, 17, 29}};
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  TMouseInfo mouse;
  TPlayer local{0};
  TFightField* field = nullptr;

  HundredFighterBattle();
  ~HundredFighterBattle();
  HundredFighterBattle(const HundredFighterBattle&) = delete;
  HundredFighterBattle& operator=(const HundredFighterBattle&) = delete;

  // A plain picture of one colour under the name.
  void AddPicture(const char* name, int32_t w, int32_t h);
  // What a real battle frame draws besides the fighters' effects: a body for
  // every fighter (10 looks of the "001" set, each with frames for every
  // action, through the NPC records the fighters' ids name) and the ground's
  // far, middle and near layers. Before OpenField.
  void AddBodiesAndGround();
  void OpenField();

 private:
  std::unique_ptr<fixtures::TempDir> install_;
  std::string savedRoot_;
  std::unique_ptr<TFNpc> npcs_;
};

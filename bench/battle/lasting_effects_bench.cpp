// One battle frame with 100 placed fighters, each carrying six lasting
// statuses whose skills animate (a motion of 8 frames and two 32 x 32
// lights): the field's update (which steps every lasting group) and its
// drawing (which draws their lights among the other layers), with and
// without the whole-frame fade of a skill.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"

namespace lasting_effects_bench {

constexpr uint16_t kFirstSkill = 14001;  // six skills, motions 4001..4006

fixtures::MotionEntry LastingMotion(int32_t n) {
  fixtures::MotionEntry e;
  for (uint8_t s = 1; s <= 8; ++s)
    e.Steps.push_back({uint8_t(8 + s % 8), 0, 1.0, 60});
  e.PointCount = 8;
  for (int32_t s = 1; s <= 8; ++s)
    e.StepPoints[6].push_back({s % 3 - 1, 0});
  for (int32_t k = 0; k < 2; ++k) {
    fixtures::MotionEntry::Light l;
    l.Picture = 8001;
    l.Facing = uint8_t(k + 1);
    for (auto& list : l.Path)
      list = {{-20 * k + n, 30}, {20 * k - n, -30}};
    l.FirstFrame = l.HoldFrame = 1;
    l.LastFrame = 4;
    l.PlayMode = 2;
    l.PathMode = 1;
    l.Speed = 0.2;
    l.FrameTime = 50;
    l.Intensity = 200;
    e.Lights.push_back(l);
  }
  return e;
}

struct Battle {
  platform::SteppedClock clock;
  platform::ScriptedRng rng{{3, 17, 29}};
  platform::NullDisplay display{800, 600, 16};
  TFq_CachePicDB db;
  TMouseInfo mouse;
  TPlayer local{0};
  TFSkill skills;
  Pv_TMotionSkill motions;
  TFightField* field = nullptr;

  Battle() {
    platform::SetClock(&clock);
    platform::SetRng(&rng);
    AllocateWorkBuffers();
    PicDB = &db;
    db.SetDXDraw(&display);
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(62'914'560);
    for (const char* name : {"S8001L01", "S8001L02", "S8001L03", "S8001L04", "S8001R01", "S8001R02",
                             "S8001R03", "S8001R04"})
      db.AddPicture(fixtures::MakeBmp(fixtures::Picture(32, 32, {200, 120, 60})), name, "", 0,
                    true);

    fixtures::TableFileWriter writer(tables::kSkillLayout);
    for (uint16_t i = 0; i < 6; ++i)
      writer.Add()
          .U16(tables::skill_field::Id, uint16_t(kFirstSkill + i))
          .U8(tables::skill_field::LastingStatus, 1)
          .U16(tables::skill_field::Motion, uint16_t(4001 + i));
    tables::ListNoticeSink notices;
    skills.LoadFromBytes(writer.Write(), {}, notices);
    SkillTable = &skills;
    for (uint16_t i = 0; i < 6; ++i) {
      const fixtures::Bytes block = fixtures::MotionEntryBlock(LastingMotion(i));
      Pv_TMotionInfo_RunTime m;
      ReadMotionEntry(block.data(), block.size(), m);
      motions.AddMotion(uint16_t(4001 + i), m);
    }
    MotionSkill = &motions;

    SendQueue = new StringQueue();
    MouseInfo = &mouse;
    local.Id = 1;
    local.BattleRole = 1;
    LocalPlayer = &local;
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
    field = OpenFightField(0, 0, 0);
    for (int32_t s = 1; s <= 100; ++s) {
      TFightHum& f = *field->Fighter(s);
      f.CharId = uint32_t(s);
      f.Kind = s == 1 ? 1 : s <= 50 ? 4 : 3;
      f.FOwnerId = s <= 50 ? 1 : 0;
      f.FShown = 1;
      f.FSide = s <= 50 ? 1 : 2;
      f.FCellX = uint8_t(s % 40 + 5);
      f.FCellY = uint8_t(s % 90 + 5);
      f.ScreenX = 40 + (s % 10) * 70;
      f.ScreenY = 100 + (s / 10) * 45;
      f.StoreAttribute(25, 100);
      for (size_t slot = 1; slot <= 6; ++slot)
        f.FStatus[slot] = {uint8_t(120 + slot), uint16_t(kFirstSkill + slot - 1), 0};
      field->MarkFighterCells(uint8_t(s), f.FCellX, f.FCellY);
    }
    field->UsedSlotCount = 100;
  }
  ~Battle() {
    CloseFightField();
    FreeBattleGround();
    MotionSkill = nullptr;
    SkillTable = nullptr;
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDB = nullptr;
    FreeWorkBuffers();
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
};

void LastingFrame(benchmark::State& state, bool fade) {
  Battle battle;
  battle.field->FadeActive = fade ? 1 : 0;
  battle.field->FadeLevel = 128;
  for (auto _ : state) {
    battle.clock.Advance(30);
    FrameTime += 30;
    battle.field->Update();
    battle.field->Draw();
    battle.field->DrawFade();
    benchmark::ClobberMemory();
  }
  int64_t built = 0;
  for (int32_t s = 1; s <= 100; ++s)
    for (size_t slot = 1; slot <= 6; ++slot)
      built += battle.field->Fighter(s)->FStatus[slot].Animated;
  state.counters["built"] = double(built);
  FrameTime = 0;
}

void BM_LastingEffectsFrame(benchmark::State& state) {
  LastingFrame(state, false);
}
BENCHMARK(BM_LastingEffectsFrame)->Unit(benchmark::kMicrosecond);

void BM_LastingEffectsFrameWithFade(benchmark::State& state) {
  LastingFrame(state, true);
}
BENCHMARK(BM_LastingEffectsFrameWithFade)->Unit(benchmark::kMicrosecond);

}  // namespace lasting_effects_bench

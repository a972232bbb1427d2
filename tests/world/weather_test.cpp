/*
 * Drives TKq_EffectManage with a hand-moved clock and scripted random numbers, then checks its
 * particle pools, single particle fields and frame buffer pixels. The scene number of the local
 * player picks the weather through the effect byte of the scene table, so a test first chooses a
 * map, then advances the clock, then draws. Particles spawn and move inside DrawUnderLayer and
 * DrawOverLayer, which makes the number and order of draw calls part of each expected value. The
 * player, map, scene table and random source are reached through globals that the fixture sets and
 * clears around every test.
 */
#include "world/weather.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/table_file.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/weather_writers.h"
#include "graphics/cloud_manage.h"
#include "items/ground_items.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/archive.h"
#include "tests/support/pic_db_fixture.h"
#include "world/map.h"

namespace {

using fixtures::AddWeatherScene;

constexpr uint16_t kRainMap = fixtures::kRainMap;
constexpr uint16_t kLeavesMap = 151;
constexpr uint16_t kSnowMap = 152;
constexpr uint16_t kRibbonMap = 156;
constexpr uint16_t kPlainMap = 100;

// The weather pictures in a pack, scenes with every effect byte, a local
// player on a map and a scripted random source (all zeros unless a test
// says otherwise).
class WeatherTest : public PicDbTest {
 protected:
  // The pictures and scenes come first and the globals next, so the effect manager is built in a
  // complete world. A failed read of the scene table returns before the globals are set; the test
  // body is then skipped, but TearDown still runs.
  void SetUp() override {
    PicDbTest::SetUp();
    Write("Pic/weather.Bmg", fixtures::MakeWeatherPicturePack());
    Db().OpenPack(ExeDir + "pic\\weather.Bmg");
    platform::SetRng(&rng_);
    fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
    AddWeatherScene(scenes, kRainMap, "Rain", fixtures::kEffectRain);
    AddWeatherScene(scenes, kLeavesMap, "Leaves", fixtures::kEffectLeaves);
    AddWeatherScene(scenes, kSnowMap, "Snow", fixtures::kEffectSnow);
    AddWeatherScene(scenes, 153, "Steam", fixtures::kEffectSteam);
    AddWeatherScene(scenes, 154, "Leaves2", fixtures::kEffectLeaves2);
    AddWeatherScene(scenes, 155, "Bubbles", fixtures::kEffectBubbles);
    AddWeatherScene(scenes, kRibbonMap, "Ribbons", fixtures::kEffectRibbons);
    // The two five-digit maps serve special rules: 10081 lends its leaves to a house map, and
    // 10085 holds its ribbons back until the wedding.
    AddWeatherScene(scenes, 10081, "House", fixtures::kEffectLeaves);
    AddWeatherScene(scenes, 10085, "Chapel", fixtures::kEffectRibbons);
    tables::ListNoticeSink notices;
    ASSERT_TRUE(scenes_.ReadBytes(scenes.Write(), {}, notices))
        << (notices.Notices.empty() ? "" : notices.Notices.front());
    SceneTable = &scenes_;
    LocalPlayer = &player_;
    SceneMap = &map_;
    fx_ = std::make_unique<TKq_EffectManage>();
  }
  // The effect manager goes first, while the globals still point at live objects. The globals must
  // then be cleared because the scene table, player, map and random source die with the fixture.
  void TearDown() override {
    fx_.reset();
    ResetWeatherLinks();
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    SceneTable = nullptr;
    platform::SetRng(nullptr);
    PicDbTest::TearDown();
  }

  void OnMap(uint16_t map) { player_.SceneNumber = map; }
  static void FillFb(uint16_t v) { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, v); }
  // Runs the real blend on a buffer of one pixel, so an expected value includes the rounding of
  // the 16-bit format without restating the formula.
  static uint16_t Tinted(uint16_t under, uint32_t argb) {
    uint16_t px = under;
    FillRectARGB16(1, 1, &px, 2, 0, 0, 1, 1, argb);
    return px;
  }
  // Counts from index 1, since the first particle of a pool sits in slot 1 and slot 0 is not used
  // by the tests.
  template <typename Pool>
  static int Active(const Pool& pool) {
    int n = 0;
    for (size_t i = 1; i < pool.size(); ++i)
      n += pool[i].Active;
    return n;
  }
  static uint16_t Colour(const char* name) {
    const fixtures::Rgb c = fixtures::WeatherPictureColour(name);
    return P565(c.R, c.G, c.B);
  }

  platform::ScriptedRng rng_{{0}};
  TFSceneData scenes_;
  TPlayer player_{-1};
  TMap map_;
  // Held by pointer so that a test can replace it between cases and start again with empty pools
  // and fresh spawn clocks.
  std::unique_ptr<TKq_EffectManage> fx_;
};

TEST_F(WeatherTest, MapHasEffectFollowsTheEffectByteAndTheFixedMaps) {
  struct Case {
    uint8_t Kind;
    // Wider than a 16-bit scene number, so that 70000 can be asked for; cut to 16 bits it would
    // become 4464.
    uint32_t Map;
    bool Expected;
  };
  const Case cases[] = {
      {3, kRainMap, true},  {3, kLeavesMap, false}, {1, kLeavesMap, true}, {2, kSnowMap, true},
      {10, 153, true},      {11, 154, true},        {12, 155, true},       {13, kRibbonMap, true},
      {4, 10993, true},     {5, 10993, true},       {5, kRainMap, false},  {4, kRainMap, false},
      {6, kRainMap, false}, {7, kRibbonMap, false}, {1, kPlainMap, false}, {3, 70000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TKq_EffectManage::MapHasEffect(c.Kind, c.Map), c.Expected)
        << "kind " << int(c.Kind) << " map " << c.Map;
  // A house map has leaves when the player's house is of kind 2 and map
  // 10081 has them.
  player_.HouseKind = 2;
  // Kind 1 is leaves. Map 63600 has no scene of its own here, so the answer comes from map 10081,
  // and only for house kind 2.
  EXPECT_TRUE(TKq_EffectManage::MapHasEffect(1, 63600));
  player_.HouseKind = 1;
  EXPECT_FALSE(TKq_EffectManage::MapHasEffect(1, 63600));
}

TEST_F(WeatherTest, RainDarkensTheUnderLayerAndSpawnsTenDropsEvery30Ms) {
  OnMap(kRainMap);
  FillFb(0x7BEF);
  // The interval includes its bound: nothing at 29 ms, ten drops at 30. The next one counts from
  // that spawn, so 59 ms still shows 10 and 60 ms shows 20. The tint does not wait for any drop.
  clock_.Advance(29);
  fx_->DrawUnderLayer(0);
  EXPECT_EQ(Fb(10, 10), Tinted(0x7BEF, MakeARGB(200, 40, 40, 40)));
  EXPECT_EQ(Active(fx_->Rain), 0);
  clock_.Advance(1);
  fx_->DrawUnderLayer(0);
  EXPECT_EQ(Active(fx_->Rain), 10);
  clock_.Advance(29);
  fx_->DrawUnderLayer(0);
  EXPECT_EQ(Active(fx_->Rain), 10);
  clock_.Advance(1);
  fx_->DrawUnderLayer(0);
  EXPECT_EQ(Active(fx_->Rain), 20);
  // Drops start at the view origin plus Random(1200) and fall 300 to the
  // left, 150 + Random(450) down.
  EXPECT_EQ(fx_->Rain[1].TargetX, -300);
  // With every random number 0 and the view at the origin, the target is 0 + 0 - 300 = -300 across
  // and 0 + 150 + 0 = 150 down.
  EXPECT_EQ(fx_->Rain[1].TargetY, 150);
}

TEST_F(WeatherTest, LightningFlashesWhenRandom400IsBelow10) {
  OnMap(kRainMap);
  for (const auto& [draw, flash] : {std::pair{9u, true}, std::pair{10u, false}}) {
    rng_.Set({draw});
    // Wipes the flash of the previous round, so that 0 in the second round means no flash was
    // drawn.
    FillFb(0);
    fx_->DrawOverLayer(0);
    EXPECT_EQ(Fb(400, 300), flash ? Tinted(0, MakeARGB(200, 200, 200, 200)) : 0) << draw;
  }
}

TEST_F(WeatherTest, LandedDropSplashesThroughFramesOneToThreeAndGoes450MsAfterItsClock) {
  OnMap(kRainMap);
  fx_->RainClock = 0xFFFF'FFFF;  // no new drops
  const uint32_t t0 = GetTickCount();
  // The frame steps depend on the tick count mod 150, so the times below hold only for this
  // remainder. At t0 + 126 it is 226 mod 150 = 76, the first value above 75.
  ASSERT_EQ(t0 % 150, 100u);
  TRain& drop = fx_->Rain[1];
  drop.Active = true;
  drop.X = drop.TargetX = 100;
  drop.Y = 100;
  // One pixel below the start, so the first draw already lands the drop.
  drop.TargetY = 101;
  drop.Speed = 0.3;
  drop.FrameCount = 4;
  drop.Clock = t0 - 100;
  fx_->DrawUnderLayer(0);
  ASSERT_TRUE(drop.Arrived);
  EXPECT_EQ(drop.Frame, 0);
  // Frames step while 150 ms have passed and the tick count mod 150 is
  // above 75.
  const std::vector<std::pair<uint32_t, uint8_t>> steps = {
      {60, 0}, {126, 1}, {127, 2}, {128, 3}, {129, 1}};
  // At t0 + 60 the drop's clock is 160 ms old, but the remainder is 10, so the frame stays. From
  // t0 + 126 each draw steps once, even 1 ms apart, because a step does not restart the clock.
  // After frame 3 comes frame 1, not 0.
  for (const auto& [at, frame] : steps) {
    clock_.SetTicks(t0 + at);
    fx_->DrawUnderLayer(0);
    EXPECT_EQ(drop.Frame, frame) << at;
  }
  // The drop's clock is t0 - 100, so this is 449 ms after it and t0 + 350 is exactly 450, when the
  // drop goes.
  clock_.SetTicks(t0 + 349);
  fx_->DrawUnderLayer(0);
  EXPECT_TRUE(drop.Active);
  clock_.SetTicks(t0 + 350);
  fx_->DrawUnderLayer(0);
  EXPECT_FALSE(drop.Active);
}

TEST_F(WeatherTest, StarsMoveTwoStepsAFrame) {
  OnMap(10993);
  clock_.Advance(2000);
  fx_->DrawUnderLayer(0);
  ASSERT_EQ(Active(fx_->Stars), 1);
  const TStar& star = fx_->Stars[1];
  EXPECT_EQ(star.Speed, 0.1);
  EXPECT_EQ(star.TargetX, -300);
  EXPECT_EQ(star.TargetY, 600);
  clock_.Advance(40);  // step 4: 4 down, 2 to the left, in each layer
  fx_->DrawUnderLayer(0);
  fx_->DrawOverLayer(0);
  // Both layers move the star by the same 40 ms: 0.1 * 40 = 4 down each time, so Y is 0 + 4 + 4 =
  // 8. The path leads 300 left over 600 down, half as much sideways, so X is 0 - 2 - 2 = -4.
  EXPECT_EQ(star.X, -4);
  EXPECT_EQ(star.Y, 8);
}

TEST_F(WeatherTest, RibbonsOnTheChapelMapWaitForTheWedding) {
  struct Case {
    uint16_t Map;
    uint8_t Wedding;
    int Ribbons;
  };
  for (const Case& c : {Case{kRibbonMap, 0, 1}, Case{10085, 0, 0}, Case{10085, 1, 1}}) {
    // A new manager drops the ribbon of the previous case and sets the ribbon clock back to 0,
    // without which the count could not be compared.
    fx_ = std::make_unique<TKq_EffectManage>();
    OnMap(c.Map);
    player_.WeddingEffect = c.Wedding;
    fx_->DrawUnderLayer(0);  // the ribbon clock starts at 0: at once
    EXPECT_EQ(Active(fx_->Ribbons), c.Ribbons) << c.Map << " " << int(c.Wedding);
  }
}

TEST_F(WeatherTest, DuringAMiniGameParticlesMoveButOnlySteamAndRibbonsDraw) {
  struct Case {
    uint16_t Map;
    bool MiniGame;
    bool Drawn;
  };
  for (const Case& c : {Case{kLeavesMap, false, true}, Case{kLeavesMap, true, false},
                        Case{kRibbonMap, true, true}}) {
    fx_ = std::make_unique<TKq_EffectManage>();
    // The link refers to the current case, so it is set again in every round before anything
    // draws; TearDown removes it.
    WeatherLinks().MiniGameRunning = [&c] { return c.MiniGame; };
    OnMap(c.Map);
    FillFb(0);
    clock_.Advance(900);
    fx_->DrawUnderLayer(0);
    fx_->DrawOverLayer(0);
    // One particle exists in every case, even where nothing is drawn, which shows that the
    // mini-game stops the drawing and not the spawning.
    EXPECT_EQ(Active(fx_->Leaves) + Active(fx_->Ribbons), 1) << c.Map;
    EXPECT_EQ(CountDrawn() > 0, c.Drawn) << c.Map << " mini-game " << c.MiniGame;
  }
}

TEST_F(WeatherTest, ForcedKindsTintOnlyTheOverLayerAndFourOrSixDrawNothing) {
  // This map has no weather of its own, so a changed pixel can only come from the forced kind.
  OnMap(kPlainMap);
  struct Case {
    uint8_t Forced;
    bool Over;
    uint32_t Tint;  // 0: unchanged
  };
  const Case cases[] = {
      {8, true, MakeARGB(175, 125, 125, 125)},
      {8, false, 0},
      {7, true, MakeARGB(125, 250, 125, 125)},
      {4, true, 0},
      {4, false, 0},
      {6, true, 0},
      {6, false, 0},
  };
  for (const Case& c : cases) {
    FillFb(0x39E7);
    c.Over ? fx_->DrawOverLayer(c.Forced) : fx_->DrawUnderLayer(c.Forced);
    EXPECT_EQ(Fb(5, 5), c.Tint ? Tinted(0x39E7, c.Tint) : 0x39E7)
        << int(c.Forced) << (c.Over ? " over" : " under");
  }
  // Kind 9 takes the cut-scene's tint while it has one.
  uint32_t tint = MakeARGB(90, 10, 20, 30);
  // The callback hands the colour back through its argument; returning true says that there is a
  // tint.
  WeatherLinks().MovieTint = [&tint](uint32_t& argb) {
    argb = tint;
    return true;
  };
  FillFb(0x39E7);
  fx_->DrawOverLayer(9);
  EXPECT_EQ(Fb(5, 5), Tinted(0x39E7, tint));
}

TEST_F(WeatherTest, FallingLeavesSwayOutHoldAndSwingBack) {
  OnMap(kLeavesMap);
  fx_->LeavesClock = 0xFFFF'FFFF;  // no new leaves
  struct Case {
    int32_t Amplitude;
    std::vector<int32_t> Offsets;  // after each draw; -1000: wait out the hold
  };
  // With amplitude 12 each draw moves a quarter, 12 / 4 = 3, until 12 is reached and held. The
  // draw after the wait only ends the hold and still shows 12. On the way back 0 appears twice
  // before the leaf swings to the other side.
  const Case cases[] = {
      {12, {3, 6, 9, 12, 12, 12, -1000, 12, 9, 6, 3, 0, 0, -3, -6}},
      {3, {0, 0, 0, 0, 0}},  // a quarter of 3 is 0: it never sways
  };
  for (const Case& c : cases) {
    TLeaf& leaf = fx_->Leaves[1];
    // Clears the sway state left by the previous case, as both cases use slot 1.
    leaf = {};
    leaf.Active = true;
    leaf.Pictures[0] = Db().IndexOfName("icon_leaves");
    // Far enough down that the leaf cannot land while the offsets are checked.
    leaf.TargetY = 1'000'000;
    leaf.FrameCount = 5;
    leaf.FrameInterval = 1'000'000;  // no frame step restarts the clock
    leaf.Amplitude = c.Amplitude;
    // The clock stands still between draws and no sway step restarts it, so the gate stays open
    // and each draw makes one step.
    leaf.Clock = GetTickCount() - 60;  // past the 50 ms gate
    for (const int32_t offset : c.Offsets) {
      if (offset == -1000) {
        clock_.Advance(200);
        continue;
      }
      fx_->DrawOverLayer(0);
      EXPECT_EQ(leaf.SwayOffset, offset) << c.Amplitude;
    }
  }
}

TEST_F(WeatherTest, ChristmasSnowFallsOnTheEventMapsWhateverIsForced) {
  for (const auto& [event, flakes] : {std::pair{uint8_t(1), 1}, std::pair{uint8_t(0), 0}}) {
    fx_ = std::make_unique<TKq_EffectManage>();
    OnMap(10118);
    player_.ChristmasEvent = event;
    clock_.Advance(500);
    // Kind 3 is rain, so the flake comes from the event on this map and not from the forced kind.
    fx_->DrawOverLayer(3);
    EXPECT_EQ(Active(fx_->Snow), flakes) << int(event);
  }
}

TEST_F(WeatherTest, FlakesLeftFromAnEarlierVisitGoOnTheFirstTick) {
  OnMap(kSnowMap);
  clock_.Advance(500);
  fx_->DrawOverLayer(0);
  ASSERT_TRUE(fx_->Snow[1].Active);
  OnMap(kPlainMap);
  clock_.Advance(120'000);
  fx_->DrawOverLayer(0);
  EXPECT_TRUE(fx_->Snow[1].Active);  // not ticked elsewhere
  OnMap(kSnowMap);
  fx_->DrawOverLayer(0);
  EXPECT_FALSE(fx_->Snow[1].Active);
  // The new flake took slot 2, so slot 1 was still occupied when it spawned: spawning comes before
  // the old flake is removed.
  EXPECT_TRUE(fx_->Snow[2].Active);  // the new flake of this tick
}

TEST_F(WeatherTest, PouchesStartOneFrameApartAndTheCapacityIsKept) {
  fx_->PouchCapacity = 200;
  for (int i = 0; i < 10; ++i)
    ASSERT_TRUE(fx_->AddPouch(i + 1, 400, 300));
  // The clock does not move here, so pouches are released by calls of PouchFrame, one per call,
  // and not by time.
  for (int frame = 1; frame <= 10; ++frame) {
    fx_->PouchFrame();
    int active = 0;
    for (const auto& p : fx_->Pouches)
      active += p && p->Active;
    EXPECT_EQ(active, frame);
  }
  // The first falls from the view's centre column at the top.
  EXPECT_EQ(Fb(401, 0), Colour("Icon_Pouch_2"));
  EXPECT_EQ(Fb(400, 0), 0);  // the key colour column
  // No PouchFrame runs in this loop. These 190 pouches still wait, yet they count towards the
  // capacity, so number 201 is refused.
  for (int i = 10; i < 200; ++i)
    ASSERT_TRUE(fx_->AddPouch(i + 1, 400, 300));
  EXPECT_FALSE(fx_->AddPouch(201, 400, 300));
  EXPECT_EQ(fx_->PouchCount, 200);
  fx_->ClearPouches();
  EXPECT_EQ(fx_->PouchCount, 0);
}

TEST_F(WeatherTest, ALandedPouchShowsItsGroundItemAndGoes) {
  TGdThingManage ground;
  GdThingManage = &ground;
  // Declared after the ground manager and therefore destroyed before it, so the global is cleared
  // on every way out, including a failed ASSERT.
  const struct Forget {
    ~Forget() { GdThingManage = nullptr; }
  } forget;
  ground.GroundItems[7] = std::make_unique<TGdThing>();
  // The item starts hidden, so the later check proves that the landing pouch revealed it.
  ground.GroundItems[7]->Shown = false;
  fx_->PouchCapacity = 200;
  fx_->PouchKind = 3;
  ASSERT_TRUE(fx_->AddPouch(7, 400, 10));
  EXPECT_EQ(fx_->Pouches[1]->Y, 0);
  EXPECT_EQ(fx_->Pouches[1]->FrameCount, 4);
  // The bound of 200 frames keeps the test from hanging if the pouch never lands.
  for (int frame = 0; frame < 200 && fx_->PouchCount > 0; ++frame) {
    fx_->PouchFrame();
    clock_.Advance(30);
  }
  EXPECT_EQ(fx_->PouchCount, 0);
  EXPECT_TRUE(ground.GroundItems[7]->Shown);
  // Start heights by target height.
  for (const auto& [ty, start] : {std::pair{1300, 100}, std::pair{700, 100}, std::pair{600, 0}}) {
    ASSERT_TRUE(fx_->AddPouch(1, 0, ty));
    EXPECT_EQ(fx_->Pouches[1]->Y, start) << ty;
    // Frees slot 1, so that the next pouch is again found at index 1.
    fx_->RemovePouch(1);
  }
}

TEST_F(WeatherTest, TheRainMapFixtureRainsUnderSixDriftingClouds) {
  Write("Data/Ground.MMG", fixtures::MakeGroundArchive({fixtures::RainGroundMap()}));
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  TMap map(nullptr, ExeDir);
  map.ChangeMap(kRainMap, 900, 600);
  // ChangeMap has read what it needs by now, so the pack can go before the map is drawn.
  delete GroundPack;
  GroundPack = nullptr;
  ASSERT_EQ(map.Width, 1800);
  SceneMap = &map;
  OnMap(kRainMap);
  TFq_CloudManage clouds;
  clouds.Setup(map.Width, map.Height);
  clouds.SetDirection(32);
  clouds.RandomizeDrift(3);
  EXPECT_EQ(clouds.Count, 6);
  clock_.Advance(30);
  fx_->DrawUnderLayer(0);
  clouds.Draw(map.ViewX, map.ViewY);
  fx_->DrawOverLayer(0);
  EXPECT_EQ(Active(fx_->Rain), 10);
  EXPECT_EQ(fx_->Rain[1].Y, map.ViewY);  // drops start at the view's top
  // The local map ends with this scope, so the global goes back to the fixture's map.
  SceneMap = &map_;
}

}  // namespace

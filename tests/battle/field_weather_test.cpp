// The battle weather: how many pictures a scene and a weather skill allow,
// where a picture is placed and how it plays, the 53/26 message, the
// washes, the lightning clock and the wave over the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "data/fight_scene_tables.h"
#include "data/skill_layout.h"
#include "fixtures/fight_scene_writers.h"
#include "fixtures/sample_battle_weather.h"
#include "fixtures/weather_battle_writers.h"
#include "platform/app_state.h"
#include "platform/files.h"
#include "platform/random.h"
#include "tests/support/battle_field_test.h"

namespace field_weather_test {

constexpr uint16_t kWeakSkill = 30101;    // weather scale 1
constexpr uint16_t kStrongSkill = 30102;  // weather scale 2

// A scene whose every chip stands on a valid cell with a kind the weather
// takes, unless told otherwise.
fixtures::ChipFileRecord WeatherScene(int32_t chips, uint8_t kind = 1) {
  fixtures::ChipFileRecord r;
  r.SceneNumber = 100;
  for (int32_t i = 0; i < chips; ++i)
    r.Cells.push_back({uint8_t(i % 51), uint8_t(i / 51), kind, 0, 0, 0, 0});
  return r;
}

class BattleWeather : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    platform::SetRng(&rng_);
    FrameTime = 0;
    fixtures::TableFileWriter skills(tables::kSkillLayout);
    skills.Add().U16(tables::skill_field::Id, kWeakSkill).U8(tables::skill_field::WeatherScale, 1);
    skills.Add()
        .U16(tables::skill_field::Id, kStrongSkill)
        .U8(tables::skill_field::WeatherScale, 2);
    UseSkills(skills);
  }
  void TearDown() override {
    FightManage = nullptr;
    FightSceneTable = nullptr;
    platform::SetRng(nullptr);
    FrameTime = 0;
    BattleFieldTest::TearDown();
  }

  // Loads the scenes as records 1.. of the chip table.
  void UseScenes(const std::vector<fixtures::ChipFileRecord>& scenes) {
    tables::ListNoticeSink notices;
    scenes_.LoadFromBytes(fixtures::MakeChipFile(scenes), notices);
    FightSceneTable = &scenes_;
  }
  TRz_FieldWeather& Weather() { return *b_.Open().Weather; }
  void Receive(const std::string& body) {
    FightManage = &manage_;
    manage_.RevWeather(std::string_view(body).substr(1));
  }
  static void FillFb(uint16_t v) { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, v); }
  static int CountNot(uint16_t v) {
    return int(std::count_if(FrameBuffer, FrameBuffer + size_t(800) * 600,
                             [v](uint16_t p) { return p != v; }));
  }

  platform::ScriptedRng rng_;
  TFightSceInfo scenes_;
  TFightManage manage_;
};

TEST_F(BattleWeather, PictureCountFollowsTheSceneKindAndSkill) {
  struct Case {
    uint8_t kind;
    int32_t chips;
    uint16_t skill;
    uint8_t level;
    int32_t wanted;
  };
  const Case cases[] = {
      {1, 100, 0, 0, 8},
      {1, 101, 0, 0, 12},
      {1, 201, 0, 0, 14},
      {1, 400, 0, 0, 14},
      {2, 100, 0, 0, 22},
      {2, 150, 0, 0, 41},
      {2, 250, 0, 0, 57},
      {2, 301, 0, 0, 70},
      {2, 150, kWeakSkill, 3, 13},
      {2, 150, kWeakSkill, 2, 41},    // twice the scale reaches the level
      {2, 150, kStrongSkill, 1, 13},  // a level below 2 always thins
      {1, 100, kStrongSkill, 4, 8},
      {0, 150, 0, 0, 0},
  };
  for (const Case& c : cases) {
    UseScenes({WeatherScene(c.chips)});
    TRz_FieldWeather w;
    w.SetScene(1);
    w.SetKind(c.kind);
    w.SetSkill(c.skill);
    w.SetLevel(c.level);
    EXPECT_EQ(w.WantedLights(), c.wanted)
        << int(c.kind) << " " << c.chips << " " << c.skill << " " << int(c.level);
  }
}

TEST_F(BattleWeather, PlacedPictureTakesTheKindsTimingAndAChipCellDownRight) {
  // Chip 1 is of a kind the weather skips, chip 2 lies off the grid; chip 3
  // at (10, 20) is taken: its down-right neighbour (10, 21) has its box at
  // field pixel (900, 500).
  fixtures::ChipFileRecord scene = WeatherScene(0);
  scene.Cells = {{3, 3, 4, 0, 0, 0, 0}, {60, 3, 1, 0, 0, 0, 0}, {10, 20, 5, 0, 0, 0, 0}};
  UseScenes({scene});
  TRz_FieldWeather w;
  w.SetScene(1);
  w.SetKind(2);
  w.SetSkill(kStrongSkill);
  w.SetLevel(3);  // 2 x 2 >= 3: the shorter frames and the stronger light
  w.Lights.push_back(std::make_unique<TMAlphaLight>());
  // frames, ms, start frame, alpha, three chip picks, x + 30 - 10, y + 20 - 5
  rng_.Set({1, 12, 1, 5, 0, 1, 2, 30, 10, 20, 5});
  ASSERT_TRUE(w.PlaceLight(1));
  const TMAlphaLight& light = *w.Lights[1];
  EXPECT_EQ(light.PictureName, "S10771");
  EXPECT_EQ(light.FrameCount, 7);
  EXPECT_EQ(light.Interval, 14);  // two thirds of 22
  EXPECT_EQ(light.StartFrame, 2);
  EXPECT_EQ(light.Intensity, 90);
  EXPECT_EQ(light.MapX, 920);
  EXPECT_EQ(light.MapY, 515);

  w.SetLevel(1);
  rng_.Set({0, 19, 0, 2, 0, 0, 0, 0});
  ASSERT_TRUE(w.PlaceLight(1));
  EXPECT_EQ(light.FrameCount, 6);
  EXPECT_EQ(light.Interval, 29);
  EXPECT_EQ(light.StartFrame, 1);
  EXPECT_EQ(light.Intensity, 75);

  w.SetKind(1);
  rng_.Set({49, 2, 0, 0, 0, 0});
  ASSERT_TRUE(w.PlaceLight(1));
  EXPECT_EQ(light.PictureName, "S10703");
  EXPECT_EQ(light.FrameCount, 9);
  EXPECT_EQ(light.Interval, 149);
  EXPECT_EQ(light.StartFrame, 1);
  EXPECT_EQ(light.Intensity, 100);
  EXPECT_EQ(light.MapX, 900);
  EXPECT_EQ(light.MapY, 500);

  // Ten picks of the two unusable chips: no place.
  rng_.Set({49, 0, 1});
  EXPECT_FALSE(w.PlaceLight(1));
  w.SetKind(0);
  EXPECT_FALSE(w.PlaceLight(1));
}

TEST_F(BattleWeather, LightsAreAddedUpToTheCountOnceAndDrawnUnderTheCamera) {
  UseScenes({WeatherScene(150)});
  TFightField& field = b_.Open();
  field.CameraX = 100;
  field.CameraY = 50;
  TRz_FieldWeather& w = *field.Weather;
  w.SetScene(1);
  fixtures::WriteSampleBattleWeatherPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  Receive(fixtures::BattleWeatherBody(2));
  rng_.Set({0});  // chip 1 at (0, 0) for every picture: anchor (0, 1)
  field.DrawWeather();
  EXPECT_EQ(w.LightCount, 41);
  ASSERT_EQ(w.Lights.size(), 42u);
  EXPECT_EQ(w.Lights[41]->MapX, -100);
  EXPECT_EQ(w.Lights[41]->MapY, 0);

  // The next frame neither re-places the last picture nor counts past it,
  // and draws (steps) every picture.
  w.Lights[41]->MapX = 333;
  FrameTime = 10'000;
  field.DrawWeather();
  EXPECT_EQ(w.LightCount, 41);
  EXPECT_EQ(w.Lights.size(), 42u);
  EXPECT_EQ(w.Lights[41]->MapX, 333);
  for (int32_t i = 1; i <= 41; ++i)
    EXPECT_EQ(w.Lights[size_t(i)]->CurrentFrame, 2) << i;
  EXPECT_FALSE(w.AddLight(41)) << "only the picture after the last is added";
  EXPECT_FALSE(w.AddLight(71));
  EXPECT_EQ(w.LightCount, 41);

  // A lower level with a weak skill thins the layer; the pictures stay.
  Receive(fixtures::BattleWeatherBody(2, kWeakSkill, 3));
  FillFb(0);
  w.UpdateLights(field.CameraX, field.CameraY);
  EXPECT_EQ(w.LightCount, 41);
  // Picture 1 (of the sample's sparks) stands with its foot's centre at its
  // place less the camera: (-200, -50), off the screen; moved on, it shows.
  FillFb(0);
  for (int32_t i = 1; i <= 41; ++i)
    w.Lights[size_t(i)]->MapX = -10'000;
  w.Lights[1]->MapX = 400;
  w.Lights[1]->MapY = 350;
  w.UpdateLights(field.CameraX, field.CameraY);
  const TRect box = DrawnBox();
  ASSERT_GE(box.Left, 0);
  EXPECT_GE(box.Left, 300 - 12);
  EXPECT_LT(box.Right, 300 + 12);
  EXPECT_GE(box.Top, 300 - 48);
  EXPECT_LT(box.Bottom, 300);
}

TEST_F(BattleWeather, EndedPicturesRestartAndOnlyTheStormMovesThem) {
  UseScenes({WeatherScene(20)});
  for (const uint8_t kind : {uint8_t(1), uint8_t(2)}) {
    TRz_FieldWeather w;
    w.SetScene(1);
    w.SetKind(kind);
    rng_.Set({0});
    FrameTime = 1'000;
    w.UpdateLights(0, 0);
    TMAlphaLight& light = *w.Lights[1];
    light.MapX = 4'444;
    light.CurrentFrame = light.FrameCount;  // its last frame has shown
    light.LastStepTime = FrameTime;
    w.UpdateLights(0, 0);
    EXPECT_EQ(light.CurrentFrame, light.StartFrame) << int(kind);
    EXPECT_EQ(light.MapX == 4'444, kind == 1) << int(kind);
  }
}

TEST_F(BattleWeather, UnusableChipsLeaveOnlyTheWash) {
  struct Case {
    const char* name;
    fixtures::ChipFileRecord scene;
  };
  fixtures::ChipFileRecord offGrid = WeatherScene(0);
  offGrid.Cells = {{51, 0, 1, 0, 0, 0, 0}, {0, 101, 2, 0, 0, 0, 0}};
  const Case cases[] = {{"no chips", WeatherScene(0)},
                        {"chips of kind 4", WeatherScene(30, 4)},
                        {"chips off the grid", offGrid}};
  for (const Case& c : cases) {
    UseScenes({c.scene});
    TFightField& field = b_.Open();
    field.Weather->SetScene(1);
    Receive(fixtures::BattleWeatherBody(1));
    FillFb(0);
    field.DrawWeather();
    EXPECT_EQ(field.Weather->LightCount, 0) << c.name;
    EXPECT_EQ(CountNot(Fb(0, 0)), 0) << c.name << ": one even wash";
    CloseFightField();
  }
}

TEST_F(BattleWeather, WeatherMessageSwitchesKindSkillAndLevel) {
  UseScenes({WeatherScene(30)});
  Receive(fixtures::BattleWeatherBody(2, kWeakSkill, 5));  // no field: nothing
  TRz_FieldWeather& w = Weather();
  w.SetScene(1);
  Receive(fixtures::BattleWeatherBody(2, kWeakSkill, 5));
  EXPECT_EQ(w.Kind, 2);
  EXPECT_EQ(w.SkillId, kWeakSkill);
  EXPECT_EQ(w.RoundsLeft, 5);
  w.UpdateLights(0, 0);
  ASSERT_EQ(w.LightCount, 7);  // 22 / 3 at level 5
  const TMAlphaLight* first = w.Lights[1].get();

  // The same kind keeps the pictures and takes skill and level.
  Receive(fixtures::BattleWeatherBody(2, kStrongSkill, 2));
  EXPECT_EQ(w.LightCount, 7);
  EXPECT_EQ(w.Lights[1].get(), first);
  EXPECT_EQ(w.SkillId, kStrongSkill);
  EXPECT_EQ(w.RoundsLeft, 2);
  // An unknown skill is not taken.
  Receive(fixtures::BattleWeatherBody(2, 4242, 3));
  EXPECT_EQ(w.SkillId, kStrongSkill);
  EXPECT_EQ(w.RoundsLeft, 3);

  // Kind 3: the weather resets and refuses the kind, but stores the rest.
  Receive(fixtures::BattleWeatherBody(3, kWeakSkill, 4));
  EXPECT_EQ(w.Kind, 0);
  EXPECT_EQ(w.LightCount, 0);
  EXPECT_EQ(w.Lights.size(), 1u);
  EXPECT_EQ(w.SkillId, kWeakSkill);
  EXPECT_EQ(w.RoundsLeft, 4);

  // Kind 0 after a weather ends at the reset.
  Receive(fixtures::BattleWeatherBody(1, kWeakSkill, 4));
  Receive(fixtures::BattleWeatherBody(0, kStrongSkill, 9));
  EXPECT_EQ(w.Kind, 0);
  EXPECT_EQ(w.SkillId, 0);
  EXPECT_EQ(w.RoundsLeft, 0);

  // Short bodies end where their bytes end.
  struct Cut {
    size_t length;  // from the major
    uint8_t kind;
    uint16_t skill;
    uint8_t level;
  };
  const Cut cuts[] = {{2, 0, 0, 0}, {3, 1, 0, 0}, {4, 1, 0, 0}, {5, 1, kWeakSkill, 0}};
  for (const Cut& c : cuts) {
    w.Reset();
    Receive(fixtures::BattleWeatherBody(1, kWeakSkill, 6, c.length));
    EXPECT_EQ(w.Kind, c.kind) << c.length;
    EXPECT_EQ(w.SkillId, c.skill) << c.length;
    EXPECT_EQ(w.RoundsLeft, c.level) << c.length;
  }
}

TEST_F(BattleWeather, WashesTintTheFrameByKind) {
  struct Case {
    uint8_t kind;
    bool warm;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    TFightField& field = b_.Open();
    Receive(fixtures::BattleWeatherBody(c.kind));
    field.Weather->FlashTime = field.Weather->FlickerTimeA = field.Weather->FlickerTimeB =
        double(GetTickCount());  // no lightning this frame
    const uint16_t grey = P565(128, 128, 128);
    FillFb(grey);
    field.DrawWeather();
    const uint16_t p = Fb(400, 300);
    const int r = p >> 11, b = p & 31;
    EXPECT_EQ(CountNot(p), 0) << int(c.kind);
    EXPECT_EQ(r > b, c.warm) << int(c.kind) << " " << r << " " << b;
    EXPECT_NE(p, grey);
    CloseFightField();
  }
  // No weather: nothing.
  TFightField& field = b_.Open();
  FillFb(7);
  field.DrawWeather();
  EXPECT_EQ(CountNot(7), 0);
}

TEST_F(BattleWeather, TheHeatShimmerLiesFaintlyOverTheWholeFrame) {
  fixtures::WriteSampleBattleWeatherPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  TRz_FieldWeather& w = Weather();
  Receive(fixtures::BattleWeatherBody(1));
  FillFb(0);
  w.DrawFlashes();
  // The sample's streaks lie on rows 12, 13, 36, 37 ...: bent sideways by
  // the overlay's wave, never up or down, and faint.
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      if (Fb(x, y) == 0) continue;
      EXPECT_LE(Fb(x, y) >> 11, 8) << x << " " << y;  // a quarter of the light
      if (rows.empty() || rows.back() != y) rows.push_back(y);
    }
  }
  EXPECT_GE(rows.size(), 40u);
  for (const int32_t y : rows)
    EXPECT_TRUE(y % 24 == 12 || y % 24 == 13) << y;
  // The one-frame overlay starts over and shows again the next frame.
  FillFb(0);
  w.DrawFlashes();
  EXPECT_GT(CountDrawn(), 0);
  Receive(fixtures::BattleWeatherBody(2));
  FillFb(0);
  w.LightCount = 0;
  w.FlashTime = w.FlickerTimeA = w.FlickerTimeB = double(GetTickCount());
  w.DrawFlashes();
  EXPECT_EQ(CountDrawn(), 0) << "the storm has no shimmer";
}

TEST_F(BattleWeather, LightningClockStartsWithTheFieldAndFlashesSixToTenSecondsApart) {
  rng_.Set({4});  // the first interval: 5 s
  TFightField& field = b_.Open();
  TRz_FieldWeather& w = *field.Weather;
  EXPECT_EQ(w.FlashInterval, 5'000);
  clock_.Advance(4'999);
  Receive(fixtures::BattleWeatherBody(2));
  rng_.Set({0});  // no flickers, and Random(3) + Random(2) + Random(2) = 0
  const uint16_t dark = P565(8, 8, 8);
  // The flashes alone: the pictures would draw random numbers too.
  const auto frame = [&] {
    FillFb(dark);
    w.DrawFlashes();
    return Fb(10, 10);
  };
  const uint16_t plain = frame();
  EXPECT_EQ(w.FlashInterval, 5'000);
  clock_.Advance(1);
  const uint16_t flashed = frame();
  EXPECT_GT(flashed & 0x1F, plain & 0x1F) << "the white flash";
  EXPECT_GT(flashed >> 11, plain >> 11);
  EXPECT_EQ(w.FlashTime, double(GetTickCount()));
  EXPECT_EQ(w.FlashInterval, 6'000);

  // a = 3, neither flicker draws, and no main flash a millisecond early.
  rng_.Set({2, 0, 1});
  clock_.Advance(5'999);
  EXPECT_EQ(frame(), plain);
  clock_.Advance(1);
  // Flash alpha, a, no flickers, then 6 + 2 + 1 + 1 seconds to the next.
  rng_.Set({0, 0, 0, 2, 2, 1, 1});
  EXPECT_NE(frame(), plain);
  EXPECT_EQ(w.FlashInterval, 10'000);
}

TEST_F(BattleWeather, WaveBendsTheFrameOfTheFirstKindOnly) {
  TFightField& field = b_.Open();
  TRz_FieldWeather& w = *field.Weather;
  const auto striped = [] {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        FrameBuffer[size_t(y) * 800 + size_t(x)] = (x / 4) % 2 ? P565(250, 250, 250) : 0x0841;
  };
  const auto changed = [&] {
    std::vector<uint16_t> before(FrameBuffer, FrameBuffer + size_t(800) * 600);
    field.DrawWeatherWave();
    int n = 0;
    for (size_t i = 0; i < before.size(); ++i)
      n += FrameBuffer[i] != before[i];
    return n;
  };
  striped();
  EXPECT_EQ(changed(), 0) << "no weather";
  Receive(fixtures::BattleWeatherBody(2));
  EXPECT_EQ(changed(), 0) << "the storm has no wave";
  Receive(fixtures::BattleWeatherBody(1));
  EXPECT_GT(changed(), 10'000);
  platform::SetAppMinimised(true);
  striped();
  EXPECT_EQ(changed(), 0) << "minimised";
  platform::SetAppMinimised(false);

  w.WavePhase = 0;
  platform::SetAppMinimised(true);  // the phase alone
  int32_t highest = 0;
  for (int32_t f = 1; f <= 400; ++f) {
    w.DrawWave();
    highest = std::max(highest, w.WavePhase);
    if (f % 160 == 0) {
      EXPECT_EQ(w.WavePhase, 0) << f;
    }
  }
  EXPECT_EQ(highest, 159);
  platform::SetAppMinimised(false);
}

}  // namespace field_weather_test

// The light-tuning form writes into the running battle's weather and its
// light, and is inert outside a battle except for stepping the name.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "gui/lists/editor.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tools/light_tuning_form.h"

namespace {

class LightTuningTest : public PicDbTest {
 protected:
  void TearDown() override {
    // The battle goes first, while what the base fixture set up still exists.
    battle_.reset();
    PicDbTest::TearDown();
  }
  // Writes the pictures name01.bmp, name02.bmp and so on, numbered from 1 without gaps; the form
  // finds an animation's length from these files.
  void Frames(const std::string& name, int count) {
    for (int i = 1; i <= count; ++i) {
      char digits[12];
      std::snprintf(digits, sizeof digits, "%02d", i);
      WriteBmp("Menu/Skins/Default/" + name + digits + ".bmp", Solid(4, 4, {200, 100, 50}));
    }
  }
  // A battle whose weather has its wavy light.
  TRz_FieldWeather& Battle() {
    battle_.emplace();
    TFightField& field = battle_->Open();
    // A weather the field already has is kept; just its overlay is replaced. The returned
    // reference lasts until battle_ is reset or filled again.
    if (!field.Weather) field.Weather = std::make_unique<TRz_FieldWeather>();
    field.Weather->Overlay = std::make_unique<TMAlphaLight>();
    return *field.Weather;
  }
  // The test calls OnChange itself after setting the text, since the form's checks and writes hang
  // on that handler.
  static void Type(TFq_Editor& edit, const std::string& text) {
    edit.SetText(text);
    edit.OnChange();
  }
  TForm7 form_;
  // Empty until Battle() is called, which is how a test runs outside a battle.
  std::optional<fixtures::FightFieldBuilder> battle_;
};

// Twelve picture files make the count edit show 12 and set the light to frames from 1 to 12. The
// count of 3 set by hand later shows whether the name was applied again: it survives because
// "s10778" and "S10778" count as the same name.
TEST_F(LightTuningTest, APictureNameCountsItsFramesAndRestartsTheLight) {
  Frames("S10778", 12);
  TRz_FieldWeather& weather = Battle();
  TMAlphaLight& light = *weather.Overlay;
  light.PictureName = "S10001";
  Type(*form_.LightNameEdit, "S10778");
  EXPECT_EQ(form_.LightNumsEdit->Text, "12");
  EXPECT_EQ(form_.LightStartEdit->Text, "1");
  EXPECT_EQ(light.PictureName, "S10778");
  EXPECT_EQ(light.FrameCount, 12);
  EXPECT_EQ(light.StartFrame, 1);

  // The same name in other letters changes nothing.
  light.PictureName = "s10778";
  light.FrameCount = 3;
  Type(*form_.LightNameEdit, "S10778");
  EXPECT_EQ(light.FrameCount, 3);
  EXPECT_EQ(light.PictureName, "s10778");

  Type(*form_.LightNameEdit, "S55555X");  // no first frame
  // A name without a first picture is refused and the edit returns to the accepted one, whereas
  // the short name below stays as typed, since it may still be growing.
  EXPECT_EQ(form_.LightNameEdit->Text, "S10778");
  Type(*form_.LightNameEdit, "S1077");  // too short: ignored
  EXPECT_EQ(form_.LightNameEdit->Text, "S1077");
  EXPECT_EQ(light.PictureName, "s10778");
}

// Alpha values are held between 0 and 250, so 300 becomes 250 and -4 becomes 0, while the X
// position keeps its sign. The corrected value must appear both in the edit and in the weather
// field that the case points to.
TEST_F(LightTuningTest, EditsClampAndLandInTheWeatherAndTheLight) {
  TRz_FieldWeather& weather = Battle();
  TMAlphaLight& light = *weather.Overlay;
  struct Case {
    TFq_Editor* edit;
    const char* typed;
    const char* shown;
    int32_t* stored;
    int32_t value;
  };
  const Case cases[] = {
      {form_.HeatAlphaEdit, "300", "250", &weather.OverlayBlend, 250},
      {form_.WaveHeightEdit, "-5", "0", &weather.WaveBand, 0},
      {form_.ShowXEdit, "-5", "-5", &weather.OverlayX, -5},
      {form_.WaveDeepEdit, "", "0", &weather.WaveAmplitude, 0},
      {form_.HeatWaveSpeedEdit, "3", "3", &weather.WaveStep, 3},
      {form_.GroundAlphaEdit, "260", "250", &weather.WaveStrength, 250},
      {form_.CoverAlphaEdit, "-4", "0", &weather.WashAlpha, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(*c.edit, c.typed);
    EXPECT_EQ(c.edit->Text, c.shown);
    EXPECT_EQ(*c.stored, c.value);
  }
  // The table wrote to the weather, yet the light has to follow as well; its own fields are
  // checked once after the last case.
  EXPECT_EQ(light.Intensity, 250);
  EXPECT_EQ(light.MapX, -5);
  EXPECT_EQ(light.WaveStep, 3);

  // Not a number: the wave edit shows the weather's value, the alpha edit
  // leaves the weather as it was.
  Type(*form_.WaveDeepEdit, "4x");
  // The 0 is the wave amplitude left by the empty text in the table above.
  EXPECT_EQ(form_.WaveDeepEdit->Text, "0");
  Type(*form_.GroundAlphaEdit, "zz");
  EXPECT_EQ(weather.WaveStrength, 250);
  Type(*form_.LightNumsEdit, "5");
  EXPECT_EQ(light.FrameCount, 5);
  Type(*form_.LightNumsEdit, "");  // an emptied edit becomes "0" and counts
  EXPECT_EQ(form_.LightNumsEdit->Text, "0");
  EXPECT_EQ(light.FrameCount, 0);
  // Frame counts stop at 255, not at the 250 used for alpha values.
  Type(*form_.LightNumsEdit, "999");
  EXPECT_EQ(form_.LightNumsEdit->Text, "255");
  EXPECT_EQ(light.FrameCount, 255);
}

TEST_F(LightTuningTest, OutsideABattleOnlyTheArrowsStepTheName) {
  Frames("S10780RU", 1);
  Type(*form_.HeatAlphaEdit, "300");
  // With no battle running the handler returns before clamping, so 300 stays.
  EXPECT_EQ(form_.HeatAlphaEdit->Text, "300");
  form_.LightNameUpDownClick(true);
  EXPECT_EQ(form_.LightNameEdit->Text, "S10780RU");
  form_.LightNameEdit->SetText("S10002");
  form_.LightNameUpDownClick(false);
  EXPECT_EQ(form_.LightNameEdit->Text, "S10002");
}

}  // namespace

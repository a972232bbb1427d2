// The battle weather's pictures in the sample installation: written with a
// new sample, added to an older one, and loadable as the weather names them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sample_install.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_battle_weather.h"
#include "tests/support/sample/sample_copy.h"

namespace {

TEST(SampleBattleWeather, NewAndOlderSamplesHoldTheDropsSparksAndShimmer) {
  const fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path skin = std::filesystem::path(dir.Path()) / "menu/skins/default";
  const auto all = fixtures::SampleBattleWeatherPictures();
  ASSERT_EQ(all.size(), 17u);
  for (const fixtures::NamedPicture& p : all)
    EXPECT_TRUE(std::filesystem::exists(skin / (p.Name + ".bmp"))) << p.Name;
  std::filesystem::remove(skin / "S1070301.bmp");
  std::filesystem::remove(skin / "S1077801.bmp");
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(skin / "S1070301.bmp"));
  EXPECT_TRUE(std::filesystem::exists(skin / "S1077801.bmp"));
  // The full-screen shimmer is kept small.
  EXPECT_LT(std::filesystem::file_size(skin / "S1077801.bmp"), 40'000u);
}

}  // namespace

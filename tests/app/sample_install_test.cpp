// The sample installation written once: a later start only adds what an
// older sample lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sample_install.h"
#include "fixtures/fixture_writers.h"

namespace {

TEST(SampleInstall, AnOlderSampleGetsTheBattleGroundAndMotionFilesAndKeepsTheRest) {
  const fixtures::TempDir dir;
  WriteSampleInstallation(dir.Path());
  const std::filesystem::path data = std::filesystem::path(dir.Path()) / "Data";
  ASSERT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  std::filesystem::remove(data / "Chip.dat");
  std::filesystem::remove(data / "Enter.dat");
  std::filesystem::remove(data / "SkillData.MBTM");
  dir.Write("Data/Item.Dat", fixtures::Bytes{1, 2, 3});  // a file of the player's own
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  EXPECT_EQ(std::filesystem::file_size(data / "Item.Dat"), 3u);
}

}  // namespace

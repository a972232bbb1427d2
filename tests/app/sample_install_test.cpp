// The sample installation written once: a later start only adds what an
// older sample lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/sample_install.h"
#include "fixtures/fixture_writers.h"

namespace {

TEST(SampleInstall, AnOlderSampleGetsTheBattleGroundMotionLoginAndActorFilesAndKeepsTheRest) {
  const fixtures::TempDir dir;
  WriteSampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  const std::filesystem::path data = root / "Data";
  ASSERT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  ASSERT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  ASSERT_TRUE(std::filesystem::exists(root / "pic" / "LogPic1.jpg"));
  ASSERT_TRUE(std::filesystem::exists(root / "sound" / "BGM0013.wav"));
  ASSERT_TRUE(std::filesystem::exists(root / "pic" / "images_3.Bmg"));
  std::filesystem::remove(root / "pic" / "images_3.Bmg");
  std::filesystem::remove(data / "Chip.dat");
  std::filesystem::remove(data / "Enter.dat");
  std::filesystem::remove(data / "SkillData.MBTM");
  std::filesystem::remove(root / "pic" / "LogPic1.jpg");
  std::filesystem::remove(root / "sound" / "BGM0013.wav");
  dir.Write("Data/Item.Dat", fixtures::Bytes{1, 2, 3});  // a file of the player's own
  WriteSampleInstallation(dir.Path());
  EXPECT_TRUE(std::filesystem::exists(data / "Chip.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "Enter.dat"));
  EXPECT_TRUE(std::filesystem::exists(data / "SkillData.MBTM"));
  EXPECT_TRUE(std::filesystem::exists(root / "pic" / "LogPic1.jpg"));
  EXPECT_TRUE(std::filesystem::exists(root / "sound" / "BGM0013.wav"));
  EXPECT_TRUE(std::filesystem::exists(root / "pic" / "images_3.Bmg"));
  EXPECT_EQ(std::filesystem::file_size(data / "Item.Dat"), 3u);
}

TEST(SampleInstall, AnOlderSampleKeepsALoginScreenOfItsOwn) {
  const fixtures::TempDir dir;
  WriteSampleInstallation(dir.Path());
  dir.Write("pic/LogPic1.jpg", fixtures::Bytes{1, 2});
  dir.Write("sound/BGM0013.wav", fixtures::Bytes{1, 2, 3, 4});
  WriteSampleInstallation(dir.Path());
  const std::filesystem::path root(dir.Path());
  EXPECT_EQ(std::filesystem::file_size(root / "pic" / "LogPic1.jpg"), 2u);
  EXPECT_EQ(std::filesystem::file_size(root / "sound" / "BGM0013.wav"), 4u);
}

}  // namespace

// The picture memory limit by memory mode and the list of pictures that may
// be freed when it is exceeded.
#include <gtest/gtest.h>

#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "tests/support/pic_db_fixture.h"

namespace {

TEST(PictureMemoryLimit, UnitsByMemoryModeAndOnlyWholeUnitsAboveItCount) {
  const struct {
    uint8_t Mode;
    int32_t Limit;
  } modes[] = {{0, 130}, {1, 100}, {2, 70}, {3, 70}, {255, 70}};
  for (const auto& m : modes) {
    EXPECT_EQ(PictureMemoryLimit(m.Mode), m.Limit) << int(m.Mode);
    PictureMemoryTotal = int64_t(m.Limit + 1) * kPictureMemoryUnit - 1;  // still the limit
    EXPECT_FALSE(PictureMemoryOverLimit(m.Mode)) << int(m.Mode);
    PictureMemoryTotal += 1;
    EXPECT_TRUE(PictureMemoryOverLimit(m.Mode)) << int(m.Mode);
  }
  PictureMemoryTotal = 0;
  EXPECT_FALSE(PictureMemoryOverLimit(2));
}

class ReleasablePicturesTest : public PicDbTest {};

TEST_F(ReleasablePicturesTest, FreesTheKnownNamesAndEmptiesTheListWithoutLoadingAny) {
  WriteBmp("Pic/A.bmp", Solid(2, 2, {255, 0, 0}));
  WriteBmp("Pic/B.bmp", Solid(3, 3, {0, 255, 0}));
  WriteBmp("Pic/Kept.bmp", Solid(4, 4, {0, 0, 255}));
  // Loaded against their sorted order, so a name's place in the list is not
  // its picture's index.
  for (const char* name : {"Kept", "B", "A"})
    Db().LoadBmpFile(ExeDir + "pic\\", name, 0, true);
  // A picture only a pack holds stays unloaded: freeing never loads.
  Write("Pic/p.Bmg", fixtures::MakePackFirstFormat({{"Packed.bmp", Bmp(5, 5, {9, 9, 9})}}));
  Db().OpenPack(ExeDir + "pic\\p.Bmg");
  const size_t entries = Db().Entries.size();
  const int64_t kept = 4 * 4 * 2 + 16;

  Db().ReleasablePictures = {"a", "Packed", "B", "Nowhere", "B"};
  Db().FreeReleasablePictures();
  EXPECT_TRUE(Db().ReleasablePictures.empty());
  EXPECT_EQ(Db().Entries.size(), entries);
  EXPECT_EQ(PictureMemoryTotal, kept);
  EXPECT_NE(Db().PicPixels(0), nullptr);
  EXPECT_EQ(Db().PicPixels(1), nullptr);
  EXPECT_EQ(Db().PicPixels(2), nullptr);

  Db().FreeReleasablePictures();  // an empty list: nothing
  EXPECT_EQ(PictureMemoryTotal, kept);
}

}  // namespace

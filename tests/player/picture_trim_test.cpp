// Freeing cached pictures when picture memory runs over the memory mode's
// limit, outside battle only, and the remembered map and position.
#include "player/picture_trim.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/battle_view.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Sets the picture memory total by hand, lists one loaded picture as releasable and checks whether
// TrimPictureCache frees it, under each memory mode, in battle and without a player. A freed
// picture shows in the emptied list and in its lost pixels. The tests work on globals such as
// LocalPlayer, MemoryMode and the battle view links, which TearDown puts back before the base
// fixture goes. The last test compares the remembered map and position with the player's.
class PictureTrimTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    InstallLocalPlayer(world_);
    player_ = std::make_unique<TPlayer>(0);
    LocalPlayer = player_.get();
    WriteBmp("Pic/A.bmp", Solid(2, 2, {255, 0, 0}));
    Db().LoadBmpFile(ExeDir + "pic\\", "A", 0, true);
  }
  void TearDown() override {
    // Cleared first, so that the global never points at a destroyed player.
    LocalPlayer = nullptr;
    player_.reset();
    ResetBattleViewLinks();
    MemoryMode = FullMemory;
    actortest::ActorWorld::Remove();
    PicDbTest::TearDown();
  }

  // Holds Units whole units of picture memory with "A" releasable; true when
  // a trim freed it.
  bool TrimFrees(int64_t units) {
    PictureMemoryTotal = units * kPictureMemoryUnit;
    // Listed anew on each call, so the result tells of this trim alone, even when an earlier one
    // freed the picture.
    Db().ReleasablePictures = {"A"};
    TrimPictureCache();
    return Db().ReleasablePictures.empty();
  }

  actortest::ActorWorld world_;
  std::unique_ptr<TPlayer> player_;
};

TEST_F(PictureTrimTest, FreesOnlyAboveTheModesLimit) {
  // Each limit is tried at the last count that keeps the picture and the first that frees it:
  // 130/131, 100/101 and 70/71.
  const struct {
    uint8_t Mode;
    int64_t Units;
    bool Frees;
  } cases[] = {
      {FullMemory, 130, false},
      {FullMemory, 131, true},
      {HalfMemory, 100, false},
      {HalfMemory, 101, true},
      {ShortMemory, 70, false},
      {ShortMemory, 71, true},
      {7, 71, true},
      {FullMemory, 0, false},
  };
  for (const auto& c : cases) {
    MemoryMode = c.Mode;
    EXPECT_EQ(TrimFrees(c.Units), c.Frees) << int(c.Mode) << " " << c.Units;
  }
  // The last row left MemoryMode at FullMemory, so 131 units are over the limit again.
  ASSERT_TRUE(TrimFrees(131));
  EXPECT_EQ(Db().PicPixels(0), nullptr);
}

TEST_F(PictureTrimTest, NeverDuringABattle) {
  player_->BattleRole = 4;  // a spectator too
  EXPECT_FALSE(TrimFrees(500));
  // With the role back at 0, the next refusal rests on the FieldExists link alone.
  player_->BattleRole = 0;
  BattleViewLinks().FieldExists = [] { return true; };
  EXPECT_FALSE(TrimFrees(500));
  EXPECT_NE(Db().PicPixels(0), nullptr);
  ResetBattleViewLinks();
  EXPECT_TRUE(TrimFrees(500));

  // Without a local player or a picture database nothing breaks.
  LocalPlayer = nullptr;
  EXPECT_TRUE(TrimFrees(500));
  TFq_CachePicDB* db = PicDB;
  PicDB = nullptr;
  TrimPictureCache();
  PicDB = db;
}

TEST_F(PictureTrimTest, CacheKeyIsCurrentOnTheSameMapAndSpot) {
  player_->MapNo = 1201;
  player_->PosX = 640;
  player_->PosY = 480;
  Db().PicCacheKey = {1201, 640, 480};
  EXPECT_TRUE(PicCacheKeyIsCurrent());
  player_->PosY = 481;
  EXPECT_FALSE(PicCacheKeyIsCurrent());
  player_->PosY = 480;
  player_->MapNo = 1202;
  EXPECT_FALSE(PicCacheKeyIsCurrent());
  player_->MapNo = 1201;
  LocalPlayer = nullptr;
  EXPECT_FALSE(PicCacheKeyIsCurrent());
}

}  // namespace

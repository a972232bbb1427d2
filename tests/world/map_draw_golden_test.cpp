// The sample installation's meadow, loaded and drawn at a fixed view, against
// its golden image (tests/world/golden; CLIENT_REGENERATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/map_writers.h"
#include "sound/archive.h"
#include "tests/support/golden_image.h"
#include "tests/world/map_draw_fixture.h"

namespace {

class MapGoldenTest : public MapDrawTest {
 protected:
  void TearDown() override {
    delete GroundPack;
    GroundPack = nullptr;
    MapDrawTest::TearDown();
  }
};

TEST_F(MapGoldenTest, SampleMeadowGround) {
  fixtures::WriteSampleGround(dir_.Path());
  platform::ForgetDirectoryCache();
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  Db().OpenPack(ExeDir + "pic\\map.Jmg");
  player_.SceneNumber = 100;
  map_->LoadMap("C:\\Game\\DATA\\100.Map", false);
  ASSERT_EQ(map_->LayerCount, 1);
  ASSERT_GE(map_->LayerPictures[1], 0);
  // Near the meadow's bottom-right corner: the pond, and the black beyond the
  // picture's edges.
  map_->SetViewOrigin(500, 380);
  map_->DrawGround();
  EXPECT_TRUE(notices_.Shown.empty());
  const std::vector<uint16_t> frame(FrameBuffer, FrameBuffer + size_t(800) * 600);
  EXPECT_EQ(fixtures::CheckGolden("tests/world/golden/sample_meadow_ground.png", frame, 800, 600),
            "");
}

}  // namespace

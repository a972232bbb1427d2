#pragma once
// The battle frame's small map over a battle ground of each kind: the
// battle's scene map with a 10 x 8-tile ground picture (kind 1), a single
// 320 x 240 picture (kind 2) or the 10 x 8-tile picture alone (kind 3).
#include <string>

#include "battle/presentation/battle_ground.h"
#include "features/travel/small_map.h"
#include "platform/dev_switches.h"
#include "tests/travel/small_map_fixture.h"

class SmallMapFightTest : public SmallMapTest {
 protected:
  static constexpr int32_t kCols = 10;
  static constexpr int32_t kRows = 8;
  static constexpr uint16_t kSingleColour = P565(0, 200, 0);

  void SetUp() override {
    SmallMapTest::SetUp();
    DevSwitches() = {};
    player_.BattleRole = 1;
    frame_.Kind = TSmallMapKind::Battle;
    frame_.Left = 600;
    frame_.Top = 20;
    frame_.Resize = [this](int32_t oldWidth) { resizedFrom_ = oldWidth; };
    NewBattleGround(nullptr);
    Db().AddJpgFromStream(fixtures::MakeJpeg(fixtures::TiledPicture(kCols * 64, kRows * 64)),
                          "10003");
    Db().AddPicture(Bmp(320, 240, {0, 200, 0}), "4711", "", 0, true);
    small_ = std::make_unique<TFq_SmallMap>(&frame_);
  }
  void TearDown() override {
    small_.reset();
    FreeBattleGround();
    DevSwitches() = {};
    SmallMapTest::TearDown();
  }

  TFq_SmallMap& S() { return *small_; }

  // Sets the battle ground up as the battle start does for a kind and lets
  // the small map take it; layerX moves the kind 1 ground layer.
  TFq_SmallMap& ShowKind(int kind, int32_t layerX = 0) {
    Pv_TBattleGround& ground = *BattleGround;
    ground.FMode = kind;
    if (kind == 1) {
      TMap& map = *ground.Map();
      map.Width = kCols * 64;
      map.Height = kRows * 64;
      map.LayerCount = 1;
      map.Layers[1] = TGroundLayer{layerX, 0, 10003, 0};
      map.LayerPictures[1] = Db().IndexOfJpg("10003");
      S().ShowFightMap();
    } else if (kind == 2) {
      ground.FNearPic = Db().IndexOfName("4711");
      ground.FNearWidth = 320;
      ground.FNearHeight = 240;
      S().ShowFightPicture("0", -1);
    } else {
      S().ShowFightPicture("10003", Db().IndexOfJpg("10003"));
    }
    return S();
  }

  // Builds step after step until the picture is complete; the steps taken.
  int BuildFightToEnd(int limit = 1000) {
    int steps = 0;
    while (steps < limit && !S().BattlePart.Complete) {
      S().BuildFight();
      FrameTime += 30;
      ++steps;
    }
    return steps;
  }

  uint16_t BattleAt(int32_t x, int32_t y) const {
    return small_->BattlePixels[size_t(y) * size_t(small_->BattleWidth) + size_t(x)];
  }
};

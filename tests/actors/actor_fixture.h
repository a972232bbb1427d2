#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "tests/support/actor_links.h"
#include "world/map.h"

namespace actortest {

// Frame tables answered from maps: frame counts by (picture, frame set), the
// layered pictures, and one frame range for every query.
class FakeRoleFrames : public TRoleFrames {
 public:
  std::map<std::pair<int32_t, uint8_t>, int32_t> Counts;
  std::map<int32_t, bool> Layered;
  int32_t RangeHigh = 0;
  int32_t RangeLow = 0;

  int32_t FrameCount(int32_t Picture, uint8_t FrameSet) override {
    const auto it = Counts.find({Picture, FrameSet});
    return it == Counts.end() ? 0 : it->second;
  }
  bool IsLayeredPicture(int32_t Picture) override { return Layered.count(Picture) != 0; }
  void FrameRange(uint8_t, uint8_t, uint8_t, int32_t& High, int32_t& Low) override {
    High = RangeHigh;
    Low = RangeLow;
  }
};

// The world an actor steps in: a stepped clock, a scene map whose view
// origin (1000, 2000) differs from its NPC offset (7, 3), the main window
// (held-mouse flag, developer log) and a local player with id 777.
class ActorTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kLocalId = 777;

  void SetUp() override {
    fixtures::WireActorContext();
    platform::SetClock(&clock_);
    map_.ViewX = 1000;
    map_.ViewY = 2000;
    map_.ScreenOffsetX = 7;
    map_.ScreenOffsetY = 3;
    map_.CellsAcross = 200;
    map_.CellsDown = 200;
    SceneMap = &map_;
    Form1 = &form_;
    local_ = std::make_unique<TPlayer>(0);
    local_->CharId = kLocalId;
    LocalPlayer = local_.get();
    SetRoleFrames(&frames_);
    // Plain actors are placeholders here; a test asks for full figures.
    FigureLinks().ShowRobot = true;
  }

  void TearDown() override {
    SetRoleFrames(nullptr);
    ActorLinks() = TActorLinks{};
    FigureLinks() = TFigureLinks{};
    LocalPlayer = nullptr;
    local_.reset();
    Form1 = nullptr;
    SceneMap = nullptr;
    platform::SetClock(nullptr);
  }

  // The local player's own figure as the step sees it (target 0, same id).
  void MakeLocal(THuman& h) {
    h.TargetId = 0;
    h.CharId = kLocalId;
    h.Kind = 1;
  }

  platform::SteppedClock clock_;
  TMap map_;
  TForm1 form_;
  std::unique_ptr<TPlayer> local_;
  FakeRoleFrames frames_;
};

}  // namespace actortest

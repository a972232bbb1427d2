#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/role_show.h"
#include "graphics/draw_switches.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "tests/actors/actor_world.h"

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

// The world an actor steps in: a stepped clock, a scene whose view origin
// (1000, 2000) differs from its NPC offset (7, 3) over a fresh cell grid,
// and a local player with id 777.
class ActorTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kLocalId = 777;

  void SetUp() override {
    ResetDisplaySwitches();  // the defaults the main window starts with
    DrawSwitches() = {};
    platform::SetClock(&clock_);
    TViewFrame& view = world_.View;
    view.HasMap = true;
    view.ViewX = 1000;
    view.ViewY = 2000;
    view.NpcOffsetX = 7;
    view.NpcOffsetY = 3;
    view.CellsAcross = 200;
    view.CellsDown = 200;
    local_ = std::make_unique<LocalStandIn>();
    local_->CharId = kLocalId;
    world_.Local = local_.get();
    world_.Install();
    SetRoleFrames(&frames_);
    // Plain actors are placeholders here; a test asks for full figures.
    FigureLinks().ShowRobot = true;
  }

  void TearDown() override {
    SetRoleFrames(nullptr);
    ActorLinks() = TActorLinks{};
    FigureLinks() = TFigureLinks{};
    ActorWorld::Remove();
    local_.reset();
    ResetDisplaySwitches();
    DrawSwitches() = {};
    platform::SetClock(nullptr);
  }

  // The local player's own figure as the step sees it (target 0, same id).
  void MakeLocal(THuman& h) {
    h.TargetId = 0;
    h.CharId = kLocalId;
    h.Kind = 1;
  }

  platform::SteppedClock clock_;
  ActorWorld world_;
  std::unique_ptr<LocalStandIn> local_;
  FakeRoleFrames frames_;
};

}  // namespace actortest

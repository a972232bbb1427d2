// The ask box (13/1) and the invitation box (13/9): their answers, their
// refusals, the five-second time-out on the stepped clock (also across a
// wrap of the tick count) and the ask box's place inside the screen.
#include "features/social/team_boxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/traffic_tool.h"
#include "fixtures/team_writers.h"
#include "gui/input/input_device.h"
#include "net/field_codec.h"
#include "tests/social/team_fixture.h"

namespace {

using BoxLines = std::vector<std::string>;
constexpr uint32_t kBoxAnn = 201;

class TeamBoxes : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    AskTeamBox = &ask_;
    InviteTeamBox = &invite_;
    ann_ = &AddPlayer(1, kBoxAnn, "Ann");
  }
  void TearDown() override {
    AskTeamBox = nullptr;
    InviteTeamBox = nullptr;
    TeamTest::TearDown();
  }
  // Frames of both boxes, ms apart on the stepped clock.
  void Wait(uint32_t ms, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      net_.Clock.Advance(ms);
      ask_.PaintTree(device_);
      invite_.PaintTree(device_);
    }
  }
  static std::string Answer(uint8_t minor, uint8_t answer, uint32_t id) {
    return Bytes({13, minor, answer, int(id & 0xFF), int((id >> 8) & 0xFF), 0, 0});
  }

  TWk_AskTeamMenu ask_;
  TWk_InviteTeamMenu invite_;
  TFq_HInputDevice device_;
  TPlayers* ann_ = nullptr;
};

TEST_F(TeamBoxes, EachAnswerGoesOutWithItsRequest) {
  struct Case {
    const char* Name;
    std::string Question;
    bool Ok;
    std::string Sent;
  };
  const Case cases[] = {
      {"invitation accepted", fixtures::TeamAskBody(kBoxAnn, 1), true, Answer(3, 1, kBoxAnn)},
      {"join request accepted", fixtures::TeamAskBody(kBoxAnn, 2), true, Answer(10, 1, kBoxAnn)},
      {"invitation refused", fixtures::TeamAskBody(kBoxAnn, 1), false, Answer(3, 2, kBoxAnn)},
      {"join request refused", fixtures::TeamAskBody(kBoxAnn, 2), false, Answer(3, 2, kBoxAnn)},
      {"13/9 accepted", fixtures::TeamInviteBody(kBoxAnn), true, Answer(8, 1, kBoxAnn)},
      {"13/9 refused", fixtures::TeamInviteBody(kBoxAnn), false, Answer(8, 2, kBoxAnn)},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    Receive(c.Question);
    TWk_TeamQuestionBox& box = c.Question[1] == 1 ? static_cast<TWk_TeamQuestionBox&>(ask_)
                                                  : static_cast<TWk_TeamQuestionBox&>(invite_);
    ASSERT_TRUE(box.Visible) << c.Name;
    EXPECT_EQ(box.SpeakerId, kBoxAnn) << c.Name;
    if (c.Ok) {
      box.OkClick();
    } else {
      box.CancelClick();
    }
    EXPECT_EQ(Sent(), BoxLines{c.Sent}) << c.Name;
    EXPECT_FALSE(box.Visible) << c.Name;
    // Nothing more once answered, however long the frames go on.
    Wait(3000, 3);
    EXPECT_EQ(Sent(), BoxLines{c.Sent}) << c.Name;
  }
  EXPECT_EQ(shown_, BoxLines{});
}

TEST_F(TeamBoxes, ABoxLeftUnansweredAnswersThreeOnceAfterFiveSeconds) {
  // Started just before the tick count wraps: the wait still counts forward.
  for (const uint32_t start : {1'000'000u, 0xFFFF'F000u}) {
    net_.ClearSent();
    shown_.clear();
    net_.Clock.SetTicks(start);
    Receive(fixtures::TeamAskBody(kBoxAnn, 1));
    Receive(fixtures::TeamInviteBody(kBoxAnn));
    Wait(4999);
    EXPECT_TRUE(ask_.Visible && invite_.Visible) << start;
    EXPECT_EQ(Sent(), BoxLines{}) << start;
    Wait(1);
    EXPECT_FALSE(ask_.Visible || invite_.Visible) << start;
    EXPECT_EQ(Sent(), (BoxLines{Answer(3, 3, kBoxAnn), Answer(8, 3, kBoxAnn)})) << start;
    EXPECT_EQ(shown_, (BoxLines{"Haven't responded for too long 1000",
                                "Haven't responded for too long 1000"}))
        << start;
    Wait(5000, 2);
    EXPECT_EQ(Sent().size(), 2u) << start;
  }
}

TEST_F(TeamBoxes, AnAcceptThatFailsItsChecksLeavesTheBoxToItsTimeOut) {
  // A full team: no text, nothing sent, the box stays until it times out.
  me_.TeamSize = 3;
  Receive(fixtures::TeamAskBody(kBoxAnn, 2));
  Wait(1000);
  ask_.OkClick();
  EXPECT_EQ(Sent(), BoxLines{});
  EXPECT_EQ(shown_, BoxLines{});
  Wait(3000);
  EXPECT_TRUE(ask_.Visible);
  Wait(1000);
  EXPECT_EQ(Sent(), BoxLines{Answer(3, 3, kBoxAnn)});

  // The inviter in a vehicle while the local player rides a partner.
  me_.TeamSize = 0;
  net_.ClearSent();
  shown_.clear();
  ann_->VehicleState = 2;
  me_.RidingPet = 1;
  Receive(fixtures::TeamInviteBody(kBoxAnn));
  invite_.OkClick();
  EXPECT_EQ(shown_, BoxLines{"Invited player in vehicle 1500"});
  EXPECT_EQ(Sent(), BoxLines{});
  Wait(5000);
  EXPECT_EQ(Sent(), BoxLines{Answer(8, 3, kBoxAnn)});
}

TEST_F(TeamBoxes, TheAskBoxRefusesARiderOrAPassenger) {
  struct Case {
    const char* Name;
    uint8_t AnnVehicle;
    uint8_t AnnRides;
    uint8_t OwnVehicle;
    std::string Text;
  };
  const Case cases[] = {
      {"asker in a vehicle", 2, 0, 0, "Player is in vehicle 1500"},
      {"own vehicle, asker riding", 0, 1, 2, "Player riding a pet 1500"},
  };
  for (const Case& c : cases) {
    shown_.clear();
    net_.ClearSent();
    ann_->VehicleState = c.AnnVehicle;
    ann_->RidingPet = c.AnnRides;
    me_.VehicleState = c.OwnVehicle;
    // A vehicle with seats to spare.
    if (auto* vehicle = dynamic_cast<Pv_TTrafficTool*>(me_.Vehicle.get())) vehicle->Seats = 4;
    Receive(fixtures::TeamAskBody(kBoxAnn, 1));
    ask_.OkClick();
    EXPECT_EQ(shown_, BoxLines{c.Text}) << c.Name;
    EXPECT_EQ(Sent(), BoxLines{}) << c.Name;
    EXPECT_TRUE(ask_.Visible) << c.Name;
    ask_.Hide();
  }
}

TEST_F(TeamBoxes, QuestionsThatShowNoBox) {
  // An invitation while sitting in a vehicle is refused at once.
  me_.VehicleState = 2;
  Receive(fixtures::TeamInviteBody(kBoxAnn));
  EXPECT_FALSE(invite_.Visible);
  EXPECT_EQ(shown_, BoxLines{"Exit vehicle first 1200"});
  // The ask box still asks.
  Receive(fixtures::TeamAskBody(kBoxAnn, 1));
  EXPECT_TRUE(ask_.Visible);
  ask_.Hide();
  me_.VehicleState = 0;
  shown_.clear();
  // A player out of view, and a kind the box does not know.
  Receive(fixtures::TeamAskBody(999, 1));
  Receive(fixtures::TeamInviteBody(999));
  Receive(fixtures::TeamAskBody(kBoxAnn, 7));
  EXPECT_FALSE(ask_.Visible || invite_.Visible);
  Wait(6000);
  EXPECT_EQ(Sent(), BoxLines{});
  EXPECT_EQ(shown_, BoxLines{});
  // The kind byte is required.
  EXPECT_THROW(Receive(fixtures::TeamAskBody(kBoxAnn, 1).substr(0, 6)), net::RangeError);
}

TEST_F(TeamBoxes, TheAskBoxIsPulledBackInsideTheScreen) {
  struct Case {
    int32_t Left, Top, Width, Height;
    int32_t WantLeft, WantTop;
  };
  const Case cases[] = {
      {5, 5, 200, 80, 0, 0},         {10, 10, 200, 80, 10, 10},     {590, 300, 200, 80, 590, 300},
      {591, 300, 200, 80, 600, 300}, {300, 510, 200, 80, 300, 510}, {300, 511, 200, 80, 300, 520},
  };
  for (const Case& c : cases) {
    ask_.Visible = false;
    ask_.Left = c.Left;
    ask_.Top = c.Top;
    ask_.Width = c.Width;
    ask_.Height = c.Height;
    ask_.PaintTree(device_);
    EXPECT_EQ(ask_.Left, c.WantLeft) << c.Left << "," << c.Top;
    EXPECT_EQ(ask_.Top, c.WantTop) << c.Left << "," << c.Top;
  }
}

}  // namespace

// The robot style window: opening on the worn look, the carousel, the colour
// cells, the replace and switch requests with their refusals, and the form
// switch broadcast and effect start it receives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/players_array.h"
#include "fixtures/frame_writer.h"
#include "gui/widgets/fixed_button.h"
#include "login/robot_style.h"
#include "player/walk_requests.h"
#include "tests/login/login_world.h"
#include "world/map_requests.h"

namespace {

using nettest::B;

void RegisterRobotStyleAndMapRequests(net::Dispatcher& handlers, net::Composer& builders) {
  RegisterRobotStyleMessages(handlers, builders);
  RegisterMapRequests(builders);
}

std::string FormSwitch(uint32_t id, uint8_t on) {
  return fixtures::BodyWriter(23, 239).u32(id).u8(on).take();
}

class RobotStyle : public ::testing::Test {
 protected:
  RobotStyle() {
    RobotStyleForm = &window_;
    ActorContextLinks().LocalActor = [this]() -> TBasePlayer* { return &w_.Player; };
    w_.Player.CharId = 500;
    w_.Player.SetAttribute(35, 30);  // the level, of which the effective level comes
  }
  ~RobotStyle() override {
    WalkLinks().EventRunning = nullptr;
    ActorContextLinks().LocalActor = nullptr;
    RobotStyleForm = nullptr;
  }

  logintest::LoginWorld w_{RegisterRobotStyleAndMapRequests};
  TOq_RobotStyle window_;
};

TEST_F(RobotStyle, OpensOnTheWornStyleAndColour) {
  w_.Player.CostumeLooks[12].ItemId = 19023;  // style 3, colour 4
  w_.Player.CostumeLooks[3].ItemId = 1234;
  window_.Toggle();
  ASSERT_TRUE(window_.Visible);
  EXPECT_EQ(window_.Carousel, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(window_.ChosenColour, 4);
  EXPECT_EQ(window_.Preview->CostumeLooks[3].ItemId, 0);
  EXPECT_EQ(window_.Preview->CostumeLooks[12].ItemId, 19023);
  EXPECT_EQ(window_.Preview->Action, 12);
  EXPECT_EQ(window_.SwitchButton->PictureName, "btn_Chg2Robot");
  // Replace stays hidden until the style or colour differs from the worn one.
  window_.Paint();
  EXPECT_FALSE(window_.ReplaceButton->Visible);
  window_.LeftButtonUp(0, window_.Left + 27 + 52 * 5 + 10, window_.Top + 250);
  EXPECT_EQ(window_.ChosenColour, 6);
  window_.Paint();
  EXPECT_TRUE(window_.ReplaceButton->Visible);
  // A look outside the table keeps the last opening's choice.
  window_.Hide();
  w_.Player.CostumeLooks[12].ItemId = 4000;
  w_.Player.RobotStyle = 1;
  window_.Show();
  EXPECT_EQ(window_.StyleCentre(), 3);
  EXPECT_EQ(window_.ChosenColour, 6);
  EXPECT_EQ(window_.SwitchButton->PictureName, "btn_Chg2Hum");
}

TEST_F(RobotStyle, CarouselWrapsAndIgnoresClicksWhileSliding) {
  window_.Show();
  const uint8_t start = window_.StyleCentre();
  for (int i = 0; i < 5; ++i) {
    window_.RotateLeft();
    const auto during = window_.Carousel;
    window_.RotateLeft();  // ignored: the slide runs
    window_.RotateRight();
    EXPECT_EQ(window_.Carousel, during);
    int frames = 0;
    while (window_.Sliding) {
      window_.SlideStep();
      ++frames;
    }
    EXPECT_EQ(frames, 11);
  }
  EXPECT_EQ(window_.StyleCentre(), start);
  window_.RotateRight();
  EXPECT_EQ(window_.Carousel, (std::array<uint8_t, 5>{3, 4, 5, 1, 2}));
  EXPECT_EQ(window_.PreviousCarousel, (std::array<uint8_t, 5>{4, 5, 1, 2, 3}));
}

TEST_F(RobotStyle, ReplaceNeedsARobotLookAndSendsTheChoice) {
  window_.RobotItemSlot = 9;
  window_.Show();
  window_.ReplaceClick();
  EXPECT_EQ(w_.Timed.Text, "Switch to robot");
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_TRUE(window_.Visible);

  w_.Player.CostumeLooks[12].ItemId = 19001;  // style 1, colour 2
  w_.Player.RobotStyle = 1;
  window_.Show();
  window_.RotateLeft();
  window_.ReplaceClick();
  EXPECT_EQ(w_.Sent(), std::vector<std::string>{B({23, 121, 9, 2, 2})});
  EXPECT_EQ(window_.OldLookItem, 19001);
  EXPECT_TRUE(window_.SwitchRequested);
  EXPECT_FALSE(window_.Visible);
  EXPECT_FALSE(window_.EffectsPending);
}

TEST_F(RobotStyle, SwitchRefusalsInOrder) {
  const struct {
    uint16_t map;
    uint8_t teamRole, vehicle;
    int32_t level;
    const char* text;
    bool staysOpen;
  } cases[] = {
      {58002, 2, 2, 10, "Cant do in team", true},
      {100, 2, 2, 10, "Can't use until LV20", true},
      {100, 0, 2, 30, "Exit vehicle first", false},
  };
  for (const auto& c : cases) {
    w_.Player.MapNo = c.map;
    w_.Player.TeamRole = c.teamRole;
    w_.Player.VehicleState = c.vehicle;
    w_.Player.SetAttribute(35, c.level);
    window_.Show();
    window_.SwitchClick();
    EXPECT_EQ(w_.Timed.Text, c.text);
    EXPECT_EQ(window_.Visible, c.staysOpen) << c.text;
    EXPECT_TRUE(w_.Sent().empty());
    EXPECT_FALSE(window_.SwitchRequested);
  }
}

TEST_F(RobotStyle, SwitchStartsTheEffectAtOnceOnlyWhenTheLookIsUnchanged) {
  w_.Player.CostumeLooks[12].ItemId = 19023;
  w_.Player.RobotStyle = 1;
  window_.RobotItemSlot = 4;
  window_.Show();
  window_.SwitchClick();
  EXPECT_TRUE(window_.EffectsPending);
  EXPECT_TRUE(window_.SwitchRequested);
  EXPECT_EQ(window_.OldLookItem, 19023);
  EXPECT_EQ(w_.Sent(), (std::vector<std::string>{B({23, 121, 4, 3, 4}), B({23, 132, 1})}));

  w_.ClearSent();
  window_.EffectsPending = false;
  window_.Show();
  window_.RotateRight();
  window_.SwitchClick();
  EXPECT_FALSE(window_.EffectsPending);
  ASSERT_FALSE(w_.Sent().empty());
  EXPECT_EQ(w_.Sent()[0], B({23, 121, 4, 2, 4}));
  // The server's confirmation starts it, unless an event script runs.
  bool eventRunning = true;
  WalkLinks().EventRunning = [&eventRunning] { return eventRunning; };
  EXPECT_TRUE(w_.Connect.DispatchBody(B({23, 232})));
  EXPECT_FALSE(window_.EffectsPending);
  eventRunning = false;
  EXPECT_TRUE(w_.Connect.DispatchBody(B({23, 232})));
  EXPECT_TRUE(window_.EffectsPending);
}

TEST_F(RobotStyle, FormSwitchOfTheOwnPlayer) {
  const struct {
    uint16_t map;
    uint8_t teamRole, on, before, after;
  } cases[] = {
      {100, 0, 1, 0, 1},                       // robot form
      {100, 0, 0, 1, 0},                       // human form
      {100, 2, 1, 0, 1},                       // off the robot maps a rider follows too
      {58002, 2, 1, 0, 0},                     // riding along on a robot map: ignored
      {58002, 0, 1, 0, 1}, {100, 0, 2, 1, 1},  // other values change nothing
  };
  for (const auto& c : cases) {
    w_.Player.MapNo = c.map;
    w_.Player.TeamRole = c.teamRole;
    w_.Player.RobotStyle = c.before;
    EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(500, c.on)));
    EXPECT_EQ(w_.Player.RobotStyle, c.after) << c.map << " role " << int(c.teamRole);
  }
  // Id 0 is ignored.
  w_.Player.MapNo = 100;
  w_.Player.RobotStyle = 0;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(0, 1)));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
}

TEST_F(RobotStyle, ACarrierOnARobotMapTakesItsPassengersAlong) {
  PlayersArray[4] = std::make_unique<TPlayers>(4);
  TPlayers& carrier = *PlayersArray[4];
  carrier.CharId = 900;
  carrier.TeamRole = 1;
  carrier.TeamSize = 1;
  carrier.TeamMembers[1].CharId = 500;  // the local player rides along
  w_.Player.TeamRole = 2;
  w_.Player.MapNo = 58002;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(900, 1)));
  EXPECT_EQ(carrier.RobotStyle, 1);
  EXPECT_EQ(w_.Player.RobotStyle, 1);
  // Off the robot maps the passengers keep their own form.
  w_.Player.MapNo = 100;
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(900, 0)));
  EXPECT_EQ(carrier.RobotStyle, 0);
  EXPECT_EQ(w_.Player.RobotStyle, 1);
  FreePlayersArray();
}

TEST_F(RobotStyle, BadFormSwitchBodiesRaiseOrChangeNothing) {
  // A player not on the map: no effect.
  EXPECT_TRUE(w_.Connect.DispatchBody(FormSwitch(777, 1)));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
  // Without the form byte: the range error, logged by the dispatcher.
  EXPECT_FALSE(w_.Connect.DispatchBody(fixtures::BodyWriter(23, 239).u32(500).take()));
  EXPECT_FALSE(w_.Connect.DispatchBody(B({23, 239})));
  EXPECT_EQ(w_.Player.RobotStyle, 0);
}

}  // namespace

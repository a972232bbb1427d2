// The local player's frame through the real composer: the bath's use area
// and request 23/56, the transport and GPS teleport lights with the window
// states they read, and the countdown.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/craft_panel.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/map_npc.h"
#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "fixtures/table_writers.h"
#include "net/body_writer.h"
#include "player/player_frame.h"
#include "tests/player/player_net.h"

namespace {

using Strings = std::vector<std::string>;

// Steps the clock by hand, runs the local player's UpdateAndDraw and checks what a frame changes:
// requests sent, lights started or ended, countdowns and walking figures. The surroundings enter
// through links to the fixture's own fields, so a test can alter a bath's number or a window's
// waiting state and see what the player's code writes back. Because time moves only when a test
// moves it, limits such as 1,500 and 6,000 ms can be tried just before and exactly at the mark.
constexpr uint32_t kHouseOwner = 0x01020304;

// The window flags are plain fields that the player reads through one link and sets through
// another. The links capture this object, so the destructor must clear them before it is gone.
class PlayerFrame : public ::testing::Test {
 protected:
  PlayerFrame() {
    RegisterPlayerFrameMessages(w_.Connect.Builders);
    // The transport family lives in the world list; a stand-in sends the
    // bare 69/n.
    w_.Connect.Builders.onMajor(
        69,
        [](uint8_t minor, uint32_t, net::BodyList& out) {
          net::Body body(69, minor);
          out.add(body);
        },
        "test transport");
    FigureLinks().Furniture = [this](uint32_t number) -> std::optional<TFurnitureView> {
      // A number other than bathNumber_ finds nothing, which is how a test makes the bath
      // disappear while the player still holds its number.
      if (number != bathNumber_) return std::nullopt;
      return TFurnitureView{39025, -1, 200, 300, 100, 60, false};
    };
    ActorContextLinks().LocalRecord = [] {
      TLocalRecord record;
      record.HouseOwnerId = kHouseOwner;
      return record;
    };
    TPlayerFrameLinks& h = PlayerFrameLinks();
    h.TransmiWaiting = [this] { return transmiWaiting_; };
    h.SetTransmiWaiting = [this](bool on) { transmiWaiting_ = on; };
    // The destination becomes the minor code of the transport request, hence the body 69, 7
    // expected later.
    h.TransmiDestination = [] { return uint8_t(7); };
    h.GpsWaiting = [this] { return gpsWaiting_; };
    h.SetGpsWaiting = [this](bool on) { gpsWaiting_ = on; };
    h.GpsSecondFlag = [this] { return gpsSecond_; };
    h.SetGpsSecondFlag = [this](bool on) { gpsSecond_ = on; };
    h.GpsMode = [] { return uint8_t(2); };
  }
  ~PlayerFrame() override {
    FigureLinks() = {};
    PlayerFrameLinks() = {};
    ActorContextLinks().LocalRecord = nullptr;
  }

  TPlayer& P() { return w_.Player; }
  void Frame() { P().UpdateAndDraw(); }
  // Frames every 100 ms until the clock has moved by ms.
  void RunFor(uint32_t ms) {
    // Time moves in whole steps: 1,400 ms are 14 frames, the last at exactly 1,400. An amount that
    // is no multiple of 100 would be rounded up.
    for (uint32_t t = 0; t < ms; t += 100) {
      w_.Clock.Advance(100);
      Frame();
    }
  }

  PlayerNet w_;
  uint32_t bathNumber_ = 12;
  bool transmiWaiting_ = false;
  bool gpsWaiting_ = false;
  bool gpsSecond_ = false;
};

// The bath at (200, 300), 100 x 60: its use area runs from x 150 to 249 and
// from y 285 (15 px below the object's top) to 344.
TEST_F(PlayerFrame, LeavingTheBathAreaEndsTheBathWithTheFurnitureNumber) {
  struct Case {
    int32_t X, Y;
    bool Leaves;
  };
  // Across, 200 - 100 / 2 is 150 and the last column is 150 + 100 - 1 = 249. Down, 300 - 60 / 2 is
  // the top of 270, 15 more give 285, and the last row is 285 + 60 - 1 = 344.
  const Case cases[] = {
      {150, 285, false}, {249, 344, false}, {200, 300, false},  // corners and centre inside
      {250, 300, true},  {200, 345, true},                      // the right and bottom edges
      {149, 300, true},  {200, 284, true},  {200, 270, true},   // left, top, the nominal top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
    w_.ClearSent();
    // The destination equals the position, so the player does not walk off the tested pixel during
    // the frame.
    P().PosX = P().DestX = c.X;
    P().PosY = P().DestY = c.Y;
    // Set again for each row, because leaving the area clears all three fields.
    P().BathArea = P().BathFurniture = 12;
    P().Bathing = 1;
    Frame();
    if (c.Leaves) {
      // After the codes 23 and 56 comes the house owner's id, low byte first, so 0x01020304 reads
      // 4, 3, 2, 1; the furniture number 12 follows as 12, 0.
      EXPECT_EQ(w_.Sent(), Strings{B({23, 56, 4, 3, 2, 1, 12, 0})});
      EXPECT_EQ(P().BathArea, 0);
      EXPECT_EQ(P().BathFurniture, 0);
      EXPECT_EQ(P().Bathing, 0);
    } else {
      EXPECT_TRUE(w_.Sent().empty());
      EXPECT_EQ(P().BathArea, 12);
      EXPECT_EQ(P().Bathing, 1);
    }
  }
}

TEST_F(PlayerFrame, ABathNoLongerPlacedKeepsTheBathGoing) {
  bathNumber_ = 99;
  P().BathArea = P().BathFurniture = 12;
  P().Bathing = 1;
  // Far outside any area the bath had, but without the furniture there is no area to compare with,
  // so the bath is not ended.
  P().PosX = P().PosY = 5000;
  Frame();
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_EQ(P().BathArea, 12);
}

TEST_F(PlayerFrame, EndingABathSetsThePartnerInTrainingBack) {
  std::vector<int> calls;
  PlayerFrameLinks().TrainingPartnerSlot = [] { return uint8_t(3); };
  PlayerFrameLinks().SetPetState = [&](uint8_t slot, uint8_t order, uint8_t state) {
    calls = {slot, order, state};
  };
  // The list place is handed on with the slot, so the link receives slot 3, place 2 and state 3.
  P().Pets[3]->ListOrder = 2;
  P().BathFurniture = 40;
  P().StopFurnitureItemUse();
  EXPECT_EQ(w_.Sent(), Strings{B({23, 56, 4, 3, 2, 1, 40, 0})});
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 3}));
  // A slot outside the pets reaches no pet.
  calls.clear();
  PlayerFrameLinks().TrainingPartnerSlot = [] { return uint8_t(11); };
  P().StopFurnitureItemUse();
  EXPECT_TRUE(calls.empty());
}

TEST_F(PlayerFrame, TransportLightSendsItsRequestOnceDueAndWaitsForTheReply) {
  P().StartTransportLight();
  RunFor(1'400);
  EXPECT_TRUE(w_.Sent().empty());
  RunFor(100);  // 1,500 ms
  EXPECT_EQ(w_.Sent(), Strings{B({69, 7})});
  EXPECT_TRUE(transmiWaiting_);
  // The window now waits: no second request, and the light ends 6,000 ms
  // after its first start.
  RunFor(4'400);
  // 1,500 + 4,400 ms make 5,900, so the light is still on; the next frame reaches 6,000 and ends
  // it.
  EXPECT_EQ(w_.Sent().size(), 1u);
  EXPECT_EQ(P().TransportLightOn, 1);
  RunFor(100);
  EXPECT_EQ(w_.Sent().size(), 1u);
  EXPECT_EQ(P().TransportLightOn, 0);
  EXPECT_EQ(P().TransportLight, nullptr);
  // The end of the light also takes back the window's waiting state, so that a later light can
  // send again.
  EXPECT_FALSE(transmiWaiting_);
}

TEST_F(PlayerFrame, TransportLightStartedWhileTheWindowWaitsSendsNothing) {
  // With the flag already set, the light passes the 1,500 ms mark without a request and just runs
  // to its end at 6,000 ms.
  transmiWaiting_ = true;
  P().StartTransportLight();
  RunFor(5'900);
  EXPECT_EQ(P().TransportLightOn, 1);
  RunFor(100);
  EXPECT_EQ(P().TransportLightOn, 0);
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_FALSE(transmiWaiting_);
}

TEST_F(PlayerFrame, GpsLightSendsTheModeOrTheSecondRequest) {
  struct Case {
    bool Second;
    std::string Request;
  };
  for (const Case& c : {Case{false, B({74, 2, 2})}, Case{true, B({70, 7})}}) {
    SCOPED_TRACE(c.Second);
    w_.ClearSent();
    P().GpsLightOn = 0;
    P().StartGpsLight(false, c.Second);
    // StartGpsLight stores its second argument in the window's flag; the request that follows
    // differs with it.
    EXPECT_EQ(gpsSecond_, c.Second);
    RunFor(1'500);
    EXPECT_EQ(w_.Sent(), Strings{c.Request});
    // Restarted as waiting: it ends 6,000 ms after its start with nothing more.
    EXPECT_TRUE(gpsWaiting_);
    // Together with the 1,500 ms above this is exactly 6,000 ms after the start.
    RunFor(4'500);
    EXPECT_EQ(w_.Sent().size(), 1u);
    EXPECT_EQ(P().GpsLightOn, 0);
    EXPECT_FALSE(gpsWaiting_);
  }
}

TEST_F(PlayerFrame, CountdownCountsSecondsAndSwitchesOffAtZero) {
  P().CountdownOn = 1;
  P().CountdownValue = 2;
  // Seconds are counted from this tick, so it has to be the present time for the first one to last
  // its full 1,000 ms.
  P().CountdownLastTick = GetTickCount();
  RunFor(900);
  EXPECT_EQ(P().CountdownValue, 2);
  RunFor(100);
  EXPECT_EQ(P().CountdownValue, 1);
  RunFor(1'000);
  // The switch goes off in the same frame that counts down to 0, not one frame later.
  EXPECT_EQ(P().CountdownValue, 0);
  EXPECT_EQ(P().CountdownOn, 0);

  // A countdown set to 0 goes off in the next frame.
  P().CountdownOn = 1;
  Frame();
  EXPECT_EQ(P().CountdownOn, 0);
}

TEST_F(PlayerFrame, AnInvisiblePlayerHasNoFrame) {
  // At (5000, 5000) a visible player would leave the bath's area and send 23/56, so the empty list
  // shows that the frame was skipped.
  P().Visible = 0;
  P().BathArea = P().BathFurniture = 12;
  P().PosX = P().PosY = 5000;
  P().CountdownOn = 1;
  Frame();
  EXPECT_TRUE(w_.Sent().empty());
  EXPECT_EQ(P().CountdownOn, 1);
}

TEST_F(PlayerFrame, SmokeEndsAfterItsTime) {
  P().SmokeOn = 1;
  P().SmokeStart = GetTickCount();
  P().SmokeTime = 60'000;
  P().DefendSmoke = std::make_unique<TDefendSmoke>();
  // One millisecond short of SmokeTime the smoke still stands; it ends once the elapsed time
  // equals SmokeTime.
  w_.Clock.Advance(59'999);
  Frame();
  EXPECT_EQ(P().SmokeOn, 1);
  w_.Clock.Advance(1);
  Frame();
  EXPECT_EQ(P().SmokeOn, 0);
  EXPECT_EQ(P().DefendSmoke, nullptr);
}

TEST_F(PlayerFrame, EmoteLightsPlayDuringTheEmoteFrameSetsAndEndWithTheEmote) {
  P().EmoteLightsOn = 1;
  // Frame set 45 starts no lights even with the switch on, while 47 does.
  P().FrameSet = 45;
  Frame();
  EXPECT_EQ(P().EmoteLightA, nullptr);
  P().FrameSet = 47;
  // An open item stall holds the lights back although the frame set fits.
  P().ItemStallOpen = 1;
  Frame();
  EXPECT_EQ(P().EmoteLightA, nullptr);
  P().ItemStallOpen = 0;
  Frame();
  ASSERT_NE(P().EmoteLightA, nullptr);
  ASSERT_NE(P().EmoteLightB, nullptr);
  EXPECT_EQ(P().EmoteLightB->PictureName, "Badoyow");
  EXPECT_NE(P().EmoteLightA->Number, 0);
  // A light that has ended starts again.
  P().EmoteLightA->Finished = true;
  // A counter other than 0 makes the restart visible: the frame must rewind the existing light as
  // well as clear Finished.
  P().EmoteLightA->FrameCounter = 9;
  Frame();
  EXPECT_FALSE(P().EmoteLightA->Finished);
  EXPECT_EQ(P().EmoteLightA->FrameCounter, 0);

  // CancelEmote does nothing when no emote plays, so the state is set by hand before the lights
  // can be freed.
  P().EmotePlaying = 1;
  P().CancelEmote();
  EXPECT_EQ(P().EmoteLightsOn, 0);
  EXPECT_EQ(P().EmoteLightA, nullptr);
  EXPECT_EQ(P().EmoteLightB, nullptr);
}

TEST_F(PlayerFrame, WalkingFiguresRestartByTheirModeOnceTheyStand) {
  w_.World.View.HasMap = true;
  // The right edge at 1,000 px is where the leaving figures head.
  w_.World.View.CellsAcross = 50;  // 1,000 px wide
  P().PosX = 300;
  P().PosY = 200;
  struct Case {
    bool Visitor;
    uint8_t Mode;
    int32_t FromX, ToX;  // 0: freed
  };
  // A leaving figure starts at the player's x of 300 and heads for 1000. Visitor mode 1 comes in
  // from 300 + 400 = 700 and walks to the player. Walker mode 1 and visitor mode 3 have no further
  // walk, so the figure is freed.
  const Case cases[] = {
      {false, 2, 300, 1000}, {false, 4, 300, 1000}, {false, 1, 0, 0},
      {true, 1, 700, 300},   {true, 2, 300, 1000},  {true, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Visitor << " " << int(c.Mode));
    // A reference to the player's own pointer, so the checks below see whether the frame freed the
    // figure.
    std::unique_ptr<THuman>& figure = c.Visitor ? P().VisitorFigure : P().WalkerFigure;
    (c.Visitor ? P().VisitorMode : P().WalkerMode) = c.Mode;
    figure = std::make_unique<THuman>(-1);
    figure->PlaceAt(50, 60);  // standing: arrived
    Frame();
    if (c.ToX == 0) {
      EXPECT_EQ(figure, nullptr);
      continue;
    }
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->PosX, c.FromX);
    EXPECT_EQ(figure->DestX, c.ToX);
    EXPECT_EQ(figure->DestY, 200);
    EXPECT_EQ(figure->Idle, 0);
    // The mode is used up by the restart. Left as it was, the figure would set out again each time
    // it arrived and never go.
    EXPECT_EQ(c.Visitor ? P().VisitorMode : P().WalkerMode, 0);
    // Standing again with mode 0, it goes.
    figure->PlaceAt(c.ToX, 200);
    Frame();
    EXPECT_EQ(figure, nullptr);
  }
}

TEST_F(PlayerFrame, AFarClickedNpcIsClickedOnceThePlayerHasArrived) {
  // The slot is 4 and the id 1504, so the list of clicks shows that the NPC was found by slot and
  // handed over itself.
  MapNpcs[4] = std::make_unique<TMapNpc>(1504);
  std::vector<int32_t> clicked;
  PlayerFrameLinks().ClickNpc = [&](TMapNpc& npc) { clicked.push_back(npc.TargetId); };
  P().ApproachNpcSlot = 4;
  P().PosX = 100;
  P().DestX = 140;  // still walking
  P().Idle = 0;
  Frame();
  EXPECT_TRUE(clicked.empty());
  P().PosX = 140;
  P().Idle = 1;
  // Two frames on purpose: the first clicks and sets the slot back to 0, so the second has nothing
  // left to click.
  Frame();
  Frame();
  EXPECT_EQ(clicked, std::vector<int32_t>{1504});
  EXPECT_EQ(P().ApproachNpcSlot, 0);
  // An empty slot or one past the map NPCs clicks nothing.
  for (uint16_t slot : {5, 101, 1900}) {
    // The slot returns to 0 even when there is nothing to click, so a useless number is tried once
    // and not in every frame.
    P().ApproachNpcSlot = slot;
    Frame();
    EXPECT_EQ(P().ApproachNpcSlot, 0);
  }
  EXPECT_EQ(clicked.size(), 1u);
  // MapNpcs is global and the fixture does not empty it.
  ClearMapNpcs();
}

TEST_F(PlayerFrame, CraftPanelKeepsTheJobTimesEvenWhenHidden) {
  // The same keys go to the writer and to the loader, since the table has to be read with the keys
  // it was written with.
  constexpr tables::TableKeys keys{0x66, 0x9966, 0x55AA55AA, 1};
  namespace C = tables::compound_field;
  fixtures::TableFileWriter file(tables::kCompoundLayout, keys);
  // A CraftTime of 2 gives a total of 60 s, that is 30 s a unit.
  file.Add().U16(C::RecipeId, 39500).U16(C::Product, 3).U16(C::CraftTime, 2);  // 60 s
  TFCompound2 recipes;
  tables::ListNoticeSink notices;
  recipes.LoadFromBytes(file.Write(), keys, notices);
  Compound2Table = &recipes;
  // Only job 1 exists, so switching to job 2 later gives the panel no job to read.
  CraftPanelLinks().Job = [](int32_t job) -> std::optional<TCraftJobView> {
    if (job != 1) return std::nullopt;
    return TCraftJobView{39500, 3, 1, true, 0};
  };
  P().CraftJob = 1;
  P().CraftStart = Now();
  // Hiding the panel must not stop the times: after 20 of the 60 seconds the remaining 40 are
  // still worked out.
  P().PanelHidden = 1;
  w_.Clock.Advance(20'000);
  P().DrawCraftPanel();
  EXPECT_EQ(P().CraftTotal, 60);
  EXPECT_EQ(P().CraftRemaining, 40);
  // Without a job the last times stay.
  P().CraftJob = 2;
  P().DrawCraftPanel();
  EXPECT_EQ(P().CraftRemaining, 40);
  // The destructor does not reset the craft links or Compound2Table, and the table is a local of
  // this test, so both are cleared here.
  CraftPanelLinks() = {};
  Compound2Table = nullptr;
}

}  // namespace

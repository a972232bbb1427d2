// Vehicles: set-up from the item, getting a team in and out, the layers
// around the riders, parked vehicles in both views, and the riders' order.
#include <gtest/gtest.h>

#include "actors/horse.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "actors/traffic_tool.h"
#include "data/map_rules.h"
#include "tests/actors/figure_fixture.h"

namespace figuretest {
namespace {

using Sv = std::vector<std::string>;

class VehicleTest : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    FigureLinks().ShowRobot = false;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // A row's picture number is its id less 42000, so 48001 gets 6001 and 48018 gets 6018.
    for (uint16_t id : {48001, 48002, 48010, 48011, 48016, 48018})
      items.Add().U16(tables::item_field::Id, id).U16(22, uint16_t(id - 42000));
    items.Add().U16(tables::item_field::Id, 700);
    tables::ListNoticeSink notices;
    vehicleItems_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &vehicleItems_;
  }
  void TearDown() override {
    // The player list is global, so actors left in it would still be found by id in the next test.
    for (auto& slot : PlayersArray)
      slot.reset();
    MapRulesLinks().Flight = nullptr;
    FigureTest::TearDown();
  }

  // Another player in view, in a slot of the player list.
  TPlayers& Other(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.Kind = 2;
    return p;
  }

  // A ridden copy of an item for a rider.
  static Pv_TTrafficTool& Ride(THuman& rider, uint16_t item) {
    auto v = std::make_unique<Pv_TTrafficTool>(0);
    v->SetupFromItem(int32_t(rider.CharId), item);
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object in
    // place, so the reference stays good until the rider's vehicle is replaced or released.
    Pv_TTrafficTool& ref = *v;
    rider.Vehicle = std::move(v);
    rider.VehicleItemId = item;
    return ref;
  }

  // A leader with members 1..n (ids 501.., slots 1..) in its team.
  void Team(TBasePlayer& leader, int32_t n) {
    leader.TeamRole = 1;
    leader.TeamSize = uint8_t(n);
    for (int32_t i = 1; i <= n; ++i) {
      TPlayers& m = Other(i, uint32_t(500 + i));
      m.TeamRole = 2;
      m.TeamLeaderId = leader.CharId;
      // Entry 0 stays untouched; entry i pairs the member's id with its slot in the player list,
      // so member 2 becomes {502, 2}.
      leader.TeamMembers[size_t(i)] = {m.CharId, i};
    }
  }

  TFItem vehicleItems_;
};

TEST_F(VehicleTest, SetUpFromTheItemTakesTheKindRowAndTheLookWord) {
  struct Case {
    uint32_t item;
    bool ok;
    uint8_t kind, seats, front, moveClass;
    int32_t picture;
    double bonus;
  };
  const Case cases[] = {
      {48001, true, 6, 1, 1, 3, 6001, 0.02},
      {48011, true, 11, 4, 1, 1, 6011, 0.04},
      {48016, true, 4, 2, 0, 2, 6016, 0.03},  // 48016 is a kind-4 vehicle like 48010
      {48018, true, 17, 4, 0, 3, 6018, 0.04},
      {700, true, 0, 0, 7, 0, 0, 0},  // no vehicle: the front part is left as it was
      {0, false, 9, 9, 7, 9, 9, 9},
      {70000, false, 9, 9, 7, 9, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Pv_TTrafficTool v(0);
    // The fields start with marker values, so the table shows which ones a call wrote. Ids 0 and
    // 70000 fail and leave all the markers; item 700 succeeds and sets kind, seats, move class,
    // picture and bonus to 0, but keeps the 7 in HasFrontPart.
    v.TrafficKind = v.Seats = v.MoveClass = 9;
    v.PictureNumber = 9;
    v.SpeedBonus = 9;
    v.HasFrontPart = 7;
    EXPECT_EQ(v.SetupFromItem(777, c.item), c.ok);
    EXPECT_EQ(v.TrafficKind, c.kind);
    EXPECT_EQ(v.Seats, c.seats);
    EXPECT_EQ(v.HasFrontPart, c.front);
    EXPECT_EQ(v.MoveClass, c.moveClass);
    EXPECT_EQ(v.PictureNumber, c.picture);
    EXPECT_DOUBLE_EQ(v.SpeedBonus, c.bonus);
    EXPECT_EQ(v.Kind, 19);
    if (c.ok) {
      EXPECT_EQ(v.OwnerCharId, 777);
    }
  }
}

TEST_F(VehicleTest, ALeaderTakesItsTeamAlongAsFarAsTheSeatsGo) {
  struct Case {
    const char* name;
    uint16_t item;  // 0: a copy of no vehicle (no seats)
    int32_t members;
    std::vector<uint8_t> seats;  // each member's seat afterwards, 0 out
  };
  // Seat 1 is the leader's, so member i gets seat i + 1 while the vehicle has one. Kind 10 with
  // three members gives 2, 3, 4; kind 4 has two seats, so member 1 gets seat 2 and member 2 gets
  // out.
  const std::vector<Case> cases = {
      {"kind 2 has no passenger seat: both get out", 48008, 2, {0, 0}},
      {"kind 10 seats three", 48006, 3, {2, 3, 4}},
      {"kind 4 seats one", 48010, 2, {2, 0}},
      {"a copy without seats sends everyone out", 700, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team(*local_, c.members);
    for (int32_t i = 1; i <= c.members; ++i) {
      TPlayers& m = *PlayersArray[size_t(i)];
      m.VehicleState = 2;  // as if seated before
      m.VehicleSeat = 3;
      m.Vehicle = std::make_unique<Pv_TTrafficTool>(0);
    }
    local_->VehicleSeat = 0;
    Pv_TTrafficTool v(0);
    // Item 48006 has no row in the fixture's table, yet it seats three passengers, so the seat
    // count does not come from the row.
    v.SetupFromItem(int32_t(kLocalId), c.item);
    v.Mount(*local_);
    EXPECT_EQ(local_->VehicleState, 2);
    EXPECT_EQ(local_->VehicleSeat, 1);
    for (int32_t i = 1; i <= c.members; ++i) {
      SCOPED_TRACE(i);
      TPlayers& m = *PlayersArray[size_t(i)];
      EXPECT_EQ(m.VehicleSeat, c.seats[size_t(i - 1)]);
      if (m.VehicleSeat == 0) {
        EXPECT_EQ(m.VehicleState, 0);
        EXPECT_EQ(m.Vehicle, nullptr);
        EXPECT_EQ(m.Action, 8);
        EXPECT_EQ(m.ShadowOn, 1);
      } else {
        EXPECT_EQ(m.VehicleItemId, c.item);
        const Pv_TTrafficTool* copy = RiddenVehicle(m);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->OwnerCharId, int32_t(kLocalId));
        EXPECT_EQ(copy->TrafficKind, v.TrafficKind);
        EXPECT_EQ(copy->PictureNumber, v.PictureNumber);
      }
    }
  }
}

TEST_F(VehicleTest, MembersOutOfViewAreSkippedAndGettingOutStopsTheLeader) {
  Team(*local_, 2);
  // The leader's TeamMembers[2] still names slot 2, so Mount meets an entry whose slot is empty
  // and has to pass over it.
  PlayersArray[2].reset();  // member 2 has left the view
  Pv_TTrafficTool& v = Ride(*local_, 48006);
  v.Mount(*local_);
  EXPECT_EQ(PlayersArray[1]->VehicleSeat, 2);

  local_->PosX = 40;
  local_->PosY = 50;
  local_->DestX = 400;
  v.Dismount(*local_);
  EXPECT_EQ(local_->VehicleState, 0);
  EXPECT_EQ(local_->VehicleSeat, 0);
  EXPECT_EQ(local_->VehicleItemId, 0);
  EXPECT_EQ(local_->DestX, 40);
  EXPECT_EQ(local_->DestY, 50);
  // The driver's Dismount also empties the seat that Mount gave to the member; no separate call is
  // made for it.
  EXPECT_EQ(PlayersArray[1]->VehicleState, 0);
  EXPECT_EQ(PlayersArray[1]->Vehicle, nullptr);
}

TEST_F(VehicleTest, FrontLayerByKindAndOwnerFrameSet) {
  struct Case {
    uint16_t item;
    uint8_t ownerFrameSet;
    bool owner;
    bool front;
  };
  // With kind 1 (48007) the answer changes with the driver's frame set: 21 needs the front layer,
  // 19 and 25 do not. Kind 3 (48009) needs it even at 19. The last row repeats the first with a
  // foreign owner, and then there is no front layer.
  const Case cases[] = {
      {48007, 21, true, true},   {48007, 19, true, false}, {48007, 25, true, false},
      {48019, 24, true, false},  {48009, 19, true, true},  // only kinds 1 and 18 hide it
      {48010, 21, true, false},                            // kind 4 has no front part
      {48007, 21, false, false},
  };
  fixtures::TableFileWriter items(tables::kItemLayout);
  for (uint16_t id : {48007, 48009, 48010, 48019})
    items.Add().U16(tables::item_field::Id, id).U16(22, 6100);
  tables::ListNoticeSink notices;
  vehicleItems_.LoadFromBytes(items.Write(), {}, notices);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " fs " + std::to_string(c.ownerFrameSet));
    // The frame set is written on the local player, not on the vehicle; NeedsFrontLayer reaches it
    // through the owner's id, and 12345 is the id of nobody set up here.
    local_->FrameSet = c.ownerFrameSet;
    Pv_TTrafficTool v(0);
    v.SetupFromItem(c.owner ? int32_t(kLocalId) : 12345, c.item);
    EXPECT_EQ(v.NeedsFrontLayer(), c.front);
  }
}

TEST_F(VehicleTest, TheRiddenVehicleDrawsBehindAndInFrontOfItsDriver) {
  MakePlayer(*local_, 1);
  local_->CharId = kLocalId;
  local_->VehicleState = 2;
  local_->VehicleSeat = 1;
  local_->FrameSet = 46 + 3;  // riding, facing 3
  Ride(*local_, 48001);       // kind 6: a front part, shadow
  role_.Members[{6001, "006"}] = "006";
  role_.Members[{6002, "006"}] = "006";

  local_->Idle = 1;
  figure::Draw(*local_, 1, 1, 255, 0);
  ASSERT_EQ(Sets(), (Sv{"006:6001", "004:4007", "006:6002"}));
  // Standing: action 8 in the owner's direction; every layer hit-tested.
  EXPECT_EQ(role_.Calls[0], (RoleCall{"006", 6001, 8 + 3, 255, 1, 1, 255, 0, 300, 200}));
  EXPECT_EQ(role_.Calls[2], (RoleCall{"006", 6002, 8 + 3, 255, 1, 1, 255, 0, 300, 200}));
  EXPECT_EQ(local_->Vehicle->ShadowOn, 0);  // the front part casts none

  role_.Calls.clear();
  local_->Idle = 0;
  figure::Draw(*local_, 1, 1, 255, 0);
  EXPECT_EQ(role_.Calls[0].FrameSet, 0 + 3);  // walking: action 0
}

TEST_F(VehicleTest, StandingKinds3And17HoldTheirFirstFrame) {
  struct Case {
    uint16_t item;
    bool stands;
    int32_t frameSet, selector;
  };
  // Frame sets are action plus direction 5. Kind 17 (48018) takes 8 off when standing, so 8 + 5 -
  // 8 = 5 equals the walking frame set and selector 0 alone tells the two apart. Kind 3 (48009)
  // keeps 13 but also takes selector 0, while kind 11 stands with the usual 255.
  const Case cases[] = {
      {48018, true, 8 + 5 - 8, 0}, {48018, false, 0 + 5, 255}, {48009, true, 8 + 5, 0},
      {48009, false, 0 + 5, 255},  {48011, true, 8 + 5, 255},
  };
  fixtures::TableFileWriter items(tables::kItemLayout);
  for (uint16_t id : {48009, 48011, 48018})
    items.Add().U16(tables::item_field::Id, id).U16(22, 6200);
  tables::ListNoticeSink notices;
  vehicleItems_.LoadFromBytes(items.Write(), {}, notices);
  role_.Members[{6200, "006"}] = "006_a01";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + (c.stands ? " standing" : " walking"));
    role_.Calls.clear();
    local_->FrameSet = 46 + 5;
    local_->Idle = c.stands ? 1 : 0;
    Pv_TTrafficTool v(0);
    v.SetupFromItem(int32_t(kLocalId), c.item);
    v.DrawBehind();
    ASSERT_EQ(role_.Calls.size(), 1u);
    EXPECT_EQ(role_.Calls[0].FrameSet, c.frameSet);
    EXPECT_EQ(role_.Calls[0].Selector, c.selector);
  }
}

TEST_F(VehicleTest, ParkedVehiclesInTheFlatAndTheSlantedView) {
  struct Case {
    const char* name;
    bool slanted;
    int32_t mapY;  // view origin y is 2000
    uint16_t depth;
    uint8_t battle;
    bool lightRuns;
    bool drawn;
    int32_t scale;  // FigureScaleX afterwards (10 untouched)
  };
  // A scale of 10 is the untouched start value, so it tells whether the slanted view got as far as
  // scaling. The top row stores 18 but still draws nothing; the rows too far up or down, with
  // depth 0, or with depth 1 at 2900 stop before a scale is stored.
  const std::vector<Case> cases = {
      {"flat view: map point less the view origin", false, 2300, 300, 0, false, true, 10},
      {"in a battle nothing is drawn", false, 2300, 300, 1, false, false, 10},
      {"while the deploy light runs", false, 2300, 300, 0, true, false, 10},
      {"slanted, at the view's top row: scale 18", true, 2000, 300, 0, false, false, 18},
      {"slanted, lower down", true, 2400, 300, 0, false, true, 41},
      {"slanted, 300 above the origin", true, 1700, 300, 0, false, false, 10},
      {"slanted, 1000 below", true, 3000, 300, 0, false, false, 10},
      {"slanted with a view depth of 0", true, 2400, 0, 0, false, false, 10},
      {"slanted, a depth that overflows the scale", true, 2900, 1, 0, false, false, 10},
  };
  role_.Members[{6001, "006"}] = "006";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role_.Calls.clear();
    // The flight hook gives the same answer in each case, so the map number alone switches between
    // the flat and the slanted view.
    world_.Record.MapNo = c.slanted ? FlightMaps[1] : 100;
    MapRulesLinks().Flight = [] { return FlightState{false, true, false, 0}; };
    local_->BattleState = c.battle;
    Pv_TTrafficTool v(3400);
    v.SetupFromItem(555, 48001);
    v.MapX = 1200;
    v.MapY = c.mapY;
    v.Deployed = 1;
    if (c.lightRuns) v.DeployLight->Number = 1;
    v.DrawParked(c.depth);
    EXPECT_EQ(!role_.Calls.empty(), c.drawn);
    EXPECT_EQ(v.FigureScaleX, c.scale);
    if (!role_.Calls.empty()) {
      EXPECT_EQ(role_.Calls[0],
                (RoleCall{"006", 6001, 11, 255, 1, 1, 255, 0, v.ScreenX, v.ScreenY}));
    }
    if (c.drawn && !c.slanted) {
      EXPECT_EQ(v.ScreenX, 200);
      EXPECT_EQ(v.ScreenY, 300);
      EXPECT_EQ(v.ShadowOn, 1);
    }
  }
}

TEST_F(VehicleTest, ParkedKind17StandsInFrameSet3) {
  role_.Members[{6018, "006"}] = "006";
  world_.Record.MapNo = 100;
  Pv_TTrafficTool v(3400);
  v.SetupFromItem(555, 48018);
  v.MapX = 1100;
  v.MapY = 2100;
  v.DrawParked(300);
  ASSERT_EQ(role_.Calls.size(), 1u);
  // A parked kind 6 stands in frame set 11; kind 17 takes 8 off that, as it does when ridden, and
  // gets 3.
  EXPECT_EQ(role_.Calls[0].FrameSet, 3);
}

TEST(VehicleSeats, SeatDrawnAtEachStepByKindAndFrameSet) {
  struct Case {
    uint8_t kind, frameSet;
    std::array<uint8_t, 4> seats;  // steps 1..4
  };
  // For kind 11 a value from 1 to 3 names that team member and 0 names the driver: frame set 49
  // gives 3, 1, 2, 0, so member 3 is drawn first and the driver last. Zero is also the answer
  // where no order exists, as for kind 5, or for kind 11 at 45, just below its riding frame sets.
  const Case cases[] = {
      {1, 21, {1, 0, 0, 0}},  {1, 24, {0, 1, 0, 0}},  {18, 23, {1, 0, 0, 0}},
      {3, 50, {1, 0, 0, 0}},  {3, 51, {0, 1, 0, 0}},  {4, 49, {1, 0, 0, 0}},
      {9, 51, {1, 0, 0, 0}},  {7, 48, {0, 1, 0, 0}},  {11, 46, {0, 1, 2, 3}},
      {11, 47, {1, 3, 0, 2}}, {11, 48, {1, 3, 0, 2}}, {11, 49, {3, 1, 2, 0}},
      {11, 50, {3, 2, 1, 0}}, {11, 51, {2, 3, 0, 1}}, {11, 52, {2, 0, 3, 1}},
      {11, 53, {0, 2, 1, 3}}, {11, 45, {0, 0, 0, 0}}, {5, 46, {0, 0, 0, 0}},
      {10, 46, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    for (uint8_t n = 1; n <= 4; ++n)
      EXPECT_EQ(figure::SeatAtDrawStep(c.frameSet, c.kind, n), c.seats[n - 1u])
          << "kind " << int(c.kind) << " fs " << int(c.frameSet) << " step " << int(n);
  EXPECT_EQ(figure::SeatAtDrawStep(46, 11, 0), 0);
  EXPECT_EQ(figure::SeatAtDrawStep(46, 11, 5), 0);
}

// Adds a ready-made ride: after Drive the local player holds seat 1, its members are seated as far
// as the item allows, and no drawing is recorded yet.
class RiderTest : public VehicleTest {
 protected:
  // The local player drives item `item` facing `frameSet`, with members
  // 1..n (body pictures 11..) seated by the vehicle.
  void Drive(uint16_t item, uint8_t frameSet, int32_t members) {
    MakePlayer(*local_, 1);
    local_->CharId = kLocalId;
    local_->FrameSet = frameSet;
    // The team has to exist before Mount, because Mount hands out the seats from the leader's
    // member list.
    if (members > 0) Team(*local_, members);
    for (int32_t i = 1; i <= members; ++i) {
      TPlayers& m = *PlayersArray[size_t(i)];
      MakePlayer(m);
      m.CharId = uint32_t(500 + i);
      m.BodyPicture = uint8_t(10 + i);
      m.ScreenX = 100 + i;  // drawn at the leader's point all the same
    }
    Pv_TTrafficTool& v = Ride(*local_, item);
    v.Mount(*local_);
    role_.Calls.clear();
  }
};

TEST_F(RiderTest, AKind11LeaderDrawsItsSeatsInTheOrderOfItsFacing) {
  fixtures::TableFileWriter items(tables::kItemLayout);
  items.Add().U16(tables::item_field::Id, 48011).U16(22, 6011);
  tables::ListNoticeSink notices;
  vehicleItems_.LoadFromBytes(items.Write(), {}, notices);
  role_.Members[{6011, "006"}] = "006";
  role_.Members[{6012, "006"}] = "006";
  Drive(48011, 46, 3);
  figure::Draw(*local_, 1, 1, 255, 0);
  ASSERT_EQ(Sets(), (Sv{"006:6011", "004:4007", "004:4011", "004:4012", "004:4013", "006:6012"}));
  // Every passenger sits at the leader's point, in the leader's frame set.
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(role_.Calls[i].X, 300);
    EXPECT_EQ(role_.Calls[i].FrameSet, 46);
  }

  role_.Calls.clear();
  local_->FrameSet = 49;
  // Frame set 49 asks for 3, 1, 2, 0. With seat 0 member 2 is left out and its step goes unused,
  // so the others keep their order.
  PlayersArray[2]->VehicleSeat = 0;  // no longer seated: skipped
  figure::Draw(*local_, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"006:6011", "004:4013", "004:4011", "004:4007", "006:6012"}));
}

TEST_F(RiderTest, HiddenVehiclesAndSingleSeatsDrawTheirRiders) {
  struct Case {
    const char* name;
    uint16_t item;
    int32_t members;
    Sv riders;
  };
  const std::vector<Case> cases = {
      {"kind 5 draws its driver at its one step", 48003, 2, {"004:4007"}},
      {"48012 hides a leader and its passengers", 48012, 3, {}},
      {"48012 hides a driver without a team", 48012, 0, {}},
      {"a kind-1 driver alone", 48007, 0, {"004:4007"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drive(c.item, 48, c.members);
    figure::DrawVehicleRiders(*local_, TDrawParams{});
    EXPECT_EQ(Sets(), c.riders);
    // Drawing a rider clears the shadow flag, while a hidden one keeps the 1 it had; the flag is
    // therefore set back after each case.
    EXPECT_EQ(local_->ShadowOn, c.riders.empty() ? 1 : 0);
    local_->ShadowOn = 1;
    // Drive leaves the team fields alone when there are no members, so without this the third case
    // would inherit the team of three from the second.
    local_->TeamRole = 0;
    local_->TeamSize = 0;
  }
}

// In a battle the horse is drawn under its rider: the mounted pet at the
// rider's point, standing or walking as the rider does, in its direction.
TEST_F(VehicleTest, TheHorseIsDrawnUnderItsRiderInABattle) {
  MakePlayer(*local_, 1);
  local_->CharId = kLocalId;
  local_->BattleState = 1;
  local_->OnHorse = 1;
  local_->Action = 18;
  // The rider's frame set 21 is action 18 in direction 3. The horse takes over the direction but
  // adds its own action: 8 + 3 = 11 when idle, 0 + 3 = 3 when moving.
  local_->FrameSet = 18 + 3;
  local_->Horse = std::make_unique<THorse>();
  local_->Horse->Picture = 1004;
  local_->Horse->PetSlot = 2;
  struct Case {
    uint8_t idle;
    int32_t frameSet;
  };
  for (const Case c : {Case{1, 8 + 3}, Case{0, 0 + 3}}) {
    role_.Calls.clear();
    local_->Idle = c.idle;
    figure::Draw(*local_, 1, 1, 255, 0);
    ASSERT_FALSE(role_.Calls.empty());
    EXPECT_EQ(role_.Calls[0], (RoleCall{"001", 1004, c.frameSet, 255, 1, 1, 255, 0, 300, 200}));
  }
  local_->Horse->PetSlot = 11;  // no such pet slot: no horse
  role_.Calls.clear();
  figure::Draw(*local_, 1, 1, 255, 0);
  EXPECT_EQ(Sets(), (Sv{"004:4007"}));
}

TEST_F(VehicleTest, SpeedBonusComesFromTheVehicleThatCarriesTheActor) {
  TPlayers& leader = Other(5, 900);
  Ride(leader, 48011);  // 0.04
  TPlayers& member = Other(6, 901);
  member.TeamRole = 2;
  member.TeamLeaderId = 900;
  Ride(member, 48001);  // its own copy does not count
  EXPECT_DOUBLE_EQ(leader.VehicleSpeedBonus(), 0.04);
  EXPECT_DOUBLE_EQ(member.VehicleSpeedBonus(), 0.04);

  // The local player riding with another's team.
  local_->TeamRole = 2;
  local_->TeamLeaderId = 900;
  EXPECT_DOUBLE_EQ(local_->VehicleSpeedBonus(), 0.04);

  PlayersArray[5].reset();  // the leader left the view
  // With the leader gone the result is 0; the member does not fall back on the 0.02 of its own
  // vehicle.
  EXPECT_DOUBLE_EQ(member.VehicleSpeedBonus(), 0);
  THuman pet(-1);
  pet.Kind = 4;
  pet.CharId = 3001;
  Ride(pet, 48011);
  EXPECT_DOUBLE_EQ(pet.VehicleSpeedBonus(), 0.0);  // not a player

  // A display copy of a player is looked up by its id.
  PlayersArray[5] = std::make_unique<TPlayers>(5);
  PlayersArray[5]->CharId = 900;
  Ride(*PlayersArray[5], 48011);
  THuman copy(-1);
  copy.Kind = 2;
  copy.CharId = 900;
  // The copy has no vehicle itself; its kind 2 and id 900 lead to the actor in slot 5 and that
  // one's 0.04.
  EXPECT_DOUBLE_EQ(copy.VehicleSpeedBonus(), 0.04);
}

}  // namespace
}  // namespace figuretest

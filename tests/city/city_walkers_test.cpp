// The figures of the own city (road walkers, the fire walker, students) and
// the buildings' own commands: the shared building, demolition with its
// gate chains, task cancelling and entering or defending the city.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/student_manage.h"
#include "gui/base/gui_types.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/city/city_rules_fixture.h"
#include "world/actor_set.h"

namespace {

using citytest::CityRecord;
using nettest::B;
using R = TRoadManage;

class CityFigures : public ::testing::Test, public citytest::CityFixture {
 protected:
  CityFigures() {
    platform::SetClock(&clock_);
    platform::SetRng(&rng_);
    for (const int32_t n :
         {R::kPieceSingle, R::kPieceAlongX, R::kPieceEnd1, R::kPieceEnd4, R::kCrossroads}) {
      swm_.Numbers.push_back(std::to_string(n));
      TSceElement& t = *swm_.Templates[swm_.Numbers.size() - 1];
      t.FootprintW = t.FootprintH = 1;
      t.PicIndex = n;
    }
    MsgBox = &question_;
    AskMsgBox = &question_;
  }
  ~CityFigures() override {
    AskMsgBox = nullptr;
    MsgBox = nullptr;
    platform::SetRng(nullptr);
    platform::SetClock(nullptr);
  }
  void City(const std::vector<std::pair<uint8_t, TStructRec>>& recs) {
    Recv(citytest::Layout(citytest::kOwnId, recs));
    session_.ClearSent();
    Shown.clear();
  }
  // Roads 1..n along x from (30, 40), laid by one list.
  void Line(int n, int x0 = 30, int y = 40) {
    std::vector<int> b{13, n};
    for (int i = 0; i < n; ++i)
      b.insert(b.end(), {i + 1, x0 + i, y, 100, 0});
    std::string s;
    for (const int v : b)
      s.push_back(char(uint8_t(v)));
    Recv(s);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const TShown& s : Shown)
      t.push_back(s.Text);
    return t;
  }
  platform::SteppedClock clock_;
  platform::ScriptedRng rng_;
  TFq_TalkMsgFormPlus question_;
};

TEST_F(CityFigures, OrdinaryWalkersFollowThePeopleAndStartHalfASecondApart) {
  for (const auto& [people, count] : std::vector<std::pair<float, int>>{
           {0, 0}, {9.9f, 0}, {95, 9}, {200, 20}, {250, 20}, {-5, 0}}) {
    city_.People = people;
    EXPECT_EQ(roads_.WalkerCount(), count) << people;
  }
  City({});
  Line(3);
  city_.People = 30;
  roads_.UpdateWalkers();
  for (int i = 1; i <= R::kWalkers; ++i)
    EXPECT_EQ(roads_.Walker(i)->StartTime, FrameTime + 500.0 * i) << i;
  // Nobody walks before its time; walker 1 then starts on an end piece.
  FrameTime += 499;
  roads_.UpdateWalkers();
  EXPECT_EQ(roads_.Walker(1)->Started, 0);
  int32_t y = 0;
  EXPECT_FALSE(roads_.WalkerShown(1, y));
  FrameTime += 1;
  rng_.Set({0});
  roads_.UpdateWalkers();
  EXPECT_EQ(roads_.Walker(1)->Started, 1);
  EXPECT_NE(roads_.Walker(1)->CurrentRoad, 0);
  EXPECT_TRUE(roads_.WalkerShown(1, y));
  EXPECT_FALSE(roads_.WalkerShown(4, y)) << "only three are out with 30 people";
}

TEST_F(CityFigures, AWalkerTurnsBackOnlyAtAnEndAfterPassingTheWayBackOnce) {
  City({});
  Line(4);
  TRoadHum& w = *roads_.Walker(1);
  roads_.PlaceWalker(1, w);
  std::vector<int32_t> path;
  for (int k = 0; k < 8; ++k) {
    roads_.NextRoad(w);
    path.push_back(w.CurrentRoad);
  }
  // At the far end the first choice only passes the way back over (the
  // walker waits a frame there), the next one turns.
  EXPECT_EQ(path, (std::vector<int32_t>{2, 3, 4, 4, 3, 2, 1, 1}));
  const TPoint target = roads_.RoadCellPoint(1);
  EXPECT_EQ(w.DestX, target.X);
  EXPECT_EQ(w.DestY, target.Y);
}

TEST_F(CityFigures, AtACrossroadsEveryDirectionMayBePassedOver) {
  City({});
  // A plus sign: the crossroads (31, 40) is slot 2.
  Recv(B({13, 5,   1, 30, 40, 100, 0,   2, 31, 40, 100, 0,   3, 32,
          40, 100, 0, 4,  31, 41,  100, 0, 5,  31, 39,  100, 0}));
  ASSERT_EQ(roads_.Pieces[2], R::kCrossroads);
  TRoadHum& w = *roads_.Walker(1);
  roads_.PlaceWalker(2, w);
  const int32_t x = w.DestX;
  rng_.Set({51});  // above 50: every direction passed over
  roads_.NextRoad(w);
  EXPECT_EQ(w.CurrentRoad, 2) << "no choice: it stays";
  EXPECT_EQ(w.DestX, x) << "and keeps its target";
  rng_.Set({51, 50});  // direction 1 passed over, direction 2 (+y) taken
  roads_.NextRoad(w);
  EXPECT_EQ(w.CurrentRoad, 4);
  EXPECT_EQ(w.BackDirection, 3);
}

TEST_F(CityFigures, SpecialWalkersAndTheFireWalkerPutOutAFire) {
  // A fire station at (30, 41) and a burning mine at (33, 41) beside a road.
  TStructRec inn = CityRecord(101, 33, 41);
  City({{1, CityRecord(136, 30, 41)}, {2, CityRecord(108, 40, 44)}, {3, inn}});
  Line(4);
  city_.People = 200;
  roads_.UpdateWalkers();
  EXPECT_EQ(roads_.Walker(21)->LookNpc, 13522);
  EXPECT_EQ(roads_.Walker(22)->LookNpc, 13519);
  EXPECT_EQ(roads_.Walker(23)->LookNpc, 0);
  const uint16_t twentieth = roads_.Walker(20)->LookNpc;
  ASSERT_NE(twentieth, 0);
  // Fire fighting ordered: the fire walker joins as walker 23 on the road
  // next to the inn.
  Grid().Building(3)->FireState = 99;
  player_.CityFireAlarm = 1;
  roads_.AlarmRoadX = 33;
  roads_.AlarmRoadY = 40;
  roads_.ResetSpecialWalkers();
  EXPECT_EQ(roads_.Walker(20)->LookNpc, twentieth) << "the ordinary walkers keep their looks";
  TRoadHum& fire = *roads_.Walker(23);
  EXPECT_EQ(fire.LookNpc, R::kFireWalkerNpc);
  EXPECT_EQ(fire.CurrentRoad, 4);
  roads_.NextRoad(fire);
  EXPECT_EQ(Grid().Building(3)->FireState, 98);
  EXPECT_EQ(fire.CurrentRoad, 4) << "it stays by the fire";
  clock_.Advance(4999);
  roads_.NextRoad(fire);
  EXPECT_EQ(Grid().Building(3)->FireState, 98);
  clock_.Advance(1);
  roads_.NextRoad(fire);
  EXPECT_EQ(Grid().Building(3)->FireState, 0);
  EXPECT_EQ(fire.CurrentRoad, 4);
  // With no fire left, passing the station ends the alarm and the fire
  // walker loses its look.
  fire.CurrentRoad = 1;
  fire.PrevRoad = 2;
  roads_.NextRoad(fire);
  EXPECT_EQ(player_.CityFireAlarm, 0);
  EXPECT_EQ(roads_.Walker(23)->LookNpc, 0);
}

TEST_F(CityFigures, SchoolsBringTwoStudentsEachUpToSix) {
  City({{1, CityRecord(124, 30, 40)}});
  const TPoint p = Grid().CellToScreen({30, 40});
  for (int i : {1, 2}) {
    const TStudent& s = *students_.Student(i);
    EXPECT_EQ(s.HomeSlot, 1);
    EXPECT_EQ(s.PosX, p.X + 165);
    EXPECT_EQ(s.PosY, p.Y + 15);
    EXPECT_EQ(s.HomeX, p.X + 155);
    EXPECT_EQ(s.HomeY, p.Y + 5);
  }
  swm_.Numbers.push_back("1241");  // the school's other picture
  swm_.Templates[swm_.Numbers.size() - 1]->FootprintW = 1;
  swm_.Templates[swm_.Numbers.size() - 1]->FootprintH = 1;
  TStructRec left = CityRecord(124, 34, 40);
  left.Variant = 1;
  City({{1, CityRecord(124, 30, 40)},
        {2, left},
        {3, CityRecord(124, 30, 44, 2)},
        {4, CityRecord(124, 36, 44)}});
  const TPoint q = Grid().CellToScreen({34, 40});
  EXPECT_EQ(students_.Student(3)->PosX, q.X + 30);
  EXPECT_EQ(students_.Student(3)->HomeX, q.X + 20);
  EXPECT_EQ(students_.Student(5)->HomeSlot, 3);
  EXPECT_EQ(students_.FirstFreeStudent(), 0) << "the fourth school gets none";
  // A school under construction keeps its students still; standing on
  // their target, the others pick a new one in their square.
  const TStudent& built = *students_.Student(5);
  const int32_t x = built.PosX, dx = built.DestX;
  rng_.Set({24, 3});
  students_.StepStudents();
  EXPECT_EQ(built.PosX, x);
  EXPECT_EQ(built.DestX, dx);
  EXPECT_EQ(students_.Student(1)->DestX, p.X + 155 + 24);
  EXPECT_EQ(students_.Student(1)->DestY, p.Y + 5 + 3);
  // Removing school 2 frees exactly its two.
  Recv(B({9, 2, 124, 0}));
  EXPECT_EQ(students_.Student(3)->HomeSlot, 0);
  EXPECT_EQ(students_.Student(4)->HomeSlot, 0);
  EXPECT_EQ(students_.Student(1)->HomeSlot, 1);
  EXPECT_EQ(students_.Student(5)->HomeSlot, 3);
}

TEST_F(CityFigures, TheSharedBuildingStandsByTheEntranceWhileAFortStands) {
  City({{1, CityRecord(100, 40, 44)}});
  TPubStruct& hall = *city_.Shared;
  EXPECT_TRUE(hall.Shown());
  EXPECT_EQ(hall.CellX, 21);
  EXPECT_EQ(hall.CellY, 32);
  EXPECT_EQ(Grid().OccupantAt({21, 32}), 202);
  // Nothing may be built by the entrance; the cells are taken by hand.
  const auto placeAfter = [&](std::vector<TPoint> taken) {
    City({{1, CityRecord(100, 40, 44)}});
    hall.Reset();
    Grid().SetCellValue({21, 32}, 0);
    for (const TPoint c : taken)
      Grid().SetCellValue(c, 9);
    hall.Place();
  };
  placeAfter({{21, 32}});
  EXPECT_EQ(hall.CellY, 33) << "its first cell is taken";
  EXPECT_EQ(Grid().OccupantAt({21, 33}), 202);
  placeAfter({{21, 32}, {21, 33}});
  EXPECT_EQ(hall.Kind, 0) << "both taken: not placed";
  EXPECT_FALSE(hall.Shown());
  EXPECT_EQ(Grid().OccupantAt({21, 33}), 9);
  // The click opens the city log; the right button and a city without a
  // fort do nothing.
  City({{1, CityRecord(100, 40, 44)}});
  hall.Hovered = true;
  EXPECT_TRUE(city_.CityPress(mbRight, 0, 0));
  EXPECT_FALSE(log_.Visible);
  EXPECT_TRUE(city_.CityPress(mbLeft, 0, 0));
  EXPECT_TRUE(log_.Visible);
  log_.Hide();
  City({{1, CityRecord(101, 40, 44)}});
  hall.Hovered = true;
  EXPECT_FALSE(hall.Shown());
  city_.CityPress(mbLeft, 0, 0);
  EXPECT_FALSE(log_.Visible);
  TCityStructure s;
  EXPECT_FALSE(hall.Structure(s));
}

// A post at (30, 40) carrying gate 2 (31..33), which carries gate 3
// (34..36) on its right, whose right post stands at (37, 40).
class CityDemolition : public CityFigures {
 protected:
  void Gates(uint8_t firstGateState = 1, uint8_t postState = 1) {
    City({{1, CityRecord(101, 30, 40, postState)},
          {2, CityRecord(117, 31, 40, firstGateState)},
          {3, CityRecord(117, 34, 40)},
          {4, CityRecord(101, 37, 40)}});
  }
  void Select(int32_t slot) { city_.SelectedObject = uint16_t(city_.ObjectOfSlot(slot)); }
};

TEST_F(CityDemolition, APostGoesAfterTheGatesRestingOnItInChainOrder) {
  Gates();
  EXPECT_EQ(city_.GateOfPost(1), 2);
  EXPECT_EQ(city_.GateOfPost(2), 3);
  EXPECT_EQ(city_.GateOfPost(4), 3);
  EXPECT_EQ(city_.GateOfPost(0), 0);
  Select(1);
  city_.RemoveWithGates();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 4, 2, 117, 0}), B({92, 4, 3, 117, 0}),
                                              B({92, 4, 1, 101, 0})}));
  // A gate under construction first has its task cancelled.
  Gates(2);
  Select(1);
  city_.RemoveWithGates();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 7, 2, 117, 0}), B({92, 4, 2, 117, 0}),
                                              B({92, 4, 3, 117, 0}), B({92, 4, 1, 101, 0})}));
}

TEST_F(CityDemolition, APostsRightClickAsksForItsGatesAndAGateFreeOneOpensTheMenu) {
  Gates();
  ASSERT_TRUE(city_.RightClickBuilding(*city_.Object(city_.ObjectOfSlot(4))));
  EXPECT_EQ(question_.Text, "Removing building will destroy gates. Sure?");
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 4, 3, 117, 0}), B({92, 4, 2, 117, 0}),
                                              B({92, 4, 4, 101, 0})}))
      << "the right post's gate, the gate it carries, then the post";
  City({{1, CityRecord(101, 30, 40)}});
  ASSERT_TRUE(city_.RightClickBuilding(*city_.Object(city_.ObjectOfSlot(1))));
  EXPECT_EQ(question_.Text, TStructManage::MenuText(101));
  // A post under construction warns that its gates go with the cancel.
  Gates(1, 2);
  city_.Tasks[1] = {101, 1, {}};
  ASSERT_TRUE(city_.RightClickBuilding(*city_.Object(city_.ObjectOfSlot(1))));
  EXPECT_EQ(question_.Text, "If abortMine of buildingGate will be destroyed. Sure?");
}

TEST_F(CityDemolition, CancellingAPostUnderConstructionTakesItsGatesAlong) {
  Gates(1, 2);
  city_.CancelSlot = 1;
  city_.CancelTask();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 7, 1, 101, 0}), B({92, 4, 2, 117, 0}),
                                              B({92, 4, 3, 117, 0}), B({92, 4, 1, 101, 0})}));
  // A finished building has no task to cancel.
  session_.ClearSent();
  city_.CancelSlot = 4;
  city_.CancelTask();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CityDemolition, DestroyAsksFirstAndTheCartResetsAtOnce) {
  City({{1, CityRecord(101, 30, 40)}, {2, CityRecord(99, 34, 40)}});
  Select(1);
  city_.AskDestroy();
  EXPECT_EQ(question_.Text, "Destroy #R#BMine/#R/#B ?");
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 4, 1, 101, 0})}));
  session_.ClearSent();
  Select(2);
  city_.AskDestroy();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 42})}));
  // Busy, under attack, or in another's city: nothing goes out.
  session_.ClearSent();
  player_.BattleState = 1;
  city_.AskDestroy();
  player_.BattleState = 0;
  player_.CityAttacked = 1;
  city_.AskDestroy();
  player_.CityAttacked = 0;
  city_.OwnerId = int32_t(citytest::kOwnId + 1);
  city_.AskDestroy();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Can't use here", "Can't delete on attack",
                                               "Can use only in own city"}));
}

TEST_F(CityDemolition, EnteringAndDefendingCheckLevelTeamAndMap) {
  // The defence request has no fields (its builder lives with the timed
  // effects).
  session_.Connect.Builders.on(
      92, 31, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(92, 31).take()); },
      "test");
  THumManage actors;
  actors.SceneReady = 1;
  HumManage = &actors;
  player_.SceneNumber = 1;  // not a city map
  player_.SetAttribute(attr::kLevel, 9);
  city_.AskEnterCity(true);
  EXPECT_EQ(question_.Text, "Want to enter City?");
  question_.OnOK();
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't use until LV10"}));
  EXPECT_TRUE(Sent().empty());
  player_.SetAttribute(attr::kLevel, 10);
  question_.OnOK();
  EXPECT_EQ(Sent(),
            std::vector<std::string>({B({92, 1, int(player_.Id & 255), int(player_.Id >> 8 & 255),
                                         int(player_.Id >> 16 & 255), int(player_.Id >> 24)})}));
  // In a team: the text and no question.
  Shown.clear();
  question_.Text.clear();
  player_.InTeam = 1;
  city_.AskEnterCity(true);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Team cant enter City"}));
  EXPECT_TRUE(question_.Text.empty());
  // Defending off the city map asks to enter and still sends 92/31.
  session_.ClearSent();
  city_.AskDefendCity();
  EXPECT_EQ(question_.Text, "Want to enter City?");
  question_.OnOK();
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 31})}));
  player_.SceneNumber = citytest::kCityMapNo;
  city_.AskDefendCity();
  EXPECT_EQ(question_.Text, "Defent the City?");
  Shown.clear();
  city_.AskEnterCity(false);
  EXPECT_EQ(Texts(), std::vector<std::string>({"Already in City"}));
  HumManage = nullptr;
}

}  // namespace

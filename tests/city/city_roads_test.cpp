// The own city's roads: the pieces their neighbours give them, the four
// road messages with their bad bodies, the road tools and the road placing
// of the build mode, and the drawing's damage.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/city/model/road_manage.h"
#include "gui/base/gui_types.h"
#include "net/field_codec.h"
#include "tests/city/city_rules_fixture.h"

namespace {

using citytest::CityRecord;
using nettest::B;
using R = TRoadManage;

// The piece templates, each with a picture index of its own.
void AddPieceTemplates(TSwmData& swm) {
  // Every piece the tests can expect needs a template of its own here, since a piece number is
  // looked up among the entries of Numbers.
  for (const int32_t n :
       {R::kPieceSingle, R::kPieceAlongX, R::kPieceEnd1, R::kPieceEnd2, R::kPieceEnd3,
        R::kPieceEnd4, R::kCorner43, R::kCorner21, R::kCorner42, R::kCorner13, R::kCrossroads,
        R::kJoint1, R::kJoint2, R::kJoint3, R::kJoint4}) {
    swm.Numbers.push_back(std::to_string(n));
    // Numbers and Templates share an index, so the template of the number just pushed is the one
    // at Numbers.size() - 1. The push has to come first.
    TSceElement& t = *swm.Templates[swm.Numbers.size() - 1];
    t.Name = swm.Numbers.back();
    t.FootprintW = t.FootprintH = 1;
    t.PicIndex = n;
  }
}

class CityRoads : public ::testing::Test, public cityrulestest::CityRulesFixture {
 protected:
  // The templates are in place before City sends the first layout. The one building stands at (25,
  // 30), clear of the cells around (30, 40) where the tests lay their roads.
  CityRoads() {
    AddPieceTemplates(swm_);
    City({{1, CityRecord(99, 25, 30)}});
  }
  // 92/13 with entries of (slot, x, y) at full hit points.
  std::string List(const std::vector<std::pair<int, TPoint>>& roads) {
    // Each entry takes five bytes, with the hit points as two bytes, low byte first. A single road
    // in slot 4 at (30, 40) becomes 13, 1, 4, 30, 40, 100, 0.
    std::vector<int> b{13, int(roads.size())};
    for (const auto& [slot, c] : roads)
      b.insert(b.end(), {slot, c.X, c.Y, 100, 0});
    std::string s;
    // The bytes are appended one at a time because the body contains zeros, such as the high byte
    // of 100 hit points, and a C string would end at the first of them.
    for (const int v : b)
      s.push_back(char(uint8_t(v)));
    return s;
  }
  // Pieces is indexed by slot, not by cell, so the cell is first turned into the slot of its road.
  // The cell must hold a road for the answer to mean anything.
  int32_t PieceAt(TPoint c) const { return roads_.Pieces[size_t(roads_.FindRoadAt(c.X, c.Y))]; }
};

TEST_F(CityRoads, PiecesFollowTheRoadNeighbours) {
  struct Case {
    const char* What;
    std::vector<TPoint> Cells;
    TPoint Probe;
    int32_t Piece;
  };
  // Two rows are easy to misread. The middle of a line along y shares kPieceSingle with a road
  // that stands alone. In the last row (31, 40) has one road neighbour, at -x, which would make it
  // kPieceEnd1 as in the high end of a line, but that neighbour is a crossroads and so turns it
  // into kJoint1.
  const std::vector<Case> cases = {
      {"alone", {{30, 40}}, {30, 40}, R::kPieceSingle},
      {"low end of a line along x", {{30, 40}, {31, 40}, {32, 40}}, {30, 40}, R::kPieceEnd4},
      {"middle of a line along x", {{30, 40}, {31, 40}, {32, 40}}, {31, 40}, R::kPieceAlongX},
      {"high end of a line along x", {{30, 40}, {31, 40}, {32, 40}}, {32, 40}, R::kPieceEnd1},
      {"end toward +y", {{30, 40}, {30, 41}}, {30, 40}, R::kPieceEnd2},
      {"end toward -y", {{30, 40}, {30, 39}}, {30, 40}, R::kPieceEnd3},
      {"middle of a line along y", {{30, 39}, {30, 40}, {30, 41}}, {30, 40}, R::kPieceSingle},
      {"corner +x and -y", {{31, 40}, {30, 40}, {30, 39}}, {30, 40}, R::kCorner43},
      {"corner +x and +y", {{31, 40}, {30, 40}, {30, 41}}, {30, 40}, R::kCorner42},
      {"corner +y and -x", {{29, 40}, {30, 40}, {30, 41}}, {30, 40}, R::kCorner21},
      {"corner -x and -y", {{29, 40}, {30, 40}, {30, 39}}, {30, 40}, R::kCorner13},
      {"three ways", {{29, 40}, {30, 40}, {31, 40}, {30, 41}}, {30, 40}, R::kCrossroads},
      {"joint facing a crossroads at -x",
       {{29, 40}, {30, 40}, {31, 40}, {30, 41}},
       {31, 40},
       R::kJoint1},
  };
  for (const Case& c : cases) {
    // All cases lay a road at (30, 40) on the same manager and grid. Both are emptied before each
    // list, or roads of the previous case would still count as neighbours.
    roads_.Reset();
    Grid().Clear();
    std::vector<std::pair<int, TPoint>> list;
    // Slots start at 1, because slot 0 is not a valid road slot.
    for (size_t i = 0; i < c.Cells.size(); ++i)
      list.push_back({int(i + 1), c.Cells[i]});
    Recv(List(list));
    EXPECT_EQ(PieceAt(c.Probe), c.Piece) << c.What;
    EXPECT_TRUE(roads_.PieceIs(roads_.FindRoadAt(c.Probe.X, c.Probe.Y), c.Piece)) << c.What;
  }
}

// A joint depends on which piece the neighbour has, not just on whether a road is there. (31, 40)
// and (32, 40) both have roads at -x and +x, yet only the first touches a crossroads and becomes a
// joint.
TEST_F(CityRoads, JointsNeedExactlyOneCrossroadsNeighbour) {
  // Two crossroads at (30, 40) and (34, 40) joined by a line: (31, 40) and
  // (33, 40) each face one, (32, 40) faces none and stays straight.
  Recv(List({{1, {29, 40}},
             {2, {30, 40}},
             {3, {30, 41}},
             {4, {31, 40}},
             {5, {32, 40}},
             {6, {33, 40}},
             {7, {34, 40}},
             {8, {34, 41}},
             {9, {35, 40}}}));
  EXPECT_EQ(PieceAt({30, 40}), R::kCrossroads);
  EXPECT_EQ(PieceAt({31, 40}), R::kJoint1) << "the crossroads lies at -x";
  EXPECT_EQ(PieceAt({33, 40}), R::kJoint4) << "the crossroads lies at +x";
  EXPECT_EQ(PieceAt({32, 40}), R::kPieceAlongX);
  // Between two crossroads a road keeps its piece.
  roads_.Reset();
  Grid().Clear();
  Recv(List({{1, {29, 40}},
             {2, {30, 40}},
             {3, {30, 41}},
             {4, {31, 40}},
             {5, {32, 40}},
             {6, {32, 41}},
             {7, {33, 40}}}));
  // (30, 40) and (32, 40) each have three road neighbours here, so (31, 40) sees a crossroads on
  // both sides and neither joint is picked.
  EXPECT_EQ(PieceAt({31, 40}), R::kPieceAlongX);
}

// The same three roads arrive in two orders and must end up with the same pieces. In the second
// list (31, 40) comes first, when it has no neighbours yet. A piece chosen at that moment would be
// kPieceSingle instead of kPieceAlongX.
TEST_F(CityRoads, AListLaysEveryRoadBeforeChoosingAndACutListKeepsWhatItRead) {
  Recv(List({{3, {32, 40}}, {1, {30, 40}}, {2, {31, 40}}}));
  const std::vector<int32_t> forward = {PieceAt({30, 40}), PieceAt({31, 40}), PieceAt({32, 40})};
  roads_.Reset();
  Grid().Clear();
  Recv(List({{2, {31, 40}}, {3, {32, 40}}, {1, {30, 40}}}));
  EXPECT_EQ(forward,
            (std::vector<int32_t>{PieceAt({30, 40}), PieceAt({31, 40}), PieceAt({32, 40})}));
  // Comparing against the named pieces as well keeps two equal but wrong results from passing.
  EXPECT_EQ(forward, (std::vector<int32_t>{R::kPieceEnd4, R::kPieceAlongX, R::kPieceEnd1}));
  EXPECT_EQ(roads_.RoadCount, 3);
  EXPECT_EQ(Grid().OccupantAt({31, 40}), 102) << "a road's cell holds 100 + its slot";
  // Count 4, but the body ends in the third entry's hit points and the
  // fourth is missing: the two whole entries and the cut one are laid (its
  // hit points read 0), and their pieces are chosen.
  roads_.Reset();
  Grid().Clear();
  Recv(B({13, 4, 1, 30, 40, 100, 0, 2, 31, 40, 100, 0, 3, 32, 40, 7}));
  EXPECT_EQ(roads_.RoadCount, 3);
  // The lone 7 is only the low byte of a two-byte field, so it is dropped and not taken as 7 hit
  // points.
  EXPECT_EQ(roads_.Roads[3].Hp, 0);
  // This shows that the cut road counts as a neighbour: without a road at (32, 40), the one at
  // (31, 40) would be the end piece kPieceEnd1.
  EXPECT_EQ(PieceAt({31, 40}), R::kPieceAlongX);
  // An entry cut inside its cell lays nothing more.
  roads_.Reset();
  Grid().Clear();
  Recv(B({13, 2, 1, 30, 40, 100, 0, 2, 31}));
  EXPECT_EQ(roads_.RoadCount, 1);
  // Had the cut entry laid a road at (31, 40), this one would be kPieceEnd4.
  EXPECT_EQ(PieceAt({30, 40}), R::kPieceSingle);
}

TEST_F(CityRoads, OneRoadMessagesCheckTheirSlotsAndBodies) {
  Recv(B({12, 5, 30, 40}));
  ASSERT_TRUE(roads_.HasRoad(5));
  EXPECT_EQ(roads_.Roads[5].Hp, R::FullHp());
  // Laying a road chooses pieces again later, not only at once: it marks a refresh as pending,
  // with a delay that Tick measures against FrameTime.
  EXPECT_EQ(roads_.RefreshPending, 1);
  EXPECT_EQ(roads_.RefreshDelay, 3000);
  // Slots outside 1..100, a taken slot, a taken cell and short bodies lay
  // nothing.
  for (const std::string& body : {B({12, 0, 31, 40}), B({12, 101, 31, 40}), B({12, 5, 31, 40}),
                                  B({12, 6, 30, 40}), B({12, 7, 31}), B({12})})
    Recv(body);
  EXPECT_EQ(roads_.RoadCount, 1);
  // Several of the refused bodies name (31, 40), so a free cell proves that a refusal leaves no
  // occupant behind in the grid.
  EXPECT_EQ(Grid().OccupantAt({31, 40}), 0);
  // Hit points: only for an existing road, only with the whole field.
  Recv(B({15, 5, 40, 0}));
  Recv(B({15, 5, 9}));
  Recv(B({15, 6, 1, 0}));
  Recv(B({15, 200, 1, 0}));
  EXPECT_EQ(roads_.Roads[5].Hp, 40);
  EXPECT_FALSE(roads_.HasRoad(6));
  // Removal frees the cell, leaves a ruin and schedules a refresh.
  Recv(B({14, 5}));
  Recv(B({14, 0}));
  Recv(B({14}));
  EXPECT_FALSE(roads_.HasRoad(5));
  EXPECT_EQ(roads_.RoadCount, 0);
  EXPECT_EQ(Grid().OccupantAt({30, 40}), 0);
  EXPECT_EQ(city_.Ruins[1].Active, 1);
  // The removal replaces the 3000 that laying the road had set with its own shorter delay.
  EXPECT_EQ(roads_.RefreshDelay, 2000);
}

TEST_F(CityRoads, AScheduledRefreshRunsOnTheFirstFrameAfterItsDelay) {
  Recv(B({12, 1, 30, 40}));
  // The piece is wiped by hand so that only the refresh can bring kPieceSingle back.
  roads_.Pieces[1] = 0;
  // The wait must be exceeded, not just reached: after 3000 the refresh is still pending, and
  // after 3001 it runs.
  FrameTime += 3000;
  roads_.Tick();
  EXPECT_EQ(roads_.RefreshPending, 1) << "not yet: exactly the delay";
  FrameTime += 1;
  roads_.Tick();
  EXPECT_EQ(roads_.RefreshPending, 0);
  EXPECT_EQ(roads_.Pieces[1], R::kPieceSingle);
}

TEST_F(CityRoads, TheRoadToolsSendTheSlotUnderTheMouse) {
  Recv(List({{4, {30, 40}}}));
  session_.ClearSent();
  struct Case {
    uint8_t Mode;
    TPoint Cell;
    bool Attacked;
    std::vector<std::string> Sent;
    std::vector<std::string> Texts;
  };
  // Sent and received numbers differ in meaning: a received 92/13 is the whole list, while a sent
  // one carries a single slot. Mode 4 sends its 92/15 even though this road has full hit points;
  // the check for damage belongs to road placing. A cell without a road gives neither message nor
  // text.
  const std::vector<Case> cases = {
      {2, {30, 40}, false, {B({92, 13, 4})}, {}},
      {4, {30, 40}, false, {B({92, 15, 4})}, {}},
      {2, {31, 40}, false, {}, {}},
      {2, {30, 40}, true, {}, {"Can't delete on attack"}},
      {4, {30, 40}, true, {}, {"Can't delete on attack"}},
  };
  for (const Case& c : cases) {
    session_.ClearSent();
    Shown.clear();
    player_.CityAttacked = c.Attacked ? 1 : 0;
    city_.CommandMode = c.Mode;
    MouseAt(c.Cell);
    city_.CityPress(mbLeft, mouse_.x, mouse_.y);
    EXPECT_EQ(Sent(), c.Sent) << int(c.Mode) << " at " << c.Cell.X;
    EXPECT_EQ(Texts(), c.Texts) << int(c.Mode) << " at " << c.Cell.X;
    // The mode is set again for each case, so this checks that a single press does not end it,
    // whether the press was sent or refused.
    EXPECT_EQ(city_.CommandMode, c.Mode) << "the tools stay until a right click";
  }
  city_.CityPress(mbRight, mouse_.x, mouse_.y);
  EXPECT_EQ(city_.CommandMode, 0);
}

TEST_F(CityRoads, PlacingARoadRepairsADamagedOneAndStopsAtAHundred) {
  city_.Gold = city_.Ore = city_.Food = city_.People = 1000;
  Recv(List({{4, {30, 40}}}));
  const auto place = [&](TPoint cell) {
    session_.ClearSent();
    Shown.clear();
    city_.CommandMode = 1;
    // A failed ASSERT inside the lambda returns from the lambda only, which skips the click but
    // lets the test go on. It also requires the lambda to return void.
    ASSERT_TRUE(city_.LoadGhost(122, 1, 0));
    MouseAt(cell);
    city_.CityPress(mbLeft, mouse_.x, mouse_.y);
  };
  place({31, 40});
  // The request names only the cell. The slot arrives with the 92/12 message that lays the road.
  EXPECT_EQ(Sent(), std::vector<std::string>({B({92, 12, 31, 40})}));
  EXPECT_EQ(city_.CommandMode, 1) << "roads keep the build mode";
  place({30, 40});
  EXPECT_TRUE(Sent().empty()) << "a whole road is not repaired";
  EXPECT_EQ(Texts(), std::vector<std::string>({"Can't build here"}));
  Recv(B({15, 4, 60, 0}));
  place({30, 40});
  // At 60 of 100 hit points the press sends two messages in this order: the repair with the slot,
  // then the same build request an empty cell would get.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 15, 4}), B({92, 12, 30, 40})}));
  // A hundred roads leave no slot.
  for (int32_t s = 1; s <= R::kRoads; ++s)
    roads_.Roads[size_t(s)] = {uint8_t(s), 1, 100};
  place({31, 40});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Texts(), std::vector<std::string>({"Max roads number"}));
}

}  // namespace

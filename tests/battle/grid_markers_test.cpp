// The grid's markers while a fighter is commanded: the marker pass and its
// overlay, the move range, the reach and hit area of the aimed skill, the
// planned path with its pieces, and the field layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "fixtures/table_writers.h"
#include "tests/support/battle_field_test.h"

namespace {

namespace sf = tables::skill_field;
using Marked = TFightField::TMarkedCell;
using CellSet = std::set<std::pair<int32_t, int32_t>>;

// Field() places the actor with the literals 20 and 40, so this cell and that placement must
// change together.
constexpr TBattleCell kActor{20, 40};

// Skills of level 2 with a box reach of 2, by their area kind.
constexpr uint16_t kSingle = 11000;     // area kind 0: the aimed cell
constexpr uint16_t kBox = 11005;        // area kind 5: the aimed cell and the box around it
constexpr uint16_t kVee = 11099;        // area kind 99: the V, also out of reach
constexpr uint16_t kAround = 11003;     // area kind 3: the actor's own cell
constexpr uint16_t kOwnSide = 11001;    // target side 1
constexpr uint16_t kLine = 12002;       // reach shape 1, area kind 2: the line
constexpr uint16_t kNoAim = 60021;      // the command without a target
// It still gets a table row like the other skills, so an empty preview comes from the id itself.
// The unknown skill 19999 covers the case of a missing row.
constexpr uint16_t kHidden = 21087;     // never previewed
constexpr uint16_t kPlainItem = 40002;  // uses 60021

// A test calls Field(), points with Aim(), runs one drawing method and reads the marked cells back
// from trace_ through Kind(). Take() separates the steps; without it the marks of an earlier step
// would count in the next check.
class GridMarkersTest : public BattleFieldTest {
 protected:
  // The base fixture goes first. The links are reset before MoveButtonEnabled is set, since a
  // later reset would drop that answer again.
  void SetUp() override {
    BattleFieldTest::SetUp();
    FightManage = &manage_;
    ResetFightFieldLinks();
    CommandPhaseLinks() = {};
    FightFieldLinks().MoveButtonEnabled = [] { return true; };
    // The picked move cell is global and outlives a test, so it is zeroed here and again in
    // TearDown.
    BattleMovePickX = BattleMovePickY = 0;
    fixtures::TableFileWriter sw(tables::kSkillLayout);
    // The arguments fill shape, area kind and target side; grade and both reaches are 2 for every
    // skill. For example skill(kLine, 1, 2, 0) writes AreaShape 1, TargetMode 2 and TargetSide 0.
    const auto skill = [&](uint16_t id, uint8_t shape, uint8_t kind, uint8_t side) {
      sw.Add()
          .U16(sf::Id, id)
          .U8(sf::AreaShape, shape)
          .U8(sf::TargetMode, kind)
          .U8(sf::TargetSide, side)
          .U8(sf::MaxGrade, 2)
          .U8(sf::ShortReach, 2)
          .U8(sf::LongReach, 2);
    };
    skill(kSingle, 0, 0, 0);
    skill(kBox, 0, 5, 0);
    skill(kVee, 0, 99, 0);
    skill(kAround, 0, 3, 0);
    skill(kOwnSide, 0, 0, 1);
    skill(kLine, 1, 2, 0);
    skill(kNoAim, 0, 0, 0);
    skill(kHidden, 0, 0, 0);
    UseSkills(sw);
    namespace itf = tables::item_field;
    fixtures::TableFileWriter iw(tables::kItemLayout);
    // The row sets its id and nothing else; the item test relies on such a plain row leading to
    // skill 60021.
    iw.Add().U16(itf::Id, kPlainItem);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(iw.Write(), {}, notices);
    ItemTable = &items_;
  }
  // FightManage points into this fixture, and some tests install links that capture their own
  // locals by reference. Both must be gone before the next test runs, or a call would reach dead
  // objects.
  void TearDown() override {
    FightManage = nullptr;
    ResetFightFieldLinks();
    CommandPhaseLinks() = {};
    BattleMovePickX = BattleMovePickY = 0;
    BattleFieldTest::TearDown();
  }

  // The field with the commanded actor in slot 1 and a battle area around
  // it; the camera shows the actor in the screen's middle.
  TFightField& Field() {
    TFightField& f = b_.Open();
    // Aim() calls this method again, so the setup runs once. Later calls return here and keep
    // whatever the test has changed in cells, fighter or camera.
    if (actor_) return f;
    actor_ = &b_.Place({.Slot = 1, .Id = kPlayerId, .Kind = 1, .Side = 1, .X = 20, .Y = 40});
    actor_->FSkillId = kSingle;
    // The area is 21 columns by 41 rows with the actor's cell in its middle, so the short walks
    // and reaches of most tests stay inside it.
    for (int32_t x = 10; x <= 30; ++x)
      for (int32_t y = 20; y <= 60; ++y) {
        f.CellAt(x, y)->Kind = 1;
        f.CellAt(x, y)->ChipValue = 2;
      }
    f.CommandedSlot = 1;
    const TFieldPixel p = BattleCellToScreen(kActor.X, kActor.Y);
    // The origin of the actor's cell lands on screen pixel (400, 300), half of the 800 x 600 frame
    // buffer.
    f.CameraX = p.X - 400;
    f.CameraY = p.Y - 300;
    // The field records its marks in this vector, so a test can check cells and kinds without
    // reading pixels.
    f.MarkKindTrace = &trace_;
    return f;
  }
  // The mouse over the middle of the cell.
  void Aim(TBattleCell c) {
    TFightField& f = Field();
    // The mouse cell is looked up through the snap map. The cell's entry points at itself here, so
    // the lookup gives back exactly the cell asked for.
    f.SnapMap[size_t(BattleCellIndex(c.X, c.Y))] = {uint8_t(c.X), uint8_t(c.Y)};
    const TFieldPixel p = BattleCellToScreen(c.X, c.Y);
    // The camera offset turns field pixels into screen pixels, and (50, 25) moves from the cell's
    // origin to its middle. For kActor the mouse ends at (450, 325).
    mouse_.x = p.X - f.CameraX + 50;
    mouse_.y = p.Y - f.CameraY + 25;
    // A fatal check inside a helper leaves only the helper. The test records the failure and still
    // runs on with the wrong aim.
    ASSERT_EQ(f.MouseCell(true), c);
  }
  // The cells marked with the kind since the last call of Take.
  CellSet Kind(uint8_t kind) const {
    // A set drops the order and any repeated marks. Tests that care about the order of the layers
    // read trace_ itself.
    CellSet out;
    for (const Marked& m : trace_)
      if (m.Kind == kind) out.insert({m.X, m.Y});
    return out;
  }
  void Take() { trace_.clear(); }
  static std::pair<int32_t, int32_t> P(TBattleCell c) { return {c.X, c.Y}; }

  TFightManage manage_;
  TFItem items_;
  // Null until the first Field() call, so a test must call Field() before it touches the actor.
  // The pointer does not own the fighter.
  TFightHum* actor_ = nullptr;
  std::vector<Marked> trace_;
};

// --- Aiming preview ---------------------------------------------------------------------

TEST_F(GridMarkersTest, ThePreviewShowsTheReachAndTheHitAreaOnlyInReach) {
  TFightField& f = Field();
  // With a reach of 2, one step away is inside and five steps away is outside.
  const TBattleCell near = StepCell(kActor, 1, GridRB);
  const TBattleCell far = StepCell(kActor, 5, GridRB);
  Aim(near);
  f.ShowSkillPreview();
  const CellSet reach = Kind(5);
  EXPECT_EQ(Kind(3), CellSet{P(near)});
  // This cell lies on the side away from the aim, which shows that the reach surrounds the actor
  // and does not follow the mouse.
  EXPECT_TRUE(reach.count(P(StepCell(kActor, 2, GridLT))));
  EXPECT_FALSE(reach.count(P(kActor))) << "an enemy skill leaves the own cell alone";

  // The reach stays the same box; the hit area depends on the aim.
  Take();
  Aim(far);
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(5), reach);
  EXPECT_TRUE(Kind(3).empty()) << "out of reach: the reach only";

  Take();
  actor_->FSkillId = kBox;
  Aim(near);
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(5), reach);
  const CellSet box = Kind(3);
  EXPECT_TRUE(box.count(P(near)));
  // One step past the aim is two steps from the actor, the last cell still in reach.
  EXPECT_TRUE(box.count(P(StepCell(near, 1, GridRB))));
  EXPECT_GT(box.size(), 4u);
  // The box around the aim is cut by the actor's reach. Two steps past the aim would be three from
  // the actor, so that cell must be missing, and the size check above is therefore only a lower
  // bound.
  for (const auto& cell : box)
    EXPECT_TRUE(reach.count(cell) || cell == P(near)) << "only cells the actor may aim at";

  Take();
  actor_->FSkillId = kVee;
  // Six steps straight down is well past the reach of 2, yet the V is drawn. It has two arms of
  // two cells, down-right and down-left, and starts at the actor, not at the aim.
  Aim(StepCell(kActor, 6, GridB));
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(3), (CellSet{P(StepCell(kActor, 1, GridRB)), P(StepCell(kActor, 2, GridRB)),
                              P(StepCell(kActor, 1, GridLB)), P(StepCell(kActor, 2, GridLB))}))
      << "the V opens toward the aim, out of reach too";
}

TEST_F(GridMarkersTest, TheOwnCellAndTheLineFollowTheSkillsSideAndArea) {
  TFightField& f = Field();
  Aim(StepCell(kActor, 1, GridRB));
  actor_->FSkillId = kOwnSide;
  f.ShowSkillPreview();
  EXPECT_TRUE(Kind(5).count(P(kActor))) << "an own-side skill marks the actor";

  Take();
  actor_->FSkillId = kAround;
  // Area kind 3 is aimed at the actor's own cell. The two marks then swap roles: the reach shrinks
  // to that single cell while the hit area spreads two steps around it.
  Aim(kActor);
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(5), CellSet{P(kActor)}) << "in reach, area kind 3 marks the reach as the hit";
  EXPECT_TRUE(Kind(3).count(P(kActor)));
  EXPECT_TRUE(Kind(3).count(P(StepCell(kActor, 2, GridLT))));

  // The line of a small fighter runs from the next cell as far as the level.
  Take();
  actor_->FSkillId = kLine;
  // The aim is one step away, but the line runs on to the second step: the aim gives the direction
  // and the level of 2 gives the length.
  Aim(StepCell(kActor, 1, GridRT));
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(3), (CellSet{P(StepCell(kActor, 1, GridRT)), P(StepCell(kActor, 2, GridRT))}));
}

// Each case breaks one condition of an aim that would otherwise show a preview, so an empty trace
// can be put down to that condition.
TEST_F(GridMarkersTest, NoPreviewWhileTheCommandCannotAim) {
  TFightField& f = Field();
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"the command without a target", [&] { actor_->FSkillId = kNoAim; }},
      {"a skill that is never previewed", [&] { actor_->FSkillId = kHidden; }},
      {"a skill the table does not know", [&] { actor_->FSkillId = 19999; }},
      {"the fighter has acted", [&] { actor_->FCommandIssued = 1; }},
      {"its move range is shown", [&] { actor_->FMoveForAction = 1; }},
      {"it walks", [&] { actor_->FWalking = 1; }},
      {"it plays automatically",
       [&] { CommandPhaseLinks().AutoModeOfFighter = [](int32_t) { return uint8_t(1); }; }},
      {"a move target is picked", [&] { FightFieldLinks().PickingTarget = [] { return true; }; }},
      {"a fixed view without a fighter under the mouse", [&] { f.FixedView = 1; }},
  };
  Aim(StepCell(kActor, 1, GridRB));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Take();
    c.set();
    f.ShowSkillPreview();
    EXPECT_TRUE(trace_.empty());
    // Everything a case may have changed is put back, whichever case ran. A leftover flag would
    // keep the preview away and let the following cases pass for the wrong reason.
    actor_->FSkillId = kSingle;
    actor_->FCommandIssued = actor_->FMoveForAction = actor_->FWalking = 0;
    CommandPhaseLinks().AutoModeOfFighter = nullptr;
    FightFieldLinks().PickingTarget = nullptr;
    f.FixedView = 0;
  }

  // In a fixed view the aim is the fighter the manager has under the mouse.
  const TBattleCell foeCell = StepCell(kActor, 1, GridLT);
  // The foe stands up-left while the mouse still points down-right. A hit area on the foe's cell
  // therefore proves that the hovered slot, not the mouse, gave the aim.
  b_.Place({.Slot = 7, .Id = 70, .Side = 2, .X = foeCell.X, .Y = foeCell.Y});
  f.FixedView = 1;
  manage_.FHoverSlot = 7;
  Take();
  f.ShowSkillPreview();
  EXPECT_EQ(Kind(3), CellSet{P(foeCell)});
}

TEST_F(GridMarkersTest, AnItemPreviewsItsSkillAndGivesTheChosenSkillBack) {
  TFightField& f = Field();
  Aim(StepCell(kActor, 1, GridRB));
  actor_->FSkillId = kNoAim;
  // ShowSkillPreview refuses kNoAim, so the expected marks are drawn through the area preview
  // directly.
  f.ShowAreaPreview(1, SkillTable->IndexOf(kNoAim));
  const std::vector<Marked> direct = trace_;
  // Without this check two empty traces would compare equal below and the test would prove
  // nothing.
  ASSERT_FALSE(direct.empty());

  Take();
  actor_->FSkillId = kSingle;
  actor_->FItemId = kPlainItem;
  f.ShowItemPreview();
  EXPECT_EQ(trace_, direct) << "a plain item uses 60021";
  // The item's skill is used for the preview alone; the fighter must keep the skill chosen before,
  // or its next command would use the item's.
  EXPECT_EQ(actor_->FSkillId, kSingle);
}

// --- Move range -----------------------------------------------------------------------

TEST_F(GridMarkersTest, TheMoveRangeMarksTheCellsTheFighterMayEnter) {
  TFightField& f = Field();
  const TBattleCell near = StepCell(kActor, 1, GridRT);
  const TBattleCell two = StepCell(kActor, 2, GridLB);
  // 255 stands for a cell the walk cannot reach. The actor's own cell holds 1 and is not marked as
  // a move target.
  actor_->FMoveMap.fill(255);
  actor_->FMoveMap[size_t(BattleCellIndex(kActor.X, kActor.Y))] = 1;
  // Both cells hold the same level 3, so the rooted case below can tell them apart only by their
  // distance from the actor.
  for (TBattleCell c : {near, two})
    actor_->FMoveMap[size_t(BattleCellIndex(c.X, c.Y))] = 3;
  actor_->FMoveForAction = 1;
  // The move range is open when the fighter's flag and the manager's flag are both set; the end of
  // the test expects both back at 0.
  manage_.MoveRangeActive = 1;
  f.ShowMoveRange();
  EXPECT_EQ(Kind(2), (CellSet{P(near), P(two)}));

  Take();
  actor_->FStatus[4].Class = 183;
  f.ShowMoveRange();
  EXPECT_EQ(Kind(2), CellSet{P(near)}) << "a rooted fighter keeps to its neighbours";

  Take();
  FightFieldLinks().MoveButtonEnabled = [] { return false; };
  f.ShowMoveRange();
  EXPECT_TRUE(trace_.empty()) << "the move button is grey";
  FightFieldLinks().MoveButtonEnabled = [] { return true; };

  // Nowhere to go: the move option ends for the round.
  bool enabled = false;
  FightFieldLinks().EnableCommandButtons = [&] { enabled = true; };
  mouse_.SetCursorKind(7);
  // The rooted status still stands, so the cell two steps away does not count. Closing this
  // neighbour leaves no cell to enter.
  actor_->FMoveMap[size_t(BattleCellIndex(near.X, near.Y))] = 255;
  f.ShowMoveRange();
  EXPECT_EQ(manage_.MoveRangeActive, 0);
  EXPECT_EQ(actor_->FMoveForAction, 0);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mouse_.NormalKind, 0);
}

// --- Planned path ---------------------------------------------------------------------

class PlannedPathTest : public GridMarkersTest {
 protected:
  void SetUp() override {
    GridMarkersTest::SetUp();
    // Each piece a 2 x 2 square of its own colour; the nodes 6 x 6, so the
    // piece drawn over them leaves their lower right showing.
    const char* names[16] = {"PathStartNode", "PathEndNode", "PathShortLt", "PathShortRt",
                             "PathShortRb",   "PathShortLb", "PathLineR",   "PathLineL",
                             "PathCrossL",    "PathCrossR",  "PathCrossB",  "PathCrossT",
                             "PathHeadLt",    "PathHeadLb",  "PathHeadRb",  "PathHeadRt"};
    // Red climbs by 12 from 40 to 220 and green falls from 250 to 70, so no byte overflows. A step
    // of 12 is also wider than one 5-bit red level, which keeps the colours apart in 16-bit
    // pixels.
    for (int i = 0; i < 16; ++i) {
      const int32_t size = i < 2 ? 6 : 2;
      const fixtures::Rgb c{uint8_t(40 + 12 * i), uint8_t(250 - 12 * i), uint8_t(100 + i)};
      // The path code finds its pieces by picture name, so these names must match it. Pieces()
      // turns the stored indexes back into the same names.
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(size, size, c)), names[i], "", 0, true);
      colours_[names[i]] = P565(c.R, c.G, c.B);
    }
  }
  // The reach map of a walk through the cells, each costing 2.
  void Reach(std::initializer_list<TBattleCell> walk) {
    // Start with the fighter's own cell, which gets level 1; the next cells get 3, 5 and so on,
    // and the rest stay unreachable at 255. The path is traced back along these levels.
    actor_->FMoveMap.fill(255);
    uint8_t level = 1;
    for (TBattleCell c : walk) {
      actor_->FMoveMap[size_t(BattleCellIndex(c.X, c.Y))] = level;
      level = uint8_t(level + 2);
    }
  }
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  std::vector<std::string> Pieces() const {
    std::vector<std::string> out;
    const TFightField& f = *FightField();
    // The path arrays count from 1, and entry 1 is the target. The list therefore reads from the
    // head back to the actor's cell.
    for (int32_t i = 1; i <= f.PathLength; ++i)
      out.push_back(PicDB->PicName(f.PathArrows[size_t(i)]));
    return out;
  }
  // Offset (0, 0) hits the 2 x 2 piece. Offset (4, 4) lies beyond it but inside a 6 x 6 node, so
  // it tells whether a node was drawn underneath.
  uint16_t At(TBattleCell c, int32_t dx, int32_t dy) const {
    const TFightField& f = *FightField();
    const TFieldPixel p = BattleCellToScreen(c.X, c.Y);
    return Fb(p.X - f.CameraX + dx, p.Y + f.CellHeightOffset(c.X, c.Y) - f.CameraY + dy);
  }
  std::map<std::string, uint16_t> colours_;
};

TEST_F(PlannedPathTest, AStraightPathHasItsNodesHeadLineAndShortEnd) {
  TFightField& f = Field();
  const TBattleCell mid = StepCell(kActor, 1, GridLT);
  const TBattleCell target = StepCell(kActor, 2, GridLT);
  Reach({kActor, mid, target});
  f.BuildPlannedPath(1, target.X, target.Y);
  ASSERT_EQ(f.PathLength, 3);
  EXPECT_EQ(Pieces(), (std::vector<std::string>{"PathHeadLt", "PathLineL", "PathShortLt"}));
  EXPECT_EQ(f.PathPoints[3].X, kActor.X);
  EXPECT_EQ(f.PathPoints[3].Y, kActor.Y);
  const std::vector<TBattlePoint> fighterPath(actor_->FPath.begin(), actor_->FPath.end());

  // Drawn while the move pick of the commanded fighter is open.
  BattleMovePickX = target.X;
  BattleMovePickY = target.Y;
  manage_.MoveRangeActive = 1;
  actor_->FMoveForAction = 1;
  ClearFb();
  f.DrawPlannedPath();
  EXPECT_EQ(At(target, 0, 0), colours_["PathHeadLt"]);
  EXPECT_EQ(At(target, 4, 4), colours_["PathEndNode"]);
  EXPECT_EQ(At(mid, 0, 0), colours_["PathLineL"]);
  // Nodes belong to the two ends; a middle cell has its line piece and nothing around it.
  EXPECT_EQ(At(mid, 4, 4), 0);
  EXPECT_EQ(At(kActor, 0, 0), colours_["PathShortLt"]);
  EXPECT_EQ(At(kActor, 4, 4), colours_["PathStartNode"]);
  EXPECT_TRUE(std::equal(fighterPath.begin(), fighterPath.end(), actor_->FPath.begin(),
                         [](TBattlePoint a, TBattlePoint b) { return a.X == b.X && a.Y == b.Y; }))
      << "planning leaves the fighter's own walk alone";

  // A blocked cell keeps its point and is not drawn.
  f.CellAt(mid.X, mid.Y)->Kind = 8;
  ClearFb();
  f.DrawPlannedPath();
  EXPECT_EQ(At(mid, 0, 0), 0);
  EXPECT_EQ(At(target, 0, 0), colours_["PathHeadLt"]);
}

TEST_F(PlannedPathTest, PiecesFollowTheTurnsOfThePath) {
  TFightField& f = Field();
  struct Case {
    const char* what;
    uint8_t first, second;  // the walk's two steps from the actor
    // Listed from the target back: the head follows the second step, the corner joins both steps,
    // and the short end follows the first step.
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"down-right then up-right", GridRB, GridRT, {"PathHeadRt", "PathCrossB", "PathShortRb"}},
      {"up-left then up-right", GridLT, GridRT, {"PathHeadRt", "PathCrossL", "PathShortLt"}},
      {"up-right then up-left", GridRT, GridLT, {"PathHeadLt", "PathCrossR", "PathShortRt"}},
      {"up-right then down-right", GridRT, GridRB, {"PathHeadRb", "PathCrossT", "PathShortRt"}},
      {"up-right twice", GridRT, GridRT, {"PathHeadRt", "PathLineR", "PathShortRt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBattleCell mid = StepCell(kActor, 1, c.first);
    const TBattleCell target = StepCell(mid, 1, c.second);
    Reach({kActor, mid, target});
    f.ClearPlannedPath();  // two cases share a target: its path would stand
    f.BuildPlannedPath(1, target.X, target.Y);
    EXPECT_EQ(Pieces(), c.pieces);
  }
  // The corner table on its own, also for a point without neighbours.
  struct Corner {
    uint8_t d1, d2;
    const char* piece;
  };
  // A 0 is a missing neighbour. One known direction is enough for a line, as in (4, 0) and (0, 2),
  // and with none at all the piece falls back to PathLineL.
  for (const Corner& c :
       {Corner{0, 0, "PathLineL"}, Corner{4, 0, "PathLineL"}, Corner{0, 2, "PathLineR"},
        Corner{3, 2, "PathLineR"}, Corner{4, 3, "PathCrossL"}, Corner{2, 4, "PathCrossT"},
        Corner{1, 2, "PathCrossR"}, Corner{3, 1, "PathCrossB"}})
    EXPECT_EQ(PicDB->PicName(f.PathPieceFor(2, c.d1, c.d2)), c.piece) << int(c.d1) << int(c.d2);
}

TEST_F(PlannedPathTest, APathStaysUntilItsFighterOrCellChanges) {
  TFightField& f = Field();
  const TBattleCell mid = StepCell(kActor, 1, GridRB);
  const TBattleCell target = StepCell(kActor, 2, GridRB);
  Reach({kActor, mid, target});
  f.BuildPlannedPath(1, target.X, target.Y);
  ASSERT_EQ(f.PathLength, 3);
  manage_.MoveRangeActive = 1;
  actor_->FMoveForAction = 1;
  BattleMovePickX = target.X;
  BattleMovePickY = target.Y;
  // The fighter and the picked cell both match the stored path, so drawing must not clear it.
  f.DrawPlannedPath();
  EXPECT_EQ(f.PathLength, 3) << "current";

  // Another picked cell clears it at the draw; the next build makes the new
  // one.
  BattleMovePickX = mid.X;
  BattleMovePickY = mid.Y;
  f.DrawPlannedPath();
  EXPECT_EQ(f.PathLength, 0);
  f.BuildPlannedPath(1, mid.X, mid.Y);
  // Two points: the picked cell and the actor's own.
  EXPECT_EQ(f.PathLength, 2);
  EXPECT_EQ(f.PathTargetX, mid.X);

  // Bad requests build nothing and keep the path; an unreachable or blocked
  // cell gives a single point, which is never drawn.
  for (auto [slot, x, y] :
       {std::tuple{0, mid.X, mid.Y}, std::tuple{1, 51, 3}, std::tuple{1, -1, 3}}) {
    // Slot 0 is no fighter, and columns 51 and -1 lie just outside the grid's 0 to 50.
    f.BuildPlannedPath(slot, x, y);
    EXPECT_EQ(f.PathLength, 2);
  }
  // This cell is not part of the walk given to Reach(), so its level is 255 and the trace back
  // ends at its first point.
  const TBattleCell off = StepCell(kActor, 3, GridT);
  f.BuildPlannedPath(1, off.X, off.Y);
  EXPECT_EQ(f.PathLength, 1);
  BattleMovePickX = off.X;
  BattleMovePickY = off.Y;
  ClearFb();
  f.DrawPlannedPath();
  EXPECT_EQ(At(off, 4, 4), 0);

  // The commanded fighter changes: the path goes.
  f.BuildPlannedPath(1, mid.X, mid.Y);
  BattleMovePickX = mid.X;
  BattleMovePickY = mid.Y;
  // The picked cell still matches the path here, so the change of fighter alone must clear it.
  f.CommandedSlot = 2;
  f.DrawPlannedPath();
  EXPECT_EQ(f.PathFighter, 0);
}

TEST_F(PlannedPathTest, ALongWalkStopsAtFiftyPoints) {
  TFightField& f = Field();
  for (int32_t x = 0; x <= 50; ++x)
    for (int32_t y = 0; y <= 100; ++y)
      f.CellAt(x, y)->ChipValue = 2;
  // Sixty steps down the field's columns: up-right and down-right in turn.
  actor_->FMoveMap.fill(255);
  TBattleCell c{5, 40};
  // The actor moves to the start of the walk; its row is already 40, so the column is enough.
  actor_->FCellX = 5;
  for (int32_t i = 0; i <= 60; ++i) {
    // The levels run from 1 to 121, which fits a byte and stays clear of the 255 for unreachable
    // cells.
    actor_->FMoveMap[size_t(BattleCellIndex(c.X, c.Y))] = uint8_t(1 + 2 * i);
    // No step follows the last level, so c is left on the final cell and serves as the target
    // below.
    if (i < 60) c = StepCell(c, 1, i % 2 == 0 ? GridRT : GridRB);
  }
  f.BuildPlannedPath(1, c.X, c.Y);
  // The walk covers 61 cells with its start, more than the path holds, so the path is cut at 50
  // points instead of running past its arrays.
  EXPECT_EQ(f.PathLength, 50);
}

// --- Marker pass and layout -----------------------------------------------------------

TEST_F(GridMarkersTest, TheOverlayAndTheBlankGridFollowTheDeveloperSwitch) {
  const auto ClearFb = [] { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); };
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(4, 2, {200, 200, 200})), "none", "", 0,
                    true);
  PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(4, 2, {0, 0, 220})), "move", "", 0, true);
  TFightField& f = Field();
  const TFieldPixel p = BattleCellToScreen(kActor.X, kActor.Y);
  const auto at = [&](TBattleCell c) {
    const TFieldPixel q = BattleCellToScreen(c.X, c.Y);
    // The pictures are 4 x 2 pixels, so the pixel at (1, 1) is inside them.
    return Fb(q.X - f.CameraX + 1, q.Y - f.CameraY + 1);
  };
  // The cell lies within the area that Field() filled, so it has to be taken out of the battle
  // area by hand.
  const TBattleCell outside = StepCell(kActor, 2, GridL);
  f.CellAt(outside.X, outside.Y)->Kind = 0;
  ClearFb();
  f.DrawCellKinds();
  f.HoverChip->DrawBlankChip(p.X, p.Y);
  EXPECT_EQ(at(kActor), 0) << "hidden by default";

  bool hidden = false;
  // Without this link the overlay counts as hidden, which is the first check above. An answer of
  // false shows it.
  FightFieldLinks().GridOverlayHidden = [&] { return hidden; };
  ClearFb();
  f.DrawCellKinds();
  EXPECT_EQ(at(kActor), P565(0, 0, 220)) << "kind 1 draws its marker";
  EXPECT_EQ(at(outside), P565(200, 200, 200)) << "kind 0 draws \"none\"";
  ClearFb();
  f.HoverChip->DrawBlankChip(p.X, p.Y);
  EXPECT_EQ(at(kActor), P565(200, 200, 200));

  // A picture at a cell rises with the cell's height and keeps off cells
  // outside the battle area.
  f.CellAt(kActor.X, kActor.Y)->Height = 1;
  ClearFb();
  f.DrawPictureAtCell(kActor.X, kActor.Y, PicDB->IndexOfName("move"));
  f.DrawPictureAtCell(outside.X, outside.Y, PicDB->IndexOfName("move"));
  EXPECT_EQ(Fb(p.X - f.CameraX + 1, p.Y + f.CellHeightOffset(kActor.X, kActor.Y) - f.CameraY + 1),
            P565(0, 0, 220));
  // If the offset were 0, the check above would pass even when the picture had not moved.
  EXPECT_NE(f.CellHeightOffset(kActor.X, kActor.Y), 0);
  EXPECT_EQ(at(outside), 0);
}

TEST_F(GridMarkersTest, TheMarkerPassDrawsItsLayersInOrder) {
  TFightField& f = Field();
  actor_->FMoveMap.fill(255);
  const TBattleCell near = StepCell(kActor, 1, GridRT);
  actor_->FMoveMap[size_t(BattleCellIndex(near.X, near.Y))] = 3;
  actor_->FMoveMap[size_t(BattleCellIndex(kActor.X, kActor.Y))] = 1;
  actor_->FMoveForAction = 1;
  manage_.MoveRangeActive = 1;
  BattleMovePickX = near.X;
  BattleMovePickY = near.Y;
  Aim(near);
  f.DrawMarkerLayers();
  // The move range, then (with its range closed) the skill preview.
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.front(), (Marked{near.X, near.Y, 2}));
  EXPECT_EQ(Kind(5).size(), 0u) << "no preview while the move range shows";
  // The test never builds a path itself, so this target can only come from the marker pass.
  EXPECT_EQ(f.PathTargetX, near.X) << "the move range refreshes the path to the mouse cell";

  Take();
  // MoveRangeActive stays 1; clearing the fighter's own flag is enough to bring the skill preview
  // back.
  actor_->FMoveForAction = 0;
  f.DrawMarkerLayers();
  EXPECT_EQ(trace_.front().Kind, 5) << "the reach";
  // The hit area must come after the reach, because the aimed cell belongs to both and the later
  // mark lies on top.
  EXPECT_EQ(trace_.back(), (Marked{near.X, near.Y, 3})) << "the hit area last";
}

TEST_F(GridMarkersTest, LayoutsGiveTheCameraItsOrigin) {
  TFightField& f = Field();
  struct Case {
    uint8_t layout;
    int32_t x, y;
  };
  for (const Case& c :
       {Case{0, 7, 8}, Case{1, 50, -60}, Case{2, 250, 20}, Case{3, 450, 100}, Case{4, 7, 8}}) {
    f.ViewKind = c.layout;
    // The values 7 and 8 are markers: layouts 0 and 4 must leave them untouched, while 1 to 3
    // replace both.
    int32_t x = 7, y = 8;
    f.LayoutOrigin(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << int(c.layout);
    EXPECT_EQ(f.GetFieldLayout(), c.layout);
  }
}

}  // namespace

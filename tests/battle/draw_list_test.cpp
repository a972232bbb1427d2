/*
 * Checks how the fight field gathers fighters, ground objects and building parts into one list
 * sorted by depth, and what is left out of it. The helpers fill slots of one shared field through
 * builder_, then Build() runs the real list code and reduces the entries to pairs of kind and
 * index. The sort is also compared with a plain bubble sort, since the order of equal depths
 * matters. Further tests cover the shake offset, hidden fighters and the timing of building hits.
 * The field, the ground and the frame clock are globals, so the fixture sets them up and resets
 * them around the tests.
 */
#include "battle/field/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/fight_channel.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "world/ground_obj.h"

namespace {

// The order the list must keep: ascending depth, swapping neighbours only
// when the later one is strictly smaller.
void BubbleSort(std::vector<TDrawEntry>& v) {
  // After pass p the p largest entries stand at the end, so the inner loop can stop earlier by p.
  // The strict comparison leaves equal depths in their first order. With n at 0 or 1 no pass runs.
  const size_t n = v.size();
  for (size_t p = 1; p < n; ++p)
    for (size_t k = 0; k + p < n; ++k)
      if (v[k + 1].Depth < v[k].Depth) std::swap(v[k], v[k + 1]);
}

using Listed = std::vector<std::pair<uint8_t, int32_t>>;  // kind, index

constexpr uint8_t F = TDrawEntry::kFighter;
constexpr uint8_t G = TDrawEntry::kGroundObject;
constexpr uint8_t B = TDrawEntry::kBuildingPart;

// The helpers are public because the case lambdas reach them through a DrawListTest reference,
// which protected access would not allow from a derived test class.
class DrawListTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    // Owned by this fixture and deleted in TearDown.
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.BattleRole = 1;
    platform::SetRng(&rng_);
    // Field pixels land on the same screen pixels.
    NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
    BattleGround->FCameraY = Pv_TBattleGround::kStartY;
  }
  void TearDown() override {
    FreeBattleGround();
    CloseFightField();
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    // The hit test moves this global clock, so it goes back to zero for the tests that follow.
    FrameTime = 0;
    PicDbTest::TearDown();
  }

 public:
  // A fighter shown on its cell, drawn at a screen point inside the window.
  TFightHum& Fighter(int32_t slot, int32_t x, int32_t y) {
    // The id equals the slot number. The cell decides the depth, while the fixed screen point
    // (400, 300) keeps the fighter inside the window until a case moves it.
    TFightHum& f = builder_.Place({.Slot = slot, .Id = uint32_t(slot), .X = x, .Y = y});
    f.ScreenX = 400;
    f.ScreenY = 300;
    return f;
  }
  int32_t CellY(int32_t x, int32_t y) { return builder_.Open().CellAt(x, y)->ScreenY; }
  void GroundObject(int32_t i, int32_t depth) {
    TFightField& field = builder_.Open();
    TGroundObj& o = *field.GroundObjects[size_t(i)];
    // Level 3 gets an object listed; the flat case lowers it to 2. With DepthOffset at 0, Y alone
    // is the depth, and it must fit in 16 bits.
    o.Level = 3;
    o.Y = int16_t(depth);
    o.DepthOffset = 0;
    // The count is the highest slot in use and is never lowered here, so objects may be added in
    // any order.
    if (field.GroundObjectCount < i) field.GroundObjectCount = uint16_t(i);
  }
  // A standing building on the cell with the parts' depth offsets.
  TFieldElement& Building(int32_t slot, int32_t x, int32_t y, std::vector<int16_t> parts) {
    TFightField& field = builder_.Open();
    TFieldElement& e = *field.Elements[size_t(slot)];
    e.Shown = 1;
    // An ordinary building. The cases switch to 122 where they need a wall.
    e.BuildingId = 130;
    e.AnchorX = int16_t(x);
    e.AnchorY = int16_t(y);
    e.CellCount = 1;
    e.Cells[0] = {int16_t(x), int16_t(y)};
    e.StripCount = uint8_t(parts.size());
    // Strips count from 1, so parts[0] goes to Strips[1]. A part with offset 0 is stored too, and
    // it is up to the list to skip it.
    for (size_t j = 0; j < parts.size(); ++j)
      e.Strips[j + 1].Depth = parts[j];
    field.CellAt(x, y)->Kind = 1;
    if (field.ElementCount < slot) field.ElementCount = uint16_t(slot);
    // The cell was just given to this building, so the element map is marked as not built and the
    // next use does not rely on the old one.
    field.ElementMapBuilt = 0;
    return e;
  }
  Listed Build() {
    TFightField& field = builder_.Open();
    field.BuildDrawList();
    Listed out;
    // Entries run from 1 to DrawCount; entry 0 is not used. Part and depth are dropped, so two
    // parts of one building look the same in the result.
    for (int32_t i = 1; i <= field.DrawCount; ++i)
      out.emplace_back(field.DrawEntries[size_t(i)].Kind, field.DrawEntries[size_t(i)].Index);
    return out;
  }

  TMouseInfo mouse_;
  TPlayer player_;
  platform::ScriptedRng rng_;
  fixtures::FightFieldBuilder builder_;
};

TEST_F(DrawListTest, OrdersObjectsBackToFront) {
  struct Case {
    std::string name;
    std::function<void(DrawListTest&)> setUp;
    Listed expected;
  };
  // Fighters on cell row 20 stand at depth CellY + 25.
  const std::vector<Case> cases = {
      {"one row keeps slot order",
       [](DrawListTest& t) {
         // Placed out of order on purpose: at equal depth the result follows the slots, not the
         // order of placing.
         t.Fighter(7, 5, 20);
         t.Fighter(3, 9, 20);
         t.Fighter(5, 7, 20);
       },
       {{F, 3}, {F, 5}, {F, 7}}},
      {"deeper rows come later",
       [](DrawListTest& t) {
         t.Fighter(1, 5, 30);
         t.Fighter(2, 5, 10);
       },
       {{F, 2}, {F, 1}}},
      {"the step offset moves the depth",
       [](DrawListTest& t) {
         // The offset puts slot 1 at CellY + 85, against CellY + 75 for slot 2, so the order of
         // the rows is reversed.
         t.Fighter(1, 5, 20).FStepOffsetY = 60;
         t.Fighter(2, 5, 22);  // 50 deeper by its row
       },
       {{F, 2}, {F, 1}}},
      {"a fighter ties with an object before it",
       [](DrawListTest& t) {
         // Both depths are CellY + 25. Fighters enter the list before ground objects, and the sort
         // must not swap ties.
         t.GroundObject(1, t.CellY(5, 20) + 25);
         t.Fighter(4, 5, 20);
       },
       {{F, 4}, {G, 1}}},
      {"on top: after an object 599 deeper",
       [](DrawListTest& t) {
         // Drawing on top adds 600 to the depth: 599 is passed here, while 600 in the next case is
         // a tie that the fighter's earlier place decides.
         t.GroundObject(1, t.CellY(5, 20) + 25 + 599);
         t.Fighter(4, 5, 20).FDrawOnTop = 1;
       },
       {{G, 1}, {F, 4}}},
      {"on top: tied with an object 600 deeper",
       [](DrawListTest& t) {
         t.GroundObject(1, t.CellY(5, 20) + 25 + 600);
         t.Fighter(4, 5, 20).FDrawOnTop = 1;
       },
       {{F, 4}, {G, 1}}},
      {"a building lowers the fighter on it by 50 per cell of height",
       [](DrawListTest& t) {
         // Two cells of height take 100 off the fighter's depth, which puts it between the objects
         // at -101 and -99. The building has no parts, so it adds no entries of its own.
         t.Building(1, 5, 20, {}).HeightCells = 2;
         t.GroundObject(1, t.CellY(5, 20) + 25 - 101);
         t.GroundObject(2, t.CellY(5, 20) + 25 - 99);
         t.Fighter(4, 5, 20);
       },
       {{G, 1}, {F, 4}, {G, 2}}},
      {"a wall does not lower the fighter on it",
       [](DrawListTest& t) {
         TFieldElement& wall = t.Building(1, 5, 20, {10});
         wall.BuildingId = 122;
         wall.HeightCells = 2;
         // One less than the fighter's full depth. Were the fighter lowered by 100 as on other
         // buildings, it would come first.
         t.GroundObject(1, t.CellY(5, 20) + 25 - 1);
         t.Fighter(4, 5, 20);
       },
       {{G, 1}, {F, 4}}},
      {"building parts by their depth offsets, zero offsets left out",
       [](DrawListTest& t) {
         const int32_t base = t.CellY(5, 20) - 25;  // the cell's field pixel
         // The parts lie at base - 10 and base + 30, with the object at base + 20 between them.
         // Both part entries carry the building's slot, 2.
         t.Building(2, 5, 20, {30, 0, -10});
         t.GroundObject(1, base + 20);
       },
       {{B, 2}, {G, 1}, {B, 2}}},
      {"ruins, hidden, sunk and wall buildings list no parts",
       [](DrawListTest& t) {
         t.Building(1, 5, 20, {10}).Destroyed = 1;
         t.Building(2, 6, 20, {10}).Shown = 0;
         t.Building(3, 7, 20, {10}).Sunk = 1;
         t.Building(4, 8, 20, {10}).BuildingId = 122;
       },
       {}},
      {"flat ground objects are not listed",
       [](DrawListTest& t) {
         t.GroundObject(1, 100);
         t.GroundObject(2, 50);
         t.builder_.Open().GroundObjects[1]->Level = 2;
       },
       {{G, 2}}},
      {"fighters off the field or outside the window are not listed",
       [](DrawListTest& t) {
         t.Fighter(1, 5, 20).FShown = 0;
         // The window is the 800 x 600 screen with 150 px more on every side, borders included: X
         // from -150 to 950 and Y from -150 to 750. Slots 7 and 8 stand exactly on the far
         // borders.
         t.Fighter(2, 5, 20).ScreenX = 951;
         t.Fighter(3, 5, 20).ScreenX = -151;
         t.Fighter(4, 5, 20).ScreenY = -151;
         t.Fighter(5, 5, 20).ScreenY = 751;
         // Drawing on top does not save a fighter above the window, unlike one below it.
         TFightHum& above = t.Fighter(6, 5, 20);
         above.ScreenY = -151;
         above.FDrawOnTop = 1;
         t.Fighter(7, 5, 20).ScreenX = 950;
         t.Fighter(8, 5, 20).ScreenY = 750;
       },
       {{F, 7}, {F, 8}}},
      {"the window is the screen's: the camera moves it over the field",
       [](DrawListTest& t) {
         t.builder_.Open().CameraX = 500;
         t.builder_.Open().CameraY = 200;
         t.Fighter(1, 5, 20).ScreenX = 1450;  // 950 on the screen
         t.Fighter(2, 5, 20).ScreenX = 1451;
         t.Fighter(3, 5, 20).ScreenY = 950;  // 750 on the screen
         t.Fighter(4, 5, 20).ScreenX = 300;  // -200 on the screen
       },
       {{F, 1}, {F, 3}}},
      {"on top: listed even below the screen",
       [](DrawListTest& t) {
         TFightHum& f = t.Fighter(1, 5, 20);
         f.ScreenY = 2000;
         f.FDrawOnTop = 1;
       },
       {{F, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new field for each case, or fighters and objects of the last one would show up in its
    // list.
    CloseFightField();
    c.setUp(*this);
    EXPECT_EQ(Build(), c.expected);
  }
}

TEST_F(DrawListTest, ShakeMovesObjectsOnlyWhileActive) {
  TFightField& field = builder_.Open();
  TFightHum& f = Fighter(1, 5, 20);
  // Inside the lower border of 750 by itself, but at 760 once the shake of 60 counts.
  f.ScreenY = 700;
  field.ShakeOffsetX = 0;
  field.ShakeOffsetY = 60;  // left behind by a finished shake

  field.ShakeActive = 0;
  EXPECT_EQ(field.ShakeNow(), (TPoint{0, 0}));
  EXPECT_EQ(Build(), (Listed{{F, 1}}));
  const TPoint still = field.FieldPixelToScreen(100, 200, field.ShakeNow());

  field.ShakeActive = 1;
  EXPECT_EQ(field.ShakeNow(), (TPoint{0, 60}));
  EXPECT_EQ(Build(), Listed{});  // shaken below the window
  const TPoint shaken = field.FieldPixelToScreen(100, 200, field.ShakeNow());
  EXPECT_EQ(shaken.X, still.X);
  EXPECT_EQ(shaken.Y, still.Y + 60);

  // The ground offset, the ground's origin and the camera move field pixels.
  field.ShakeActive = 0;
  BattleGround->FCameraX = 1600;
  BattleGround->FCameraY = 800;
  field.CameraX = 30;
  field.CameraY = -20;
  // Works out to (134, 252): the camera is subtracted, so its negative Y moves the pixel down.
  EXPECT_EQ(field.FieldPixelToScreen(100, 200, field.ShakeNow()),
            (TPoint{100 + 1664 - 1600 - 30, 200 + 832 - 800 + 20}));
}

TEST_F(DrawListTest, ListIsEmptyWithoutAShownGround) {
  TFightField& field = builder_.Open();
  Fighter(1, 5, 20);
  // A stale count: building the list must set it to zero even though there is no ground to draw
  // on.
  field.DrawCount = 7;
  FreeBattleGround();
  EXPECT_EQ(Build(), Listed{});
  EXPECT_EQ(field.DrawCount, 0);
}

TEST_F(DrawListTest, ListHoldsAtMost2399Objects) {
  TFightField& field = builder_.Open();
  // 100 buildings of 30 parts each: 3,000 candidates.
  const std::vector<int16_t> parts(30, 5);
  for (int32_t b = 1; b <= 100; ++b)
    Building(b, 5, 20, parts);
  // This depth would sort it to the front, so its absence from entry 1 shows that it was dropped
  // when the list was full, before sorting.
  GroundObject(1, -1000);  // appended after every building part
  field.BuildDrawList();
  ASSERT_EQ(field.DrawCount, TFightField::kDrawListCapacity);
  const TDrawEntry& last = field.DrawEntries[2399];
  // 79 x 30 = 2370, and 29 more make 2399. The parts all have the same depth, so the sort leaves
  // them in the order they were added.
  EXPECT_EQ(last.Index, 80);  // 79 whole buildings, then 29 parts of the 80th
  EXPECT_EQ(last.Part, 29);
  // The entry after the last usable one must stay untouched.
  EXPECT_EQ(field.DrawEntries[2400].Kind, 0);
  EXPECT_EQ(field.DrawEntries[0].Kind, 0);
  EXPECT_NE(field.DrawEntries[1].Kind, G);  // the dropped object is not drawn
}

TEST_F(DrawListTest, HiddenFighters) {
  TFightField& field = builder_.Open();
  Fighter(1, 5, 20);                // plain
  Fighter(2, 6, 20).FActing = 1;    // the actor
  Fighter(3, 7, 20).FReacting = 1;  // hit by the action
  builder_.Place({.Slot = 4, .Id = 23001, .X = 8, .Y = 20});
  // The slot alone does not hide a fighter: its id must also match PendingSummonNpc, as the cases
  // with 23001 and 23002 show.
  field.PendingSummonSlot = 4;
  struct Case {
    uint8_t speaker;
    uint16_t summonNpc;
    int32_t slot;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {0, 23001, 1, false}, {0, 23001, 4, true}, {0, 23002, 4, false},  // another id
      {1, 0, 1, true},      {1, 0, 2, false},    {1, 0, 3, false},
      {1, 0, 0, false},     {1, 0, 101, false},  {1, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speaker " << int(c.speaker) << " slot " << c.slot);
    field.SpeakerMode = c.speaker;
    field.PendingSummonNpc = c.summonNpc;
    EXPECT_EQ(field.IsFighterHidden(c.slot), c.hidden);
  }
}

TEST(DrawListSort, MatchesTheBubbleSortWithManyTies) {
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 gen(34);
  for (const int32_t n : {0, 1, 2, 17, 500, 2399}) {
    SCOPED_TRACE(n);
    std::uniform_int_distribution<int32_t> depth(-20, 20);  // many ties
    std::vector<TDrawEntry> v(static_cast<size_t>(n));
    // Index records the starting position and is unique, so comparing it reveals ties that were
    // swapped, which comparing depths could not.
    for (int32_t i = 0; i < n; ++i)
      v[size_t(i)] = {i, uint8_t(i % 31), uint8_t(i % 3 ? F : G), depth(gen)};
    std::vector<TDrawEntry> expected = v;
    BubbleSort(expected);
    // For n = 0 the data pointer may be null, so the sort must not read through it.
    SortDrawEntries(v.data(), n);
    for (int32_t i = 0; i < n; ++i)
      ASSERT_EQ(v[size_t(i)].Index, expected[size_t(i)].Index) << "at " << i;
  }
}

TEST_F(DrawListTest, BuildingHitStartsAfterItsDelayAndShakesFor500Ms) {
  TFightField& field = builder_.Open();
  TFieldElement& e = Building(1, 5, 20, {});
  e.ShakesWhenHit = 1;
  e.HitReaction = 1;
  e.HitStart = 0xFFFFFF00u;  // the frame clock wraps during the hit
  e.HitWait = 0x100;
  // An active frame takes one value and subtracts 10: 0, 19 and 7 become -10, 9 and -3. Waiting
  // and finished frames must take none, or the later shakes would not match.
  rng_.Set({0, 19, 7});
  struct Step {
    uint32_t frameTime;
    uint8_t active;
    int32_t shakeX;
    uint8_t pending;
  };
  // The rows run in sequence on one building. At time 0 exactly 0x100 ms have passed, which is not
  // yet more than the delay; the hit begins at 1, and its 500 ms count from there.
  const std::vector<Step> steps = {
      {0x00000000u, 0, 0, 1},  // the delay has not passed yet
      {0x00000001u, 1, -10, 1}, {0x00000100u, 1, 9, 1},
      {0x000001F4u, 1, -3, 1},  // 499 ms after the start
      {0x000001F5u, 0, 0, 0},   // 500 ms: over
      {0x00000300u, 0, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frameTime);
    FrameTime = s.frameTime;
    field.StepBuildingHits();
    EXPECT_EQ(e.HitActive, s.active);
    EXPECT_EQ(e.HitShakeX, s.shakeX);
    EXPECT_EQ(e.HitReaction, s.pending);
  }
  EXPECT_EQ(e.HitSound, 1);  // played once when the hit began

  // A building that does not shake still runs its hit.
  TFieldElement& still = Building(2, 7, 20, {});
  still.HitReaction = 1;
  still.HitStart = FrameTime;
  // The frame clock must move past HitStart, because a hit begins only when more than its delay
  // has passed.
  FrameTime += 1;
  field.StepBuildingHits();
  EXPECT_EQ(still.HitActive, 1);
  EXPECT_EQ(still.HitShakeX, 0);
}

}  // namespace

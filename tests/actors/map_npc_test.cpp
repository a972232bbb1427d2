#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "actors/map_npc.h"
#include "actors/map_npc_messages.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "platform/arith_errors.h"
#include "platform/random.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

// The fixture's map has its view origin at (1000, 2000) and its NPC offset at
// (7, 3), so cells computed from the view origin would land elsewhere.
class MapNpcTest : public actortest::ActorTest {
 protected:
  struct Drawn {
    uint8_t Hit, Blend;
    int32_t Alpha, Tint;
  };
  struct Sign {
    std::string Name;
    int32_t X, Y;
  };

  void SetUp() override {
    ActorTest::SetUp();
    platform::SetRng(&rng_);
    ExpansionMessageShown = false;
    TMapNpcLinks& links = MapNpcLinks();
    links.DrawFigure = [this](THuman&, uint8_t hit, uint8_t blend, int32_t alpha, int32_t tint) {
      drawn_.push_back({hit, blend, alpha, tint});
    };
    SetFigurePictures(&signPictures_);
  }
  void TearDown() override {
    SetFigurePictures(nullptr);
    MapNpcLinks() = TMapNpcLinks{};
    NpcTable = nullptr;
    platform::SetRng(nullptr);
    ActorTest::TearDown();
  }

  bool Blocked(int32_t c, int32_t r) { return (world_.Cells().Cell(c, r) & 0x04) != 0; }
  int32_t BlockedCount() {
    int32_t n = 0;
    for (int32_t c = 0; c <= MaxCells; ++c)
      for (int32_t r = 0; r <= MaxCells; ++r)
        n += Blocked(c, r);
    return n;
  }
  // A standing NPC at a map position.
  TMapNpc Standing(int32_t x, int32_t y, uint32_t id = 10001) {
    TMapNpc npc(1501);
    npc.Id = id;
    npc.RouteKind = 1;
    npc.PosX = npc.DestX = x;
    npc.PosY = npc.DestY = y;
    npc.ShowState = 1;
    return npc;
  }
  // Steps until `moves` new destinations were taken; answers their x values.
  std::vector<int32_t> Destinations(TMapNpc& npc, size_t moves) {
    std::vector<int32_t> xs;
    for (int i = 0; i < 400 && xs.size() < moves; ++i) {
      clock_.Advance(1);
      const uint8_t idle = npc.Idle;
      npc.Step();
      if (idle && !npc.Idle) xs.push_back(npc.DestX);
    }
    return xs;
  }

  platform::ScriptedRng rng_;
  std::vector<Drawn> drawn_;
  std::vector<Sign> signs_;
  std::vector<std::string> messages_;
  fixtures::RecordingTimedMsgBox msgBox_{[this](const std::string& text, int32_t ms) {
    messages_.push_back(text + "/" + std::to_string(ms));
  }};

  // The picture database as far as the signs use it: every name is found,
  // and each draw is recorded by name.
  class SignPictures : public TFigurePictures {
   public:
    explicit SignPictures(std::vector<Sign>& signs) : signs_(signs) {}
    int32_t IndexOfName(std::string_view name) override {
      names_.emplace_back(name);
      return int32_t(names_.size()) - 1;
    }
    void DrawToBuffer(int32_t index, int32_t x, int32_t y) override {
      signs_.push_back({names_[size_t(index)], x, y});
    }

   private:
    std::vector<Sign>& signs_;
    std::vector<std::string> names_;
  };
  SignPictures signPictures_{signs_};
};

TEST_F(MapNpcTest, BlockCellsRoundUpFromTheNpcOffsetAndStayInTheGrid) {
  struct Case {
    int32_t X, Y;
    int32_t Column, Row;
  };
  // (x - 7) / 20 and (y - 3) / 20, rounded up.
  for (const Case& c : {Case{207, 403, 10, 20}, Case{208, 404, 11, 21}, Case{7, 3, 0, 0}}) {
    SCOPED_TRACE(c.X);
    TMapNpc npc = Standing(c.X, c.Y);
    npc.SetBlockCells();
    EXPECT_TRUE(Blocked(c.Column, c.Row));
    EXPECT_TRUE(Blocked(c.Column, c.Row - 1) || c.Row == 0);
    EXPECT_EQ(BlockedCount(), c.Row == 0 ? 1 : 2);
    npc.ClearBlockCells();
    EXPECT_EQ(BlockedCount(), 0);
    EXPECT_EQ(world_.Cells().Cell(c.Column, c.Row), 1);  // the other bits stay
  }

  // 16-bit positions from the server reach cell 3277: nothing is written.
  TMapNpc far = Standing(100, 100);
  far.MoveTo(65535, 65535);
  EXPECT_EQ(std::tuple(far.PosX, far.DestX, far.PosY, far.DestY),
            std::tuple(65535, 65535, 65535, 65535));
  far.SetBlockCells();
  TMapNpc negative = Standing(-500, -500);
  negative.SetBlockCells();
  EXPECT_EQ(BlockedCount(), 0);

  TMapNpc wide = Standing(207, 403, 15166);
  wide.SetBlockCells();
  EXPECT_EQ(BlockedCount(), 10);  // 3 x 3 around the cell and the cell two below
  EXPECT_TRUE(Blocked(10, 22));

  std::fill(world_.Grid.begin(), world_.Grid.end(), uint8_t(1));
  for (uint8_t type : {9, 10}) {
    TMapNpc listed = Standing(207, 403);
    listed.NpcType = type;
    listed.SetBlockCells();
  }
  MapNpcLinks().BlockExempt = [](const TMapNpc&) { return true; };
  Standing(207, 403).SetBlockCells();
  EXPECT_EQ(BlockedCount(), 0);
}

TEST_F(MapNpcTest, TimedVisibilityFreesAndBlocksTheCells) {
  TMapNpc npc = Standing(207, 403);
  npc.SetBlockCells();
  npc.StartTimedState(5000);
  EXPECT_EQ(npc.ShowState, 4);
  EXPECT_EQ(BlockedCount(), 0);
  clock_.Advance(4999);
  npc.StepAndDraw();
  EXPECT_TRUE(drawn_.empty());
  clock_.Advance(1);
  npc.StepAndDraw();
  EXPECT_EQ(npc.ShowState, 1);
  EXPECT_EQ(BlockedCount(), 2);
  // Drawn opaque and untinted.
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(std::tuple(drawn_[0].Hit, drawn_[0].Blend, drawn_[0].Alpha, drawn_[0].Tint),
            std::tuple(1, 1, 255, 0));

  npc.StartTimedShow(3000);
  EXPECT_EQ(npc.ShowState, 3);
  clock_.Advance(3000);
  npc.StepAndDraw();
  EXPECT_EQ(npc.ShowState, 2);
  EXPECT_EQ(BlockedCount(), 0);
  EXPECT_EQ(drawn_.size(), 1u);

  // 65,535 s means for good.
  npc.StartTimedShow(65'535'000);
  EXPECT_EQ(npc.ShowState, 1);
  EXPECT_EQ(BlockedCount(), 2);
  npc.StartTimedState(65'535'000);
  EXPECT_EQ(npc.ShowState, 2);
  EXPECT_EQ(BlockedCount(), 0);
}

TEST_F(MapNpcTest, WanderersVisitTheirOriginOncePerCycleWithNewPoints) {
  TMapNpc npc(1502);
  npc.RouteKind = 3;
  npc.Speed = 1000;
  npc.PathCount = 30;
  npc.WanderX = 300;
  npc.WanderY = 400;
  npc.WanderWidth = 50;
  npc.WanderHeight = 0;  // Random(0) is 0
  npc.PathPoints[1] = {1, 1};
  rng_.Set({7, 9, 11, 13});
  npc.RandomizeWanderPoints();
  rng_.Set({21, 23, 25, 27});
  const std::vector<int32_t> xs = Destinations(npc, 62);
  ASSERT_EQ(xs.size(), 62u);
  for (size_t i : {size_t(0), size_t(30), size_t(60)})
    EXPECT_EQ(xs[i], 1) << i;  // the origin, once per cycle
  EXPECT_EQ(xs[1], 307);
  EXPECT_EQ(xs[31], 321);  // new random points after the first cycle
  for (size_t i = 1; i < 30; ++i) {
    EXPECT_GE(xs[i], 300);
    EXPECT_LT(xs[i], 350);
  }
  EXPECT_EQ(npc.PathPoints[5].Y, 400);
}

TEST_F(MapNpcTest, PathEndsReverseRestartOrStop) {
  struct Case {
    uint8_t RouteEnd;
    std::vector<int32_t> Visits;
  };
  // Reversing swaps points 1..n only, so the way back starts with point 0.
  const Case cases[] = {
      {2, {110, 120, 130, 100, 130, 120, 110, 100, 110}},
      {3, {110, 120, 130, 100, 110, 120}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.RouteEnd));
    TMapNpc npc(1503);
    npc.RouteKind = 4;
    npc.RouteEnd = c.RouteEnd;
    npc.Speed = 1000;
    npc.PathCount = 3;
    for (int32_t i = 0; i <= 3; ++i)
      npc.PathPoints[size_t(i)] = {100 + 10 * i, 50};
    npc.PosX = npc.DestX = 100;
    npc.PosY = npc.DestY = 50;
    EXPECT_EQ(Destinations(npc, std::max<size_t>(c.Visits.size(), 1)), c.Visits);
  }
}

TEST_F(MapNpcTest, ReversePathSwapsPointsOneToCountWithTheirPauses) {
  for (int32_t count : {3, 4}) {
    TMapNpc npc(1504);
    npc.PathCount = count;
    for (int32_t i = 0; i <= count; ++i) {
      npc.PathPoints[size_t(i)] = {i, -i};
      npc.PathPauses[size_t(i)] = 100 * i;
    }
    npc.ReversePath();
    for (int32_t i = 0; i <= count; ++i) {
      const int32_t from = i == 0 ? 0 : count - i + 1;
      EXPECT_EQ(std::tuple(npc.PathPoints[size_t(i)].X, npc.PathPauses[size_t(i)]),
                std::tuple(from, 100 * from))
          << count << " " << i;
    }
  }
}

TEST_F(MapNpcTest, PausesFreezeAndEventWords) {
  struct Case {
    const char* What;
    uint16_t Word1, Word2;
    uint8_t Frozen;
    int32_t MovesAfterMs;  // -1: never within 2 s
  };
  const Case cases[] = {
      {"pause", 0, 0, 0, 500},
      {"one event word", 5, 0, 0, 500},
      {"both event words", 5, 6, 0, 0},
      {"frozen", 5, 6, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TMapNpc npc(1505);
    npc.RouteKind = 5;
    npc.RoutePause = 500;
    npc.EventWord1 = c.Word1;
    npc.EventWord2 = c.Word2;
    npc.Frozen = c.Frozen;
    npc.WalkTo(900, 50, 4);
    EXPECT_DOUBLE_EQ(npc.Speed, 0.08);
    npc.Step();  // the pause starts
    int32_t waited = 0;
    while (npc.Idle && waited < 2000) {
      clock_.Advance(1);
      ++waited;
      npc.Step();
    }
    EXPECT_EQ(npc.Idle ? -1 : waited, c.MovesAfterMs);
    if (c.Frozen) {
      EXPECT_EQ(std::tuple(npc.PauseStart, npc.StepX, npc.DestX), std::tuple(0.0, 0, 0));
    } else {
      EXPECT_EQ(npc.DestX, 900);
    }
  }
}

TEST_F(MapNpcTest, SignsSitAboveTheHead) {
  struct Case {
    uint8_t Sign;
    bool Talk;
    uint32_t Id;
    std::string Name;
    int32_t X, Y;
  };
  // x = ScreenX - 12, y = ScreenY - HeadOffset - 20 with ScreenX 100,
  // ScreenY 300, HeadOffset 80.
  const Case cases[] = {
      {3, false, 1, "NpcSign_3", 110, 213},     {6, false, 1, "NpcSign_6", 88, 168},
      {7, true, 1, "NpcSign_Talk", 110, 213},   {0, true, 1, "NpcSign_Talk", 110, 213},
      {3, false, 17713, "NpcSign_3", 110, 133}, {3, false, 20405, "NpcSign_3", 110, 253},
      {3, false, 20520, "NpcSign_3", 110, 233},
  };
  local_->NormalSpeed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name + std::to_string(c.Id));
    signs_.clear();
    TMapNpc npc(1506);
    npc.Id = c.Id;
    npc.SignNumber = c.Sign;
    npc.ScreenX = 100;
    npc.ScreenY = 300;
    npc.HeadOffset = 80;
    MapNpcLinks().IsTalkNpc = [&](const TMapNpc&) { return c.Talk; };
    npc.DrawSign();
    ASSERT_EQ(signs_.size(), 1u);
    EXPECT_EQ(std::tuple(signs_[0].Name, signs_[0].X, signs_[0].Y), std::tuple(c.Name, c.X, c.Y));
  }

  TMapNpc npc(1507);
  npc.SignNumber = 2;
  npc.HeadOffset = 80;
  MapNpcLinks().IsTalkNpc = nullptr;
  local_->NormalSpeed = 0;  // half the head offset
  signs_.clear();
  npc.DrawSign();
  ASSERT_EQ(signs_.size(), 1u);
  EXPECT_EQ(signs_[0].Y, -40 - 20 + 13);
  npc.SignNumber = 0;
  npc.DrawSign();
  npc.SignNumber = 2;
  npc.EmoticonNumber = 4;  // the emoticon hides the sign
  npc.DrawSign();
  npc.EmoticonNumber = 0;
  MapNpcLinks().BattleShown = [] { return true; };
  npc.DrawSign();
  EXPECT_EQ(signs_.size(), 1u);
}

TEST_F(MapNpcTest, SceneRulesHideNpcsForGood) {
  struct Case {
    uint32_t Id;
    uint16_t Map;
    int32_t X, Y;
    bool Hidden;
  };
  const Case cases[] = {
      {13043, 12064, 0, 0, true},       {13043, 12000, 0, 0, false},
      {14157, 12000, 0, 0, true},       {14615, 10118, 0, 0, true},
      {19182, 60016, 3402, 7718, true}, {19182, 60016, 3402, 7719, false},
      {13059, 500, 0, 0, true},  // no guild war running on this map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    world_.View.MapNumber = c.Map;
    TMapNpc npc(1508);
    npc.Id = c.Id;
    npc.PosX = c.X;
    npc.PosY = c.Y;
    npc.ShowState = 1;
    drawn_.clear();
    npc.StepAndDraw();
    EXPECT_EQ(npc.ShowState, c.Hidden ? 2 : 1);
    EXPECT_EQ(drawn_.size(), c.Hidden ? 0u : 1u);
  }

  // NPC 14229 comes back on map 10072 while the battle royale is not running.
  world_.View.MapNumber = 10072;
  TMapNpc royal(1509);
  royal.Id = 14229;
  royal.ShowState = 2;
  royal.RouteKind = 5;
  royal.StepAndDraw();
  EXPECT_EQ(royal.ShowState, 1);
  EXPECT_TRUE(royal.FrameSet == 11 || royal.FrameSet == 13);
  MapNpcLinks().RoyaleRunning = [] { return true; };
  royal.StepAndDraw();
  EXPECT_EQ(royal.ShowState, 2);
}

TEST_F(MapNpcTest, SetupTakesTheRecordOrReportsAMissingExpansion) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter writer(tables::kNpcLayout);
  writer.Add()
      .U16(nf::Id, 10001)
      .Str(nf::Name, nf::NameCapacity, "Guard")
      .U8(nf::Kind, 10)
      .U16(nf::Figure, 1234)
      .U16(nf::SmallFigure, 2005)
      .U8(nf::AttributeType, 7);
  writer.Add().U16(nf::Id, 10002).U16(nf::Figure, 3484);
  TFNpc npcs;
  tables::ListNoticeSink notices;
  npcs.LoadFromBytes(writer.Write(), {}, notices);
  NpcTable = &npcs;

  TMapNpc npc(1501);
  EXPECT_EQ(npc.Kind, 3);
  npc.SetupFromNpcRecord(10001);
  EXPECT_EQ(std::tuple(npc.Id, npc.CharId, npc.Name, npc.NpcType, npc.BodyPicture, npc.HeadPicture,
                       npc.AttrType, npc.LookReady, npc.PattDigits[44]),
            std::tuple(10001u, 10001u, std::string("Guard"), 10, 234, 5, 7, 1, 4));
  npc.SetupFromNpcRecord(10002);
  EXPECT_EQ(npc.BodyPicture, 0);

  // Only expansion C missing: its text once until the next scene change.
  MapNpcLinks().ExpansionInstalled = {true, true, false, true};
  TMapNpc missing(1502);
  missing.SetupFromNpcRecord(555);
  missing.SetupFromNpcRecord(556);
  EXPECT_EQ(messages_, std::vector<std::string>{"C expansion not installed!/3000"});
  EXPECT_EQ(missing.Name, "");
  ExpansionMessageShown = false;
  MapNpcLinks().ExpansionInstalled = {false, false, false, false};
  missing.SetupFromNpcRecord(557);
  EXPECT_EQ(messages_.back(), "A expansion not installed!/3000");
  EXPECT_EQ(messages_.size(), 2u);
  // Expansion D alone sets the flag without a text.
  ExpansionMessageShown = false;
  MapNpcLinks().ExpansionInstalled = {true, true, true, false};
  missing.SetupFromNpcRecord(558);
  EXPECT_TRUE(ExpansionMessageShown);
  EXPECT_EQ(messages_.size(), 2u);
}

// A 22/x payload: the minor, then the slot and 16-bit or 8-bit fields.
std::string Body22(uint8_t minor, uint16_t slot, std::vector<uint16_t> words,
                   std::vector<uint8_t> bytes = {}) {
  std::string b(1, char(minor));
  words.insert(words.begin(), slot);
  for (uint16_t w : words)
    b += {char(w & 0xFF), char(w >> 8)};
  for (uint8_t v : bytes)
    b += char(v);
  return b;
}

TEST_F(MapNpcTest, ServerMessagesWalkMoveHideAndShow) {
  MapNpcs[4] = std::make_unique<TMapNpc>(1504);
  TMapNpc& npc = *MapNpcs[4];
  npc.Id = 38010;
  npc.RouteKind = 1;
  npc.ShowState = 1;
  std::vector<std::string> calls;
  MapNpcLinks().StartPointLight = [&](int32_t picture, int32_t x, int32_t y) {
    calls.push_back("light " + std::to_string(picture) + " " + std::to_string(x) + "," +
                    std::to_string(y));
  };
  MapNpcLinks().ReleaseEventNpc = [&](uint16_t slot) {
    calls.push_back("release " + std::to_string(slot));
  };

  RevMapNpcMessage(Body22(5, 4, {207, 403}));
  EXPECT_EQ(std::tuple(npc.PosX, npc.PosY, npc.DestX, npc.DestY), std::tuple(207, 403, 207, 403));
  EXPECT_EQ(BlockedCount(), 2);
  RevMapNpcMessage(Body22(3, 4, {65535}));
  EXPECT_EQ(npc.ShowState, 2);
  EXPECT_EQ(BlockedCount(), 0);
  RevMapNpcMessage(Body22(11, 4, {65535}));
  EXPECT_EQ(npc.ShowState, 1);
  RevMapNpcMessage(Body22(10, 4, {2}));
  EXPECT_EQ(std::tuple(npc.ShowState, npc.ShowStateMs), std::tuple(4, 2000u));
  RevMapNpcMessage(Body22(6, 4, {}, {0}));
  EXPECT_EQ(npc.ShowState, 0);
  RevMapNpcMessage(Body22(2, 4, {900, 60}, {8}));
  EXPECT_EQ(std::tuple(npc.PathCount, npc.PathPoints[1].X, npc.PathPoints[1].Y),
            std::tuple(1, 900, 60));
  EXPECT_DOUBLE_EQ(npc.Speed, 0.16);

  npc.BodyPicture = 20;
  frames_.Counts[{1020, 46}] = 4;
  RevMapNpcMessage(Body22(9, 4, {}, {2, 5}));  // no frames for action 2
  EXPECT_EQ(npc.EmotePlaying, 0);
  RevMapNpcMessage(Body22(9, 4, {}, {46, 5}));
  // The eight-way action plays facing direction 5; the NPC stops where it
  // stands.
  EXPECT_EQ(std::tuple(npc.EmotePlaying, npc.FrameSet, npc.KeepFrameLoop, npc.PathCount),
            std::tuple(1, 51, 0, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"light 10016 207,403", "release 4"}));

  // 22/7 shows emotion n + 100; 22/8 plays an action whose pictures exist in
  // either of its first directions, then releases the NPC.
  RevMapNpcMessage(Body22(7, 4, {}, {5}));
  EXPECT_EQ(npc.EmoticonNumber, 105);
  npc.EmotePlaying = 0;
  frames_.Counts[{1020, 29}] = 4;            // the second direction of two-way action 28
  RevMapNpcMessage(Body22(8, 4, {}, {30}));  // no pictures at all
  EXPECT_EQ(npc.EmotePlaying, 0);
  RevMapNpcMessage(Body22(8, 4, {}, {28}));
  EXPECT_EQ(npc.EmotePlaying, 1);
  EXPECT_EQ(calls.back(), "release 4");
  EXPECT_THROW(RevMapNpcMessage(Body22(8, 101, {}, {28})), ERangeError);

  // An empty slot does nothing; a slot past the table is a range error.
  RevMapNpcMessage(Body22(6, 5, {}, {2}));
  EXPECT_THROW(RevMapNpcMessage(Body22(6, 101, {}, {2})), ERangeError);
  EXPECT_THROW(RevMapNpcMessage(Body22(6, 65535, {}, {2})), ERangeError);
  ClearMapNpcs();
}

// A 22/4 record: slot, direction, an unread byte, x, y, mode, duration,
// action.
std::string NpcRecord(uint16_t slot, uint8_t direction, uint16_t x, uint16_t y, uint8_t mode,
                      uint32_t duration, uint8_t action) {
  std::string b{char(slot & 0xFF), char(slot >> 8), char(direction), '\x7F',    char(x & 0xFF),
                char(x >> 8),      char(y & 0xFF),  char(y >> 8),    char(mode)};
  for (int i = 0; i < 4; ++i)
    b += char((duration >> (8 * i)) & 0xFF);
  return b + char(action);
}

TEST_F(MapNpcTest, NpcListTurnsPosesPlacesAndHoldsEachNpc) {
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter writer(tables::kNpcLayout);
  writer.Add().U16(nf::Id, 30001).U8(nf::Kind, 6);
  writer.Add().U16(nf::Id, 30002).U8(nf::Kind, 3);
  TFNpc npcs;
  tables::ListNoticeSink notices;
  npcs.LoadFromBytes(writer.Write(), {}, notices);
  NpcTable = &npcs;
  for (const uint16_t slot : {1, 2, 3, 4, 5, 6, 7, 8}) {
    MapNpcs[slot] = std::make_unique<TMapNpc>(1500 + slot);
    MapNpcs[slot]->RouteKind = 3;
    MapNpcs[slot]->Id = 30002;
  }
  MapNpcs[1]->Id = 30001;  // a kind that only turns
  MapNpcs[2]->HoldMove = MapNpcs[2]->HoldTalk = 1;
  MapNpcs[4]->Id = 65536;  // beyond the NPC ids: passed over
  MapNpcs[7]->FrameSet = MapNpcs[8]->FrameSet = 2;
  const std::string list = std::string(1, '\x04') + NpcRecord(1, 6, 100, 120, 1, 0, 46) +
                           NpcRecord(2, 2, 200, 220, 0, 0, 46) +
                           NpcRecord(3, 3, 300, 320, 2, 5000, 46) + NpcRecord(9, 1, 1, 1, 1, 0, 0) +
                           NpcRecord(4, 1, 7, 7, 1, 0, 0) + NpcRecord(5, 0, 50, 50, 2, 0, 0) +
                           NpcRecord(6, 0, 60, 60, 1, 65'535'000, 0) +
                           NpcRecord(7, 8, 70, 70, 1, 0, 46) + NpcRecord(8, 7, 80, 80, 1, 0, 46) +
                           NpcRecord(101, 1, 1, 1, 1, 0, 0) + "\x01\x02";  // a cut record
  EXPECT_THROW(RevMapNpcList(list), ERangeError);
  EXPECT_EQ(MapNpcs[1]->FrameSet, 6);
  EXPECT_EQ(std::tuple(MapNpcs[4]->PosX, MapNpcs[4]->ShowState), std::tuple(0, uint8_t(0)));
  EXPECT_TRUE(MapNpcs[2]->FrameSet == 13 || MapNpcs[2]->FrameSet == 11);
  // An emote code plays the emote, facing the record's direction.
  EXPECT_EQ(std::tuple(MapNpcs[3]->EmotePlaying, MapNpcs[3]->Action, MapNpcs[3]->FrameSet),
            std::tuple(uint8_t(1), uint8_t(46), uint8_t(49)));
  EXPECT_EQ(MapNpcs[1]->EmotePlaying, 0);
  // Direction 7 is the last one taken; one past it leaves the NPC facing
  // its own way.
  EXPECT_EQ(std::tuple(MapNpcs[8]->FrameSet, MapNpcs[7]->FrameSet),
            std::tuple(uint8_t(53), uint8_t(48)));
  EXPECT_EQ(std::tuple(MapNpcs[1]->PosX, MapNpcs[3]->PosY), std::tuple(100, 320));
  EXPECT_EQ(MapNpcs[1]->ShowState, 1);
  // Mode 0 is not stored; a duration hides the NPC for its time.
  EXPECT_EQ(MapNpcs[2]->ShowState, 0);
  EXPECT_EQ(std::tuple(MapNpcs[3]->ShowState, MapNpcs[3]->ShowStateMs),
            std::tuple(uint8_t(4), 5000u));
  // Mode 2 is stored; the longest duration hides the NPC for good.
  EXPECT_EQ(MapNpcs[5]->ShowState, 2);
  EXPECT_EQ(std::tuple(MapNpcs[6]->ShowState, MapNpcs[6]->ShowStateMs), std::tuple(uint8_t(2), 0u));
  // Whole records only: every one is taken and nothing is read past them.
  EXPECT_NO_THROW(RevMapNpcList(std::string(1, '\x04') + NpcRecord(1, 2, 110, 130, 1, 0, 0) +
                                NpcRecord(4, 1, 7, 7, 1, 0, 0)));
  EXPECT_EQ(MapNpcs[1]->PosX, 110);
  ClearMapNpcs();
}

}  // namespace

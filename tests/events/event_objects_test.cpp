/*
 * Checks the conversion of a stored event scene into the runtime tables, whose entries count from
 * 1. Scene tests build an EventFile, write it to bytes, read it back and pass it to ConvertScene;
 * the condition and result rules are tested by handing a single record straight to its converter.
 * Roles, conveys, groups, goods, fights and events are packed in slot order, whereas doors, mines
 * and menus stay at the index of their file slot. A conversion that fails must leave the tables
 * empty.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <climits>
#include <tuple>

#include "features/events/event_file.h"
#include "features/events/event_objects.h"
#include "fixtures/event_writers.h"

namespace {

using fixtures::EventBody;
using fixtures::EventFile;

// Takes the full path through bytes and reader, so the tables come from what a file can really
// hold. EXPECT is used because ASSERT cannot return from a function with a result; if reading
// fails, the caller gets empty tables.
TEventTables Convert(const EventFile& f, const CountedMarkTest& counted = {}) {
  auto scene = ReadEventFile(fixtures::MakeEventFile(f));
  EXPECT_TRUE(scene);
  TEventTables t;
  if (scene) ConvertScene(*scene, t, counted);
  return t;
}

// Converts a scene with this one NPC. When no role comes out, a blank one is returned, so the
// caller's checks fail instead of reading past the table.
TRole Role(const fixtures::EventNpcRecord& npc) {
  EventFile f;
  f.Npcs = {npc};
  TEventTables t = Convert(f);
  EXPECT_EQ(t.RoleCount(), 1);
  return t.RoleCount() ? t.Roles[1] : TRole{};
}

TEST(EventConvert, RolesArePackedInSlotOrderAndSlotZeroIsNeverConverted) {
  EventFile f;
  f.Npcs.resize(3);
  // The file order is 7, 3, 0. After conversion slot 3 is role 1 and slot 7 is role 2, each still
  // knowing its own slot; the record with slot 0 is dropped and role 0 stays blank.
  f.Npcs[0].Slot = 7;
  f.Npcs[0].NpcId = 70;
  f.Npcs[1].Slot = 3;
  f.Npcs[1].NpcId = 30;
  f.Npcs[2].Slot = 0;
  f.Npcs[2].NpcId = 99;
  const TEventTables t = Convert(f);
  ASSERT_EQ(t.RoleCount(), 2);
  EXPECT_EQ(std::tuple(t.Roles[1].Slot, t.Roles[1].NpcId), std::tuple(3, 30u));
  EXPECT_EQ(std::tuple(t.Roles[2].Slot, t.Roles[2].NpcId), std::tuple(7, 70u));
  EXPECT_EQ(t.Roles[0].NpcId, 0u);
}

TEST(EventConvert, MovementModesMapAndKeepWhatEachModeUses) {
  // FileMode is the number stored in the file and Mode the runtime one: 2 becomes 4, 4 becomes 5,
  // 5 becomes 6, and the unknown 9 becomes 0.
  struct Case {
    uint8_t FileMode, Mode;
    uint32_t FirstValue, Value2, Approach;
  };
  // Path values only for runtime modes 4 and 6; the approach area only for 5
  // and 6; the others keep the first point value.
  const Case cases[] = {
      {1, 1, 30, 0, 0}, {2, 4, 0, 60, 0}, {4, 5, 30, 0, 9}, {5, 6, 0, 60, 9}, {9, 0, 30, 0, 0},
  };
  for (const Case& c : cases) {
    fixtures::EventNpcRecord npc;
    npc.MoveMode = c.FileMode;
    // The third numbers, 30 and 60, tell the points apart. File mode 5 keeps 60 as the second path
    // value and 9 as the approach width, but leaves FirstPointValue at 0; file mode 4 keeps 30 and
    // 9 and no path value.
    npc.Points = {{10, 20, 30}, {40, 50, 60}};
    npc.AreaWidth = npc.AreaHeight = 9;
    const TRole r = Role(npc);
    EXPECT_EQ(r.MoveMode, c.Mode) << int(c.FileMode);
    EXPECT_EQ(r.FirstPointValue, c.FirstValue) << int(c.FileMode);
    EXPECT_EQ(r.PointValue[2], c.Value2) << int(c.FileMode);
    EXPECT_EQ(r.ApproachWidth, c.Approach) << int(c.FileMode);
    // The point count is kept in all of these modes, including those that drop the path values.
    EXPECT_EQ(r.PointCount, 2);
  }
}

TEST(EventConvert, WanderingTakesItsAreaFromTheFirstTwoPointsMissingOnesAtOrigin) {
  fixtures::EventNpcRecord npc;
  npc.Head.X = 500;
  npc.Head.Y = 300;
  npc.MoveMode = 3;
  // Points are offsets from the NPC: (500 - 40, 300 + 60) gives the start at (460, 360). The
  // missing second point counts as offset 0, 0 and lands at (500, 300), so the area measures 40 by
  // 60. Its corner is the first point, even though that has the larger y.
  npc.Points = {{-40, 60, 0}};
  const TRole r = Role(npc);
  EXPECT_EQ(r.PointCount, 0);
  EXPECT_EQ(std::tuple(r.StartX, r.StartY), std::tuple(460, 360));
  EXPECT_EQ(std::tuple(r.Wander.Left, r.Wander.Top, r.Wander.Width, r.Wander.Height),
            std::tuple(460, 360, 40, 60));
}

TEST(EventConvert, FacingSpeedTalkFacingFootprintAndPresence) {
  struct Case {
    uint8_t Facing, Speed, Talk, Flags;
    int32_t X, Y;
    uint8_t WantFacing, WantSpeed, WantTalk, First, Second, SecondFlag;
    int32_t CellX, CellY;
  };
  // Facing 2 becomes 7 and 8 becomes 1, while 1 and the out-of-range 9 become 0. Speeds 0 and 11
  // fall back to 2, but 1 and 10 are kept. Talk facing swaps 1 and 3, and 0 gives 1. Flag bit 0
  // picks second presence over first, and bit 1 sets the second NPC flag.
  const Case cases[] = {
      {1, 0, 1, 0, 20, 80, 0, 2, 3, 1, 0, 0, 1, 1},
      {2, 11, 2, 1, 21, 81, 7, 2, 2, 0, 1, 0, 2, 2},
      {8, 10, 3, 2, 60, 120, 1, 10, 1, 1, 0, 1, 3, 3},
      {9, 1, 0, 3, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    fixtures::EventNpcRecord npc;
    npc.Facing = c.Facing;
    npc.Speed = c.Speed;
    npc.TalkFacing = c.Talk;
    npc.Head.Flags = c.Flags;
    npc.Head.X = c.X;
    npc.Head.Y = c.Y;
    const TRole r = Role(npc);
    EXPECT_EQ(std::tuple(r.Facing, r.Speed, r.TalkFacing),
              std::tuple(c.WantFacing, c.WantSpeed, c.WantTalk))
        << int(c.Facing);
    EXPECT_EQ(std::tuple(r.FirstPresence, r.SecondPresence, r.SecondNpcFlag),
              std::tuple(c.First, c.Second, c.SecondFlag))
        << int(c.Flags);
    // Cells are 20 pixels wide and count from 1: x 20 is still cell 1 and x 21 is cell 2.
    // Vertically, y 81 lies in the fifth cell and the footprint starts three higher, at 2.
    // Position 0 is held at cell 1 in both directions.
    EXPECT_EQ(std::tuple(r.CellX, r.CellY, r.CellWidth, r.CellHeight),
              std::tuple(c.CellX, c.CellY, 3, 4))
        << c.X;
  }
}

TEST(EventConvert, BuyKindsExtrasAndNodes) {
  fixtures::EventNpcRecord npc;
  // Bit 1 adds the 34 kinds from 17 to 50. With bit 0 as well, 15 kinds come first, which makes
  // 49; kind 16 belongs to neither, so index 16 holds 17.
  npc.BuyFlags = 2;
  EXPECT_EQ(Role(npc).BuyKindCount, 34);
  EXPECT_EQ(Role(npc).BuyKinds[1], 17);
  EXPECT_EQ(Role(npc).BuyKinds[34], 50);
  npc.BuyFlags = 3;
  const TRole both = Role(npc);
  EXPECT_EQ(both.BuyKindCount, 49);
  EXPECT_EQ(both.BuyKinds[15], 15);
  EXPECT_EQ(both.BuyKinds[16], 17);
  npc.BuyFlags = 0;
  // The zero in the middle is kept and counted; extras are not packed.
  npc.Head.Extras = {4, 0, 6};
  // A node's first byte is its slot, so this one lands at Nodes[5] with all its bytes. The second
  // node has slot 0 and must appear nowhere, which the loop below checks through its marker 88.
  fixtures::Bytes node(92, 0);
  node[0] = 5;
  node[1] = 77;
  fixtures::Bytes slotZero(92, 0);
  slotZero[1] = 88;
  npc.Nodes = {node, slotZero};
  const TRole r = Role(npc);
  EXPECT_EQ(r.BuyKindCount, 0);
  EXPECT_EQ(std::tuple(r.ExtraCount, r.Extras[1], r.Extras[2], r.Extras[3]),
            std::tuple(3, 4, 0, 6));
  EXPECT_EQ(r.Nodes[5][1], 77);
  for (const auto& n : r.Nodes)
    EXPECT_NE(n[1], 88);
}

TEST(EventConvert, DoorsAndMinesBecomePixelZonesAtTheirSlots) {
  EventFile f;
  fixtures::EventDoorRecord door;
  door.Slot = 5;
  door.Head.X = 10;
  door.Head.Y = 4;
  door.Head.Events = {2, 3};
  door.X2 = 7;  // left of x: the mirrored door's size
  door.Y2 = 6;
  door.LightKind = 3;
  door.LightOffsetX = 15;
  door.LightOffsetY = -5;
  fixtures::EventDoorRecord small = door;
  small.Slot = 2;
  small.LightKind = 2;
  fixtures::EventDoorRecord none = door;
  none.Slot = 3;
  none.LightKind = 1;
  f.Doors = {door, small, none};
  fixtures::EventMineRecord mine;
  mine.Slot = 4;
  mine.Head.X = 1;
  mine.Head.Y = 1;
  mine.X2 = 1;
  mine.Y2 = 1;
  mine.MineKind = 1;
  f.Mines = {mine};
  const TEventTables t = Convert(f);
  // The count is the highest used slot, not the number of doors: three doors, the last in slot 5.
  ASSERT_EQ(t.DoorCount(), 5);
  const TDoor& d = t.Doors[5];
  // Map cells count from 1 and measure 20 pixels, so x is (10 - 1) x 20 = 180 and y is (4 - 1) x
  // 20 = 60. From 10 back to 7 is four cells with both ends counted, 80 pixels, and 4 to 6 is
  // three cells, 60. The position stays at the door's own x although X2 lies left of it.
  EXPECT_EQ(std::tuple(d.X, d.Y, d.Width, d.Height), std::tuple(180, 60, 80, 60));
  // The light's pixel offsets are added to the converted position: 180 + 15 and 60 - 5. File light
  // kinds 3, 2 and 1 become 1, 2 and 0.
  EXPECT_EQ(std::tuple(d.LightKind, d.LightX, d.LightY), std::tuple(1, 195, 55));
  // Event numbers are stored from index 0, unlike extras and menu entries, which start at 1.
  EXPECT_EQ(std::tuple(d.EventCount, d.Events[0], d.Events[1]), std::tuple(2, 2, 3));
  EXPECT_EQ(t.Doors[2].LightKind, 2);
  EXPECT_EQ(t.Doors[3].LightKind, 0);
  EXPECT_EQ(t.Doors[1].Width, 0);  // an unused slot stays empty
  ASSERT_EQ(t.MineCount(), 4);
  // A mine that starts and ends in cell 1 is still one cell wide, 20 pixels.
  EXPECT_EQ(std::tuple(t.Mines[4].X, t.Mines[4].Width, t.Mines[4].MineKind), std::tuple(0, 20, 0));
}

TEST(EventConvert, GeometryThatDoesNotFitIsAnErrorAndLeavesNothing) {
  struct Case {
    int32_t X, OffsetX;
    const char* What;
  };
  // INT32_MIN overflows already at x - 1, INT32_MAX at the multiplication. With x 1 the door is at
  // pixel 0, and offset -1 puts its light at -1; x 3300 gives 3299 x 20 = 65980, past 65535.
  const Case cases[] = {
      {INT32_MAX, 0, "Arithmetic overflow"},  // (x - 1) x 20
      {INT32_MIN, 0, "Arithmetic overflow"},
      {1, -1, "Range check error"},    // light left of the map
      {3300, 0, "Range check error"},  // light past 65535
  };
  for (const Case& c : cases) {
    EventFile f;
    // A valid NPC goes along with the bad door, so the check after the failure shows that the
    // roles are gone too, not just the doors.
    f.Npcs.resize(1);
    f.Doors.resize(1);
    f.Doors[0].Head.X = c.X;
    f.Doors[0].Head.Y = 1;
    f.Doors[0].X2 = 1;
    f.Doors[0].LightOffsetX = c.OffsetX;
    auto scene = ReadEventFile(fixtures::MakeEventFile(f));
    ASSERT_TRUE(scene);
    TEventTables t;
    try {
      ConvertScene(*scene, t, {});
      // Reached only if the conversion accepted the bad geometry.
      ADD_FAILURE() << c.X;
    } catch (const EventConvertError& e) {
      EXPECT_STREQ(e.what(), c.What);
    }
    EXPECT_EQ(t.RoleCount(), 0);
    EXPECT_EQ(t.DoorCount(), 0);
  }
}

TEST(EventConvert, MenusConveysGroupsGoodsAndFights) {
  EventFile f;
  // Entry 1 ends in 1, 1 and the other two in 2, 3, which makes the choices start at entry 2 and
  // number two. Menu kind 3 stays 3, and kind 2 becomes 1.
  f.Interacts = {{4, "m", 3, 12, {{0, 500, 1, 1}, {0, 501, 2, 3}, {0, 502, 2, 3}}},
                 {2, "m", 2, 0, {}}};
  // Packed by slot, so the second conveyor comes first. Its file facing 8 becomes 1, and the
  // other's 1 becomes 0, as with NPCs.
  f.Conveys = {{9, "c", 10002, 5, 6, 1, 4}, {2, "c", 10001, 1, 2, 8, 3}};
  fixtures::EventGroupRecord g;
  g.Slot = 6;
  // Group values keep their low byte: 0x1234 is stored as 0x34.
  g.Items = {{0x1234, 9}};
  f.Groups = {g};
  f.LeadGroups = {g};
  fixtures::EventGoodsRecord goods;
  goods.Slot = 9;
  goods.Head.X = 7;
  goods.GoodsId = 42;
  f.Goods = {goods};
  fixtures::EventBattleRecord b1, b2;
  b1.Slot = 8;
  b1.MusicKind = 2;
  b1.ByteC = 5;
  b2.Slot = 3;
  f.Battles = {b1, b2};
  const TEventTables t = Convert(f);
  ASSERT_EQ(t.MenuCount(), 4);
  const TSurface& m = t.Menus[4];
  EXPECT_EQ(std::tuple(m.MenuKind, m.EntryCount, m.FirstChoice, m.ChoiceCount, m.Word),
            std::tuple(3, 3, 2, 2, 12));
  EXPECT_EQ(std::tuple(m.Entries[2].Value, m.Entries[2].Shown), std::tuple(501, 1));
  EXPECT_EQ(t.Menus[2].MenuKind, 1);
  ASSERT_EQ(t.ConveyCount, 2);
  EXPECT_EQ(std::tuple(t.Conveys[1].TargetScene, t.Conveys[1].TargetScene2, t.Conveys[1].Facing),
            std::tuple(10001, 10001, 1));
  EXPECT_EQ(t.Conveys[2].Facing, 0);
  EXPECT_EQ(std::tuple(t.GroupCount, t.Groups[1].Values[1], t.Groups[1].Weights[1]),
            std::tuple(1, 0x34, 9));
  EXPECT_EQ(t.LeadGroupCount, 1);
  EXPECT_EQ(std::tuple(t.GoodsCount(), t.Goods[1].GoodsId, t.Goods[1].X), std::tuple(1, 42u, 7));
  ASSERT_EQ(t.FightCount(), 2);
  EXPECT_EQ(t.Fights[1].Slot, 3);
  EXPECT_EQ(std::tuple(t.FightByNumber(8).MusicKind, t.FightByNumber(8).ByteC), std::tuple(2, 5));
  // An unknown fight number gives the spare entry 0 rather than an error, so callers always get a
  // valid reference.
  EXPECT_EQ(&t.FightByNumber(77), &t.Fights[0]);
}

// Converts one condition. Both the raw bytes and the decoded fields are filled in, since some
// rules read the fields and category 18 reads the bytes. The mark test gives the same answer for
// every number.
TCondition Condition(const EventBody& body, bool counted = false) {
  TCondition c;
  ConvertCondition(
      [&] {
        TResultData d;
        const fixtures::Bytes raw = fixtures::MakeEventBody(body);
        std::copy(raw.begin(), raw.end(), d.Raw.begin());
        d.Ord = body.Ord, d.Category = body.Category, d.A = body.A, d.B = body.B, d.C = body.C;
        d.D = body.D, d.E = body.E, d.Link = body.Link, d.F = body.F;
        return d;
      }(),
      c, [counted](uint16_t) { return counted; });
  return c;
}

TEST(EventConvert, ConditionRulesOneRowPerKindOfRule) {
  struct Case {
    const char* Name;
    EventBody Body;
    bool Counted;
    uint8_t Kind;
    int16_t Sub;
    uint8_t Mode;
    int16_t W;
    uint8_t Operand;
    uint32_t Value;
  };
  // The body numbers are Ord, category, A, B, C, D, E, Link and F. A negative E turns into an
  // unsigned value, so -5 is compared as uint32_t(-5). In category 17, W comes from F (8), the
  // operand from D (6) and the value from C (5), while E is unused. For 5.x.1 the mark test alone
  // decides between mode 4 and mode 5. An unknown category leaves the whole condition at zero.
  const Case cases[] = {
      {"constant 2.1.3", {1, 2, 1, 3, 9, 4, -5, 0, 6, {}}, false, 7, 0, 1, 3, 4, uint32_t(-5)},
      {"from C and F 2.2.12", {1, 2, 2, 12, 9, 4, 5, 0, 6, {}}, false, 29, 6, 1, 9, 4, 5},
      {"operand table 2.2.8", {1, 2, 2, 8, 9, 4, 5, 0, 6, {}}, false, 9, 0, 1, 0, 9, 9},
      {"mapped A 8", {1, 8, 24, 0, 0, 4, 5, 0, 0, {}}, false, 17, 31, 0, 0, 4, 5},
      {"mapped A out of range", {1, 8, 39, 0, 0, 0, 0, 0, 0, {}}, false, 17, 0, 0, 0, 0, 0},
      {"1 or 2 from C", {1, 5, 40, 3, 2, 4, 5, 0, 0, {}}, false, 2, 40, 9, 2, 4, 5},
      {"neither 1 nor 2", {1, 5, 40, 3, 7, 4, 5, 0, 0, {}}, false, 2, 40, 9, 0, 4, 5},
      {"counted mark", {1, 5, 40, 1, 1, 4, 5, 0, 0, {}}, true, 2, 40, 4, 1, 4, 5},
      {"uncounted mark", {1, 5, 40, 1, 1, 4, 5, 0, 0, {}}, false, 2, 40, 5, 1, 4, 5},
      {"none 2.3", {1, 2, 3, 6, 0, 4, 5, 0, 0, {}}, false, 7, 7, 6, 0, 0, 0},
      {"value from C 17", {1, 17, 3, 4, 5, 6, 7, 0, 8, {}}, false, 23, 3, 4, 8, 6, 5},
      {"mode from F 1 or 2 5.5", {1, 5, 40, 5, 3, 4, 5, 0, 2, {}}, false, 2, 40, 12, 3, 4, 5},
      {"F neither 1 nor 2 5.5", {1, 5, 40, 5, 3, 4, 5, 0, 9, {}}, false, 2, 40, 0, 3, 4, 5},
      {"A + 3 13.2", {1, 13, 2, 0, 0, 4, 5, 0, 0, {}}, false, 12, 5, 0, 0, 0, 0},
      {"unknown code", {1, 99, 3, 4, 5, 6, 7, 0, 8, {}}, false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TCondition got = Condition(c.Body, c.Counted);
    EXPECT_EQ(std::tuple(got.Kind, got.SubKind, got.Mode, got.W, got.Operand, got.Value),
              std::tuple(c.Kind, c.Sub, c.Mode, c.W, c.Operand, c.Value))
        << c.Name;
  }
}

TEST(EventConvert, ConditionEighteenRepacksItsBody) {
  // Distinct bytes at every offset the packing reads.
  TResultData d;
  // Offset i holds 0xA0 + i, so every packed byte tells where it came from: 0xB1 can only be
  // offset 17. The highest offset read is 21, hence 22 bytes.
  for (size_t i = 0; i < 22; ++i)
    d.Raw[i] = uint8_t(0xA0 + i);
  d.Category = 18;
  TCondition c;
  ConvertCondition(d, c, {});
  // The usual operand fields stay empty for this category; its data is in the packed words.
  EXPECT_EQ(std::tuple(c.Kind, c.Operand, c.Value), std::tuple(24, 0, 0u));
  // Bytes 3, 2, 5, 4 | 7, 6, 17, 16 | 15, 14, 21, 20 | 19, 18, first byte lowest.
  EXPECT_EQ(c.Packed[0], 0xA4A5A2A3u);
  EXPECT_EQ(c.Packed[1], 0xB0B1A6A7u);
  EXPECT_EQ(c.Packed[2], 0xB4B5AEAFu);
  EXPECT_EQ(c.PackedTail, 0xB2B3u);
}

TEST(EventConvert, EventsKeepGroupsResultsAndTheirFileSlots) {
  EventFile f;
  fixtures::EventRecord e;
  e.Slot = 40;
  // 0x0A is binary 1010; read from the lowest bit up, it becomes the four flags 0, 1, 0, 1.
  e.Flags = 0x0A;
  // The head carries Ord 3 and Link 2. Its Link becomes GroupHead, and the member after it takes
  // over the head's Ord 3 as GroupOrd, although its own Ord is 4, and has GroupHead 0.
  EventBody head{3, 1, 0, 0, 0, 0, 0, 2, 0, {}};
  EventBody member{4, 1, 0, 0, 0, 0, 0, 0, 0, {}};
  EventBody r1{5, 1, 1, 2, 0, 0, -9, 6, 0, {}};  // 1.1.2: sign in Y, size in Z
  e.Conditions = {{head, {r1}}, {member, {}}};
  fixtures::EventRecord first = e;
  first.Slot = 12;
  first.Conditions.clear();
  f.Eves = {e, first};
  const TEventTables t = Convert(f);
  ASSERT_EQ(t.EventCount(), 2);
  // Other data names events by file slot while the table is packed, so this index leads from slot
  // 12 to event 1 and from slot 40 to event 2.
  EXPECT_EQ(t.EventIndexOfSlot[12], 1);
  EXPECT_EQ(t.EventIndexOfSlot[40], 2);
  const TEvent& ev = t.Events[2];
  EXPECT_EQ(ev.Flags, (std::array<uint8_t, 4>{0, 1, 0, 1}));
  ASSERT_EQ(ev.ConditionCount, 2);
  EXPECT_EQ(std::tuple(ev.Conditions[1].GroupHead, ev.Conditions[1].GroupOrd), std::tuple(2, 3));
  EXPECT_EQ(std::tuple(ev.Conditions[2].GroupHead, ev.Conditions[2].GroupOrd), std::tuple(0, 3));
  const TResult& r = ev.Conditions[1].Results[1];
  EXPECT_EQ(std::tuple(r.Link, r.Ord, r.Kind, r.Mode, r.Y, r.Z), std::tuple(6, 5, 0, 5, 2, 9));
}

// Converts one result from its decoded fields alone; the raw bytes keep their defaults.
TResult Result(const EventBody& body, bool counted = false) {
  TResultData d;
  d.Ord = body.Ord, d.Category = body.Category, d.A = body.A, d.B = body.B, d.C = body.C;
  d.D = body.D, d.E = body.E, d.Link = body.Link, d.F = body.F;
  TResult r;
  ConvertResult(d, r, [counted](uint16_t) { return counted; });
  return r;
}

TEST(EventConvert, ResultRulesOneRowPerKindOfRule) {
  struct Case {
    const char* Name;
    EventBody Body;
    bool Counted;
    uint8_t Kind, Mode;
    int16_t X, Y;
    int32_t Z;
    int16_t W;
    uint8_t Q;
  };
  // Some rows worked out: 2.x.7 gives W = 4 x 100 + 3 = 403, and 7.15 gives Y = 15 + 12 = 27.
  // Category 13 with C 0 gives Z -1, and 3.5 lifts an E of -9 to 0. For 5.x.2 a counted mark gives
  // Y 1 and keeps E in Z, whereas an uncounted one gives Y 3 and Z 0. A code outside its list,
  // such as 7.40, or a C outside 1..3 in 2.x.9 leaves every field at zero.
  const Case cases[] = {
      {"constant 7.26", {0, 7, 26, 1, 2, 0, 3, 0, 4, {}}, false, 7, 7, 26, 36, 0, 0, 0},
      {"list 7.n", {0, 7, 41, 1, 2, 0, 3, 0, 4, {}}, false, 7, 7, 0, 48, 0, 0, 0},
      {"not in 7.n list", {0, 7, 40, 1, 2, 0, 3, 0, 4, {}}, false, 0, 0, 0, 0, 0, 0, 0},
      {"F x 100 + E 2.x.7", {0, 2, 5, 7, 6, 0, 3, 0, 4, {}}, false, 9, 3, 5, 3, 6, 403, 0},
      {"C 0 gives 1, Q from F 3.1", {0, 3, 1, 8, 0, 0, 9, 0, 4, {}}, false, 0, 8, 8, 1, 9, 1, 4},
      {"clamped E 3.5", {0, 3, 5, 8, 0, 0, -9, 0, 4, {}}, false, 0, 8, 8, 5, 0, 0, 0},
      {"F bounded 1.8", {0, 1, 8, 3, 2, 0, 9, 0, 51, {}}, false, 18, 0, 0, 0, 9, 2, 0},
      {"battle link 4.1", {0, 4, 1, 7, 2, 0, 9, 0, 3, {}}, false, 3, 3, 0, 2, 0, 7, 0},
      {"mapped A 9", {0, 9, 12, 7, 2, 0, 9, 0, 3, {}}, false, 10, 7, 2, 16, 7, 2, 0},
      {"9 with A 19", {0, 9, 19, 7, 2, 0, 9, 0, 3, {}}, false, 32, 0, 0, 24, 9, 7, 0},
      {"counted mark 5", {0, 5, 40, 2, 2, 0, 9, 0, 3, {}}, true, 0, 2, 40, 1, 9, 2, 0},
      {"uncounted mark 5.x.2", {0, 5, 40, 2, 2, 0, 9, 0, 3, {}}, false, 0, 2, 40, 3, 0, 2, 0},
      {"C - 1 13", {0, 13, 4, 5, 0, 0, 0, 0, 0, {}}, false, 0, 13, 5, 4, -1, 0, 0},
      {"F at most 254 19", {0, 19, 2, 3, 4, 0, 5, 0, 255, {}}, false, 25, 0, 2, 3, 5, 4, 0},
      {"F bounded to 1 7.13", {0, 7, 13, 3, 2, 0, 9, 0, 60, {}}, false, 19, 1, 3, 25, 9, 2, 0},
      {"A + 12 7.15", {0, 7, 15, 3, 2, 0, 9, 0, 4, {}}, false, 7, 7, 0, 27, 0, 0, 0},
      {"C within 1..3 2.x.9", {0, 2, 5, 9, 2, 0, 9, 0, 4, {}}, false, 4, 3, 5, 2, 9, 0, 0},
      {"C outside 1..3 2.x.9", {0, 2, 5, 9, 4, 0, 9, 0, 4, {}}, false, 0, 0, 0, 0, 0, 0, 0},
      {"Y from F 1 or 2 5.x.3", {0, 5, 40, 3, 2, 0, 9, 0, 2, {}}, false, 0, 2, 40, 7, 9, 2, 0},
      {"unknown code", {0, 42, 1, 2, 3, 4, 5, 0, 6, {}}, false, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TResult r = Result(c.Body, c.Counted);
    EXPECT_EQ(std::tuple(r.Kind, r.Mode, r.X, r.Y, r.Z, r.W, r.Q),
              std::tuple(c.Kind, c.Mode, c.X, c.Y, c.Z, c.W, c.Q))
        << c.Name;
  }
}

TEST(EventConvert, SharedAndUnknownEventNumbersAreOnlyNumbers) {
  // The tables own every event: an event listed by an NPC and a door, and a
  // number that names no event, are freed once when the tables clear.
  EventFile f;
  f.Npcs.resize(1);
  f.Npcs[0].Head.Events = {1, 200};
  f.Doors.resize(1);
  f.Doors[0].Head.X = f.Doors[0].Head.Y = f.Doors[0].X2 = f.Doors[0].Y2 = 1;
  f.Doors[0].Head.Events = {1};
  f.Eves.resize(1);
  f.Eves[0].Conditions = {{{1, 4, 1, 1, 0, 0, 0, 0, 0, {}}, {{1, 4, 1, 0, 0, 0, 0, 0, 0, {}}}}};
  TEventTables t = Convert(f);
  // Event 200 does not exist, yet the number is stored as it is; conversion does not check it
  // against the event table.
  EXPECT_EQ(t.Roles[1].Events[1], 200);
  EXPECT_EQ(t.Events[1].Conditions[1].Results[1].Kind, 3);
  t.Clear();
  // Clearing tables that are already empty must work too.
  t.Clear();
  EXPECT_EQ(t.EventCount(), 0);
  // Entry 0 survives the clear with its own spare condition 0, and the count leaves it out.
  EXPECT_EQ(t.Events[0].Conditions.size(), 1u);
}

}  // namespace
